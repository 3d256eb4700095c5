/*
 * Plans the crops of a field part in two passes: the first finds the single point that will carry
 * the asked crop, the second gives every point its allowed crops, and a sort by x then sets the
 * order of the result.
 */
#include "games/harvest/crop_plan.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::harvest {

std::vector<CropRequest> PlanCrops(const std::vector<CropGroup>& groups, ItemType asked) {
    int targetGroup = -1, targetPoint = -1;
    if (asked != ItemType::None)
        for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
            if (groups[g].PointsX.empty())
                throw std::length_error("CollectablePoints cannot be null or empty in EnvironmentPart.");
            // A later match overwrites an earlier one. With groups at x {1, 5} and {3} that both
            // allow the crop, the point at 3 gets it, and 1 and 5 lose it. Without a match both
            // targets stay -1.
            if (Contains(groups[g].Types, asked)) {
                targetGroup = g;
                targetPoint = static_cast<int>(groups[g].PointsX.size()) - 1;
            }
        }
    struct Sorted {
        float X;
        size_t Order;
        CropRequest Request;
    };
    std::vector<Sorted> points;
    for (int g = 0; g < static_cast<int>(groups.size()); ++g)
        for (int p = 0; p < static_cast<int>(groups[g].PointsX.size()); ++p) {
            ItemType types = groups[g].Types;
            if (asked != ItemType::None) types = g == targetGroup && p == targetPoint ? asked : types & ~asked;
            // The list's size before the push serves as the running number that breaks ties, since
            // std::sort is not stable.
            points.push_back({groups[g].PointsX[p], points.size(), {g, p, types}});
        }
    // Equal x keep their authored order.
    std::sort(points.begin(), points.end(),
              [](const Sorted& a, const Sorted& b) { return a.X < b.X || (a.X == b.X && a.Order < b.Order); });
    std::vector<CropRequest> requests;
    requests.reserve(points.size());
    for (const auto& point : points) requests.push_back(point.Request);
    return requests;
}

}  // namespace games::harvest
