#include "games/elements/paths/path.hpp"

#include <algorithm>
#include <cmath>

namespace games::paths {

glm::vec2 Path::GetPoint(float progress) const {
    if (PathPoints.empty()) return glm::vec2(0);
    // Progress counts samples in PathDistanceSamples, also when a polyline lost some to rounding: the
    // sample found for a finger is the one drawn.
    auto index = static_cast<size_t>(std::max(0.0f, progress * static_cast<float>(PathDistanceSamples)));
    return PathPoints[std::min(index, PathPoints.size() - 1)];
}

glm::vec2 Path::GetPointAt(glm::vec2 position) const {
    glm::vec2 candidate = StartPoint();
    float best = glm::distance(candidate, position);
    for (size_t i = 1; i < PathPoints.size(); ++i) {
        float distance = glm::distance(PathPoints[i], position);
        if (distance <= best && distance <= static_cast<float>(MaxDelta)) {
            candidate = PathPoints[i];
            best = distance;
        }
    }
    return candidate;
}

int Path::IndexOf(glm::vec2 sample) const {
    auto found = std::find(PathPoints.begin(), PathPoints.end(), sample);
    return found == PathPoints.end() ? -1 : static_cast<int>(found - PathPoints.begin());
}

float Path::GetPointDistance(glm::vec2 position) const {
    return static_cast<float>(IndexOf(GetPointAt(position))) / PathDistanceSamples;
}

glm::vec2 Path::NextAfter(glm::vec2 sample) const {
    if (PathPoints.empty()) return glm::vec2(0);
    int index = IndexOf(sample);
    if (index < 0) return PathPoints.front();
    return PathPoints[std::min(static_cast<size_t>(index) + 1, PathPoints.size() - 1)];
}

glm::vec2 Path::GetNextPoint() const { return NextAfter(GetPoint(CurrentDistance)); }

glm::vec2 Path::GetNextPoint(glm::vec2 position) const { return NextAfter(GetPointAt(position)); }

glm::vec2 Path::MoveThroughPath(glm::vec2 position, float maxDistanceDelta) {
    float reached = GetPointDistance(position);
    float progress = CurrentDistance;
    if (reached >= progress && reached - progress < maxDistanceDelta) progress = reached;
    if (progress > CompletedProgress) {
        CurrentDistance = 1;
        return EndPoint();
    }
    CurrentDistance = progress;
    return GetPoint(progress);
}

glm::vec2 Path::MoveAlongPath(glm::vec2 position, float maxDistanceDelta) {
    if (PathPoints.empty()) return MoveThroughPath(position, maxDistanceDelta);
    auto last = static_cast<long>(PathPoints.size()) - 1;
    long from = std::clamp(std::lround(CurrentDistance * PathDistanceSamples), 0L, last);
    // The first sample ahead that is about as near to the finger as the nearest one there, so that a
    // stroke which runs back over itself (the bowls of B, the stem of 9) is followed where the finger
    // is, not where the stroke passes again later, and a finger past a sharp corner pulls the
    // progress round it.
    long end = from;
    float nearestDistance = glm::distance(PathPoints[static_cast<size_t>(from)], position);
    for (long i = from + 1; i <= last && static_cast<float>(i - from) / PathDistanceSamples < maxDistanceDelta; ++i) {
        end = i;
        nearestDistance = std::min(nearestDistance, glm::distance(PathPoints[static_cast<size_t>(i)], position));
    }
    float threshold = nearestDistance * NearlyNearestFactor + NearlyNearestMargin;
    size_t nearest = static_cast<size_t>(from);
    for (long i = from; i <= end; ++i)
        if (glm::distance(PathPoints[static_cast<size_t>(i)], position) <= threshold) {
            nearest = static_cast<size_t>(i);
            break;
        }
    float progress = std::max(CurrentDistance, static_cast<float>(nearest) / PathDistanceSamples);
    if (progress > CompletedProgress) {
        CurrentDistance = 1;
        return EndPoint();
    }
    CurrentDistance = progress;
    return GetPoint(progress);
}

}  // namespace games::paths
