/*
 * Finds a word by scanning the list in order; the reference returned points into the storage's own
 * vector and lives no longer than it.
 */
#include "games/framework/learning/traced_words_data_storage.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

const TracedWordData& TracedWordsDataStorage::GetSpriteData(std::string_view id) const {
    auto found = std::ranges::find_if(_words, [id](const TracedWordData& word) { return word.Id == id; });
    if (found == _words.end()) throw std::out_of_range("There is no spriteData with id " + std::string(id));
    return *found;
}

}  // namespace games
