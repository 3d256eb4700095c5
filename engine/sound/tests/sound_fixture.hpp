/*
 * Builds the runtime, scene manager and audio system for one test, steps them by hand and takes
 * them down again with a check for leaked objects and logged errors. A derived fixture calls Start
 * first, since NewSource and Run use what it creates. Tone makes the samples that ToneClip wraps
 * in a clip and that WriteOpus can put in a file.
 */
#pragma once
// A frame loop with a scene and a sound system on a stepped 60 Hz clock, and clips made in code.

#include "engine/scene/scene_manager.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/sound/audio_system.hpp"

#include <gtest/gtest.h>
#include <opusenc.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace engine::testing {

inline constexpr float Frame60 = 1.0f / 60.0f;
inline constexpr int Rate = 48000;

// A sine of `frequency` Hz and `amplitude`, `seconds` long, on every channel.
inline std::vector<float> Tone(double frequency, double seconds, float amplitude = 0.5f, int channels = 1,
                               int rate = Rate) {
    // Rounded, not cut, so that a product just under a whole number loses no frame; 0.5 s at 48000
    // Hz gives 24000.
    auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] =
                amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / rate));
    return samples;
}

inline Ref<AudioClip> ToneClip(double frequency, double seconds, float amplitude = 0.5f) {
    return AudioClip::FromSamples("tone", Tone(frequency, seconds, amplitude), 1, Rate);
}

inline void WriteOpus(const std::string& path, const std::vector<float>& samples, int channels) {
    int error = 0;
    OggOpusComments* comments = ope_comments_create();
    OggOpusEnc* encoder = ope_encoder_create_file(path.c_str(), comments, Rate, channels, 0, &error);
    // ASSERT leaves this function only; the calling test goes on.
    ASSERT_NE(encoder, nullptr) << error;
    // The encoder counts samples per channel, so 96000 interleaved stereo values are passed as
    // 48000.
    ope_encoder_write_float(encoder, samples.data(), static_cast<int>(samples.size() / channels));
    ope_encoder_drain(encoder);
    ope_encoder_destroy(encoder);
    ope_comments_destroy(comments);
}

class SoundTest : public ::testing::Test {
protected:
    void Start(AudioOutput output) {
        // Counted before anything is created, so that TearDown can compare against it.
        live = Object::LiveCount();
        Log::ResetCounts();
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        audio.emplace(*runtime, output);
    }
    void TearDown() override {
        // Taken down in the reverse of Start's order, as the later ones were built on the runtime.
        // The queue is drained before the count, or objects still waiting for release would look
        // like leaks.
        audio.reset();
        scenes.reset();
        runtime.reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), live);
        EXPECT_EQ(Log::ErrorCount(), 0);
        std::filesystem::remove_all(Folder());
    }

    AudioSource& NewSource() { return scenes->ActiveScene().CreateObject("Speaker").AddComponent<AudioSource>(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(Frame60);
    }

    std::filesystem::path Folder() const {
        auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() /
               (std::string("pello_sound_") + test->test_suite_name() + "_" + test->name());
    }
    std::string PathFor(const std::string& name) const {
        // A parameterized test's name holds slashes, which make nested folders, so the parents
        // have to be created too.
        std::filesystem::create_directories(Folder());
        return (Folder() / name).string();
    }

    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
    std::optional<AudioSystem> audio;
    int64_t live = 0;
};

}  // namespace engine::testing
