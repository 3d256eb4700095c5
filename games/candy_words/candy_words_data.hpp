#pragma once
// The candy words game's data: each level's difficulty (the order of word kinds a sentence asks
// for, the kinds lit at first, how many sentences finish the words part), its word lists with
// their voices, and the card pictures of each kind of word.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/candy_words/candy_words_enums.hpp"
#include "games/framework/data/game_enums.hpp"

#include <string>
#include <vector>

namespace games::candy_words {

struct DifficultyDataStorage {
    DifficultyType Difficulty = DifficultyType::Easy;
    // The kinds of one sentence in the order they are tapped; a kind listed twice counts once.
    std::vector<WordType> WordsSequence;
    std::vector<WordType> WordActiveOnStart;
    int WordsCombinationsToComplete = 1;
    static void Fields(engine::FieldTable<DifficultyDataStorage>& t);
};

struct WordWithAudioData {
    std::string WordLocalizationKey;
    CandyWordsAudioEnum AudioKey = CandyWordsAudioEnum::None;
    static void Fields(engine::FieldTable<WordWithAudioData>& t);
};

struct WordsData {
    WordType Type = WordType::None;
    std::vector<WordWithAudioData> WordsWithAudioData;
    static void Fields(engine::FieldTable<WordsData>& t);
};

struct WordsDataStorage {
    WordsData Words;
    static void Fields(engine::FieldTable<WordsDataStorage>& t);
};

struct CandyWordsLevelData {
    std::string LevelId;
    engine::AssetRef<DifficultyDataStorage> Difficulty;
    std::vector<engine::AssetRef<WordsDataStorage>> WordsDataStorage;
    static void Fields(engine::FieldTable<CandyWordsLevelData>& t);
};

class CandyWordsLevelsDataStorage final {
public:
    std::vector<CandyWordsLevelData> LevelsData;
    static void Fields(engine::FieldTable<CandyWordsLevelsDataStorage>& t);

    // The first record of the id and difficulty. Throws std::invalid_argument ("No level data
    // found for LevelId: 3 and DifficultyType: Hard") without one.
    const CandyWordsLevelData& GetLevelData(const std::string& levelId, DifficultyType difficulty) const;
};

struct WordTypeSpritesData {
    WordType Type = WordType::None;
    std::vector<engine::AssetRef<engine::Sprite>> Sprites;
    engine::AssetRef<engine::Sprite> BackgroundSprite;
    static void Fields(engine::FieldTable<WordTypeSpritesData>& t);
};

class WordsSpritesDataStorages final {
public:
    std::vector<WordTypeSpritesData> WordTypeSprites;
    static void Fields(engine::FieldTable<WordsSpritesDataStorages>& t);

    // The entry of exactly that kind (Article is not ArticleA). Throws std::invalid_argument ("No
    // sprites found for WordType: Verb. Ensure WordTypeSpritesData is correctly set up.").
    const WordTypeSpritesData& FindSpritesData(WordType type) const;
    // One of the kind's pictures, drawn at random each time (repeats possible).
    const engine::AssetRef<engine::Sprite>& GetMainSprite(WordType type) const;
    const engine::AssetRef<engine::Sprite>& GetBackgroundSprite(WordType type) const;
};

}  // namespace games::candy_words
