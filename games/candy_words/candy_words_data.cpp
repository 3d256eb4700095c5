/*
 * Ties the candy words records to the field names used in the game's data, and finds levels and
 * card pictures in the loaded lists. A level record holds its difficulty and word lists as asset
 * references, so a search by difficulty reads through the reference. Both picture getters go
 * through one search by word kind and fail with its error when the kind has no entry. The lookups
 * return references into the storages' own lists, so a result is good only while the storage lives
 * and its list is unchanged.
 */
#include "games/candy_words/candy_words_data.hpp"

#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::candy_words {

void DifficultyDataStorage::Fields(engine::FieldTable<DifficultyDataStorage>& t) {
    // The text is the key in the data and may differ from the member it fills, as difficultyType
    // does with Difficulty. Renaming a member is free, but renaming a key means changing the data
    // as well.
    t.Add("difficultyType", &DifficultyDataStorage::Difficulty).Required();
    t.Add("wordsSequence", &DifficultyDataStorage::WordsSequence).Required();
    // Left without Required, unlike its neighbours, so a difficulty that lights no kind at first
    // can omit it.
    t.Add("wordActiveOnStart", &DifficultyDataStorage::WordActiveOnStart);
    t.Add("wordsCombinationsToComplete", &DifficultyDataStorage::WordsCombinationsToComplete).Required();
}

void WordWithAudioData::Fields(engine::FieldTable<WordWithAudioData>& t) {
    t.Add("wordLocalizationKey", &WordWithAudioData::WordLocalizationKey).Required();
    t.Add("audioKey", &WordWithAudioData::AudioKey).Required();
}

void WordsData::Fields(engine::FieldTable<WordsData>& t) {
    t.Add("wordType", &WordsData::Type).Required();
    t.Add("wordsWithAudioData", &WordsData::WordsWithAudioData).Required();
}

void WordsDataStorage::Fields(engine::FieldTable<WordsDataStorage>& t) {
    t.Add("wordsData", &WordsDataStorage::Words).Required();
}

void CandyWordsLevelData::Fields(engine::FieldTable<CandyWordsLevelData>& t) {
    t.Add("levelId", &CandyWordsLevelData::LevelId).Required();
    t.Add("difficultyDataStorage", &CandyWordsLevelData::Difficulty).Required();
    t.Add("wordsDataStorage", &CandyWordsLevelData::WordsDataStorage).Required();
}

void CandyWordsLevelsDataStorage::Fields(engine::FieldTable<CandyWordsLevelsDataStorage>& t) {
    t.Add("levelsData", &CandyWordsLevelsDataStorage::LevelsData).Required();
}

const CandyWordsLevelData& CandyWordsLevelsDataStorage::GetLevelData(const std::string& levelId,
                                                                     DifficultyType difficulty) const {
    // One id may appear once for each difficulty, so both must match. IsSet comes before the
    // dereference, which lets a record with no difficulty assigned be passed over instead of read.
    auto found = std::ranges::find_if(LevelsData, [&](const CandyWordsLevelData& level) {
        return level.LevelId == levelId && level.Difficulty.IsSet() && level.Difficulty->Difficulty == difficulty;
    });
    if (found == LevelsData.end())
        throw std::invalid_argument(fmt::format("No level data found for LevelId: {} and DifficultyType: {}", levelId,
                                                engine::EnumName(difficulty)));
    return *found;
}

void WordTypeSpritesData::Fields(engine::FieldTable<WordTypeSpritesData>& t) {
    t.Add("wordType", &WordTypeSpritesData::Type).Required();
    t.Add("sprites", &WordTypeSpritesData::Sprites).Required();
    t.Add("backgroundSprite", &WordTypeSpritesData::BackgroundSprite).Required();
}

void WordsSpritesDataStorages::Fields(engine::FieldTable<WordsSpritesDataStorages>& t) {
    t.Add("wordTypeSpritesData", &WordsSpritesDataStorages::WordTypeSprites).Required();
}

const WordTypeSpritesData& WordsSpritesDataStorages::FindSpritesData(WordType type) const {
    // Compares for equality and does not use Covers: asking for Article (12) does not find an
    // entry of ArticleA (4).
    auto found = std::ranges::find(WordTypeSprites, type, &WordTypeSpritesData::Type);
    if (found == WordTypeSprites.end())
        throw std::invalid_argument(
            fmt::format("No sprites found for WordType: {}. Ensure WordTypeSpritesData is correctly set up.",
                        engine::EnumName(type)));
    return *found;
}

const engine::AssetRef<engine::Sprite>& WordsSpritesDataStorages::GetMainSprite(WordType type) const {
    const auto& sprites = FindSpritesData(type).Sprites;
    // Has to come before the draw, since an empty list has no index to pick.
    if (sprites.empty())
        throw std::invalid_argument(fmt::format("The card pictures of WordType {} are empty", engine::EnumName(type)));
    // The size serves as an exclusive upper bound: three pictures give Range(0, 3) and an index of
    // 0, 1 or 2.
    return sprites[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(sprites.size())))];
}

const engine::AssetRef<engine::Sprite>& WordsSpritesDataStorages::GetBackgroundSprite(WordType type) const {
    return FindSpritesData(type).BackgroundSprite;
}

}  // namespace games::candy_words
