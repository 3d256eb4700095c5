/*
 * Binds the gallery's tables to their field names in the data and looks up words and column sets
 * by linear search. Words are found by difficulty alone, column sets by type and difficulty
 * together; in both the first match wins, so the order of entries matters when there are
 * duplicates. Lists and template names are handed out by pointer or reference into the tables, and
 * hold only while the tables stay unchanged.
 */
#include "games/reading_gallery/reading_gallery_data.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::reading_gallery {

void WordDataHolder::Fields(engine::FieldTable<WordDataHolder>& t) {
    t.Add("Texture", &WordDataHolder::Texture).Required();
    t.Add("BackgroundColor", &WordDataHolder::BackgroundColor).AsColor();
    t.Add("FontColor", &WordDataHolder::FontColor).AsColor();
    t.Add("Word", &WordDataHolder::Word).Required();
    t.Add("WordAudioKey", &WordDataHolder::WordAudioKey).Required();
    t.Add("ScrollItemType", &WordDataHolder::ScrollItemType).Required();
}

void WordsItemsHolder::Fields(engine::FieldTable<WordsItemsHolder>& t) {
    t.Add("DifficultyType", &WordsItemsHolder::DifficultyType).Required();
    // Not required: the lookup treats a holder without a list as having no words.
    t.Add("TextureDataHolders", &WordsItemsHolder::TextureDataHolders);
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("wordsItemsHolders", &LevelsDataStorage::_wordsItemsHolders).Required();
}

const std::vector<WordDataHolder>* LevelsDataStorage::TryGetWordsByDifficulty(DifficultyType difficulty) const {
    auto found = std::find_if(_wordsItemsHolders.begin(), _wordsItemsHolders.end(),
                              [difficulty](const WordsItemsHolder& h) { return h.DifficultyType == difficulty; });
    // Only the first holder of the difficulty is looked at, so without a list there the result is
    // null. A list that is present but empty is returned as it is: a non-null result can still
    // hold no words.
    if (found == _wordsItemsHolders.end() || !found->TextureDataHolders) return nullptr;
    return &*found->TextureDataHolders;
}

const std::vector<WordDataHolder>& LevelsDataStorage::GetWordsByDifficulty(DifficultyType difficulty) const {
    const auto* words = TryGetWordsByDifficulty(difficulty);
    if (words == nullptr) throw std::invalid_argument("No words for difficulty " + engine::EnumName(difficulty));
    return *words;
}

void ScrollData::Fields(engine::FieldTable<ScrollData>& t) {
    t.Add("Prefab", &ScrollData::Prefab).Required();
    t.Add("Type", &ScrollData::Type).Required();
    t.Add("DifficultyType", &ScrollData::DifficultyType).Required();
    t.Add("CorrectAnswerAmount", &ScrollData::CorrectAnswerAmount);
}

void DifficultiesDataStorage::Fields(engine::FieldTable<DifficultiesDataStorage>& t) {
    t.Add("scrollsData", &DifficultiesDataStorage::_scrollsData).Required();
}

const ScrollData& DifficultiesDataStorage::Find(ScrollType type, DifficultyType difficulty) const {
    auto found = std::find_if(_scrollsData.begin(), _scrollsData.end(), [&](const ScrollData& data) {
        // Both must match: a Horizontal entry for Easy does not answer a request for Vertical and
        // Easy, which throws if no other entry fits.
        return data.Type == type && data.DifficultyType == difficulty;
    });
    if (found == _scrollsData.end())
        throw std::invalid_argument("No " + engine::EnumName(type) + " column set for difficulty " +
                                    engine::EnumName(difficulty));
    return *found;
}

const std::string& DifficultiesDataStorage::GetScrollPrefab(ScrollType type, DifficultyType difficulty) const {
    return Find(type, difficulty).Prefab;
}

int DifficultiesDataStorage::GetCorrectAnswerAmount(ScrollType type, DifficultyType difficulty) const {
    return Find(type, difficulty).CorrectAnswerAmount;
}

}  // namespace games::reading_gallery
