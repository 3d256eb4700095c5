/*
 * Holds one tile and keeps its offset from the finger.
 */
#include "games/tetris_party/tile_move_controller.hpp"

namespace games::tetris_party {

bool TileMoveController::RegisterTile(ITileObject& tile, glm::vec2 grab) {
    if (_currentTile) return false;
    _currentTile = &tile;
    tile.CachePreMovedPosition();
    // A tile at (3, 1) grabbed at (4, 1.5) keeps (-1, -0.5), so it does not jump on the first
    // move.
    _moveOffset = tile.Position() - grab;
    return true;
}

void TileMoveController::MoveTile(glm::vec2 finger) {
    if (_currentTile) _currentTile->SetPosition(finger + _moveOffset);
}

void TileMoveController::UnregisterTile() {
    _currentTile = nullptr;
    _moveOffset = glm::vec2(0);
}

}  // namespace games::tetris_party
