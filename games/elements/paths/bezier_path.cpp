/*
 * Evaluates the cubic curve and keeps the arc-length table that turns a fraction of length into a
 * curve parameter. GetPoint does the curve arithmetic, and the samples for tracing, the table and
 * the even-speed lookup go through it. EnsureConstantSpeed must run before Remap, since Remap only
 * reads what Rebuild stored. Without a usable table Remap falls back to the plain parameter.
 */
#include "games/elements/paths/bezier_path.hpp"

#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace games::paths {
namespace {

// Table entries closer than this count as one length.
constexpr float SameLength = 0.000001f;

}  // namespace

namespace tools {

// One S-shaped segment two units wide: around (0, 0) the anchors are (-1, 0) and (1, 0), with the
// controls at (-0.5, 0.5) and (0.5, -0.5).
Path Path::Around(glm::vec2 centre) {
    return Path({centre + glm::vec2(-1, 0), centre + glm::vec2(-0.5f, 0.5f), centre + glm::vec2(0.5f, -0.5f),
                 centre + glm::vec2(1, 0)});
}

void Path::Fields(engine::FieldTable<Path>& t) { t.Add("points", &Path::_points); }

// Callers must check the size before reading four points. With 7 points there are 2 segments, so
// index 5 is capped to 2, which would need points 6 to 9, and the first point comes back alone. An
// empty list throws from at().
std::vector<glm::vec2> Path::GetPointsInSegment(int index) const {
    index = std::min(index, NumSegments());
    auto first = static_cast<size_t>(3 * index);
    if (_points.size() > first + 3) return {_points[first], _points[first + 1], _points[first + 2], _points[first + 3]};
    return {_points.at(0)};
}

}  // namespace tools

void PathCreator::Fields(engine::FieldTable<PathCreator>& t) { t.Add("path", &PathCreator::_path); }

void BezierPath::Fields(engine::FieldTable<BezierPath>& t) {
    t.Add("pathCreator", &BezierPath::_pathCreator);
    t.Add("radius", &BezierPath::_radius);
    t.Add("constantSpeedSamples", &BezierPath::_constantSpeedSamples);
}

// The pointer leads into the PathCreator's own data, so it is fetched anew on each call and not
// kept. Null means that no creator is set.
const tools::Path* BezierPath::ControlPoints() const { return _pathCreator ? &_pathCreator->_path : nullptr; }

glm::vec2 BezierPath::GetPoint(float t) const {
    const auto* path = ControlPoints();
    // NumSegments alone is not enough: integer division makes it 1 for two or three points too.
    // The (0, 0) returned here does not include the object's position.
    if (!path || path->NumPoints() < 4 || path->NumSegments() < 1) return glm::vec2(0);
    int segments = path->NumSegments();
    float a = 1.0f / static_cast<float>(segments);
    int segment = static_cast<int>(t / a);
    // At t = 1 the division lands one past the last segment. Stepping back makes u equal 1 there,
    // which gives the last anchor.
    if (t >= 1) segment -= 1;
    segment = std::clamp(segment, 0, segments - 1);
    auto p = path->GetPointsInSegment(segment);
    // The parameter within the segment: with 2 segments, t = 0.75 falls in segment 1 and gives u =
    // (0.75 - 0.5) / 0.5 = 0.5. A t outside 0..1 is not clamped and extends the first or last
    // segment.
    float u = (t - a * static_cast<float>(segment)) / a;
    float v = 1 - u;
    glm::vec2 point = v * v * v * p[0] + 3 * v * v * u * p[1] + 3 * v * u * u * p[2] + u * u * u * p[3];
    return point + glm::vec2(GetTransform().Position());
}

void BezierPath::ChangeStartPoint(glm::vec3 point) {
    if (!_pathCreator || _pathCreator->_path._points.empty()) return;
    _pathCreator->_path._points.front() = glm::vec2(point);
    EnsureConstantSpeed();
}

void BezierPath::ChangeEndPoint(glm::vec3 point) {
    if (!_pathCreator || _pathCreator->_path._points.empty()) return;
    _pathCreator->_path._points.back() = glm::vec2(point);
    EnsureConstantSpeed();
}

