#pragma once
// Landing places for chips in a rectangle: random points that keep a chip-sized gap (plus a
// minimum distance) from every place handed out before, with a grid scan when random tries keep
// failing. The letter and word games drop their chips where it says.

#include "games/elements/layout/grid.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace games::layout {

class ChipPlacer final {
public:
    static constexpr int RandomTries = 10000;

    // The rectangle in world units, from its lower-left to its upper-right corner. Throws
    // std::invalid_argument when `minDistance` is not above 0: it is also the scan's step.
    ChipPlacer(glm::vec2 leftBottomCorner, glm::vec2 rightTopCorner, float minDistance);

    // Both forget every place handed out.
    void Initialize() { _occupiedPositions.clear(); }
    void Reset() { _occupiedPositions.clear(); }

    // A place for the chip, of the chip's Size, recorded before it is returned. When no random try
    // and no point of the scan is free, the last point scanned is recorded and returned anyway.
    glm::vec2 GetPosition(const IGridable& chip);
    // Whether a chip of that size at the position comes closer to a recorded place than its size
    // plus the minimum distance, on both axes.
    bool TooClose(glm::vec2 position, const IGridable& chip) const;

    const std::vector<glm::vec2>& OccupiedPositions() const noexcept { return _occupiedPositions; }

private:
    glm::vec2 _leftBottomCorner;
    glm::vec2 _rightTopCorner;
    float _minDistance;
    std::vector<glm::vec2> _occupiedPositions;
};

}  // namespace games::layout
