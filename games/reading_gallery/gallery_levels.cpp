/*
 * Puts together one level per call to Next: settings and words come from the two storages, the
 * target from a dealer that remembers its draws between calls.
 */
#include "games/reading_gallery/gallery_levels.hpp"

#include "foundation/collections/collection_extensions.hpp"

#include <stdexcept>

namespace games::reading_gallery {

// Both storages are kept by reference and must outlive this object, as Next reads them on each
// call.
GalleryLevels::GalleryLevels(const LevelsDataStorage& levels, const DifficultiesDataStorage& difficulties)
    : _levels(levels), _difficulties(difficulties) {
    for (auto difficulty :
         {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard, DifficultyType::VeryHard})
        if (const auto* words = levels.TryGetWordsByDifficulty(difficulty))
            _dealers.emplace(difficulty, foundation::RandomList<WordDataHolder>(*words));
}

GalleryLevel GalleryLevels::Next(DifficultyType difficulty) {
    GalleryLevel level;
    level.GivenColumns = _difficulties.GetCorrectAnswerAmount(ScrollType::Vertical, difficulty);
    level.ColumnSet = _difficulties.GetScrollPrefab(ScrollType::Vertical, difficulty);
    level.Words = _levels.GetWordsByDifficulty(difficulty);
    auto dealer = _dealers.find(difficulty);
    // Checked before the draw, so that Get is not called on a missing or empty dealer.
    if (level.Words.empty() || dealer == _dealers.end() || dealer->second.Count() == 0)
        throw std::invalid_argument("No words for difficulty " + engine::EnumName(difficulty));
    foundation::ListExtensions::Shuffle(level.Words);
    level.Target = dealer->second.Get();
    return level;
}

}  // namespace games::reading_gallery
