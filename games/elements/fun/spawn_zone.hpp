#pragma once
// Where things go in a game scene: a zone handing out random points kept apart, a row layout of
// world objects, a spacing that follows the screen's aspect, and pinning an object to an edge of
// the camera's view. World units; the zone is a rectangle centred on its object.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class SceneCamera;
class HorizontalOrVerticalLayoutGroup;
}  // namespace engine

namespace games::fun {

class SpawnZone final : public engine::Component {
public:
    // Candidates drawn after the first before one too close is taken anyway.
    static constexpr int ExtraDraws = 30;

    static void Fields(engine::FieldTable<SpawnZone>& t);
    void SetZone(glm::vec2 size, float minimumDistance, bool recordPreviousSpawnPoints);

    // A random point at least the minimum distance from the recorded ones, when 31 draws find one.
    glm::vec2 GetRandomPoint();
    // `pointsAmount` points on the left edges of equal slices, at random heights; not recorded.
    std::vector<glm::vec2> GetEvenlyDistributedPointOnHorizontalAxis(int pointsAmount) const;
    void ResetData() { _previousSpawnPoints.clear(); }
    const std::vector<glm::vec2>& PreviousSpawnPoints() const noexcept { return _previousSpawnPoints; }

private:
    glm::vec2 _size{1, 1};
    float _distanceDifferenceBetweenSpawnPoints = 0;
    bool _recordPreviousSpawnPoints = false;
    std::vector<glm::vec2> _previousSpawnPoints;
};

struct Padding {
    float Left = 0.5f;
    float Right = 0.5f;
    float Top = 0.5f;
    float Bottom = 0.5f;
    float Horizontal() const noexcept { return Left + Right; }
    float Vertical() const noexcept { return Top + Bottom; }
    static void Fields(engine::FieldTable<Padding>& t);
};

// Lays its active children out in a row, each as wide as the first renderer on or below it shows
// it (a child without a renderer counts one unit), once when it starts and then when asked.
class WorldHorizontalLayout final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WorldHorizontalLayout>& t);
    void UpdateLayout();
    Padding padding;
    float spacing = 0.5f;

protected:
    void OnStarted() override;

private:
    bool _autoUpdate = true;
};

struct AspectSpacingPair {
    float Aspect = 1;
    float Spacing = 0;
    static void Fields(engine::FieldTable<AspectSpacingPair>& t);
};

// Sets its layout group's spacing between two matches by the screen's aspect (by its inverse in
// portrait), clamped to the matches.
class InterpolatingLayoutGroupSpacer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<InterpolatingLayoutGroupSpacer>& t);
    void SetMatches(AspectSpacingPair smallest, AspectSpacingPair biggest);
    // `aspect` is the screen's width over height.
    void UpdateSpacing(float aspect);

protected:
    void OnCreated() override;

private:
    AspectSpacingPair _smallestMatch;
    AspectSpacingPair _biggestMatch;
};

PELLO_ENUM(BordersType, int32_t, Top = 0, Bottom = 1, Left = 2, Right = 3)

// The world rectangle an orthographic camera shows on a screen of that size: centre and size.
struct CameraBounds {
    glm::vec3 centre{0};
    glm::vec3 size{0};
    float Left() const noexcept { return centre.x - size.x / 2; }
    float Right() const noexcept { return centre.x + size.x / 2; }
    float Bottom() const noexcept { return centre.y - size.y / 2; }
    float Top() const noexcept { return centre.y + size.y / 2; }
};
CameraBounds GetBounds(const engine::SceneCamera& camera, glm::ivec2 screenPixels);

// Keeps its object's distance from one edge of the view as laid out for a view of half-height
// `referenceOrthographicSize`; moves it once, when created.
class AspectPositionSetter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AspectPositionSetter>& t);
    void Pin(const CameraBounds& bounds);
    float referenceOrthographicSize = 5;
    BordersType pinTo = BordersType::Top;

protected:
    void OnCreated() override;
};

}  // namespace games::fun
