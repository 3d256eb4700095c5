#pragma once
// The side panel of the puzzle games: the drag family's items panel holding puzzle pieces.

#include "games/elements/drag/items_panel.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"

namespace games::puzzle {

using PiecesPanel = drag::ItemsPanel<DraggablePuzzlePiece>;

}  // namespace games::puzzle
