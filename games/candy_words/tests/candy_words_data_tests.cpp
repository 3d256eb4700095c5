// The candy words data's lookups: levels by id and difficulty, card pictures by exact kind, and
// which kinds of word cover which.

#include "games/candy_words/candy_words_data.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace games::candy_words {
namespace {

// Builds a difficulty record in memory; the tests tell records apart by the name given here.
engine::AssetRef<DifficultyDataStorage> Difficulty(DifficultyType type, const char* name) {
    auto data = std::make_shared<DifficultyDataStorage>();
    data->Difficulty = type;
    return {name, data};
}

// Covering has a direction: Article covers ArticleA, but ArticleA does not cover Article. The
// table also fixes that a kind covers itself and that Noun covers None.
TEST(CandyWordsData, ArticleCoversBothArticlesAndNoKindCoversAnother) {
    struct Case {
        WordType whole, part;
        bool covers;
    };
    for (auto [whole, part, covers] :
         {Case{WordType::Article, WordType::ArticleA, true}, Case{WordType::Article, WordType::ArticleAn, true},
          Case{WordType::Article, WordType::Article, true}, Case{WordType::Noun, WordType::None, true},
          Case{WordType::Noun, WordType::Noun, true}, Case{WordType::Noun, WordType::Verb, false},
          Case{WordType::ArticleA, WordType::Article, false}, Case{WordType::ArticleA, WordType::ArticleAn, false}})
        EXPECT_EQ(Covers(whole, part), covers) << engine::EnumName(whole) << " / " << engine::EnumName(part);
}

// Id "1" appears with two difficulties and Medium with two ids, so a lookup that used only one of
// the keys could return the wrong record. For example, taking the last Medium without looking at
// the id would give "medium_again".
TEST(CandyWordsData, ALevelIsFoundByItsIdAndDifficultyAndItsAbsenceIsNamed) {
    CandyWordsLevelsDataStorage levels;
    levels.LevelsData.push_back({"1", Difficulty(DifficultyType::Easy, "easy"), {}});
    levels.LevelsData.push_back({"1", Difficulty(DifficultyType::Medium, "medium"), {}});
    levels.LevelsData.push_back({"2", Difficulty(DifficultyType::Medium, "medium_again"), {}});
    EXPECT_EQ(levels.GetLevelData("1", DifficultyType::Medium).Difficulty.Name(), "medium");
    EXPECT_EQ(levels.GetLevelData("1", DifficultyType::Easy).Difficulty.Name(), "easy");
    try {
        levels.GetLevelData("1", DifficultyType::Hard);
        // Reached only if nothing was thrown; without it a lookup that quietly returned something
        // would pass the test.
        FAIL() << "no Hard record";
    } catch (const std::invalid_argument& error) {
        // The whole text is compared, so rewording the message means changing this line as well.
        EXPECT_STREQ(error.what(), "No level data found for LevelId: 1 and DifficultyType: Hard");
    }
}

// Unlike Covers, this lookup does not treat Article and ArticleA as related: with only an ArticleA
// record, asking for Article throws.
TEST(CandyWordsData, CardPicturesAreLookedUpByTheExactKind) {
    WordsSpritesDataStorages sprites;
    sprites.WordTypeSprites.push_back({WordType::ArticleA, {}, {}});
    EXPECT_EQ(sprites.FindSpritesData(WordType::ArticleA).Type, WordType::ArticleA);
    try {
        sprites.FindSpritesData(WordType::Article);
        FAIL() << "Article is not ArticleA";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "No sprites found for WordType: Article. Ensure WordTypeSpritesData is correctly set up.");
    }
    // The ArticleA record exists but was added with its other members empty, so finding the record
    // is not enough: asking for its main picture must throw too.
    EXPECT_THROW(sprites.GetMainSprite(WordType::ArticleA), std::invalid_argument);
}

}  // namespace
}  // namespace games::candy_words
