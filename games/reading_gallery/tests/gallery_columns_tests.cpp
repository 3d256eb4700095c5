// The columns' rules: the slot, the level's rows and letters, the spin's length, and the judging
// of stops up to the whole picture.

#include "games/reading_gallery/gallery_columns.hpp"
#include "games/reading_gallery/tests/gallery_words.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace games::reading_gallery {
namespace {

using Type = ScrollItemType;

using testing::Word;

TEST(GalleryColumns, TheSlotIsTheTileNearestTheLineTheEarlierOnATie) {
    EXPECT_EQ(SlotIndex(std::vector<float>{3.0f, 1.5f, -0.2f, -1.9f}), 2);
    EXPECT_EQ(SlotIndex(std::vector<float>{1.0f, -1.0f, 2.0f}), 0);
    EXPECT_EQ(SlotIndex(std::vector<float>{}), -1);
}

TEST(GalleryColumns, DecoysAreOtherPicturesAndTooFewAreAnError) {
    const auto target = Word("cat", Type::Cat);
    const std::vector words{Word("dog", Type::Dog), target, Word("pig", Type::Pig), Word("bee", Type::Bee),
                            Word("cow", Type::Cow)};
    std::set<Type> seen;
    for (int round = 0; round < 50; ++round) {
        const auto decoys = ChooseDecoys(words, target, 4);
        ASSERT_EQ(decoys.size(), 3u);
        std::set<Type> distinct;
        for (const auto& decoy : decoys) {
            EXPECT_NE(decoy.ScrollItemType, Type::Cat) << "the target is never its own decoy";
            distinct.insert(decoy.ScrollItemType);
            seen.insert(decoy.ScrollItemType);
        }
        EXPECT_EQ(distinct.size(), 3u);
    }
    EXPECT_EQ(seen.size(), 4u) << "every other word is dealt as a decoy at some point";

    // Five tiles need four other words besides the target.
    EXPECT_NO_THROW(ChooseDecoys(words, target, 5));
    EXPECT_THROW(ChooseDecoys(words, target, 6), std::invalid_argument);
}

TEST(GalleryColumns, EachColumnShowsItsUpperCasedLetter) {
    EXPECT_EQ(ColumnLetters("cat", 3), (std::vector<std::string>{"C", "A", "T"}));
    EXPECT_EQ(ColumnLetters("piña", 4), (std::vector<std::string>{"P", "I", "Ñ", "A"})) << "letters, not bytes";
    EXPECT_EQ(ColumnLetters("banana", 3), (std::vector<std::string>{"B", "A", "N"}));
    EXPECT_THROW(ColumnLetters("dog", 4), std::invalid_argument);
}

TEST(GalleryColumns, ASpinTurnsByOneToAllButOneTileTheLongestHalfAsOften) {
    constexpr int Tiles = 5, Draws = 14000;
    std::map<int, int> lengths;
    for (int i = 0; i < Draws; ++i) ++lengths[DrawSpinLength(Tiles)];
    ASSERT_EQ(lengths.size(), 4u);
    EXPECT_EQ(lengths.begin()->first, 1);
    EXPECT_EQ(lengths.rbegin()->first, Tiles - 1) << "a spin never brings the target strip back";
    // Expected 4000 of each short length and 2000 of the longest.
    for (int k = 1; k < Tiles - 1; ++k) EXPECT_NEAR(lengths[k], 4000, 400) << k;
    EXPECT_NEAR(lengths[Tiles - 1], 2000, 300);
    EXPECT_THROW(DrawSpinLength(1), std::invalid_argument);
}

TEST(GalleryColumns, StopsAreJudgedUntilEveryPlayableColumnIsRight) {
    GalleryColumns columns(3, 1);
    columns.Spin();
    EXPECT_EQ(columns.Playable(), 2);
    EXPECT_FALSE(columns.IsRight(0));
    EXPECT_TRUE(columns.IsRight(2)) << "the given column is right from the start";
    EXPECT_FALSE(columns.TakesInput(2));
    EXPECT_EQ(columns.FirstWrong(), 0);

    // A decoy is wrong every time and the column stays playable.
    EXPECT_EQ(columns.Stop(0, Type::Dog, Type::Cat), StopResult::Wrong);
    EXPECT_EQ(columns.Stop(0, Type::Pig, Type::Cat), StopResult::Wrong);
    EXPECT_TRUE(columns.TakesInput(0));
    EXPECT_EQ(columns.Stop(2, Type::Dog, Type::Cat), StopResult::Ignored) << "a given column is never judged";

    // A right stop locks its column; further stops of it count nothing.
    EXPECT_EQ(columns.Stop(1, Type::Cat, Type::Cat), StopResult::Right);
    EXPECT_FALSE(columns.TakesInput(1));
    EXPECT_EQ(columns.Stop(1, Type::Cat, Type::Cat), StopResult::Ignored);
    EXPECT_EQ(columns.FirstWrong(), 0) << "hints point at the leftmost column still to solve";
    const std::vector<Type> notYet{Type::Dog, Type::Cat, Type::Cat};
    EXPECT_FALSE(columns.IsWhole(notYet));

    EXPECT_EQ(columns.Stop(0, Type::Cat, Type::Cat), StopResult::Right);
    EXPECT_EQ(columns.FirstWrong(), -1);
    const std::vector<Type> whole{Type::Cat, Type::Cat, Type::Cat};
    EXPECT_TRUE(columns.IsWhole(whole));
}

TEST(GalleryColumns, ThePictureIsNotWholeWhileAColumnStillTakesInput) {
    // Slots that happen to line up on a decoy row do not finish the level while a column is open.
    GalleryColumns columns(2, 0);
    columns.Spin();
    const std::vector<Type> decoyRow{Type::Dog, Type::Dog};
    EXPECT_FALSE(columns.IsWhole(decoyRow));
    columns.LockAll();
    EXPECT_TRUE(columns.IsWhole(decoyRow));

    // With every column given nothing is ever judged.
    GalleryColumns allGiven(3, 3);
    allGiven.Spin();
    EXPECT_EQ(allGiven.Playable(), 0);
    EXPECT_EQ(allGiven.Stop(0, Type::Cat, Type::Cat), StopResult::Ignored);
    EXPECT_THROW(GalleryColumns(2, 3), std::invalid_argument);
}

}  // namespace
}  // namespace games::reading_gallery
