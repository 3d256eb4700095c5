#pragma once
// A stroke along a chain of cubic Bezier segments whose control points a PathCreator holds, as
// offsets from the path object's position. Besides tracing, effects move things along it at an
// even speed (GetPointConstantSpeed), through an arc-length table built on first use.

#include "games/elements/paths/path.hpp"

#include <vector>

namespace games::paths {

namespace tools {

// Control points laid out anchor, control, control, anchor, ...: 3n + 1 points hold n segments.
class Path {
public:
    Path() = default;
    explicit Path(std::vector<glm::vec2> points) : _points(std::move(points)) {}
    // The authoring tool's first segment around `centre`.
    static Path Around(glm::vec2 centre);
    static void Fields(engine::FieldTable<Path>& t);

    int NumPoints() const noexcept { return static_cast<int>(_points.size()); }
    int NumSegments() const noexcept { return (NumPoints() - 4) / 3 + 1; }
    // The four points of segment `index` (capped at NumSegments); the first point alone when the
    // list is too short.
    std::vector<glm::vec2> GetPointsInSegment(int index) const;
    glm::vec2& operator[](size_t index) { return _points.at(index); }
    const std::vector<glm::vec2>& Points() const noexcept { return _points; }

    std::vector<glm::vec2> _points;
};

}  // namespace tools

class PathCreator final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PathCreator>& t);
    tools::Path _path;
};

class BezierPath final : public Path {
public:
    static void Fields(engine::FieldTable<BezierPath>& t);

    glm::vec2 StartPoint() const override { return GetPoint(0); }
    glm::vec2 EndPoint() const override { return GetPoint(1); }
    // The curve at parameter `t` (segments share it evenly), plus the object's position.
    glm::vec2 GetPoint(float t) const override;
    void ChangeStartPoint(glm::vec3 point) override;
    void ChangeEndPoint(glm::vec3 point) override;
    std::vector<glm::vec2> CalculatePathPoints(int samples) override;

    // The point at fraction `t` of the curve's length, t clamped to 0..1.
    glm::vec2 GetPointConstantSpeed(float t);
    bool IsConstantSpeedReady() const noexcept { return _constantSpeedCacheReady; }
    float ConstantSpeedLength() const noexcept { return _constantSpeedTotalLength; }

    engine::Handle<PathCreator> _pathCreator;
    float _radius = 0.1f;
    int _constantSpeedSamples = 600;

private:
    const tools::Path* ControlPoints() const;
    void EnsureConstantSpeed();
    void Rebuild(int segments, int samples);
    float Remap(float t) const;

    std::vector<float> _constantSpeedCdf;
    float _constantSpeedTotalLength = 0;
    int _constantSpeedCachedSamples = 0;
    int _constantSpeedCachedSegments = 0;
    bool _constantSpeedCacheReady = false;
};

}  // namespace games::paths
