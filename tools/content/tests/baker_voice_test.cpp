/*
 * Runs the speech, text and sound side of the bake and checks the JSON indexes and audio it
 * leaves. The bake tests write tables into a ContentTree, while the Speech tests call
 * SpeakWithEspeak directly to pin that a line's samples do not depend on what else is said before
 * or beside it. Clips with word times go through ExpectGaplessWords, and ToneWave makes recordings
 * whose length is known beforehand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tools/content/sound.hpp"
#include "tools/content/speech.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using testing::ContentTree;

// A word is a row of text, start and end. Together the words must fill the clip without a hole:
// the first starts at 0, each later one starts where the previous ended, and the last ends at the
// duration. A failed ASSERT_EQ leaves this helper but not the calling test; with a count above 0
// it keeps words[0] and back() off an empty array.
void ExpectGaplessWords(const nlohmann::json& clip, size_t count) {
    const auto& words = clip["words"];
    ASSERT_EQ(words.size(), count) << clip.dump();
    EXPECT_DOUBLE_EQ(words[0][1].get<double>(), 0.0);
    for (size_t i = 1; i < words.size(); ++i)
        EXPECT_DOUBLE_EQ(words[i][1].get<double>(), words[i - 1][2].get<double>());
    EXPECT_DOUBLE_EQ(words.back()[2].get<double>(), clip["duration"].get<double>());
    EXPECT_GT(clip["duration"].get<double>(), 0.3);
}

TEST(BakeVoice, KeysKeepTheirSpellingAndClipsCarryWordTimes) {
    ContentTree tree;
    tree.Write("content/voice.en.txt",
               "Wow_you_are_doing_a_greate_job: Wow, you are doing a great job!\nHi: Hello!\n"
               "Letter_a: The letter a says {a|ae}!\n");
    // In braces, the part before the bar is shown and the part after it is phonemes. The German
    // phonemes hold a colon, which must not be mistaken for the one that ends a key.
    tree.Write("content/voice.de.txt", "Hi: Hallo, Freund!\nLetter_a: Das a klingt wie {a|a:}.\n");
    tree.Bake();
    auto english = nlohmann::json::parse(ReadFile(tree.Pack() / "voice/en.json"));
    const auto& great = english["clips"]["Wow_you_are_doing_a_greate_job"];
    EXPECT_EQ(great["text"], "Wow, you are doing a great job!");
    ExpectGaplessWords(great, 7);
    EXPECT_EQ(great["words"][5][0], "great");
    EXPECT_TRUE(std::filesystem::exists(tree.Pack() / "voice/en/Wow_you_are_doing_a_greate_job.opus"));

    // A sound given as phonemes is timed like a word and shown as written.
    const auto& letter = english["clips"]["Letter_a"];
    EXPECT_EQ(letter["text"], "The letter a says a!");
    ExpectGaplessWords(letter, 5);
    // The exclamation mark after the braces stays in the text but is not part of the word.
    EXPECT_EQ(letter["words"][4][0], "a");

    auto german = nlohmann::json::parse(ReadFile(tree.Pack() / "voice/de.json"));
    ExpectGaplessWords(german["clips"]["Hi"], 2);
    // German has no line for this key, so the key is listed as a fallback and the bake still
    // succeeds.
    EXPECT_EQ(german["fallback"], nlohmann::json({"Wow_you_are_doing_a_greate_job"}));
    // No texts table was written: the voice lines themselves fill texts/de.json, with the braces
    // already reduced to what is shown.
    auto texts = nlohmann::json::parse(ReadFile(tree.Pack() / "texts/de.json"));
    EXPECT_EQ(texts["texts"]["Hi"], "Hallo, Freund!");
    EXPECT_EQ(texts["texts"]["Letter_a"], "Das a klingt wie a.");
    ExpectGaplessWords(german["clips"]["Letter_a"], 5);
    EXPECT_EQ(german["clips"]["Letter_a"]["words"][4][0], "a");
    EXPECT_EQ(texts["fallback"], nlohmann::json({"Wow_you_are_doing_a_greate_job"}));

    EXPECT_EQ(tree.Bake().baked, 0);
}

// Bakes run languages on several threads in any order, and the cache keeps a line once: its sound
// must not depend on what the synthesiser said before it.
TEST(Speech, AnEspeakLineSoundsTheSameWhateverWasSaidBefore) {
    const std::string four = "أربعة";
    auto alone = SpeakWithEspeak({four}, "ar");
    SpeakWithEspeak({"cuatro", "¡Muy bien!"}, "es");
    // The word is now the second line of its batch and follows a Spanish one, yet its samples must
    // equal those of the lone run one for one.
    auto afterOthers = SpeakWithEspeak({"واحد", four}, "ar");
    // Two empty sounds would be equal as well, so the first must hold something.
    ASSERT_FALSE(alone[0].sound.samples.empty());
    EXPECT_EQ(alone[0].sound.samples, afterOthers[1].sound.samples);
    EXPECT_EQ(alone[0].words.size(), afterOthers[1].words.size());
    EXPECT_THROW(SpeakWithEspeak({"hola"}, "no-such-voice"), std::runtime_error);
}

// The bake says lines on several threads while others draw pictures: a speaker must not be a copy
// of the baking process, which would wait for ever on a lock that another thread held as it was made.
TEST(Speech, LinesSaidSideBySideWhileOtherThreadsAllocateAllEnd) {
    auto alone = SpeakWithEspeak({"dos"}, "es");
    std::atomic<bool> speaking = true;
    // This vector and said get their full size before any thread takes a reference to an element;
    // growing them later could move the elements.
    std::vector<std::vector<std::string>> heaps(2);
    std::vector<std::thread> allocators;
    // A string of 256 characters does not fit inside the string object itself, so every turn of
    // the loop allocates and frees memory while the speakers start.
    for (auto& heap : heaps)
        allocators.emplace_back([&speaking, &heap] {
            while (speaking) heap.assign(64, std::string(256, 'x'));
        });
    std::vector<std::vector<SpokenLine>> said(4);
    std::vector<std::thread> speakers;
    for (auto& lines : said) speakers.emplace_back([&lines] { lines = SpeakWithEspeak({"uno", "dos", "tres"}, "es"); });
    // Speakers are joined while the allocators still run, so the load lasts until the final line
    // is said. The flag must fall before the allocators are joined, or their loops would not end.
    // A speaker stuck on a lock shows as a test that does not finish.
    for (auto& speaker : speakers) speaker.join();
    speaking = false;
    for (auto& allocator : allocators) allocator.join();
    // All threads are joined by now, so ASSERT may return early; destroying a joinable std::thread
    // would end the process.
    for (const auto& lines : said) {
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].sound.samples, alone[0].sound.samples);
    }
}

TEST(BakeTexts, KeysMayHoldHyphensButNotSpaces) {
    ContentTree tree;
    tree.Write("content/texts.en.txt", "child-gender_boy: Boy\nchild-gender_girl: Girl\n");
    tree.Bake();
    auto texts = nlohmann::json::parse(ReadFile(tree.Pack() / "texts/en.json"));
    EXPECT_EQ(texts["texts"]["child-gender_boy"], "Boy");
    EXPECT_EQ(texts["texts"]["child-gender_girl"], "Girl");
    // One key has a space and the other begins with a hyphen. Both must appear in a single
    // failure, so the bake may not stop at the first bad key.
    tree.Write("content/texts.en.txt", "child gender: Boy\n-leading: No\n");
    auto failure = tree.BakeFailure();
    EXPECT_NE(failure.find("texts.en.txt:1: a key is"), std::string::npos) << failure;
    EXPECT_NE(failure.find("texts.en.txt:2: a key is"), std::string::npos) << failure;
}

// 16-bit mono PCM: `silence` seconds, a 440 Hz tone for `tone` seconds, `silence` seconds.
std::string ToneWave(double silence, double tone, int rate = 16000) {
    // With 0.5 s of silence, 1 s of tone and 16000 samples a second this makes 32000 samples. The
    // tone fills 8000 up to 24000 and the rest stay 0.
    std::vector<int16_t> samples(static_cast<size_t>((2 * silence + tone) * rate), 0);
    for (size_t i = static_cast<size_t>(silence * rate); i < static_cast<size_t>((silence + tone) * rate); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / rate));
    }
    // Numbers are copied as they lie in memory, which on a little-endian machine is the order a
    // WAVE header needs.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    auto bytes = static_cast<uint32_t>(samples.size() * 2);
    // The 36 counts the header bytes after this size field. The example above has 64000 bytes of
    // samples, so the field holds 64036.
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) +
           u16(16) + "data" + u32(bytes) + std::string(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(BakeVoice, ARecordingBesideTheLinesWinsWithWordsSharedByLength) {
    for (const char* extension : {".wav", ".opus"}) {
        // A fresh tree for each extension keeps the first round's recording and cache out of the
        // second.
        ContentTree tree;
        tree.Write("content/voice.en.txt", "Hi: Hi, lovely friend!\n");
        tree.Write("tone.wav", ToneWave(0.5, 1.0));
        if (std::string(extension) == ".wav") {
            tree.Write("content/voice.en/Hi.wav", ToneWave(0.5, 1.0));
        } else {
            std::filesystem::create_directories(tree.Source() / "content/voice.en");
            WriteOpus(ReadWave(tree.Source() / "tone.wav"), tree.Source() / "content/voice.en/Hi.opus", 32000);
        }
        tree.Bake();
        // Taken by value, since the parsed document is gone at the end of this statement.
        const auto clip = nlohmann::json::parse(ReadFile(tree.Pack() / "voice/en.json"))["clips"]["Hi"];
        EXPECT_EQ(clip["recorded"], true) << extension;
        // The tone and 20 ms either side; the codec smears the edges of the Opus copy a little.
        EXPECT_NEAR(clip["duration"].get<double>(), 1.04, 0.03) << extension;
        ExpectGaplessWords(clip, 3);
        EXPECT_EQ(clip["words"][1][0], "lovely");
        // Time is shared by letters, leaving out punctuation: 2, 6 and 6 make 14, so lovely gets
        // 6/14 of 1.04 s, about 0.446 s.
        double lovely = clip["words"][1][2].get<double>() - clip["words"][1][1].get<double>();
        EXPECT_NEAR(lovely, clip["duration"].get<double>() * 6 / 14, 0.002) << extension;
    }
}

TEST(BakeSounds, LoopsAndEffectsAreIndexedAndCached) {
    ContentTree tree;
    tree.Write("content/sounds.yaml",
               "theme:\n  loop: true\n  tempo: 120\n  beats: 40\n  tracks:\n    a: { instrument: 12, notes: \"C5 E5 G5 "
               "E5\" }\n"
               "ding:\n  tempo: 240\n  tracks:\n    a: { instrument: 9, notes: C6 }\n");
    tree.Bake();
    auto index = nlohmann::json::parse(ReadFile(tree.Pack() / "sounds.json"))["sounds"];
    EXPECT_EQ(index["theme"]["loop"], true);
    // 40 beats at 120 a minute last 20 seconds.
    EXPECT_DOUBLE_EQ(index["theme"]["duration"].get<double>(), 20.0);
    // The table states no loop for ding, and the index says false instead of leaving the field
    // out.
    EXPECT_EQ(index["ding"]["loop"], false);
    EXPECT_TRUE(std::filesystem::exists(tree.Pack() / "sounds/theme.opus"));
    EXPECT_EQ(tree.Bake().baked, 0);
}

}  // namespace
}  // namespace content_baker
