// Dealing the gallery's levels: every word of a difficulty is the target once per round, and a
// difficulty that cannot make a level is refused.

#include "games/reading_gallery/gallery_levels.hpp"
#include "games/reading_gallery/tests/gallery_words.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace games::reading_gallery {
namespace {

using testing::Word;

// Checks how the dealer draws targets and which difficulties it turns down. Each test fills the
// two tables by hand, words by difficulty and column sets by difficulty, then builds a dealer over
// them and asks it for levels, so a level needs a match in both tables.
TEST(GalleryLevels, EveryWordIsTheTargetOnceBeforeAnyIsAgain) {
    LevelsDataStorage levels;
    levels._wordsItemsHolders = {
        {DifficultyType::Easy, std::vector{Word("cat", ScrollItemType::Cat), Word("dog", ScrollItemType::Dog),
                                           Word("pig", ScrollItemType::Pig), Word("bee", ScrollItemType::Bee)}}};
    DifficultiesDataStorage difficulties;
    difficulties._scrollsData = {{"gallery_columns_3", ScrollType::Vertical, DifficultyType::Easy, 1}};
    GalleryLevels dealer(levels, difficulties);

    // One dealer serves all three rounds, so its rounds must start anew by themselves after the
    // fourth level. The set is fresh each time: a word drawn twice within a round leaves it at
    // three or fewer, while a repeat across rounds is allowed.
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> targets;
        for (int level = 0; level < 4; ++level) {
            const auto next = dealer.Next(DifficultyType::Easy);
            targets.insert(next.Target.Word);
            // Four and not three: ChooseDecoys is given the full list and leaves the target out
            // itself.
            EXPECT_EQ(next.Words.size(), 4u) << "the level's words still hold the target";
            EXPECT_EQ(next.ColumnSet, "gallery_columns_3");
            EXPECT_EQ(next.GivenColumns, 1);
        }
        EXPECT_EQ(targets.size(), 4u) << "round " << round;
    }
}

TEST(GalleryLevels, ADifficultyWithoutWordsOrColumnsMakesNoLevel) {
    LevelsDataStorage levels;
    levels._wordsItemsHolders = {{DifficultyType::Easy, std::vector{Word("cat", ScrollItemType::Cat)}},
                                 {DifficultyType::Medium, std::vector<WordDataHolder>{}},
                                 {DifficultyType::Hard, std::vector{Word("dog", ScrollItemType::Dog)}}};
    DifficultiesDataStorage difficulties;
    // Hard has both a word and a column set, so only the set's Horizontal type rules it out.
    difficulties._scrollsData = {{"gallery_columns_3", ScrollType::Vertical, DifficultyType::Easy, 1},
                                 {"gallery_columns_3", ScrollType::Vertical, DifficultyType::Medium, 1},
                                 {"gallery_columns_5", ScrollType::Horizontal, DifficultyType::Hard, 0},
                                 {"gallery_columns_5", ScrollType::Vertical, DifficultyType::VeryHard, 0}};
    // Building the dealer over unusable difficulties must not throw; the refusal comes from Next,
    // for the difficulty asked.
    GalleryLevels dealer(levels, difficulties);

    // One word is enough to deal a level, as too few decoys are refused later, in ChooseDecoys. It
    // also shows that the bad difficulties leave a good one playable.
    EXPECT_EQ(dealer.Next(DifficultyType::Easy).Target.Word, "cat");
    // An empty list, a list without a vertical column set, and a column set without a list.
    for (auto difficulty : {DifficultyType::Medium, DifficultyType::Hard, DifficultyType::VeryHard})
        EXPECT_THROW(dealer.Next(difficulty), std::invalid_argument) << engine::EnumName(difficulty);
}

}  // namespace
}  // namespace games::reading_gallery
