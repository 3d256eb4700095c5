#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using testing::ContentTree;
using testing::TwoPartDrawing;

struct FaultCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;  // each must appear in the failure
};

class BakeFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BakeFaults, FailWithFileAndLine) {
    ContentTree tree;
    tree.Write("content/parts.svg", TwoPartDrawing);
    for (const auto& [file, text] : GetParam().files) tree.Write(file, text);
    auto failure = tree.BakeFailure();
    ASSERT_FALSE(failure.empty()) << "the bake passed";
    for (const auto& expected : GetParam().expected) EXPECT_NE(failure.find(expected), std::string::npos) << failure;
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
        FaultCase{"TranslationOfUnknownKey",
                  {{"content/voice.en.txt", "Hi: Hello!\n"}, {"content/voice.de.txt", "Hi: Hallo!\nBye: Tschüss!\n"}},
                  {"voice.de.txt:2: voice key Bye has no English line"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_baker

namespace content_baker {
namespace {

TEST(BakeSettings, ShippedSettingsOfAllGroupsMergeIntoOneTable) {
    testing::ContentTree tree;
    tree.Write("content/settings.json", R"({"A": {"x": 1}})");
    tree.Write("core/rewards/CMakeLists.txt", "");
    tree.Write("core/rewards/content/settings.json", R"({"RewardSettings": {"FlowId": "stickers"}})");
    tree.Bake();
    auto text = ReadFile(tree.Pack() / "settings.json");
    auto table = nlohmann::ordered_json::parse(text).at("settings");
    EXPECT_EQ(table.at("A").at("x"), 1);
    EXPECT_EQ(table.at("RewardSettings").at("FlowId"), "stickers");
}

}  // namespace
}  // namespace content_baker
