// The letter slots lesson's rules that need no scene: where the slot's tags go around the missing
// letter, the colours written into the tags, and the letters dealt beside the missing one.

#include "games/abc_slots/abc_lesson_data.hpp"
#include "games/abc_slots/lesson_controller.hpp"

#include <set>

#include <gtest/gtest.h>

namespace games::abc_slots {
namespace {

TEST(AbcSlotTags, EncloseTheTextUpToTheFirstTagThatFollowsAnotherElseTheFirstTagAndOneCharacter) {
    struct Case {
        const char* word;
        const char* slotted;
    };
    const Case cases[] = {
        // One tag around the letter: the tags take it and the character behind it.
        {"<b>G</b>oat", "[<b>G]</b>oat"},
        // Two tags side by side: the slot closes between them.
        {"Gir<b>a</b><i>ffe</i>", "[Gir<b>a</b>]<i>ffe</i>"},
        // No tag at all: the first character.
        {"Nut", "[N]ut"},
        {"", "[]"},
    };
    for (const auto& c : cases) EXPECT_EQ(InsertSlotTags(c.word, "[", "]"), c.slotted) << c.word;
}

TEST(AbcSlotTags, TheOpeningTagCarriesTheFontMaterialAndColour) {
    EXPECT_EQ(HexRgb({1, 0.478f, 0.42f, 1}), "FF7A6B");
    EXPECT_EQ(HexRgb({-1, 2, 0.5f, 0}), "00FF80");
    EXPECT_EQ(FormatSlotOpenTag("<font={0}><mat={1}><color=#{2}>", "slots", "soft", {0, 0, 1, 1}),
              "<font=slots><mat=soft><color=#0000FF>");
}

// The panel's other two letters are two different letters of the alphabet, never the missing one,
// and every letter but the missing one comes up.
TEST(AbcSlotDistractors, AreTwoDifferentLettersOfTheAlphabetOtherThanTheMissingOne) {
    const std::string alphabet = "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ";
    std::set<std::string> seen;
    for (int draw = 0; draw < 400; ++draw) {
        const auto letters = LessonController::DrawDistractors(alphabet, "Ñ", 2);
        ASSERT_EQ(letters.size(), 2u);
        EXPECT_NE(letters[0], letters[1]);
        for (const auto& letter : letters) {
            EXPECT_NE(letter, "Ñ");
            EXPECT_NE(alphabet.find(letter), std::string::npos) << letter;
            seen.insert(letter);
        }
    }
    EXPECT_EQ(seen.size(), 26u);
    // An alphabet too short for two others gives what it has.
    EXPECT_EQ(LessonController::DrawDistractors("AB", "A", 2), std::vector<std::string>{"B"});
}

}  // namespace
}  // namespace games::abc_slots