std::vector<glm::vec2> BezierPath::CalculatePathPoints(int samples) {
    std::vector<glm::vec2> points{GetPoint(0)};
    PathDistance = 0;
    // With no samples the loop is skipped, so nothing divides by zero and the start remains as the
    // one point. Otherwise samples + 1 points result, and PathDistance is the sum of the chords
    // between them.
    for (int i = 1; i <= samples; ++i) {
        points.push_back(GetPoint(1.0f / static_cast<float>(samples) * static_cast<float>(i)));
        PathDistance += glm::distance(points[points.size() - 2], points.back());
    }
    return points;
}

void BezierPath::EnsureConstantSpeed() {
    const auto* path = ControlPoints();
    if (!path) {
        _constantSpeedCacheReady = false;
        return;
    }
    int segments = path->NumPoints() < 4 ? 0 : path->NumSegments();
    // A table of zero length is never marked ready, so it is rebuilt at each call.
    if (_constantSpeedCacheReady && _constantSpeedCachedSamples == _constantSpeedSamples &&
        _constantSpeedCachedSegments == segments && _constantSpeedCdf.size() > 1)
        return;
    Rebuild(segments, _constantSpeedSamples);
}

void BezierPath::Rebuild(int segments, int samples) {
    _constantSpeedCachedSegments = segments;
    _constantSpeedCachedSamples = samples;
    if (segments <= 0 || samples <= 0) {
        _constantSpeedCacheReady = false;
        _constantSpeedCdf.clear();
        _constantSpeedTotalLength = 0;
        return;
    }
    // Entry i holds the length travelled up to parameter i / samples, and entry 0 stays 0. The
    // entries never decrease, which the binary search in Remap relies on.
    _constantSpeedCdf.assign(static_cast<size_t>(samples) + 1, 0);
    float sum = 0;
    glm::vec2 previous = GetPoint(0);
    for (int i = 1; i <= samples; ++i) {
        glm::vec2 next = GetPoint(static_cast<float>(i) / static_cast<float>(samples));
        sum += glm::distance(previous, next);
        _constantSpeedCdf[static_cast<size_t>(i)] = sum;
        previous = next;
    }
    _constantSpeedTotalLength = sum;
    _constantSpeedCacheReady = sum > 0;
}

// Finds the table step in which the wanted length falls and interpolates within it. With the table
// {0, 2, 8}, t = 0.5 asks for length 4, which lies a third of the way from entry 1 to entry 2, so
// the parameter is (1 + 1/3) / 2, about 0.67.
float BezierPath::Remap(float t) const {
    if (!_constantSpeedCacheReady || _constantSpeedCdf.size() <= 1 || _constantSpeedTotalLength <= 0)
        return std::clamp(t, 0.0f, 1.0f);
    float target = std::clamp(t, 0.0f, 1.0f) * _constantSpeedTotalLength;
    auto found = std::lower_bound(_constantSpeedCdf.begin(), _constantSpeedCdf.end(), target);
    auto entries = static_cast<int>(_constantSpeedCdf.size());
    // Index 0 is raised to 1 so that an entry before it exists; that happens when the target is 0.
    int index = std::clamp(static_cast<int>(found - _constantSpeedCdf.begin()), 1, entries - 1);
    float a = _constantSpeedCdf[static_cast<size_t>(index - 1)], b = _constantSpeedCdf[static_cast<size_t>(index)];
    // A step without length, as where control points coincide, would divide by zero, so it counts
    // as its beginning.
    float f = std::abs(b - a) < SameLength ? 0.0f : std::clamp((target - a) / (b - a), 0.0f, 1.0f);
    return std::clamp((static_cast<float>(index - 1) + f) / static_cast<float>(entries - 1), 0.0f, 1.0f);
}

glm::vec2 BezierPath::GetPointConstantSpeed(float t) {
    const auto* path = ControlPoints();
    if (!path || path->NumPoints() < 4 || path->NumSegments() < 1) return glm::vec2(0);
    EnsureConstantSpeed();
    return GetPoint(Remap(t));
}

}  // namespace games::paths
