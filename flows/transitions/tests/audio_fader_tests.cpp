/*
 * Runs the audio fader and its show and hide handler on a stepped clock, against a fake volume
 * that keeps the stored settings apart from what was last sent to the mixer. A fade must move only
 * the mixer side; the stored side is where a hide or a disposal gets the levels to return to. Time
 * passes only through Advance, so the checks can look into the middle of a fade.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/tween/tween_system.hpp"
#include "flows/transitions/audio_fader_service.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace flows::transitions {
namespace {

class MixerVolume final : public IAudioVolume {
public:
    float storedSounds = 0.8f;
    float storedMusic = 0.6f;
    // Empty until the first fade call, which lets a test tell a mixer never touched from one set
    // to 0.
    std::optional<float> mixerSounds;
    std::optional<float> mixerMusic;
    float SoundsVolume() const override { return storedSounds; }
    float MusicVolume() const override { return storedMusic; }
    void FadeSoundsVolume(float volume) override { mixerSounds = volume; }
    void FadeMusicVolume(float volume) override { mixerMusic = volume; }
};

class AudioFaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        tweens.emplace(*runtime);
        fader = engine::New<AudioFaderService>();
        fader->Construct(volume);
        handler = engine::New<AudioFadeHandler>();
        handler->Construct(fader, 0.5f);
    }
    void TearDown() override {
        // The handler and the fader go before the tween system, and that before the runtime it was
        // built on.
        handler.Reset();
        fader.Reset();
        tweens.reset();
        runtime.reset();
    }
    void Advance(float seconds) {
        // Adding a half rounds to the nearest frame: 0.25 s gives 15.5, cut to 15 frames. Without
        // it, a product just below a whole number would lose a frame.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) runtime->Step(1.0f / 60.0f);
    }
    std::shared_ptr<MixerVolume> volume = std::make_shared<MixerVolume>();
    std::optional<engine::Runtime> runtime;
    std::optional<engine::TweenSystem> tweens;
    engine::Ref<AudioFaderService> fader;
    engine::Ref<AudioFadeHandler> handler;
};

TEST_F(AudioFaderTest, ShowFadesTheMixerOutAndHideBringsItBackWithoutStoring) {
    auto show = handler->OnShowAsync();
    // 15 of the fade's 30 frames, so the level must lie strictly between 0.8 and 0.
    Advance(0.25f);
    EXPECT_GT(*volume->mixerSounds, 0.0f);
    EXPECT_LT(*volume->mixerSounds, 0.8f);
    // 18 more frames make 33, a little past the half second.
    Advance(0.3f);
    EXPECT_TRUE(show.IsDone());
    EXPECT_FLOAT_EQ(*volume->mixerSounds, 0.0f);
    EXPECT_FLOAT_EQ(*volume->mixerMusic, 0.0f);
    auto hide = handler->OnHideAsync();
    Advance(0.6f);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FLOAT_EQ(*volume->mixerSounds, 0.8f);
    EXPECT_FLOAT_EQ(*volume->mixerMusic, 0.6f);
    EXPECT_FLOAT_EQ(volume->storedSounds, 0.8f);
}

TEST_F(AudioFaderTest, DisposingWhileFadedPutsTheSavedVolumesBackAtOnce) {
    handler->OnShowAsync().Forget();
    Advance(0.25f);
    fader->Dispose();
    EXPECT_FLOAT_EQ(*volume->mixerSounds, 0.8f);
    EXPECT_FLOAT_EQ(*volume->mixerMusic, 0.6f);
    // A fade requested after disposal must leave the restored levels where they are.
    fader->FadeAllAsync(0, 0.5f).Forget();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(*volume->mixerSounds, 0.8f);  // nothing moves after disposal
}

// A muted app: a template that goes before it was shown must not turn the sound up.
TEST_F(AudioFaderTest, ATemplateGoneBeforeItWasShownLeavesAMutedMixerAlone) {
    volume->storedSounds = 0;
    volume->storedMusic = 0;
    // With no show before it there is nothing to bring back, so the hide is done without a single
    // frame.
    auto hide = handler->OnHideAsync();
    EXPECT_TRUE(hide.IsDone());
    fader->Dispose();
    EXPECT_FALSE(volume->mixerSounds);
    EXPECT_FALSE(volume->mixerMusic);
}

TEST_F(AudioFaderTest, ASecondFadeStartsFromTheStoredVolumes) {
    fader->FadeAllAsync(0, 1.0f).Forget();
    Advance(0.5f);
    fader->FadeToAsync(0.8f, 0.6f, 1.0f).Forget();
    // One frame of a one-second fade moves the level very little. Had the second fade begun at the
    // level the first had reached halfway to 0, the result would lie far below 0.8.
    Advance(1.0f / 60.0f);
    EXPECT_NEAR(*volume->mixerSounds, 0.8f, 0.01f);
}

}  // namespace
}  // namespace flows::transitions
