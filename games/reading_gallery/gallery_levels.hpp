#pragma once
// What each level of the gallery is made of: its target word, dealt per difficulty so that every
// word of a difficulty is the target once before any is again; the level's words to draw the
// decoys from; and the difficulty's column set with its given columns.

#include "foundation/collections/random_list.hpp"
#include "games/reading_gallery/reading_gallery_data.hpp"

#include <map>
#include <string>
#include <vector>

namespace games::reading_gallery {

struct GalleryLevel {
    WordDataHolder Target;
    // A shuffled copy of the difficulty's words, the target among them.
    std::vector<WordDataHolder> Words;
    std::string ColumnSet;
    int GivenColumns = 0;
};

class GalleryLevels final {
public:
    // Makes a dealer for every difficulty that has words, in the difficulties' order.
    GalleryLevels(const LevelsDataStorage& levels, const DifficultiesDataStorage& difficulties);

    // Throws std::invalid_argument when the difficulty has no words or no vertical column set.
    GalleryLevel Next(DifficultyType difficulty);

private:
    const LevelsDataStorage& _levels;
    const DifficultiesDataStorage& _difficulties;
    std::map<DifficultyType, foundation::RandomList<WordDataHolder>> _dealers;
};

}  // namespace games::reading_gallery
