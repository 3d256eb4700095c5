/*
 * Puts a level's card onto a scene object. The base holder places, turns and scales the object
 * from the card's data, and the derived holders then cast the card to their own kind, throw if it
 * is another, and fill in a sprite or a skeleton. StartPosition is settled by Initialize and is
 * where ResetItem returns the object, so Initialize has to come first. A skeleton holder must also
 * have started by then, because its placement needs the camera.
 */
#include "games/flash_cards/item_data_holders.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/event_system.hpp"

#include <cmath>
#include <stdexcept>

namespace games::flash_cards {
namespace {

glm::ivec2 HolderScreenPixels() {
    if (engine::EventSystem::Exists()) return engine::EventSystem::Current().ScreenSize();
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return glm::ivec2(0);
}

}  // namespace

void BaseItemDataHolder::Fields(engine::FieldTable<BaseItemDataHolder>& t) {
    t.Add("flyingParticles", &BaseItemDataHolder::_flyingParticles);
}

// The card is stored first because SetItemPosition reads it. StartPosition is the plain scene
// position here; SpineItemDataHolder overwrites it with its raised one.
void BaseItemDataHolder::Initialize(std::shared_ptr<BaseFlashCardData> card) {
    if (!card) throw std::invalid_argument("card");
    _card = std::move(card);
    SetItemPosition();
    _cardType = _card->Type;
    SetItemPosition();
    Owner().SetActive(true);
    StartPosition = _card->ScenePosition;
}

void BaseItemDataHolder::SetItemPosition() {
    // The particles are off while the object jumps, so they do not run across the move.
    for (auto& particles : _flyingParticles)
        if (particles) particles->SetActive(false);
    auto& transform = GetTransform();
    transform.SetPosition(_card->ScenePosition);
    transform.SetEulerAngles(_card->SceneRotation);
    transform.SetLocalScale(_card->SceneScale());
    // Shown again, they start over.
    for (auto& particles : _flyingParticles)
        if (particles) particles->SetActive(true);
}

// SetItemPosition restores the rotation and scale that a flight changed, but also the plain scene
// position. The second step brings back a skeleton's lift: scene y 1 with a lift of 0.4 returns to
// 1.2.
void BaseItemDataHolder::ResetItem() {
    SetItemPosition();
    GetTransform().SetPosition(StartPosition);
}

void SpriteItemDataHolder::Fields(engine::FieldTable<SpriteItemDataHolder>& t) {
    t.Inherit<BaseItemDataHolder>();
    t.Add("pictureSprite", &SpriteItemDataHolder::_pictureSprite).Required();
}

void SpriteItemDataHolder::Initialize(std::shared_ptr<BaseFlashCardData> card) {
    // The card is copied and not moved, because the cast below still reads it. A null card has
    // already thrown in the base.
    BaseItemDataHolder::Initialize(card);
    auto* picture = dynamic_cast<SpriteFlashCardData*>(card.get());
    if (picture == nullptr) throw std::invalid_argument("Passed not valid flash card data in sprite item data holder");
    _pictureSprite->sprite = engine::ObjectOf(picture->SceneSprite);
}

void SpriteItemDataHolder::SetLayerOrder(int order) { _pictureSprite->SetSortingOrder(order); }

void SpineItemDataHolder::Fields(engine::FieldTable<SpineItemDataHolder>& t) {
    t.Inherit<BaseItemDataHolder>();
    t.Add("skeleton", &SpineItemDataHolder::_skeleton).Required();
}

// Looked up once; Initialize throws if it runs without the camera.
void SpineItemDataHolder::OnStarted() { _camera = engine::SceneCamera::Main(); }

void SpineItemDataHolder::Initialize(std::shared_ptr<BaseFlashCardData> card) {
    BaseItemDataHolder::Initialize(card);
    auto* animal = dynamic_cast<SpineFlashCardData*>(card.get());
    if (animal == nullptr) throw std::invalid_argument("Passed not valid flash card data in spine item data holder");
    if (!_camera) throw std::logic_error("SpineItemDataHolder is set up before it started: it has no camera");
    // The data goes in before the animation and the measuring, since GetScreenHeight reads the
    // skeleton's current data.
    _skeleton->SetData(engine::ObjectOf(animal->SkeletonDataAsset));
    _skeleton->State().SetAnimation(0, IdleAnimationName, false);
    // The skeleton's lower edge as a screen row, seen in the world: half of it lifts the picture
    // inside the holder, and the holder itself rises by as much.
    const float lift = _camera->ScreenToWorld({0, GetScreenHeight()}, HolderScreenPixels()).y * card->SceneScale().y;
    auto& skeleton = _skeleton->GetTransform();
    // Starting from zero keeps the lift of an earlier card from adding up.
    skeleton.SetLocalPosition(glm::vec3(0));
    skeleton.SetPosition(skeleton.Position() + skeleton.Up() * (lift / 2));
    auto& transform = GetTransform();
    // Goes up whatever the sign of the lift. A world y of -2 at scale 0.5 gives a lift of -1: the
    // picture moves -0.5 along its up axis and the holder rises 0.5.
    transform.SetPosition(transform.Position() + glm::vec3(0, std::abs(lift / 2), 0));
    StartPosition = transform.Position();
}

// Returns the lower edge of the bounds, not their extent, and 0 without data. It measures a fresh
// skeleton in its setup pose, so the result does not depend on the animation frame and the one on
// show is not disturbed.
float SpineItemDataHolder::GetScreenHeight() const {
    if (!_skeleton->HasData()) return 0;
    auto pose = engine::New<engine::Skeleton>(_skeleton->GetSkeleton().DataRef());
    pose->SetToSetupPose();
    pose->UpdateWorldTransform();
    return pose->Bounds().y;
}

// Found on first use and kept, so a skeleton without a renderer throws at the first SetLayerOrder,
// not during set-up.
engine::SkeletonRenderer& SpineItemDataHolder::SkeletonMesh() {
    if (!_skeletonMesh) {
        auto* mesh = _skeleton->Owner().GetComponent<engine::SkeletonRenderer>();
        if (mesh == nullptr) throw std::logic_error("SpineItemDataHolder's skeleton has no renderer");
        _skeletonMesh = mesh;
    }
    return *_skeletonMesh;
}

void SpineItemDataHolder::SetLayerOrder(int order) { SkeletonMesh().SetSortingOrder(order); }

}  // namespace games::flash_cards
