/*
 * Stands in for a running game: each Play method ends in one recording controller, vibrations and
 * reports do nothing, and most other queries give fixed answers. Input, camera and fader start out
 * null, and a test assigns the ones its code reaches. The getters that return these by reference
 * throw std::logic_error while they are unset.
 */
#pragma once
// What the Halloween creator's hints reach of their game, for their tests: voices that the fake
// controller records, the gameplay input, the camera and the tutorials' overlay given.

#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"

#include <memory>
#include <stdexcept>

namespace games::halloween_creativity::testing {

class PartHost final : public GamePartHost {
public:
    // Members are initialised in the order of their declaration, so hints copies the scope before
    // _scope moves it away. Declaring _scope above hints would hand hints an emptied reference.
    explicit PartHost(engine::Ref<engine::TaskScope> scope)
        : hints(scope, "halloween_creativity", nullptr, nullptr, {}), _scope(std::move(scope)) {}
    std::shared_ptr<fun::testing::FakeAudioController> audio = std::make_shared<fun::testing::FakeAudioController>();
    GameHints hints;
    std::shared_ptr<IGamePlayInput> input;
    engine::SceneCamera* camera = nullptr;
    TutorialFader* fader = nullptr;

    engine::Ref<services::audio::IAudioStream> PlayEffect(engine::EnumKey key) override {
        return audio->PlaySound(key, services::audio::AudioGroupType::Effects, false);
    }
    // The loop is not passed on: the controller gets the same non-looping Effects request as for
    // PlayEffect, so a test cannot tell the two apart by the record.
    engine::Ref<services::audio::IAudioStream> PlayLoopingEffect(engine::EnumKey key) override {
        return PlayEffect(key);
    }
    engine::Ref<services::audio::IAudioStream> PlayAmbience(engine::EnumKey key) override { return PlayEffect(key); }
    engine::Ref<services::audio::IAudioStream> PlayVoice(engine::EnumKey key) override {
        return audio->PlayLocalizedSound(key, services::localization::Language::English);
    }
    std::shared_ptr<services::audio::IAudioController> SceneAudio() const override { return audio; }
    // Nothing is kept for the level; the caller gets its own stream back.
    engine::Ref<services::audio::IAudioStream> HoldForLevel(engine::Ref<services::audio::IAudioStream> s) override {
        return s;
    }
    void Vibrate() override {}
    void VibrateError() override {}
    void VibratePattern(int32_t, float, float, float, float) override {}
    IGamePlayInput& Input() const override {
        if (!input) throw std::logic_error("no gameplay input");
        return *input;
    }
    // Unlike Input, this gives null instead of throwing when no input was assigned.
    std::shared_ptr<IGamePlayInput> SharedInput() const override { return input; }
    services::localization::Language GameLanguage() const noexcept override {
        return services::localization::Language::English;
    }
    services::localization::Language VoiceLanguage() const override { return GameLanguage(); }
    // The key itself comes back, so tests can compare texts without any translations.
    std::string Text(const std::string& key) const override { return key; }
    DifficultyType CurrentDifficulty() const override { return DifficultyType::Easy; }
    bool IsFirstLaunch() const override { return false; }
    void ReportRatePoint(RateType) override {}
    void ReportMistake() override {}
    // The cast is well defined as long as the PartHost object itself was not created const,
    // because hints is an ordinary member.
    GameHints& Hints() const override { return const_cast<GameHints&>(hints); }
    TutorialFader& Fader() const override {
        if (!fader) throw std::logic_error("no tutorial fader");
        return *fader;
    }
    engine::SceneCamera& Camera() const override {
        if (!camera) throw std::logic_error("no camera");
        return *camera;
    }
    // The scope given to the constructor must not be null, as it is dereferenced here unchecked.
    engine::TaskScope& Tasks() override { return *_scope; }

private:
    engine::Ref<engine::TaskScope> _scope;
};

}  // namespace games::halloween_creativity::testing
