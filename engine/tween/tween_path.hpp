#pragma once
// A path through points, travelled at constant speed: progress 0 is the first point, 1 the last,
// and equal steps of progress cover equal lengths. Catmull-Rom curves pass through every point.

#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class TweenPath final {
public:
    // Throws std::invalid_argument when there are no points.
    TweenPath(std::vector<glm::vec3> points, PathType type);

    // Progress outside 0..1 (overshooting eases) holds the ends.
    glm::vec3 At(float progress) const;
    float Length() const noexcept { return _lengths.empty() ? 0 : _lengths.back(); }
    const std::vector<glm::vec3>& Points() const noexcept { return _points; }

private:
    // The point at parameter u (0..1) of segment `index`.
    glm::vec3 OnSegment(size_t index, float u) const;

    std::vector<glm::vec3> _points;
    PathType _type;
    // Samples along the path: for sample k, its segment parameter and the length from the start.
    std::vector<float> _parameters;
    std::vector<float> _lengths;
};

}  // namespace engine
