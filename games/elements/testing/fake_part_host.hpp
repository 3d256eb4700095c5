#pragma once
// What a game's part reaches of its game, for a part's own tests without the game's scene: sounds
// that the fake controller records (silent streams, or the controller's own where it holds them),
// vibrations and what the part reports to the difficulty counted, hints in the given
// task scope, and the gameplay input, camera and tutorials' overlay that the test gives.

#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::testing {

class FakePartHost final : public GamePartHost {
public:
    // `gameId` names the hints' game.
    FakePartHost(engine::Ref<engine::TaskScope> scope, const std::string& gameId)
        : hints(scope, gameId, nullptr, nullptr, {}), _scope(std::move(scope)) {}

    std::shared_ptr<fun::testing::FakeAudioController> audio = std::make_shared<fun::testing::FakeAudioController>();
    GameHints hints;
    std::shared_ptr<IGamePlayInput> input;
    engine::SceneCamera* camera = nullptr;
    TutorialFader* fader = nullptr;
    // Each kind of vibration apart: the interaction pulse, a mistake's, a pattern.
    int vibrations = 0, errorVibrations = 0, patternVibrations = 0;
    std::vector<RateType> ratePoints;
    int mistakes = 0;
    int winsCelebrated = 0;
    bool firstLaunch = false;
    DifficultyType difficulty = DifficultyType::Easy;

    engine::Ref<services::audio::IAudioStream> PlayEffect(engine::EnumKey key) override {
        return Kept(audio->PlaySound(key, services::audio::AudioGroupType::Effects, false));
    }
    engine::Ref<services::audio::IAudioStream> PlayLoopingEffect(engine::EnumKey key) override {
        return PlayEffect(key);
    }
    engine::Ref<services::audio::IAudioStream> PlayAmbience(engine::EnumKey key) override { return PlayEffect(key); }
    engine::Ref<services::audio::IAudioStream> PlayVoice(engine::EnumKey key) override {
        return Kept(audio->PlayLocalizedSound(key, services::localization::Language::English));
    }
    std::shared_ptr<services::audio::IAudioController> SceneAudio() const override { return audio; }
    engine::Ref<services::audio::IAudioStream> HoldForLevel(engine::Ref<services::audio::IAudioStream> s) override {
        return s;
    }
    void Vibrate() override { ++vibrations; }
    void VibrateError() override { ++errorVibrations; }
    void VibratePattern(int32_t, float, float, float, float) override { ++patternVibrations; }
    IGamePlayInput& Input() const override {
        if (!input) throw std::logic_error("no gameplay input");
        return *input;
    }
    std::shared_ptr<IGamePlayInput> SharedInput() const override { return input; }
    services::localization::Language GameLanguage() const noexcept override {
        return services::localization::Language::English;
    }
    services::localization::Language VoiceLanguage() const override { return GameLanguage(); }
    // "text KEY", so that a test sees which key a label shows.
    std::string Text(const std::string& key) const override { return "text " + key; }
    DifficultyType CurrentDifficulty() const override { return difficulty; }
    bool IsFirstLaunch() const override { return firstLaunch; }
    void ReportRatePoint(RateType type) override { ratePoints.push_back(type); }
    void ReportMistake() override {
        ++mistakes;
        ratePoints.push_back(RateType::DoMistake);
    }
    void CelebrateWin() override { ++winsCelebrated; }
    GameHints& Hints() const override { return const_cast<GameHints&>(hints); }
    TutorialFader& Fader() const override {
        if (!fader) throw std::logic_error("no tutorial fader");
        return *fader;
    }
    engine::SceneCamera& Camera() const override {
        if (!camera) throw std::logic_error("no camera");
        return *camera;
    }
    engine::TaskScope& Tasks() override { return *_scope; }

private:
    // The controller's stream where it holds its sounds for the test to look at, else a silent one.
    engine::Ref<services::audio::IAudioStream> Kept(engine::Ref<services::audio::IAudioStream> stream) const {
        if (audio->holdSounds) return stream;
        return engine::New<services::audio::testing::SilentAudioStream>();
    }
    engine::Ref<engine::TaskScope> _scope;
};

}  // namespace games::testing
