#pragma once
// The tile under the finger: it moves so that the point where the finger grabbed it stays under
// the finger. Only one tile is held at a time.

#include "games/tetris_party/task_controller.hpp"

namespace games::tetris_party {

class TileMoveController final {
public:
    // Holds the tile grabbed at `grab` (world units); false, holding nothing new, while one is held.
    bool RegisterTile(ITileObject& tile, glm::vec2 grab);
    // The held tile follows the finger; nothing without one.
    void MoveTile(glm::vec2 finger);
    void UnregisterTile();
    ITileObject* CurrentTile() const noexcept { return _currentTile; }

private:
    ITileObject* _currentTile = nullptr;
    glm::vec2 _moveOffset{0};
};

}  // namespace games::tetris_party
