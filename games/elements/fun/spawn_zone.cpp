/*
 * Places scene objects by simple geometry on world positions and the screen's size. The zone draws
 * candidates and tests them against the points it remembers, so its result depends on earlier
 * calls until ResetData. The row layout walks a cursor over the measured widths of its children.
 * The spacer and the edge pinning read the screen once at creation and hand the figures to
 * UpdateSpacing and Pin, which can also be called directly with other values.
 */
#include "games/elements/fun/spawn_zone.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/layout_group.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <algorithm>

namespace games::fun {

void SpawnZone::Fields(engine::FieldTable<SpawnZone>& t) {
    t.Add("size", &SpawnZone::_size);
    t.Add("distanceDifferenceBetweenSpawnPoints", &SpawnZone::_distanceDifferenceBetweenSpawnPoints);
    t.Add("recordPreviousSpawnPoints", &SpawnZone::_recordPreviousSpawnPoints);
}

void SpawnZone::SetZone(glm::vec2 size, float minimumDistance, bool recordPreviousSpawnPoints) {
    _size = size;
    _distanceDifferenceBetweenSpawnPoints = minimumDistance;
    _recordPreviousSpawnPoints = recordPreviousSpawnPoints;
}

// Draws uniformly in the rectangle and rejects candidates too near a remembered point. When the
// last draw fails too, that candidate is returned all the same, so callers get a point even from a
// crowded zone, but the distance is not guaranteed.
glm::vec2 SpawnZone::GetRandomPoint() {
    glm::vec2 centre(GetTransform().Position());
    glm::vec2 half = _size / 2.0f;
    glm::vec2 point{0};
    for (int draw = 0; draw <= ExtraDraws; ++draw) {
        point = {foundation::PelloRandom::Range(centre.x - half.x, centre.x + half.x),
                 foundation::PelloRandom::Range(centre.y - half.y, centre.y + half.y)};
        bool apart = std::ranges::none_of(_previousSpawnPoints, [&](glm::vec2 previous) {
            return glm::distance(previous, point) < _distanceDifferenceBetweenSpawnPoints;
        });
        if (apart) break;
    }
    // Without recording, the list is emptied before the push and so holds just the latest point:
    // the next one keeps its distance from its predecessor alone. With recording it grows by one
    // per call, and a full zone uses up its draws more often.
    if (!_recordPreviousSpawnPoints) _previousSpawnPoints.clear();
    _previousSpawnPoints.push_back(point);
    return point;
}

// With the centre at x 0, a width of 6 and 3 points, the slices are 2 wide and the points get x
// -3, -1 and 1, so the right edge is not used. An amount of zero or less gives an empty list,
// since the loop with the division does not run.
std::vector<glm::vec2> SpawnZone::GetEvenlyDistributedPointOnHorizontalAxis(int pointsAmount) const {
    glm::vec2 centre(GetTransform().Position());
    glm::vec2 half = _size / 2.0f;
    std::vector<glm::vec2> points;
    auto& random = engine::Random::Shared();
    for (int i = 0; i < pointsAmount; ++i)
        points.emplace_back(centre.x - half.x + _size.x / float(pointsAmount) * float(i),
                            random.Range(centre.y - half.y, centre.y + half.y));
    return points;
}

void Padding::Fields(engine::FieldTable<Padding>& t) {
    t.Add("Left", &Padding::Left);
    t.Add("Right", &Padding::Right);
    t.Add("Top", &Padding::Top);
    t.Add("Bottom", &Padding::Bottom);
}

void WorldHorizontalLayout::Fields(engine::FieldTable<WorldHorizontalLayout>& t) {
    t.Add("padding", &WorldHorizontalLayout::padding);
    t.Add("spacing", &WorldHorizontalLayout::spacing);
    t.Add("autoUpdate", &WorldHorizontalLayout::_autoUpdate);
}

void WorldHorizontalLayout::OnStarted() {
    UpdateLayout();
    _autoUpdate = false;
}

namespace {

// How wide a child is drawn, in its own units: its first sprite's size, else its first shape's
// bounds, else one unit.
float WidthOf(const engine::SceneObject& child) {
    // An explicit size in the style overrides the sprite's own. A sprite renderer without a sprite
    // falls through to the shape test.
    if (auto* sprite = child.GetComponentInChildren<engine::SpriteRenderer>(); sprite && sprite->sprite)
        return sprite->style.size ? sprite->style.size->x : sprite->sprite->Size().x;
    if (auto* shape = child.GetComponentInChildren<engine::ShapeRenderer>();
        shape && !shape->Geometry().vertices.empty()) {
        // Only the extent along x counts, so the shape need not be centred on its origin; the
        // emptiness test above is needed because minmax requires at least one vertex.
        auto [low, high] =
            std::ranges::minmax(shape->Geometry().vertices, {}, [](const auto& v) { return v.position.x; });
        return high.position.x - low.position.x;
    }
    return 1;
}

}  // namespace

// The cursor x stands at the left edge of the next child, which is placed half its width further
// on. With left padding 0.5, spacing 0.5 and widths 1 and 2, the children land at x 1 and 3.
// Inactive children take no room, so the layout has to be run again after one is switched on or
// off.
void WorldHorizontalLayout::UpdateLayout() {
    float x = padding.Left;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        float width = WidthOf(*child);
        child->GetTransform().SetLocalPosition({x + width / 2, (padding.Top - padding.Bottom) / 2, 0});
        x += width + spacing;
    }
}

