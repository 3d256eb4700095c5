/*
 * Moves a draggable object back to its saved start and animates its scale, while derived classes
 * supply the touches, sorting and reset. Nothing here calls SaveDefaultData, so a derived class or
 * its owner must do so before the first return; until then the start is the world origin. The
 * flight and the scale animation keep separate tweens, so neither replaces the other.
 */
#include "games/elements/puzzle/draggable_object.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/puzzle/fly_back.hpp"

namespace games::puzzle {
namespace {

constexpr int DragShakeVibrato = 10;
constexpr float DragShakeRandomness = 90;

}  // namespace

// The duration and the last flag are ignored here, and `onComplete` runs before this returns.
void DraggableObject::SetVisibility(bool visibilityState, float, std::function<void()> onComplete, bool) {
    Owner().SetActive(visibilityState);
    if (onComplete) onComplete();
}

void DraggableObject::SaveDefaultData() {
    StartPosition = GetTransform().Position();
    StartLocalScale = GetTransform().LocalScale();
}

void DraggableObject::SetAttachment(engine::Transform& objectToAttach, bool resetLocalPosition) {
    Owner().SetParent(&objectToAttach.Owner(), true);
    // Zero is relative to the new parent, so this has to come after the parenting.
    if (resetLocalPosition) GetTransform().SetLocalPosition(glm::vec3(0));
}

void DraggableObject::ReturnToStartPosition(std::function<void()> onComplete, float movingSpeed) {
    SetInteractive(false);
    engine::Handle<DraggableObject> self(this);
    FlyBack(_moveTween, GetTransform(), StartPosition, movingSpeed, [self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // What is put back is up to the derived class; touches stay off until it is done.
        self->ResetObject();
        self->SetInteractive(true);
        if (onComplete) onComplete();
    });
}

void DraggableObject::KillScaleTween() {
    if (auto tween = std::move(_scaleTween)) {
        _scaleTween = {};
        tween->Kill(true);
    }
}

void DraggableObject::ShakeScale(float duration, float value, std::function<void()> onComplete, bool blockInteractive,
                                 bool forcePlay) {
    if (!forcePlay && IsScaling) return;
    if (blockInteractive) SetInteractive(false);
    IsScaling = true;
    KillScaleTween();
    engine::Handle<DraggableObject> self(this);
    _scaleTween =
        engine::DoShakeScale(GetTransform(), glm::vec3(value), duration, DragShakeVibrato, DragShakeRandomness);
    _scaleTween->OnComplete([self, blockInteractive, onComplete = std::move(onComplete)] {
        if (!self) return;
        if (blockInteractive) self->SetInteractive(true);
        self->IsScaling = false;
        if (onComplete) onComplete();
    });
}

void DraggableObject::PunchScale(float value, float duration, std::function<void()> onComplete, int vibrato) {
    if (IsScaling) return;
    IsScaling = true;
    KillScaleTween();
    engine::Handle<DraggableObject> self(this);
    // The punch is relative to the scale the object has now: at scale 2 a `value` of 0.1 punches
    // by 0.2. ShakeScale passes its `value` unscaled. The old tween is completed first, so a
    // half-finished scale is not what gets measured.
    _scaleTween = engine::DoPunchScale(GetTransform(), GetTransform().LocalScale() * value, duration, vibrato, 1);
    _scaleTween->OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        // Cleared first, so that `onComplete` may start another punch or shake.
        self->IsScaling = false;
        if (onComplete) onComplete();
    });
}

}  // namespace games::puzzle
