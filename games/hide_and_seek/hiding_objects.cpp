/*
 * Binds the authored fields of slots, hiding objects and their templates, and runs an object's
 * disappearance. That runs in sequence: the container shrinks, the particles play, and the object
 * destroys itself. The running tween is kept in a member so that destruction from elsewhere can
 * stop it.
 */
#include "games/hide_and_seek/hiding_objects.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"

namespace games::hide_and_seek {

void HidingObjectPlaceholder::Fields(engine::FieldTable<HidingObjectPlaceholder>& t) {
    t.Add("type", &HidingObjectPlaceholder::Type).Required();
    t.Add("data", &HidingObjectPlaceholder::Data);
    t.Add("sortingGroup", &HidingObjectPlaceholder::_sortingGroup).Required();
}

void HidingObject::Fields(engine::FieldTable<HidingObject>& t) {
    t.Inherit<fun::InteractableObject>();
    t.Add("placeholderTransforms", &HidingObject::_placeholderTransforms).Required();
    t.Add("disappearingContainer", &HidingObject::_disappearingContainer).Required();
    t.Add("disappearingParticles", &HidingObject::_disappearingParticles).Required();
}

engine::SceneObject& HidingObject::GetRandomPlaceholder() const {
    return foundation::ListExtensions::Random(_placeholderTransforms).Get();
}

// Takes 0.15 seconds for the shrink plus the particles' duration. Only the container is scaled,
// not the object's own transform.
engine::Task<> HidingObject::PlayDisappearAnimationAsync() {
    _disappearingTween = engine::DoScale(_disappearingContainer->GetTransform(), glm::vec3(0), DisappearSeconds);
    co_await *_disappearingTween;
    _disappearingParticles->Owner().SetActive(true);
    _disappearingParticles->Play();
    // Destroying the object straight after Play would cut the particles short, so it stays for
    // their whole duration.
    co_await engine::Delay(_disappearingParticles->duration);
    Owner().Destroy();
}

void HidingObject::OnDestroyed() {
    // The tween is null when the object was never made to disappear.
    if (_disappearingTween) _disappearingTween->Kill(false);
}

void HidingObjectsConfig::HidingObjectTypeData::Fields(engine::FieldTable<HidingObjectTypeData>& t) {
    t.Add("type", &HidingObjectTypeData::Type).Required();
    t.Add("objects", &HidingObjectTypeData::Objects).Required();
}

void HidingObjectsConfig::Fields(engine::FieldTable<HidingObjectsConfig>& t) {
    t.Add("data", &HidingObjectsConfig::Data);
}

// Returns a copy of the handle list, so callers may shuffle or trim it without changing the
// config.
std::vector<engine::Handle<HidingObject>> HidingObjectsConfig::GetObjects(HidingObjectType type) const {
    for (const auto& entry : Data)
        if (entry.Type == type) return entry.Objects;
    return {};
}

}  // namespace games::hide_and_seek
