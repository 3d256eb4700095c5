// The letter slots lesson's rules that need no scene: where the slot's tags go around the missing
// letter, and the colours written into the tags.

#include "games/abc_slots/abc_lesson_data.hpp"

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

}  // namespace
}  // namespace games::abc_slots
