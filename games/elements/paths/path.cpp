#include "games/elements/paths/path.hpp"

#include <algorithm>

namespace games::paths {

glm::vec2 Path::GetPoint(float progress) const {
    if (PathPoints.empty()) return glm::vec2(0);
    auto index = static_cast<size_t>(std::max(0.0f, progress * static_cast<float>(PathPoints.size())));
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

}  // namespace games::paths
