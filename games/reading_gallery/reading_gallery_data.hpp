#pragma once
// The reading gallery's tables: the target words of each difficulty, each with its picture, the
// colours of its tiles and letters, its voice and the picture it names; and each difficulty's
// column set with the number of trailing columns that are given from the start.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/reading_gallery/reading_gallery_enums.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace games::reading_gallery {

struct WordDataHolder {
    static void Fields(engine::FieldTable<WordDataHolder>& t);

    // A whole-texture picture, read only while a level that shows it is cut into one strip per
    // column, and let go once its strips are made.
    engine::LazyAssetRef<engine::Sprite> Texture;
    glm::vec4 BackgroundColor{1};
    glm::vec4 FontColor{0, 0, 0, 1};
    std::string Word;  // shown one letter per column, upper-cased
    ReadingGalleryAudioEnum WordAudioKey = ReadingGalleryAudioEnum::None;
    ScrollItemType ScrollItemType = ScrollItemType::None;

    friend bool operator==(const WordDataHolder& a, const WordDataHolder& b) = default;
};

struct WordsItemsHolder {
    static void Fields(engine::FieldTable<WordsItemsHolder>& t);

    DifficultyType DifficultyType = DifficultyType::None;
    std::optional<std::vector<WordDataHolder>> TextureDataHolders;
};

class LevelsDataStorage final {
public:
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The words of the first holder of the difficulty. Throws std::invalid_argument ("No words for
    // difficulty Hard") when no holder has a list for it.
    const std::vector<WordDataHolder>& GetWordsByDifficulty(DifficultyType difficulty) const;
    // The list itself, or null when no holder of the difficulty exists or it has no list.
    const std::vector<WordDataHolder>* TryGetWordsByDifficulty(DifficultyType difficulty) const;

    std::vector<WordsItemsHolder> _wordsItemsHolders;
};

struct ScrollData {
    static void Fields(engine::FieldTable<ScrollData>& t);

    // The scene template of the column set.
    std::string Prefab;
    ScrollType Type = ScrollType::None;
    DifficultyType DifficultyType = DifficultyType::None;
    int CorrectAnswerAmount = 0;
};

class DifficultiesDataStorage final {
public:
    static void Fields(engine::FieldTable<DifficultiesDataStorage>& t);

    // Of the first entry of the type and difficulty. Throw std::invalid_argument ("No Vertical
    // column set for difficulty Easy") when none has both.
    const std::string& GetScrollPrefab(ScrollType type, DifficultyType difficulty) const;
    int GetCorrectAnswerAmount(ScrollType type, DifficultyType difficulty) const;

    std::vector<ScrollData> _scrollsData;

private:
    const ScrollData& Find(ScrollType type, DifficultyType difficulty) const;
};

}  // namespace games::reading_gallery
