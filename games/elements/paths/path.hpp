#pragma once
// A stroke a child traces: a curve or polyline in the world, sampled once into an ordered list of
// points. A finger is judged by its nearest sample: the sample's index over PathDistanceSamples
// is the progress (0 to 1), which only moves forward, and a stroke is drawn once it passes 0.8.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace games::paths {

class Path : public engine::Component {
public:
    // World units around a finger within which samples are considered (the start point always is).
    static constexpr int MaxDelta = 200;
    // Samples taken by Initialize, and the divisor that turns a sample index into progress.
    static constexpr int PathDistanceSamples = 500;
    // A sample at most this many times as far from the finger as the nearest, plus the margin (world
    // units), counts as under the finger when a drag is followed.
    static constexpr float NearlyNearestFactor = 1.25f;
    static constexpr float NearlyNearestMargin = 0.02f;
    // Progress beyond which a stroke counts as traced to its end.
    static constexpr float CompletedProgress = 0.8f;

    virtual glm::vec2 StartPoint() const = 0;
    virtual glm::vec2 EndPoint() const = 0;
    // The sample at `progress`, index progress x PathDistanceSamples (a Bezier path evaluates its
    // curve instead).
    virtual glm::vec2 GetPoint(float progress) const;
    // Move the start or end; the samples stay until the next Initialize.
    virtual void ChangeStartPoint(glm::vec3 point) = 0;
    virtual void ChangeEndPoint(glm::vec3 point) = 0;
    // `samples` divisions of the path; also sets PathDistance.
    virtual std::vector<glm::vec2> CalculatePathPoints(int samples) = 0;

    void Initialize() { PathPoints = CalculatePathPoints(PathDistanceSamples); }

    // The nearest sample to `position` (the start point when none lies within MaxDelta).
    glm::vec2 GetPointAt(glm::vec2 position) const;
    // The progress of the nearest sample; -1/500 when the start point no longer is a sample.
    float GetPointDistance(glm::vec2 position) const;
    // The sample after the one at the current progress: where a pointer looks.
    glm::vec2 GetNextPoint() const;
    glm::vec2 GetNextPoint(glm::vec2 position) const;
    // Moves the progress towards the finger, forward only and by less than `maxDistanceDelta`;
    // returns where the pointer is drawn.
    glm::vec2 MoveThroughPath(glm::vec2 position, float maxDistanceDelta);
    // The same step for a finger that drags along the stroke: the progress follows the stroke
    // forward, by less than `maxDistanceDelta`, to the first sample about as near to the finger as
    // the nearest there, so that a stroke which comes back near or over itself (a closed loop, the
    // bowls of B, the stem of 9) is judged by the part under the finger.
    glm::vec2 MoveAlongPath(glm::vec2 position, float maxDistanceDelta);

    void SetPathCompleted() { IsPathCompleted = true; }
    void ResetPathData() {
        IsPathCompleted = false;
        CurrentDistance = 0;
    }

    bool IsPathCompleted = false;
    float PathDistance = 0;     // world units
    float CurrentDistance = 0;  // progress, 0 to 1
    std::vector<glm::vec2> PathPoints;

protected:
    glm::vec2 NextAfter(glm::vec2 sample) const;
    int IndexOf(glm::vec2 sample) const;
};

}  // namespace games::paths
