#include "tools/content/note_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "tools/content/baker.hpp"

namespace content_baker {
namespace {

struct NoteCase {
    const char* text;
    std::vector<NoteEvent> expected;
};

TEST(Notes, PitchesChordsRestsAndLengths) {
    const NoteCase cases[] = {
        {"C4", {{{60}, 1}}},
        {"A4:0.5 | C#4 Db4", {{{69}, 0.5}, {{61}, 1}, {{61}, 1}}},
        {"C4+E4+G4:2 r:1.5", {{{60, 64, 67}, 2}, {{}, 1.5}}},
        {"c-1 G9", {{{0}, 1}, {{127}, 1}}},
    };
    for (const auto& [text, expected] : cases) {
        auto notes = ParseNotes(text);
        ASSERT_EQ(notes.size(), expected.size()) << text;
        for (size_t i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(notes[i].keys, expected[i].keys) << text;
            EXPECT_DOUBLE_EQ(notes[i].beats, expected[i].beats) << text;
        }
    }
    for (const char* bad : {"H4", "C", "C4:0", "C4:x", "G#9", "C4+", "Cx4"}) {
        EXPECT_THROW(ParseNotes(bad), std::invalid_argument) << bad;
    }
}

SoundRecipe Recipe(bool loop, double tempo, double beats, std::vector<TrackRecipe> tracks) {
    SoundRecipe spec;
    spec.name = "test";
    spec.loop = loop;
    spec.tempo = tempo;
    spec.beats = beats;
    spec.tracks = std::move(tracks);
    return spec;
}

TrackRecipe Track(int instrument, const char* notes) {
    TrackRecipe track;
    track.name = "t";
    track.instrument = instrument;
    track.notes = ParseNotes(notes);
    return track;
}

Sound Render(const SoundRecipe& spec) { return RenderNotes(spec, BakeSettings{}.soundFont); }

TEST(NoteSynth, LoopLastsItsBeatsAndJoinsWithoutAJump) {
    // A held chord at the very end rings on into the start of the next pass.
    auto spec = Recipe(true, 120, 8, {Track(0, "C4 E4 G4 C5 | C4+E4+G4:4"), Track(32, "C2:2")});
    auto sound = Render(spec);
    ASSERT_EQ(sound.samples.size(), static_cast<size_t>(8 * 0.5 * NoteSynthRate));
    float largestStep = 0;
    for (size_t i = 1; i < sound.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(sound.samples[i] - sound.samples[i - 1]));
    }
    EXPECT_LE(std::abs(sound.samples.front() - sound.samples.back()), largestStep);
    // The fold carries the ring: the start is not silent though no note begins on beat 0 of track 2's rest.
    EXPECT_GT(std::abs(sound.samples[10]), 0.0f);
}

TEST(NoteSynth, EffectsEndAfterTheirRingFadedAndRenderAlike) {
    auto spec = Recipe(false, 240, 0, {Track(9, "C6:0.5 G6:1")});
    auto first = Render(spec);
    Render(Recipe(false, 60, 0, {Track(48, "C3:4")}));  // something else in between
    auto again = Render(spec);
    EXPECT_EQ(first.samples, again.samples);
    EXPECT_GT(first.Duration(), 0.375);
    EXPECT_LT(first.Duration(), 0.375 + 2.5);
    EXPECT_EQ(first.samples.back(), 0.0f);
}

}  // namespace
}  // namespace content_baker

namespace content_baker {
namespace {

// Rising crossings of zero a second between two times: the pitch, for a simple tone.
double Crossings(const Sound& sound, double from, double to) {
    int count = 0;
    auto first = static_cast<size_t>(from * sound.rate), last = static_cast<size_t>(to * sound.rate);
    for (size_t i = first + 1; i < last; ++i) count += sound.samples[i - 1] < 0 && sound.samples[i] >= 0;
    return count / (to - from);
}

TEST(NoteSynth, ABendGlidesThePitchAcrossTheTrack) {
    auto steady = Recipe(false, 60, 0, {Track(73, "C5:2")});
    auto bent = steady;
    bent.tracks[0].bend = {0, 12};
    auto plain = RenderNotes(steady, BakeSettings{}.soundFont);
    auto glide = RenderNotes(bent, BakeSettings{}.soundFont);
    // Against the steady note in the same stretch: 2.4 semitones up at 0.4 s, 10.2 at 1.7 s.
    EXPECT_NEAR(Crossings(glide, 0.2, 0.6) / Crossings(plain, 0.2, 0.6), std::pow(2.0, 2.4 / 12), 0.1);
    EXPECT_NEAR(Crossings(glide, 1.5, 1.9) / Crossings(plain, 1.5, 1.9), std::pow(2.0, 10.2 / 12), 0.15);
}

// A sound font that cannot be read fails the sound with its name, and what the synth had made is
// freed (the sanitizers' leak check sees it): a bake goes on with its other items.
TEST(NoteSynth, AFontThatCannotBeReadFailsWithItsName) {
    auto spec = Recipe(false, 240, 0, {Track(0, "C4")});
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            RenderNotes(spec, "no-such-font.sf2");
            FAIL() << "a missing sound font made a sound";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("no-such-font.sf2"), std::string::npos) << error.what();
        }
    }
    EXPECT_FALSE(Render(spec).samples.empty());
}

// Sounds are baked on many threads at once. FluidSynth fills its shared tables in the first synth a
// process makes, so the first synths, made together, must wait for that; and each synth holds the
// whole sound font, so only a few may live at once. Run in a fresh process, where no synth was
// made yet: every sound comes out as it does alone.
TEST(NoteSynth, SynthsMadeTogetherAreFewAtATimeAndPlayAsOneAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto spec = Recipe(false, 240, 0, {Track(0, "C4 E4 G4"), Track(40, "C5:2")});
            constexpr int Threads = 16;
            std::vector<Sound> sounds(Threads);
            std::atomic<int> waiting{Threads};
            std::vector<std::thread> threads;
            for (int i = 0; i < Threads; ++i)
                threads.emplace_back([&, i] {
                    --waiting;
                    while (waiting.load() > 0) std::this_thread::yield();
                    sounds[static_cast<size_t>(i)] = Render(spec);
                });
            for (auto& thread : threads) thread.join();
            auto alone = Render(spec);
            int differing = 0;
            for (const auto& sound : sounds) differing += sound.samples != alone.samples;
            std::exit(differing > 0 ? 1 : PeakLiveSynths() > MaximumLiveSynths ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace content_baker
