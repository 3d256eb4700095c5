/*
 * Feeds short scripts to ParseScript and checks the commands that come back, or the ScriptError
 * that a bad line raises. Each parsed entry pairs a source line number with a variant holding one
 * command type, so the checks pick a type with std::get and then read its fields. The second
 * argument names the script and begins every error message.
 */
#include "tools/driver/script.hpp"

#include <gtest/gtest.h>

namespace driver {
namespace {

TEST(ScriptTest, ParsesEachCommandWithItsArguments) {
    auto script = ParseScript(R"(# a comment
wait 1.5
until level_ended game=MemoryCards level=2
tap 640 360
tap /Menu/Play
drag 10 20 300 400 0.5
type Mia José
push {"game_id": 29}
play 3

stats
)",
                              "smoke");
    // Fatal on a mismatch, because the indexing below would run past the end of a shorter script.
    ASSERT_EQ(script.size(), 9u);
    EXPECT_EQ(script[0].line, 2);
    EXPECT_DOUBLE_EQ(std::get<Wait>(script[0].command).seconds, 1.5);
    auto until = std::get<Until>(script[1].command);
    EXPECT_EQ(until.event, "level_ended");
    // Parameter values stay text, even when they look like numbers.
    EXPECT_EQ(until.params.at("level"), "2");
    // The same word gives two types: two numbers make a TapPoint, a path makes a TapPath.
    EXPECT_DOUBLE_EQ(std::get<TapPoint>(script[2].command).y, 360);
    EXPECT_EQ(std::get<TapPath>(script[3].command).path, "/Menu/Play");
    EXPECT_DOUBLE_EQ(std::get<Drag>(script[4].command).seconds, 0.5);
    EXPECT_EQ(std::get<Type>(script[5].command).text, "Mia José");
    EXPECT_EQ(std::get<Push>(script[6].command).json, R"({"game_id": 29})");
    EXPECT_EQ(std::get<Play>(script[7].command).levels, 3);
    EXPECT_TRUE(std::holds_alternative<Stats>(script[8].command));

    auto outside = ParseScript(
        "quick quick_action_games\nsay red apple\nfits Back Continue\nfits\nstill\nstill 3\n"
        "open ReadingGallery Hard\nopen MemoryCards\n",
        "outside");
    EXPECT_EQ(std::get<Quick>(outside[0].command).id, "quick_action_games");
    EXPECT_EQ(std::get<Say>(outside[1].command).text, "red apple");
    EXPECT_EQ(std::get<Fits>(outside[2].command).required, (std::vector<std::string>{"Back", "Continue"}));
    EXPECT_TRUE(std::get<Fits>(outside[3].command).required.empty());
    EXPECT_DOUBLE_EQ(std::get<Still>(outside[4].command).seconds, Still::DefaultSeconds);
    EXPECT_DOUBLE_EQ(std::get<Still>(outside[5].command).seconds, 3);
    EXPECT_EQ(std::get<Open>(outside[6].command).difficulty, "Hard");
    EXPECT_TRUE(std::get<Open>(outside[7].command).difficulty.empty());
}

TEST(ScriptTest, ABadLineFailsWithItsNumber) {
    // 1e80 is whole but far beyond an int, so it must get the same message as 1.5.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"wait\n", "s:1: wait expects 1 argument"},
        {"stats\nwait soon\n", "s:2: 'soon' is not a number"},
        {"jump 3\n", "s:1: unknown command 'jump'"},
        {"drag 1 2 3\n", "s:1: drag expects 5 arguments"},
        {"play 1.5\n", "s:1: play expects a whole number of levels"},
        {"play 1e80\n", "s:1: play expects a whole number of levels"},
        {"wait -1\n", "s:1: a duration cannot be negative"},
        {"shot picture\n", "s:1: shot expects a file name ending in .png"},
        {"until level_ended =x\n", "s:1: until expects key=value, got '=x'"},
        {"type\n", "s:1: type expects text"},
        {"open MemoryCards Hard now\n", "s:1: open expects a game and at most its difficulty"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseScript(text, "s");
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

// Found by fuzzing: a line of form feeds was trimmed to no words and failed outside ScriptError.
TEST(ScriptTest, ALineOfAnyBlankCharactersIsBlank) {
    auto script = ParseScript("\f\n \v \t\nstats\n", "blank");
    ASSERT_EQ(script.size(), 1u);
    EXPECT_EQ(script[0].line, 3);
}

}  // namespace
}  // namespace driver
