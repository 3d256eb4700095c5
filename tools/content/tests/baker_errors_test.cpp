/*
 * Bakes small content trees from start to end and checks the result. Every test fills a
 * ContentTree of its own with source files given as strings, so no test depends on another's. The
 * table of faults expects a bake to fail with messages that name file and line, and to leave no
 * manifest behind. The remaining tests expect success and read the merged files back from the
 * pack.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using testing::ContentTree;
using testing::TwoPartDrawing;

// One broken tree and what the bake must say about it. The name becomes part of the test's name,
// so it must be unique and made of letters and digits. Several expected texts are all looked for
// in the same failure, which lets a case check that one bake reports more than one fault.
struct FaultCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;  // each must appear in the failure
};

// Empty, as the fixture only carries the parameter; each test builds its own tree.
class BakeFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BakeFaults, FailWithFileAndLine) {
    ContentTree tree;
    // Written for every case, so a case can name parts.svg as a source without listing it among
    // its files.
    tree.Write("content/parts.svg", TwoPartDrawing);
    for (const auto& [file, text] : GetParam().files) tree.Write(file, text);
    auto failure = tree.BakeFailure();
    // An empty failure means the bake went through. The test stops here then, because searching an
    // empty text would only add misleading errors.
    ASSERT_FALSE(failure.empty()) << "the bake passed";
    // A substring is enough, so a case may give only the part that matters, such as
    // "pictures.yaml:2:" without the folder. The whole failure is printed when a text is not
    // found.
    for (const auto& expected : GetParam().expected) EXPECT_NE(failure.find(expected), std::string::npos) << failure;
    // Faults must keep the pack from being written at all, and the manifest stands for the pack
    // here.
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "manifest.json")) << "a failed bake wrote a pack";
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BakeFaults,
    ::testing::Values(
        FaultCase{"UnknownField",
                  {{"content/pictures.yaml", "a:\n  source: parts.svg\n  height: 10\n  colour: red\n"}},
                  {"content/pictures.yaml:4: unknown field 'colour'"}},
        FaultCase{"DuplicateAcrossModules",
                  {{"content/pictures.yaml", "a: { source: parts.svg, height: 10 }\n"},
                   {"games/cards/CMakeLists.txt", ""},
                   {"games/cards/content/parts.svg", TwoPartDrawing},
                   {"games/cards/content/pictures.yaml", "\n\na: { source: parts.svg, height: 10 }\n"}},
                  {"games/cards/content/pictures.yaml:3: duplicate picture 'a'", "content/pictures.yaml:1)"}},
        FaultCase{"MissingDrawing",
                  {{"content/pictures.yaml", "a: { source: nowhere.svg, height: 10 }\n"}},
                  {"pictures.yaml:1: missing picture source nowhere.svg"}},
        FaultCase{"MissingGroup",
                  {{"content/pictures.yaml",
                    "ok: { source: parts.svg, height: 10 }\na: { source: parts.svg#ear, height: 10 }\n"}},
                  {"pictures.yaml:2:", "no element with id 'ear'"}},
        FaultCase{"RecolourOfAbsentColour",
                  {{"content/pictures.yaml",
                    "a:\n  source: parts.svg\n  height: 10\n  variants:\n    b: { \"#123456\": \"#ffffff\" }\n"}},
                  {"pictures.yaml:5:", "#123456"}},
        FaultCase{"NoSize",
                  {{"content/pictures.yaml", "a: { source: parts.svg }\n"}},
                  {"pictures.yaml:1: state exactly one"}},
        FaultCase{"DuplicateSetting",
                  {{"content/settings.json", "{\n  \"RewardSettings\": {}\n}\n"},
                   {"games/cards/CMakeLists.txt", ""},
                   {"games/cards/content/settings.json", "{\"Other\": 1,\n \"RewardSettings\": {}}"}},
                  {"settings.json:2: duplicate setting 'RewardSettings'"}},
        FaultCase{"SettingsNotJson", {{"content/settings.json", "{ nope"}}, {"content/settings.json:1: not JSON"}},
        FaultCase{"UnknownSourceType", {{"content/notes.md", "hello"}}, {"content/notes.md: unknown source type"}},
        FaultCase{"VoiceLineWithoutKey",
                  {{"content/voice.en.txt", "# lines\nHello there\n"}},
                  {"voice.en.txt:2: expected 'Key: line'"}},
        FaultCase{"DuplicateVoiceKey",
                  {{"content/voice.en.txt", "Hi: Hello!\n"}, {"content/texts.en.txt", "Hi: Hello again\n"}},
                  {"texts.en.txt:1: duplicate", "'Hi'"}},
        FaultCase{"LoopTooShort",
                  {{"content/sounds.yaml",
                    "song:\n  loop: true\n  tempo: 120\n  beats: 8\n  tracks:\n    a: { notes: C4 }\n"}},
                  {"sounds.yaml:1: loop 'song' lasts 4.0 s"}},
        FaultCase{"TrackLongerThanLoop",
                  {{"content/sounds.yaml",
                    "song:\n  loop: true\n  tempo: 60\n  beats: 20\n  tracks:\n    a: { notes: \"C4:21\" }\n"}},
                  {"sounds.yaml:1: track 'a' has 21 beats"}},
        FaultCase{"BadNote",
                  {{"content/sounds.yaml", "ding:\n  tracks:\n    a: { instrument: 9, notes: \"C6 H2\" }\n"}},
                  {"sounds.yaml:3:", "'H2' is no pitch"}},
        FaultCase{"UnknownTrackField",
                  {{"content/sounds.yaml", "ding:\n  tracks:\n    a: { notes: C6, pan: 3 }\n"}},
                  {"sounds.yaml:3: unknown field 'pan' of a track"}},
        FaultCase{"UnknownEnglishPhone",
                  {{"content/voice.en.txt", "A: Hello!\nB: The letter b says {b|bb}.\n"}},
                  {"voice.en.txt:2: 'bb' is no English phone"}},
        FaultCase{"UnclosedSound",
                  {{"content/voice.en.txt", "B: The letter b says {b|b.\n"}},
                  {"voice.en.txt:1: a { has no closing }"}},
        FaultCase{"RecordingOfUnknownKey",
                  {{"content/voice.en.txt", "Hi: Hello!\n"}, {"content/voice.en/Bye.wav", "RIFF"}},
                  {"content/voice.en/Bye.wav: a recording of voice key Bye"}},
        FaultCase{"WordOfUnknownKind",
                  {{"content/vocabulary.yaml", "dog: { kind: beast }\n"}},
                  {"vocabulary.yaml:1: word 'dog' needs a kind"}},
        FaultCase{"WordWithBrokenNames",
                  {{"content/voice.en.txt", "Word_dog: Dog\n"},
                   {"content/vocabulary.yaml",
                    "dog: { kind: animal }\ncat: { kind: animal, picture: nowhere }\n"
                    "letter_a: { kind: letter, alphabet: latin, sound: A_sound }\n"}},
                  {"vocabulary.yaml:2: word 'cat': no picture 'nowhere'",
                   "vocabulary.yaml:2: word 'cat': no English voice line Word_cat",
                   "vocabulary.yaml:3: word 'letter_a': no English voice line A_sound"}},
        FaultCase{"LetterWithoutAlphabet",
                  {{"content/vocabulary.yaml", "letter_a: { kind: letter, colour: red }\n"}},
                  {"vocabulary.yaml:1: unknown field 'colour' of a word", "vocabulary.yaml:1: a letter, and only"}},
        FaultCase{"TranslationOfUnknownKey",
                  {{"content/voice.en.txt", "Hi: Hello!\n"}, {"content/voice.de.txt", "Hi: Hallo!\nBye: Tschüss!\n"}},
                  {"voice.de.txt:2: voice key Bye has no English line"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_baker

namespace content_baker {
namespace {

// Two folders each bring a settings.json with a different key, and both must arrive under the one
// "settings" object with their inner values unchanged. The same key in both would be a fault, as
// the case DuplicateSetting shows.
TEST(BakeSettings, ShippedSettingsOfAllGroupsMergeIntoOneTable) {
    testing::ContentTree tree;
    tree.Write("content/settings.json", R"({"A": {"x": 1}})");
    tree.Write("core/rewards/CMakeLists.txt", "");
    tree.Write("core/rewards/content/settings.json", R"({"RewardSettings": {"FlowId": "stickers"}})");
    tree.Bake();
    auto text = ReadFile(tree.Pack() / "settings.json");
    // at() throws for a key that is absent, so a missing table or setting fails the test instead
    // of yielding an empty value.
    auto table = nlohmann::ordered_json::parse(text).at("settings");
    EXPECT_EQ(table.at("A").at("x"), 1);
    EXPECT_EQ(table.at("RewardSettings").at("FlowId"), "stickers");
}

TEST(BakeNotices, EveryGroupsNoticeShipsInThePack) {
    testing::ContentTree tree;
    // Left without a line break at its end on purpose of the check below, while the second notice
    // has one.
    tree.Write("content/licences.txt", "Pictures: Apache 2.0");
    tree.Write("games/cards/CMakeLists.txt", "");
    tree.Write("games/cards/content/licences.txt", "Card art: CC0\n");
    tree.Bake();
    // The notices are joined with one blank line between them, whether or not the first ends in a
    // line break, and the text ends in a single break. The shared content comes before the game's.
    EXPECT_EQ(ReadFile(tree.Pack() / "licences.txt"), "Pictures: Apache 2.0\n\nCard art: CC0\n");
}

// Covers both ways a word gets its voice: letter_b names its line, while square and apple name
// none and fall back to Word_ and their own key. Those lines must therefore exist in the voice
// files below, or the bake fails as it does for 'cat' in WordWithBrokenNames.
TEST(BakeVocabulary, WordsOfAllGroupsMergeInOrderWithTheirKeys) {
    testing::ContentTree tree;
    tree.Write("content/parts.svg", testing::TwoPartDrawing);
    tree.Write("content/pictures.yaml", "square: { source: parts.svg#square, height: 10 }\n");
    tree.Write("content/texts.en.txt", "Square_label: Square\n");
    // Braces hold the written text, then a bar and the phones to speak. The phones must be known
    // ones, as the case UnknownEnglishPhone shows.
    tree.Write("content/voice.en.txt", "Word_square: {Square|s k w eh r}\nLetter_b: {B|b iy}\nB_says: {b|b}\n");
    tree.Write("content/vocabulary.yaml",
               "square: { kind: shape, picture: square, text: Square_label }\n"
               "letter_b: { kind: letter, alphabet: latin, voice: Letter_b, sound: B_says }\n");
    tree.Write("games/cards/CMakeLists.txt", "");
    tree.Write("games/cards/content/voice.en.txt", "Word_apple: Apple\n");
    // Has neither picture nor text, to show that a word may do without them.
    tree.Write("games/cards/content/vocabulary.yaml", "apple: { kind: shape }\n");
    // BakeFailure is used although success is expected, so that the message can be printed if the
    // bake does fail.
    auto failure = tree.BakeFailure();
    ASSERT_TRUE(failure.empty()) << failure;
    // The ordered type keeps the keys as they stand in the file. The plain json type sorts them,
    // and then "apple" would come first whatever the bake had written.
    auto words = nlohmann::ordered_json::parse(ReadFile(tree.Pack() / "vocabulary.json")).at("words");
    ASSERT_EQ(words.size(), 3u);
    // Neither the first by alphabet nor the only word of its file, so this holds only if the
    // source order is kept.
    EXPECT_EQ(words.begin().key(), "square");
    // The source gives square no voice, so this value is the one derived from its key.
    EXPECT_EQ(words.at("square").at("voice"), "Word_square");
    EXPECT_EQ(words.at("square").at("text"), "Square_label");
    EXPECT_EQ(words.at("square").at("picture"), "square");
    EXPECT_EQ(words.at("letter_b").at("sound"), "B_says");
    EXPECT_EQ(words.at("letter_b").at("alphabet"), "latin");
    // The group is the path of the folder that holds the word's content directory, seen from the
    // tree's root.
    EXPECT_EQ(words.at("apple").at("group"), "games/cards");
    // A field the source leaves out is absent from the pack too, not written as null or an empty
    // string.
    EXPECT_FALSE(words.at("apple").contains("picture"));
}

}  // namespace
}  // namespace content_baker
