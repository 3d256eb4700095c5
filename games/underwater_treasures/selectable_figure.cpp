/*
 * Sets up, tints and recycles the tappable shapes. A figure goes through the same cycle again and
 * again: Initialize dresses and activates it, selection tints it, and ResetPoolItem deactivates it
 * until the next Initialize. So whatever one use changes, Initialize or the figure's creator has
 * to set again.
 */
#include "games/underwater_treasures/selectable_figure.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::underwater_treasures {

void BaseSelectableItem::Fields(engine::FieldTable<BaseSelectableItem>& t) {
    t.Add("outsideSprite", &BaseSelectableItem::_outsideSprite).Required();
    t.Add("insideSprite", &BaseSelectableItem::_insideSprite).Required();
    t.Add("polygonCollider2D", &BaseSelectableItem::_polygonCollider2D).Required();
}

void BaseSelectableItem::Initialize(engine::EnumKey selectableType, engine::Ref<engine::Sprite> outsideSprite,
                                    engine::Ref<engine::Sprite> insideSprite, glm::vec4 color) {
    _startColor = color;
    // The paths are copied before the sprite is moved away below. Regions of fewer than three
    // points enclose no area and are dropped; if none remains, the collider keeps the paths it
    // had.
    std::vector<engine::Polygon2> paths;
    for (const auto& polygon : outsideSprite->Shape())
        if (polygon.size() >= 3) paths.push_back(polygon);
    if (!paths.empty()) _polygonCollider2D->SetPaths(std::move(paths));
    _outsideSprite->sprite = std::move(outsideSprite);
    _insideSprite->sprite = std::move(insideSprite);
    _outsideSprite->style.tint = color;
    _insideSprite->style.tint = color;
    _selectableType = selectableType;
    // A cleared figure comes back from the pool shrunk to zero, so the full size has to be
    // restored here.
    GetTransform().SetLocalScale(glm::vec3(1));
    Owner().SetActive(true);
}

void BaseSelectableItem::ResetToStartColor() {
    _outsideSprite->style.tint = _startColor;
    _insideSprite->style.tint = _startColor;
}

// The filling keeps its colour; ResetToStartColor takes the tint off again.
void BaseSelectableItem::SetSelected(bool, glm::vec4 color) { _outsideSprite->style.tint = color; }

void SelectableFigure::Fields(engine::FieldTable<SelectableFigure>& t) {
    t.Inherit<BaseSelectableItem>();
    t.Add("rigidbody2D", &SelectableFigure::_rigidbody2D).Required();
    t.Add("normalGravityScale", &SelectableFigure::_normalGravityScale);
    t.Add("highGravityScale", &SelectableFigure::_highGravityScale);
    t.Add("bubblesParticles", &SelectableFigure::_bubblesParticles);
    t.Add("layersToInteract", &SelectableFigure::_layersToInteract);
}

void SelectableFigure::OnCreated() {
    BaseSelectableItem::OnCreated();
    // Hooked here and not in Initialize, which runs on each reuse and would add the listener
    // again.
    _polygonCollider2D->CollisionEntered.Add(this, &SelectableFigure::OnCollision);
}

void SelectableFigure::Initialize(engine::EnumKey selectableType, engine::Ref<engine::Sprite> outsideSprite,
                                  engine::Ref<engine::Sprite> insideSprite, glm::vec4 color) {
    BaseSelectableItem::Initialize(selectableType, std::move(outsideSprite), std::move(insideSprite), color);
}

void SelectableFigure::ResetPoolItem() { Owner().SetActive(false); }

void SelectableFigure::SetGravityScale(bool highGravityScale) {
    _rigidbody2D->SetGravityScale(highGravityScale ? _highGravityScale : _normalGravityScale);
}

void SelectableFigure::PlayParticles() {
    if (_bubblesParticles) _bubblesParticles->Play();
}

void SelectableFigure::OnCollision(engine::Collider& other) {
    // One shared bit is enough: a mask of binary 0110 accepts layer bit 0100 and ignores 1000. The
    // default mask of 0 lets no layer stop the bubbles.
    if (!(other.LayerBit() & _layersToInteract)) return;
    if (_bubblesParticles) _bubblesParticles->Stop();
}

}  // namespace games::underwater_treasures
