// The gallery's lookups: a difficulty's words and its column set are those of the first matching
// entry, and a missing entry is an error rather than an empty level.

#include "games/reading_gallery/reading_gallery_data.hpp"
#include "games/reading_gallery/tests/gallery_words.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace games::reading_gallery {
namespace {

using testing::Word;

// Easy is listed twice, with the one-word pig list last. A lookup that joined the holders or let a
// later one win would not give the address checked below.
TEST(GalleryData, WordsAreThoseOfTheFirstHolderOfTheDifficulty) {
    LevelsDataStorage storage;
    storage._wordsItemsHolders = {
        {DifficultyType::Easy, std::vector{Word("cat", ScrollItemType::Cat), Word("dog", ScrollItemType::Dog)}},
        {DifficultyType::Medium, std::nullopt},
        {DifficultyType::Easy, std::vector{Word("pig", ScrollItemType::Pig)}},
    };

    const auto* easy = storage.TryGetWordsByDifficulty(DifficultyType::Easy);
    ASSERT_NE(easy, nullptr);
    // Addresses are compared, so equal contents are not enough. The pointer leads into the
    // storage's own vector and lasts only as long as that vector is left unchanged.
    EXPECT_EQ(easy, &*storage._wordsItemsHolders[0].TextureDataHolders) << "the list itself, not a copy";
    EXPECT_EQ(&storage.GetWordsByDifficulty(DifficultyType::Easy), easy);

    // A holder without a list and a difficulty without a holder both give nothing.
    for (auto difficulty : {DifficultyType::Medium, DifficultyType::Hard}) {
        // Medium has a holder whose list is nullopt and Hard has no holder, yet both must end
        // alike: null from the Try form, an exception from the other.
        EXPECT_EQ(storage.TryGetWordsByDifficulty(difficulty), nullptr) << engine::EnumName(difficulty);
        EXPECT_THROW(storage.GetWordsByDifficulty(difficulty), std::invalid_argument) << engine::EnumName(difficulty);
    }
}

TEST(GalleryData, AColumnSetNeedsBothItsKindAndItsDifficulty) {
    DifficultiesDataStorage storage;
    // The horizontal row stands first, so a lookup by difficulty alone would return it for
    // Vertical and Easy. The two Vertical Easy rows differ in name and amount, 1 against 2, which
    // shows which of them was taken.
    storage._scrollsData = {
        {"gallery_columns_horizontal", ScrollType::Horizontal, DifficultyType::Easy, 0},
        {"gallery_columns_3", ScrollType::Vertical, DifficultyType::Easy, 1},
        {"gallery_columns_3b", ScrollType::Vertical, DifficultyType::Easy, 2},
        {"gallery_columns_5", ScrollType::Vertical, DifficultyType::Hard, 0},
    };

    EXPECT_EQ(storage.GetScrollPrefab(ScrollType::Vertical, DifficultyType::Easy), "gallery_columns_3");
    EXPECT_EQ(storage.GetCorrectAnswerAmount(ScrollType::Vertical, DifficultyType::Easy), 1);
    // Zero is a valid amount here, so it cannot also stand for a missing entry.
    EXPECT_EQ(storage.GetCorrectAnswerAmount(ScrollType::Vertical, DifficultyType::Hard), 0);
    EXPECT_EQ(storage.GetScrollPrefab(ScrollType::Horizontal, DifficultyType::Easy), "gallery_columns_horizontal");

    // Caught by hand because the text is checked too: it has to name both the kind and the
    // difficulty that were asked for.
    try {
        storage.GetScrollPrefab(ScrollType::Vertical, DifficultyType::Medium);
        FAIL() << "a difficulty without a column set was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "No Vertical column set for difficulty Medium");
    }
    // Horizontal exists for Easy and Hard exists for Vertical, but no row has both, so half a
    // match must throw as well.
    EXPECT_THROW(storage.GetCorrectAnswerAmount(ScrollType::Horizontal, DifficultyType::Hard), std::invalid_argument);
}

}  // namespace
}  // namespace games::reading_gallery
