/*
 * Builds a table of distance travelled along a line or curve through the points, then looks
 * progress up in it so that equal steps of progress cover equal distances. The constructor fills
 * the table by sampling OnSegment, and At searches it and evaluates OnSegment again.
 */
#include "engine/tween/tween_path.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
// Used for curves only; a straight segment needs one sample, since its length grows evenly with u.
constexpr int SamplesPerSegment = 24;
}

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type) : _points(std::move(points)), _type(type) {
    if (_points.empty()) throw std::invalid_argument("a path needs at least one point");
    size_t segments = _points.size() - 1;
    // The two tables run in parallel. Linear points (0,0,0), (3,0,0), (3,4,0) give parameters 0,
    // 1, 2 and lengths 0, 3, 7.
    _parameters.push_back(0);
    _lengths.push_back(0);
    glm::vec3 previous = _points.front();
    for (size_t s = 0; s < segments; ++s) {
        int samples = _type == PathType::Linear ? 1 : SamplesPerSegment;
        for (int k = 1; k <= samples; ++k) {
            float u = static_cast<float>(k) / samples;
            glm::vec3 point = OnSegment(s, u);
            _parameters.push_back(static_cast<float>(s) + u);
            _lengths.push_back(_lengths.back() + glm::length(point - previous));
            previous = point;
        }
    }
}

glm::vec3 TweenPath::OnSegment(size_t index, float u) const {
    const glm::vec3& p1 = _points[index];
    const glm::vec3& p2 = _points[index + 1];
    if (_type == PathType::Linear) return p1 + (p2 - p1) * u;
    // The ends repeat their point as the missing neighbour.
    const glm::vec3& p0 = index > 0 ? _points[index - 1] : p1;
    const glm::vec3& p3 = index + 2 < _points.size() ? _points[index + 2] : p2;
    float u2 = u * u, u3 = u2 * u;
    // Gives p1 at u = 0 and p2 at u = 1, so the curve passes through the points and neighbouring
    // segments meet.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

glm::vec3 TweenPath::At(float progress) const {
    if (_points.size() == 1 || progress <= 0) return _points.front();
    if (progress >= 1) return _points.back();
    float total = Length();
    if (total <= 0) return _points.back();
    float distance = progress * total;
    // In that example progress 0.5 is distance 3.5, so k is 2, fraction 0.125 and parameter 1.125:
    // segment 1 at u = 0.125, the point (3,0.5,0).
    auto it = std::lower_bound(_lengths.begin(), _lengths.end(), distance);
    size_t k = std::clamp<size_t>(static_cast<size_t>(it - _lengths.begin()), 1, _lengths.size() - 1);
    float span = _lengths[k] - _lengths[k - 1];
    float fraction = span > 0 ? (distance - _lengths[k - 1]) / span : 0;
    float parameter = _parameters[k - 1] + (_parameters[k] - _parameters[k - 1]) * fraction;
    // A parameter that lands on the last point is kept in the final segment, at u = 1.
    size_t segment = std::min(static_cast<size_t>(parameter), _points.size() - 2);
    return OnSegment(segment, parameter - static_cast<float>(segment));
}

}  // namespace engine
