/*
 * Hands out points one at a time, checking each candidate against the list of points already
 * given. Random candidates come first, and a scan in steps of the minimum distance follows when
 * they all fail. The returned point joins the list, so each result depends on the earlier calls
 * until the list is cleared.
 */
#include "games/elements/layout/chip_placer.hpp"

#include "foundation/collections/pello_random.hpp"

#include <cmath>
#include <stdexcept>

namespace games::layout {

ChipPlacer::ChipPlacer(glm::vec2 leftBottomCorner, glm::vec2 rightTopCorner, float minDistance)
    : _leftBottomCorner(leftBottomCorner), _rightTopCorner(rightTopCorner), _minDistance(minDistance) {
    // The negated test also refuses NaN. A zero step would never carry the scan to the far edges.
    if (!(minDistance > 0)) throw std::invalid_argument("A chip placer's minimum distance must be above 0");
}

bool ChipPlacer::TooClose(glm::vec2 position, const IGridable& chip) const {
    glm::vec2 size = chip.Size();
    // A clash needs both axes to be near, and the comparison is strict: with size 1 x 1 and gap
    // 0.5, a place at (0, 0) blocks (1.4, 1) but not (1.5, 0).
    for (const auto& taken : _occupiedPositions)
        if (std::abs(taken.x - position.x) < size.x + _minDistance &&
            std::abs(taken.y - position.y) < size.y + _minDistance)
            return true;
    return false;
}

glm::vec2 ChipPlacer::GetPosition(const IGridable& chip) {
    auto take = [this](glm::vec2 position) {
        _occupiedPositions.push_back(position);
        return position;
    };
    for (int attempt = 0; attempt < RandomTries; ++attempt) {
        float x = foundation::PelloRandom::Range(_leftBottomCorner.x, _rightTopCorner.x);
        float y = foundation::PelloRandom::Range(_leftBottomCorner.y, _rightTopCorner.y);
        if (!TooClose({x, y}, chip)) return take({x, y});
    }
    // Column by column from the left, each from the bottom up, each up to and including the first
    // step at or beyond the far edge.
    glm::vec2 last = _leftBottomCorner;
    for (int column = 0;; ++column) {
        float x = _leftBottomCorner.x + _minDistance * static_cast<float>(column);
        for (int row = 0;; ++row) {
            float y = _leftBottomCorner.y + _minDistance * static_cast<float>(row);
            last = {x, y};
            if (!TooClose(last, chip)) return take(last);
            if (y >= _rightTopCorner.y) break;
        }
        if (x >= _rightTopCorner.x) break;
    }
    return take(last);
}

}  // namespace games::layout
