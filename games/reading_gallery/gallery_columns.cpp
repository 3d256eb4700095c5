/*
 * Builds the tiles of a level and keeps the solved state of its columns, without touching the
 * scene. ChooseDecoys picks the wrong words, FillRow cuts one word's picture and pairs each strip
 * with its letter, and FillColumns turns such rows into columns. Play then runs through
 * GalleryColumns, where two flags per column, right and taking input, carry the state between
 * calls. Spin has to run before a Stop can count, because a new object starts with every column
 * right and closed to input.
 */
#include "games/reading_gallery/gallery_columns.hpp"

#include "core/common/text_case.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/common/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace games::reading_gallery {

// Signs are dropped, so heights of {200, -10, -210} give 1. The strict comparison keeps the
// earlier tile on a tie, and the test for a negative best comes first so that -1 is not used as an
// index.
int SlotIndex(std::span<const float> tileWorldHeights) {
    int best = -1;
    for (size_t i = 0; i < tileWorldHeights.size(); ++i)
        if (best < 0 || std::abs(tileWorldHeights[i]) < std::abs(tileWorldHeights[static_cast<size_t>(best)]))
            best = static_cast<int>(i);
    return best;
}

// The list is taken by value, so erasing and shuffling leave the caller's words alone. With 4
// tiles and 6 words, one of them the target, 5 remain after the erase and 3 are kept.
std::vector<WordDataHolder> ChooseDecoys(std::vector<WordDataHolder> words, const WordDataHolder& target,
                                         int tilesPerColumn) {
    std::erase_if(words, [&target](const WordDataHolder& w) { return w.ScrollItemType == target.ScrollItemType; });
    // Clamped at 0 before the cast, since a negative int would become a huge size_t.
    const auto wanted = static_cast<size_t>(std::max(tilesPerColumn - 1, 0));
    if (words.size() < wanted)
        throw std::invalid_argument("A column of " + std::to_string(tilesPerColumn) + " tiles needs " +
                                    std::to_string(wanted) + " other words, the list has " +
                                    std::to_string(words.size()));
    foundation::ListExtensions::Shuffle(words);
    words.resize(wanted);
    return words;
}

std::vector<std::string> ColumnLetters(const std::string& word, int columns) {
    // Decoding to code points after upper-casing makes a letter of several UTF-8 bytes count once
    // and fill one column.
    const std::u32string letters = foundation::DecodeUtf8(core::ToUpper(word));
    if (static_cast<int>(letters.size()) < columns)
        throw std::invalid_argument("The word '" + word + "' has fewer letters than the " + std::to_string(columns) +
                                    " columns");
    std::vector<std::string> shown;
    for (int i = 0; i < columns; ++i)
        shown.push_back(foundation::EncodeUtf8(std::u32string_view(&letters[static_cast<size_t>(i)], 1)));
    return shown;
}

int DrawSpinLength(int tilesPerColumn) {
    if (tilesPerColumn < 2) throw std::invalid_argument("A column of fewer than 2 tiles cannot be spun");
    // [1 - n, n - 1) without 0: each length below n - 1 can be drawn either way, n - 1 one way only.
    return std::abs(foundation::PelloRandom::RangeWithExclude(1 - tilesPerColumn, tilesPerColumn - 1, {0}));
}

// The unique_ptr serves as a scope guard: its deleter releases the picture and does not delete the
// word, which still belongs to the caller.
std::vector<TileData> FillRow(const WordDataHolder& word, int columns, int middleWidth, layout::IImageSlicer& slicer) {
    // The strips are textures of their own: the whole picture is held only while it is cut, and
    // let go whether or not the cut succeeds. A picture read ahead is cut from a copy of the pixels
    // it waits with, so that it is never sent to the GPU itself.
    const std::unique_ptr<const WordDataHolder, void (*)(const WordDataHolder*)> release(
        &word, [](const WordDataHolder* held) { held->Texture.Release(); });
    auto strips = slicer.GetSlicedTextures(word.Texture.Load()->SourceTexture()->CopyPixels(), columns, middleWidth);
    const auto letters = ColumnLetters(word.Word, columns);
    std::vector<TileData> row;
    for (int i = 0; i < columns; ++i)
        row.push_back({strips[static_cast<size_t>(i)], word.BackgroundColor, word.FontColor,
                       letters[static_cast<size_t>(i)], word.ScrollItemType});
    return row;
}

std::vector<std::vector<TileData>> FillColumns(const WordDataHolder& target, const std::vector<WordDataHolder>& decoys,
                                               int columns, int middleWidth, layout::IImageSlicer& slicer) {
    // Clamped so that a negative count cannot ask for a huge vector.
    std::vector<std::vector<TileData>> tiles(static_cast<size_t>(std::max(columns, 0)));
    // Every row's picture is decoded at once, ahead of the first cut.
    for (const auto& decoy : decoys) decoy.Texture.Prefetch();
    target.Texture.Prefetch();
    auto addRow = [&](const WordDataHolder& word) {
        auto row = FillRow(word, columns, middleWidth, slicer);
        // Appending tile i of each row to column i gives every column the rows in the order they
        // are added.
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i].push_back(std::move(row[i]));
    };
    for (const auto& decoy : decoys) addRow(decoy);
    // Added after the decoys, so that the target is the last tile of each column.
    addRow(target);
    return tiles;
}

GalleryColumns::GalleryColumns(int columns, int given) : _given(given) {
    if (columns < 0 || given < 0 || given > columns)
        throw std::invalid_argument("A column set of " + std::to_string(columns) + " columns cannot have " +
                                    std::to_string(given) + " given");
    // Until the first Spin nothing is wrong and nothing takes input: FirstWrong gives -1 and Stop
    // answers Ignored.
    _right.assign(static_cast<size_t>(columns), true);
    _input.assign(static_cast<size_t>(columns), false);
}

void GalleryColumns::Spin() {
    for (int i = 0; i < Count(); ++i) {
        _right[static_cast<size_t>(i)] = !IsPlayable(i);
        _input[static_cast<size_t>(i)] = IsPlayable(i);
    }
}

StopResult GalleryColumns::Stop(int column, ScrollItemType slotPicture, ScrollItemType target) {
    // IsPlayable comes first because it rejects an index out of range, for which TakesInput would
    // throw.
    if (!IsPlayable(column) || !TakesInput(column)) return StopResult::Ignored;
    const auto index = static_cast<size_t>(column);
    if (slotPicture != target) {
        _right[index] = false;
        return StopResult::Wrong;
    }
    _right[index] = true;
    _input[index] = false;
    return StopResult::Right;
}

int GalleryColumns::FirstWrong() const {
    auto found = std::find(_right.begin(), _right.end(), false);
    return found == _right.end() ? -1 : static_cast<int>(found - _right.begin());
}

bool GalleryColumns::IsWhole(std::span<const ScrollItemType> slotPictures) const {
    // An open column rules out a whole picture even if the slots happen to match. The pictures are
    // compared with each other, not with the target, and an empty span passes without front()
    // being called.
    if (std::find(_input.begin(), _input.end(), true) != _input.end()) return false;
    return std::all_of(slotPictures.begin(), slotPictures.end(),
                       [&](ScrollItemType picture) { return picture == slotPictures.front(); });
}

void GalleryColumns::LockAll() { std::fill(_input.begin(), _input.end(), false); }

}  // namespace games::reading_gallery
