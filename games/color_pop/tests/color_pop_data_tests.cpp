// The colour pop levels' rules: which letters a level shows, what analytics call its words, which
// sounds its keys name; and the shipped levels against them.

#include "games/color_pop/color_pop_data.hpp"
#include "games/color_pop/color_pop_scene.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace games::color_pop {
namespace {

// Only the letter and the picture's name are filled in; the sprite itself is null, which is enough
// for rules that read names alone.
LetterData Item(const std::string& letter, const std::string& picture) {
    LetterData data;
    data.Letter = letter;
    data.ItemSprite = engine::LazyAssetRef<engine::Sprite>(picture, nullptr);
    return data;
}

std::vector<std::string> LettersOf(const std::vector<LetterData>& letters) {
    std::vector<std::string> out;
    for (const auto& letter : letters) out.push_back(letter.Letter);
    return out;
}

// A letter given twice shows once; the first of its entries in the shuffled order is the one
// shown, so either may be.
TEST(ColorPopLetters, ALevelShowsEachCharacterOnceTakingTheFirstOfTheShuffle) {
    std::vector<LetterData> letters{Item("C", "color_pop/cauldron"), Item("B", "color_pop/broom"),
                                    Item("C", "color_pop/crown"), Item("H", "color_pop/hat"),
                                    Item("W", "color_pop/wand")};
    // Without a shuffle the given order stands: the crown's C at index 2 is skipped as a repeat,
    // so the four letters asked for come from indices 0, 1, 3 and 4.
    auto asGiven = ChooseUniqueLetters(letters, 4, nullptr);
    EXPECT_EQ(LettersOf(asGiven), (std::vector<std::string>{"C", "B", "H", "W"}));
    EXPECT_EQ(asGiven.front().ItemName(), "cauldron");

    // The swap puts the crown first and the cauldron third, so now the cauldron is the repeat;
    // with three asked for, choosing ends at H and W is left out.
    auto crownFirst =
        ChooseUniqueLetters(letters, 3, [](std::vector<LetterData>& list) { std::swap(list[0], list[2]); });
    EXPECT_EQ(LettersOf(crownFirst), (std::vector<std::string>{"C", "B", "H"}));
    EXPECT_EQ(crownFirst.front().ItemName(), "crown");

    // Two entries but one distinct letter: asking for two throws instead of returning a shorter
    // list.
    EXPECT_THROW(ChooseUniqueLetters({Item("C", "a"), Item("C", "b")}, 2, nullptr), std::invalid_argument);
}

TEST(ColorPopLetters, WordsListIsTheItemNamesInOrdinalOrder) {
    EXPECT_EQ(WordsList({}), "");
    // An item's name is the part of its picture name after the slash, so color_pop/pig counts as
    // pig.
    EXPECT_EQ(WordsList({Item("P", "color_pop/pig"), Item("C", "color_pop/cow"), Item("H", "color_pop/horse")}),
              "cow_horse_pig");
    // Ordinal order compares character codes: B is 66, a is 97 and b is 98. An order that ignored
    // case would put a first.
    EXPECT_EQ(WordsList({Item("b", "b"), Item("B", "B"), Item("a", "a")}), "B_a_b");
}

TEST(ColorPopLetters, ALevelWithoutTheLanguagesLettersNamesBoth) {
    LevelData level;
    level.LevelId = "color_pop_farm";
    level.LocalizedLetters.push_back({Language::English, {Item("C", "cow")}});
    // The language has an entry, but an empty one, and that is refused too.
    level.LocalizedLetters.push_back({Language::Spanish, {}});
    EXPECT_EQ(level.LettersFor(Language::English).size(), 1u);
    // Caught by hand because the message is checked as well as the type: it has to name both the
    // language and the level.
    try {
        (void)level.LettersFor(Language::Spanish);
        FAIL() << "no letters were refused";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No letters data for language Spanish in level color_pop_farm");
    }
    LevelsDataStorage storage{{level}};
    // Comparing addresses shows that the lookup returns the stored level itself, not a copy; an
    // unknown id gives null and does not throw.
    EXPECT_EQ(storage.GetLevelData("color_pop_farm"), &storage.LevelsData.front());
    EXPECT_EQ(storage.GetLevelData("color_pop_sea"), nullptr);
}

TEST(ColorPopSounds, KeysNameTheirClips) {
    struct Case {
        engine::EnumKey key;
        bool localized;
        std::string clip;
    };
    // One case for each way a name is formed: an unlocalized key gains the game's prefix, a word
    // drops its number and becomes lower case (Cow_1 gives Word_cow), a phrase stays as it is, and
    // letter 3 becomes c, ending in name or, for the long alternative, in sound.
    const Case cases[] = {
        {ColorPopAudioEnum::Tap_14, false, "ColorPop_Tap_14"},
        {ColorPopAudioEnum::Cow_1, true, "Word_cow"},
        {ColorPopAudioEnum::Wheelbarrow, true, "Word_wheelbarrow"},
        {ColorPopAudioEnum::Match_the_same_letters, true, "Match_the_same_letters"},
        {LetterAudioEnum::Letter_3, true, "Letter_c_name"},
        {LettersAlternative::Long_Letter_3, true, "Letter_c_sound"},
    };
    // The key is printed on failure, since the cases share this one line.
    for (const auto& c : cases) EXPECT_EQ(ColorPopScene::ClipName(c.key, c.localized), c.clip) << c.key.ToString();
}

}  // namespace
}  // namespace games::color_pop
