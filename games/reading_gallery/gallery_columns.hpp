#pragma once
// The rules of the gallery's columns, apart from their scene: which tile a column shows in its
// slot, which words fill a level's rows, the letters each column shows, how far the cactus spins a
// column, and which columns are right, still to solve or given, and when the picture is whole.
//
// A level has c columns of n tiles. Row n - 1 holds the target picture and rows 0 to n - 2 the
// decoys; tile j of column i shows strip i and letter i of row j's word. The last `given` columns
// keep the target strip and never move; the others are playable.

#include "engine/render/texture.hpp"
#include "games/elements/layout/vertical_image_slicer.hpp"
#include "games/reading_gallery/reading_gallery_data.hpp"

#include <span>
#include <string>
#include <vector>

namespace games::reading_gallery {

// The tile nearest the slot line at height 0 (smallest absolute height, the earlier on a tie);
// -1 for a column without tiles.
int SlotIndex(std::span<const float> tileWorldHeights);

// The level's decoys: the words other than the target (by picture), shuffled, the first n - 1.
// Throws std::invalid_argument when the list has fewer than n - 1 of them.
std::vector<WordDataHolder> ChooseDecoys(std::vector<WordDataHolder> words, const WordDataHolder& target,
                                         int tilesPerColumn);

// One upper-cased letter per column, left to right; letters beyond the columns are not shown.
// Throws std::invalid_argument when the word has fewer letters than there are columns.
std::vector<std::string> ColumnLetters(const std::string& word, int columns);

// How many tiles a spin turns a column: 1 to n - 1, the longest turn half as likely as each other.
// Throws std::invalid_argument for a column of fewer than 2 tiles.
int DrawSpinLength(int tilesPerColumn);

// What one tile shows: a strip of its word's picture on the word's tile colour, and its letter.
struct TileData {
    engine::Ref<engine::Texture> Strip;
    glm::vec4 BackgroundColor{1};
    glm::vec4 FontColor{0, 0, 0, 1};
    std::string Letter;
    ScrollItemType ScrollItemType = ScrollItemType::None;
};

// The tiles of every column, [column][tile]: row j < decoys.size() is decoy j, the last row the
// target. Every picture is cut into one strip per column with middle strips `middleWidth` wide.
// Throws std::invalid_argument for fewer than 2 columns, a middle width below 1, a word shorter
// than the columns or a picture too narrow for its strips.
// One row's tiles, [column]: the word's picture cut into one strip per column, and let go once
// cut, whether or not the cut succeeds. Throws as FillColumns does.
std::vector<TileData> FillRow(const WordDataHolder& word, int columns, int middleWidth, layout::IImageSlicer& slicer);

std::vector<std::vector<TileData>> FillColumns(const WordDataHolder& target, const std::vector<WordDataHolder>& decoys,
                                               int columns, int middleWidth, layout::IImageSlicer& slicer);

enum class StopResult { Ignored, Right, Wrong };

// Which columns are right or given (state true), which still take the child's input, and whether
// the picture is whole.
class GalleryColumns final {
public:
    // Throws std::invalid_argument for a negative count or more given columns than columns.
    GalleryColumns(int columns, int given);

    int Count() const noexcept { return static_cast<int>(_right.size()); }
    int Playable() const noexcept { return Count() - _given; }
    bool IsPlayable(int column) const noexcept { return column >= 0 && column < Playable(); }
    bool IsRight(int column) const { return _right.at(static_cast<size_t>(column)); }
    bool TakesInput(int column) const { return _input.at(static_cast<size_t>(column)); }

    // The cactus's spin: every playable column to solve and taking input, every given one right.
    void Spin();
    // A column coming to rest with its slot tile's picture. A given column, or one that no longer
    // takes input, is ignored; a right stop locks the column, a wrong one leaves it playable.
    StopResult Stop(int column, ScrollItemType slotPicture, ScrollItemType target);
    // The leftmost column still to solve; -1 when every column is right.
    int FirstWrong() const;
    // Every slot shows the same picture and no column takes input any more.
    bool IsWhole(std::span<const ScrollItemType> slotPictures) const;
    // Once whole: no column takes input.
    void LockAll();

private:
    int _given;
    std::vector<bool> _right;
    std::vector<bool> _input;
};

}  // namespace games::reading_gallery
