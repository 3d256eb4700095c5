/*
 * Stands in for the game around a farm part: the part plays, vibrates and reports through the
 * GamePartHost interface, and a test reads what came of it from the public fields. A sound request
 * takes two paths, one into the fake audio controller that records it and one back to the caller
 * as a fresh silent stream. A test assigns the gameplay input itself, while hints and tasks run in
 * the scope passed to the constructor. The fader and the camera throw, so a part that reaches for
 * them fails its test at that call.
 */
#pragma once
// What a farm part reaches of its game, for the parts' tests: sounds that play for a second and are
// recorded, vibrations counted, hints in the game's scope, and the gameplay input given; and the
// scene types the parts' scenes are made of, registered once for every test of the program.

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/farm_adventures/module.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace games::farm_adventures::testing {

inline void RegisterFarmSceneTypes() {
    // The static's initializer runs on the first call and later calls skip it. If a registration
    // throws, the static stays unset and the next call tries again.
    static const bool registered = [] {
        auto& registry = engine::TypeRegistry::Global();
        engine::RegisterSceneRenderTypes(registry);
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterParticleTypes(registry);
        engine::RegisterSkeletonTypes(registry);
        RegisterTypes(registry);
        return true;
    }();
    (void)registered;
}

class FarmPartHost final : public GamePartHost {
public:
    // The hints are declared before the scope field, so they are initialized first and copy the
    // reference before it is moved from.
    explicit FarmPartHost(engine::Ref<engine::TaskScope> scope)
        : hints(scope, "farm_adventures", nullptr, nullptr, {}), _scope(std::move(scope)) {}
    std::shared_ptr<fun::testing::FakeAudioController> audio = std::make_shared<fun::testing::FakeAudioController>();
    GameHints hints;
    int vibrations = 0, errorVibrations = 0;
    std::vector<RateType> ratePoints;
    std::shared_ptr<IGamePlayInput> input;

    engine::Ref<services::audio::IAudioStream> PlayEffect(engine::EnumKey key) override {
        // The comma operator drops the recorded call's result and returns the silent stream, so
        // stopping that stream does not touch the record.
        return audio->PlaySound(key, services::audio::AudioGroupType::Effects, false), Second();
    }
    engine::Ref<services::audio::IAudioStream> PlayLoopingEffect(engine::EnumKey key) override {
        // Loops and ambience are recorded just like one-shot effects, so a test tells them apart
        // by key alone.
        return PlayEffect(key);
    }
    engine::Ref<services::audio::IAudioStream> PlayAmbience(engine::EnumKey key) override { return PlayEffect(key); }
    engine::Ref<services::audio::IAudioStream> PlayVoice(engine::EnumKey key) override {
        return audio->PlayLocalizedSound(key, services::localization::Language::English), Second();
    }
    std::shared_ptr<services::audio::IAudioController> SceneAudio() const override { return audio; }
    engine::Ref<services::audio::IAudioStream> HoldForLevel(engine::Ref<services::audio::IAudioStream> s) override {
        return s;
    }
    void Vibrate() override { ++vibrations; }
    void VibrateError() override { ++errorVibrations; }
    // Patterns share the counter of plain vibrations; the four floats and the duration are
    // dropped.
    void VibratePattern(int32_t, float, float, float, float) override { ++vibrations; }
    IGamePlayInput& Input() const override {
        if (!input) throw std::logic_error("no gameplay input");
        return *input;
    }
    std::shared_ptr<IGamePlayInput> SharedInput() const override { return input; }
    services::localization::Language GameLanguage() const noexcept override {
        return services::localization::Language::English;
    }
    services::localization::Language VoiceLanguage() const override { return GameLanguage(); }
    // The key stays visible in the result: "egg" becomes "text egg".
    std::string Text(const std::string& key) const override { return "text " + key; }
    DifficultyType CurrentDifficulty() const override { return DifficultyType::Easy; }
    bool IsFirstLaunch() const override { return false; }
    void ReportRatePoint(RateType type) override { ratePoints.push_back(type); }
    void ReportMistake() override {}
    // The interface asks for a mutable reference from a const method. The cast is valid as long as
    // the host object itself is not declared const.
    GameHints& Hints() const override { return const_cast<GameHints&>(hints); }
    TutorialFader& Fader() const override { throw std::logic_error("no tutorial fader"); }
    engine::SceneCamera& Camera() const override { throw std::logic_error("no camera"); }
    engine::TaskScope& Tasks() override { return *_scope; }

private:
    static engine::Ref<services::audio::IAudioStream> Second() {
        return engine::New<services::audio::testing::SilentAudioStream>();
    }
    engine::Ref<engine::TaskScope> _scope;
};

}  // namespace games::farm_adventures::testing
