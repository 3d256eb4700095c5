#pragma once
// A word of the gallery's lists without a picture, for the rules that only read its word and type.

#include "games/reading_gallery/reading_gallery_data.hpp"

#include <string>

namespace games::reading_gallery::testing {

inline WordDataHolder Word(std::string word, ScrollItemType type) {
    WordDataHolder holder;
    holder.Word = std::move(word);
    holder.ScrollItemType = type;
    return holder;
}

}  // namespace games::reading_gallery::testing