void AspectSpacingPair::Fields(engine::FieldTable<AspectSpacingPair>& t) {
    t.Add("aspect", &AspectSpacingPair::Aspect);
    t.Add("spacing", &AspectSpacingPair::Spacing);
}

void InterpolatingLayoutGroupSpacer::Fields(engine::FieldTable<InterpolatingLayoutGroupSpacer>& t) {
    t.Add("smallestMatch", &InterpolatingLayoutGroupSpacer::_smallestMatch);
    t.Add("biggestMatch", &InterpolatingLayoutGroupSpacer::_biggestMatch);
}

void InterpolatingLayoutGroupSpacer::SetMatches(AspectSpacingPair smallest, AspectSpacingPair biggest) {
    _smallestMatch = smallest;
    _biggestMatch = biggest;
}

void InterpolatingLayoutGroupSpacer::OnCreated() {
    if (engine::RenderSystem::Exists()) {
        glm::vec2 size(engine::RenderSystem::Current().ScreenSize());
        if (size.y > 0) UpdateSpacing(size.x / size.y);
    }
}

// With matches of aspect 1.5 at spacing 10 and aspect 2 at spacing 20, an aspect of 1.75 gives t =
// 0.5 and spacing 15. An aspect of 1 or less compares inverses instead, so portrait screens are
// interpolated by height over width. Without a layout group, or with an aspect that is not
// positive, nothing changes.
void InterpolatingLayoutGroupSpacer::UpdateSpacing(float aspect) {
    auto* group = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    if (group == nullptr || aspect <= 0) return;
    float t = aspect > 1
                  ? (aspect - _smallestMatch.Aspect) / (_biggestMatch.Aspect - _smallestMatch.Aspect)
                  : (1 / aspect - 1 / _smallestMatch.Aspect) / (1 / _biggestMatch.Aspect - 1 / _smallestMatch.Aspect);
    // Matches of equal aspect divide by zero, as the default pair does; the smallest match's
    // spacing is used then. This must come before the clamp, which would let a NaN through.
    if (!std::isfinite(t)) t = 0;
    group->spacing =
        _smallestMatch.Spacing + std::clamp(t, 0.0f, 1.0f) * (_biggestMatch.Spacing - _smallestMatch.Spacing);
}

// The orthographic size is half the view's height: a size of 5 on 1920 by 1080 pixels gives a
// height of 10 and a width of about 17.8. A screen of no height counts as square.
CameraBounds GetBounds(const engine::SceneCamera& camera, glm::ivec2 screenPixels) {
    float aspect = screenPixels.y > 0 ? float(screenPixels.x) / float(screenPixels.y) : 1;
    float height = 2 * camera.OrthographicSize();
    glm::vec3 position = camera.GetTransform().Position();
    return {{position.x, position.y, 0}, {height * aspect, height, 0}};
}

void AspectPositionSetter::Fields(engine::FieldTable<AspectPositionSetter>& t) {
    t.Add("referenceOrthographicSize", &AspectPositionSetter::referenceOrthographicSize);
    t.Add("pinTo", &AspectPositionSetter::pinTo);
}

// Without a main camera or a render system the object stays where the scene put it.
void AspectPositionSetter::OnCreated() {
    auto* camera = GamePlayInputBase::FindMainCamera();
    if (camera == nullptr || !engine::RenderSystem::Exists()) return;
    Pin(GetBounds(*camera, engine::RenderSystem::Current().ScreenSize()));
}

void AspectPositionSetter::Pin(const CameraBounds& bounds) {
    float r = referenceOrthographicSize;
    glm::vec3 p = GetTransform().Position();
    // For the top, a reference of 5 and y 4 mean a gap of 1, so a view whose top is at 6 puts the
    // object at 5. The bottom mirrors this.
    switch (pinTo) {
        case BordersType::Top:
            p.y = bounds.Top() - (r - p.y);
            break;
        case BordersType::Bottom:
            p.y = bounds.Bottom() + (p.y + r);
            break;
        // The sides keep half of the sum, as the scenes were laid out with.
        case BordersType::Left:
            p.x = (bounds.Left() + (p.x + r)) / 2;
            break;
        case BordersType::Right:
            p.x = (bounds.Right() - (r - p.x)) / 2;
            break;
    }
    // The object ends on the plane z = 0, whatever depth it had.
    p.z = 0;
    GetTransform().SetPosition(p);
}

}  // namespace games::fun
