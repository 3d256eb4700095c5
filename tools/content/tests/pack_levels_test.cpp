// Checks over the pack the build baked from the tree's own content: every clip sits at its
// group's loudness and never clips, and every music loop joins its end to its start smoothly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "cmake/build_tree.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/sound.hpp"

namespace content_baker {
namespace {

constexpr double VoiceTarget = -16.0;
constexpr double EffectTarget = -16.0;
constexpr double MusicTarget = -22.0;
// Music at -22 may thus measure from -25 to -19.
constexpr double Tolerance = 3.0;  // dB either way
constexpr float FullScale = 1.0f;

using Json = nlohmann::ordered_json;

// PELLO_CONTENT_DIR is set by the build; the path is made once, at the first call.
const std::filesystem::path& Pack() {
    static const std::filesystem::path pack = PELLO_CONTENT_DIR;
    return pack;
}

Json Index(const std::string& relative) { return Json::parse(ReadFile(Pack() / relative)); }

// One sound to check, with the loudness expected of it, so that the tests need not know which
// index it came from.
struct Clip {
    std::string name;
    std::string file;
    double target = 0;
    bool loop = false;
};

// Gathers the clips from sounds.json and from each language's index in the voice folder. A sound
// that loops is held to the music target, any other to the effect target, and voice clips never
// loop.
std::vector<Clip> PackClips() {
    std::vector<Clip> clips;
    auto sounds = Index("sounds.json");
    for (const auto& [name, sound] : sounds.at("sounds").items()) {
        bool loop = sound.at("loop").get<bool>();
        clips.push_back({name, sound.at("file"), loop ? MusicTarget : EffectTarget, loop});
    }
    for (const auto& entry : std::filesystem::directory_iterator(Pack() / "voice")) {
        // The folder is filtered by extension, as only its .json files can be parsed as an index.
        if (entry.path().extension() != ".json") continue;
        auto voice = Json::parse(ReadFile(entry.path()));
        for (const auto& [key, clip] : voice.at("clips").items()) {
            clips.push_back({key, clip.at("file"), VoiceTarget, false});
        }
    }
    return clips;
}

float Peak(const Sound& sound) {
    float peak = 0;
    for (float sample : sound.samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Each clip is decoded again from its Opus file, so what is measured includes the effect of the
// encoding on the peaks.
TEST(PackLevels, EveryClipSitsAtItsGroupsLoudnessAndNeverClips) {
    auto clips = PackClips();
    // Without a minimum, an empty pack would pass by checking nothing.
    ASSERT_GT(clips.size(), 100u) << "the pack at " << Pack() << " looks empty";
    for (const auto& clip : clips) {
        auto sound = ReadOpus(Pack() / clip.file);
        auto loudness = MeasureLoudness(sound);
        EXPECT_NEAR(loudness, clip.target, Tolerance) << clip.name;
        EXPECT_LT(Peak(sound), FullScale) << clip.name << " clips";
    }
}

TEST(PackLevels, MusicLoopsLastLongAndJoinWithoutAClick) {
    constexpr double ShortestLoop = 20.0;  // seconds
    constexpr size_t LeastLoops = 8;
    size_t loops = 0;
    for (const auto& clip : PackClips()) {
        if (!clip.loop) continue;
        ++loops;
        auto sound = ReadOpus(Pack() / clip.file);
        EXPECT_GE(sound.Duration(), ShortestLoop) << clip.name;
        // The jump from the last sample to the first must look like any step inside the music.
        std::vector<float> steps;
        for (size_t i = 1; i < sound.samples.size(); ++i) {
            steps.push_back(std::abs(sound.samples[i] - sound.samples[i - 1]));
        }
        // Puts the step at the 99.9 percent rank in place without a full sort. With 48000 samples
        // there are 47999 steps and the index is 47951, so the 47 largest steps, such as single
        // sharp attacks, do not widen the limit.
        std::nth_element(steps.begin(), steps.begin() + static_cast<ptrdiff_t>(steps.size() * 999 / 1000), steps.end());
        float usualStep = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), usualStep) << clip.name;
    }
    // Counts the loops seen, so that the test cannot pass because none was marked as one.
    EXPECT_GE(loops, LeastLoops);
}

}  // namespace
}  // namespace content_baker
