#pragma once
// Which crops a field's part asks for at each of its crop points, left to right: on a part laid
// with the crop the level asks for, that crop grows exactly once (at the last point of the last
// group that allows it) and nowhere else; on the others every point draws from its group's crops.

#include "games/harvest/harvest_enums.hpp"

#include <vector>

namespace games::harvest {

// One group of crop points of a part: the points' world x, in order, and the crops they allow.
struct CropGroup {
    std::vector<float> PointsX;
    ItemType Types = ItemType::None;
};

struct CropRequest {
    int Group = 0;
    int Point = 0;
    ItemType Types = ItemType::None;
};

// The points of every group sorted by world x (stable: equal x keep their group and point order),
// each with the crops to draw from. With `asked` None no point is singled out. Throws
// std::length_error for a group without points when a crop is asked.
std::vector<CropRequest> PlanCrops(const std::vector<CropGroup>& groups, ItemType asked);

}  // namespace games::harvest
