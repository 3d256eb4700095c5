/*
 * Scrolls sprites sideways without end by keeping two copies of each and moving the spare one to
 * whichever side the target is heading for. Initialize builds a layer for each authored part and
 * has to run before UpdateLayers has anything to move. Each update shifts the copies by the
 * target's travel times the layer's speed, then corrects their order. The layers share one
 * previous target position, held by the effect.
 */
#include "games/elements/effects/infinite_parallax.hpp"

#include "engine/render/sprite.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/sprite_renderer.hpp"

#include <cmath>

namespace games::effects {

namespace {

// The copies overlap by this share of their width, which hides the seam.
constexpr float SeamOverlap = 0.99f;

void PlaceX(engine::SceneObject& object, float x, float y) { object.GetTransform().SetPosition({x, y, 0}); }

}  // namespace

// The step between copies is the drawn width: a size set in the style wins over the sprite's own,
// and no sprite counts as 0. A width of 10 at scale 2 gives 10 × 2 × 0.99 = 19.8, so the copies
// overlap by 0.2.
InfiniteParallaxLayer::InfiniteParallaxLayer(engine::SpriteRenderer& initialPart, float speed,
                                             engine::SceneObject& parent, const engine::TypeRegistry* registry)
    : _speed(speed) {
    auto& part = initialPart.Owner();
    float width = initialPart.sprite ? initialPart.sprite->Size().x : 0;
    if (initialPart.style.size) width = initialPart.style.size->x;
    _layerHorizontalSize = width * part.GetTransform().LocalScale().x * SeamOverlap;
    _layerStartPosition = part.GetTransform().Position().x;
    auto& copy = engine::CloneSceneObject(part, &parent, registry);
    glm::vec3 at = part.GetTransform().Position();
    copy.GetTransform().SetPosition({at.x + _layerHorizontalSize, at.y, 0});
    // The identity rotation, with w first.
    copy.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    _layers = {engine::Handle<engine::SceneObject>(&part), engine::Handle<engine::SceneObject>(&copy)};
}

// The move comes first because the correction judges the copies by their new positions.
void InfiniteParallaxLayer::UpdateLayer(float target, float previousTarget) {
    MoveParts(target - previousTarget);
    FixLayersPositions(target);
}

// At speed 0.5, a target that travels 4 shifts both copies by 2; at speed 1 they keep pace with
// it.
void InfiniteParallaxLayer::MoveParts(float delta) {
    for (auto& handle : _layers) {
        auto& transform = handle->GetTransform();
        glm::vec3 p = transform.Position();
        transform.SetPosition({p.x + _speed * delta, p.y, 0});
    }
}

// The active copy is the one whose centre lies within half a step of the target. If neither does,
// nothing is moved.
void InfiniteParallaxLayer::FixLayersPositions(float target) {
    int active = -1;
    for (int i = 0; i < 2 && active < 0; ++i)
        if (std::abs(_layers[size_t(i)]->GetTransform().Position().x - target) <= _layerHorizontalSize * 0.5f)
            active = i;
    if (active < 0) return;
    auto& activeCopy = *_layers[size_t(active)];
    auto& other = *_layers[size_t(1 - active)];
    float a = activeCopy.GetTransform().Position().x;
    float otherX = other.GetTransform().Position().x;
    // Done if the spare copy is already on the target's side. With a step of 10, the active copy
    // at 0 and the target at 3, a spare at -10 goes to 10. A target exactly on the centre counts
    // as being to the right.
    if ((a < otherX && a <= target) || (a > otherX && a > target)) return;
    PlaceX(other, a > target ? a - _layerHorizontalSize : a + _layerHorizontalSize,
           activeCopy.GetTransform().Position().y);
}

// Also restores the order, the original on the left and its copy on the right, since the two may
// have changed places while scrolling.
void InfiniteParallaxLayer::Reset() {
    auto& first = *_layers[0];
    float y = first.GetTransform().Position().y;
    PlaceX(first, _layerStartPosition, y);
    PlaceX(*_layers[1], _layerStartPosition + _layerHorizontalSize, y);
}

void InfiniteParallaxEffect::ParallaxPart::Fields(engine::FieldTable<ParallaxPart>& t) {
    // Initialize dereferences this handle without a check.
    t.Add("spriteRenderer", &ParallaxPart::SpriteRenderer).Required();
    t.Add("speed", &ParallaxPart::Speed);
}

void InfiniteParallaxEffect::Fields(engine::FieldTable<InfiniteParallaxEffect>& t) {
    t.Add("parts", &InfiniteParallaxEffect::_parts);
}

void InfiniteParallaxEffect::Initialize(float startPosition, const engine::TypeRegistry* registry) {
    // The first update then counts only the travel since this point: a start of 5 and an update to
    // 6 give a delta of 1.
    _previousTargetPosition = startPosition;
    _layers.clear();
    for (auto& part : _parts) {
        auto& holder = Owner().GetScene().CreateObject("ParallaxLayer", &Owner());
        // Done before the layer is built, so that the original and its clone end up under the same
        // holder.
        part.SpriteRenderer->Owner().SetParent(&holder, true);
        _layers.emplace_back(*part.SpriteRenderer, part.Speed, holder, registry);
    }
}

void InfiniteParallaxEffect::UpdateLayers(float horizontalPosition) {
    for (auto& layer : _layers) layer.UpdateLayer(horizontalPosition, _previousTargetPosition);
    // Stored after the loop, because every layer needs the same old position for its delta.
    _previousTargetPosition = horizontalPosition;
}

void InfiniteParallaxEffect::ResetParallax() {
    for (auto& layer : _layers) layer.Reset();
    _previousTargetPosition = 0;
}

}  // namespace games::effects
