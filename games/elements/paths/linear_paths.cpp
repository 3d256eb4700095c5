/*
 * Reads the corners of straight strokes from the current positions of scene objects and divides
 * them into samples. Both path classes reach their objects through WorldPoint and MoveTo, so they
 * treat missing ones alike. Start and end follow an object as soon as it moves, while the stored
 * samples change only when they are calculated and assigned again.
 */
#include "games/elements/paths/linear_paths.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::paths {
namespace {

glm::vec2 WorldPoint(const std::vector<engine::Handle<engine::SceneObject>>& points, size_t index) {
    if (index >= points.size() || !points[index]) return glm::vec2(0);
    return glm::vec2(points[index]->GetTransform().Position());
}

// Moves the scene object itself, z included, so other paths that refer to the same object change
// too. A missing object is skipped silently.
void MoveTo(const std::vector<engine::Handle<engine::SceneObject>>& points, size_t index, glm::vec3 point) {
    if (index < points.size() && points[index]) points[index]->GetTransform().SetPosition(point);
}

}  // namespace

void LinearPath::Fields(engine::FieldTable<LinearPath>& t) { t.Add("points", &LinearPath::Points); }

glm::vec2 LinearPath::PointAt(size_t index) const { return WorldPoint(Points, index); }
glm::vec2 LinearPath::StartPoint() const { return PointAt(0); }
// The second entry, not the last: further entries in Points have no effect on the stroke.
glm::vec2 LinearPath::EndPoint() const { return PointAt(1); }
void LinearPath::ChangeStartPoint(glm::vec3 point) { MoveTo(Points, 0, point); }
void LinearPath::ChangeEndPoint(glm::vec3 point) { MoveTo(Points, 1, point); }

std::vector<glm::vec2> LinearPath::CalculatePathPoints(int samples) {
    glm::vec2 start = StartPoint(), end = EndPoint();
    // Set before the early return, so the length is right even when no samples are asked for.
    PathDistance = glm::distance(start, end);
    std::vector<glm::vec2> points;
    // No division: the start alone, never a point made of nothing divided by nothing.
    if (samples <= 0) return {start};
    for (int i = 0; i <= samples; ++i)
        points.push_back((end - start) / static_cast<float>(samples) * static_cast<float>(i) + start);
    return points;
}

void LinearMultiPointsPath::Fields(engine::FieldTable<LinearMultiPointsPath>& t) {
    t.Add("points", &LinearMultiPointsPath::_points);
}

glm::vec2 LinearMultiPointsPath::PointAt(size_t index) const { return WorldPoint(_points, index); }
glm::vec2 LinearMultiPointsPath::StartPoint() const { return PointAt(0); }
glm::vec2 LinearMultiPointsPath::EndPoint() const {
    return _points.empty() ? glm::vec2(0) : PointAt(_points.size() - 1);
}
void LinearMultiPointsPath::ChangeStartPoint(glm::vec3 point) { MoveTo(_points, 0, point); }
void LinearMultiPointsPath::ChangeEndPoint(glm::vec3 point) {
    if (!_points.empty()) MoveTo(_points, _points.size() - 1, point);
}

std::vector<glm::vec2> LinearMultiPointsPath::CalculatePathPoints(int samples) {
    std::vector<float> lengths;
    float total = 0;
    // Written as k + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t k = 0; k + 1 < _points.size(); ++k) {
        lengths.push_back(glm::distance(PointAt(k), PointAt(k + 1)));
        total += lengths.back();
    }
    PathDistance = total;
    std::vector<glm::vec2> points;
    for (size_t k = 0; k < lengths.size(); ++k) {
        // Lengths 1, 2 and 2.236 share 500 samples as 95, 190 and 213, so with the end point 499
        // remain instead of 501. A total of zero gives each segment a count of 0, which avoids 0 /
        // 0.
        int count = total > 0 ? static_cast<int>(lengths[k] / total * static_cast<float>(samples)) : 0;
        glm::vec2 from = PointAt(k);
        // The corner is kept even when the segment is too short to earn a sample of its own.
        points.push_back(from);
        if (count <= 0) continue;
        glm::vec2 step = (PointAt(k + 1) - from) / static_cast<float>(count);
        // Stops before the far corner, which the next segment or the final EndPoint adds, so that
        // corners are not doubled.
        for (int i = 1; i < count; ++i) points.push_back(from + step * static_cast<float>(i));
    }
    // Added even for an empty list, as (0, 0), so the result always has at least one point.
    points.push_back(EndPoint());
    return points;
}

}  // namespace games::paths
