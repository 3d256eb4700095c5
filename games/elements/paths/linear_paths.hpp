#pragma once
// Straight strokes: one segment between two scene objects, a segment completed by a single tap,
// and a polyline through a list of scene objects.

#include "games/elements/paths/path.hpp"

namespace games::paths {

class LinearPath : public Path {
public:
    static void Fields(engine::FieldTable<LinearPath>& t);

    // A missing object reads as (0, 0).
    glm::vec2 StartPoint() const override;
    glm::vec2 EndPoint() const override;
    void ChangeStartPoint(glm::vec3 point) override;
    void ChangeEndPoint(glm::vec3 point) override;
    // samples + 1 points, evenly from start to end.
    std::vector<glm::vec2> CalculatePathPoints(int samples) override;

    std::vector<engine::Handle<engine::SceneObject>> Points;

private:
    glm::vec2 PointAt(size_t index) const;
};

// Its type alone tells a shape that a tap completes the stroke.
class SingleTapPath final : public LinearPath {
public:
    static void Fields(engine::FieldTable<SingleTapPath>& t) { t.Inherit<LinearPath>(); }
};

class LinearMultiPointsPath final : public Path {
public:
    static void Fields(engine::FieldTable<LinearMultiPointsPath>& t);

    glm::vec2 StartPoint() const override;
    glm::vec2 EndPoint() const override;
    void ChangeStartPoint(glm::vec3 point) override;
    void ChangeEndPoint(glm::vec3 point) override;
    // Samples shared among the segments by length (rounded down), then the end point.
    std::vector<glm::vec2> CalculatePathPoints(int samples) override;

    std::vector<engine::Handle<engine::SceneObject>> _points;

private:
    glm::vec2 PointAt(size_t index) const;
};

}  // namespace games::paths
