/*
 * Plays the effects that change a scene object or sprite over time, mostly by building a tween and
 * waiting for it. Except for the re-parenting effect, PlayAsync hands a shared pointer to the
 * effect into a static coroutine named Play. Each Play first awaits the base class's PlayAsync,
 * then reads the scene and builds its tween, so positions are those found after that wait. Most
 * then wait through AwaitOwnTween; the fade uses its own token and the delay has no tween at all.
 * The Fields functions bind the names used in scene text to the members that Play reads.
 */
#include "games/elements/fun/motion_fun_effects.hpp"

#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/fun/fun_wait.hpp"

#include <algorithm>

namespace games::fun {

namespace {

// How fast a turning item catches up with its heading, per second.
constexpr float TurnSmoothing = 10;

}  // namespace

// The item is required because Play dereferences it without a test. The derived effects take over
// these three fields through Inherit.
void BaseMoveToPointFunEffect::Fields(engine::FieldTable<BaseMoveToPointFunEffect>& t) {
    t.Add("itemToMove", &BaseMoveToPointFunEffect::ItemToMove).Required();
    t.Add("duration", &BaseMoveToPointFunEffect::Duration);
    t.Add("rotateTowardsPath", &BaseMoveToPointFunEffect::RotateTowardsPath);
}

void MoveToPointFunEffect::Fields(engine::FieldTable<MoveToPointFunEffect>& t) {
    t.Inherit<BaseMoveToPointFunEffect>();
    t.Add("pointToMove", &MoveToPointFunEffect::Point);
}

// Uses the same field name as MoveToPointFunEffect, but here the value is a scene object and not a
// coordinate, so swapping the type name in a scene means changing the value too.
void MoveToTransformFunEffect::Fields(engine::FieldTable<MoveToTransformFunEffect>& t) {
    t.Inherit<BaseMoveToPointFunEffect>();
    t.Add("pointToMove", &MoveToTransformFunEffect::Target).Required();
}

// Play is static and takes the shared pointer by value, so the coroutine's frame owns a share of
// the effect. A member coroutine would keep only a raw `this`, which could dangle if the effect
// were released during the wait.
engine::Task<> BaseMoveToPointFunEffect::PlayAsync() { return Play(Self<BaseMoveToPointFunEffect>()); }

engine::Task<> BaseMoveToPointFunEffect::Play(std::shared_ptr<BaseMoveToPointFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto& transform = self->ItemToMove->GetTransform();
    // PointToMove is virtual and is called once, so the derived class picks the goal at this
    // moment. The result must be a world position.
    auto tween = engine::DoMove(transform, self->PointToMove(), self->Duration);
    // The turning has to be attached before the wait below, which does not return until the tween
    // is over or stopped. The 180 is the offset that makes the item face back along its travel.
    if (self->RotateTowardsPath) TurnTowardsTravel(*tween, self->ItemToMove, 180, TurnSmoothing);
    co_await self->AwaitOwnTween(tween);
}

void MoveToDirectionFunEffect::Fields(engine::FieldTable<MoveToDirectionFunEffect>& t) {
    t.Add("itemToMove", &MoveToDirectionFunEffect::ItemToMove).Required();
    t.Add("direction", &MoveToDirectionFunEffect::Direction);
    t.Add("distance", &MoveToDirectionFunEffect::Distance);
    t.Add("time", &MoveToDirectionFunEffect::Time);
    t.Add("isLocalMove", &MoveToDirectionFunEffect::IsLocalMove);
}

engine::Task<> MoveToDirectionFunEffect::PlayAsync() { return Play(Self<MoveToDirectionFunEffect>()); }

engine::Task<> MoveToDirectionFunEffect::Play(std::shared_ptr<MoveToDirectionFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    float length = glm::length(self->Direction);
    // Normalizing makes Distance the true length of the move, whatever the length of Direction:
    // (3, 4) has length 5 and becomes (0.6, 0.8), so a Distance of 10 moves by (6, 8, 0). A
    // direction of almost no length becomes zero instead of being divided by, and the tween then
    // runs for its time without moving the item.
    glm::vec2 direction = length > 1e-5f ? self->Direction / length : glm::vec2(0);
    auto& transform = self->ItemToMove->GetTransform();
    // The start must be read in the same space as the tween below writes, or a parent's offset
    // would enter the goal. The goal counts from where the item stands now, so a second play goes
    // on from where the first ended if nothing moved the item between.
    glm::vec3 from = self->IsLocalMove ? transform.LocalPosition() : transform.Position();
    glm::vec3 to = from + glm::vec3(direction * self->Distance, 0);
    auto tween =
        self->IsLocalMove ? engine::DoLocalMove(transform, to, self->Time) : engine::DoMove(transform, to, self->Time);
    tween->SetEase(engine::Ease::InOutSine);
    co_await self->AwaitOwnTween(tween, false);
}

void MoveSideToSideFunEffect::Fields(engine::FieldTable<MoveSideToSideFunEffect>& t) {
    t.Add("itemToMove", &MoveSideToSideFunEffect::ItemToMove).Required();
    t.Add("amplitude", &MoveSideToSideFunEffect::Amplitude);
    t.Add("duration", &MoveSideToSideFunEffect::Duration);
}

engine::Task<> MoveSideToSideFunEffect::PlayAsync() { return Play(Self<MoveSideToSideFunEffect>()); }

engine::Task<> MoveSideToSideFunEffect::Play(std::shared_ptr<MoveSideToSideFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto& transform = self->ItemToMove->GetTransform();
    // The swing lies between the start and one amplitude to its side, not around the start. From x
    // = 2 with amplitude 1 and duration 0.5 it goes to 3 in half a second and is back at 2 after
    // one second.
    glm::vec3 to = transform.Position() + glm::vec3(self->Amplitude, 0, 0);
    auto tween = engine::DoMove(transform, to, self->Duration);
    tween->SetEase(engine::Ease::InOutSine).SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
    co_await self->AwaitOwnTween(tween);
}

void RotateFunEffect::Fields(engine::FieldTable<RotateFunEffect>& t) {
    t.Add("itemToRotate", &RotateFunEffect::ItemToRotate).Required();
    t.Add("rotationAngle", &RotateFunEffect::RotationAngle);
    t.Add("duration", &RotateFunEffect::Duration);
    t.Add("rotateMode", &RotateFunEffect::Mode);
    t.Add("loopType", &RotateFunEffect::LoopKind);
    t.Add("loopNumber", &RotateFunEffect::LoopNumber);
    t.Add("ease", &RotateFunEffect::EaseKind);
}

engine::Task<> RotateFunEffect::PlayAsync() { return Play(Self<RotateFunEffect>()); }

engine::Task<> RotateFunEffect::Play(std::shared_ptr<RotateFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto tween =
        engine::DoRotate(self->ItemToRotate->GetTransform(), {0, 0, self->RotationAngle}, self->Duration, self->Mode);
    // Any negative count means endless, and 0 is raised to 1 so that the turn plays once: -5 is
    // endless, 0 gives 1, 3 stays 3. With an endless count the wait below ends only when the
    // effect is stopped.
    int loops = self->LoopNumber < 0 ? engine::Tween::EndlessLoops : std::max(self->LoopNumber, 1);
    tween->SetEase(self->EaseKind).SetLoops(loops, self->LoopKind);
    co_await self->AwaitOwnTween(tween);
}

void ScaleFunEffect::Fields(engine::FieldTable<ScaleFunEffect>& t) {
    t.Add("itemToScale", &ScaleFunEffect::ItemToScale).Required();
    t.Add("scaleSize", &ScaleFunEffect::ScaleSize);
    t.Add("duration", &ScaleFunEffect::Duration);
    t.Add("loopEnabled", &ScaleFunEffect::LoopEnabled);
    t.Add("ease", &ScaleFunEffect::EaseKind);
    t.Add("loopNumber", &ScaleFunEffect::LoopNumber);
    t.Add("loopType", &ScaleFunEffect::LoopKind);
}

engine::Task<> ScaleFunEffect::PlayAsync() { return Play(Self<ScaleFunEffect>()); }

engine::Task<> ScaleFunEffect::Play(std::shared_ptr<ScaleFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto tween = engine::DoScale(self->ItemToScale->GetTransform(), self->ScaleSize, self->Duration);
    // Without the flag the loop count is not even read, so a LoopNumber of -1 still gives a single
    // scaling that ends after Duration.
    if (self->LoopEnabled) {
        int loops = self->LoopNumber < 0 ? engine::Tween::EndlessLoops : std::max(self->LoopNumber, 1);
        tween->SetEase(self->EaseKind).SetLoops(loops, self->LoopKind);
    }
    co_await self->AwaitOwnTween(tween);
}

void ShakeFunEffect::Fields(engine::FieldTable<ShakeFunEffect>& t) {
    t.Add("transform", &ShakeFunEffect::Target).Required();
    t.Add("duration", &ShakeFunEffect::Duration);
    t.Add("strength", &ShakeFunEffect::Strength);
    t.Add("vibrato", &ShakeFunEffect::Vibrato);
    t.Add("randomness", &ShakeFunEffect::Randomness);
}

// Suits a target whose resting place is its parent's origin. One resting at local (2, 0, 0) would
// be moved to (0, 0, 0), so give such an object a parent that holds the offset.
void ShakeFunEffect::Reset() { Target->GetTransform().SetLocalPosition(glm::vec3(0)); }

engine::Task<> ShakeFunEffect::PlayAsync() { return Play(Self<ShakeFunEffect>()); }

engine::Task<> ShakeFunEffect::Play(std::shared_ptr<ShakeFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto sequence = engine::New<engine::Sequence>();
    // The single strength is used for x, y and z alike.
    sequence->Append(engine::DoShakePosition(self->Target->GetTransform(), glm::vec3(self->Strength), self->Duration,
                                             self->Vibrato, self->Randomness));
    co_await self->AwaitOwnTween(sequence);
    // Reached only when the wait above returns normally; an exception leaving it would skip the
    // event.
    self->Completed.Raise();
}

void FadeFunEffect::Fields(engine::FieldTable<FadeFunEffect>& t) {
    t.Add("spriteRenderer", &FadeFunEffect::SpriteRenderer).Required();
    t.Add("startAlpha", &FadeFunEffect::StartAlpha);
    t.Add("endAlpha", &FadeFunEffect::EndAlpha);
    t.Add("duration", &FadeFunEffect::Duration);
    t.Add("ease", &FadeFunEffect::EaseKind);
}

engine::Task<> FadeFunEffect::PlayAsync() { return Play(Self<FadeFunEffect>()); }

engine::Task<> FadeFunEffect::Play(std::shared_ptr<FadeFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto& renderer = *self->SpriteRenderer;
    // Set before the fade is made, so each play starts from the same alpha. With the defaults a
    // second play finds the sprite at 1, and without this line it would fade from 1 to 1. The
    // color channels are left as they are.
    renderer.style.tint.a = self->StartAlpha;
    self->_tween = engine::DoFade(renderer, self->EndAlpha, self->Duration);
    self->_tween->SetEase(self->EaseKind);
    // The own token, when cancelled, kills the fade and ends the wait.
    co_await self->_tween->AwaitCompletion(self->OwnToken());
}

void SpriteAppearAnimationFunEffect::Fields(engine::FieldTable<SpriteAppearAnimationFunEffect>& t) {
    t.Add("spriteRendererToFadeIn", &SpriteAppearAnimationFunEffect::SpriteRendererToFadeIn).Required();
    t.Add("spriteRendererToFadeOut", &SpriteAppearAnimationFunEffect::SpriteRendererToFadeOut).Required();
    t.Add("fadeDuration", &SpriteAppearAnimationFunEffect::FadeDuration);
}

void SpriteAppearAnimationFunEffect::Reset() {
    BaseFunEffect::Reset();
    SpriteRendererToFadeIn->style.tint = glm::vec4(1);
    SpriteRendererToFadeOut->style.tint = glm::vec4(0);
}

engine::Task<> SpriteAppearAnimationFunEffect::PlayAsync() { return Play(Self<SpriteAppearAnimationFunEffect>()); }

// Both fades are joined, so the whole change takes one FadeDuration and not two. No starting alpha
// is set here: each sprite fades from the alpha it has, which is why Reset matters before a
// replay.
engine::Task<> SpriteAppearAnimationFunEffect::Play(std::shared_ptr<SpriteAppearAnimationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto sequence = engine::New<engine::Sequence>();
    // Named for where they start: the first is seen and fades away, the second appears.
    sequence->Join(engine::DoFade(*self->SpriteRendererToFadeIn, 0, self->FadeDuration))
        .Join(engine::DoFade(*self->SpriteRendererToFadeOut, 1, self->FadeDuration));
    co_await self->AwaitOwnTween(sequence);
}

void SceneObjectAnimationData::Fields(engine::FieldTable<SceneObjectAnimationData>& t) {
    t.Add("sceneObject", &SceneObjectAnimationData::SceneObject).Required();
    t.Add("isActiveOnStart", &SceneObjectAnimationData::IsActiveOnStart);
    t.Add("setActive", &SceneObjectAnimationData::SetActive);
    t.Add("delayDuration", &SceneObjectAnimationData::DelayDuration);
}

void SceneObjectAppearAnimationFunEffect::Fields(engine::FieldTable<SceneObjectAppearAnimationFunEffect>& t) {
    t.Add("sceneObjectAnimationData", &SceneObjectAppearAnimationFunEffect::SceneObjectAnimations);
}

// Puts each object back to its own starting state and passes over entries whose object no longer
// exists.
void SceneObjectAppearAnimationFunEffect::Reset() {
    for (auto& entry : SceneObjectAnimations)
        if (auto* object = entry.SceneObject.TryGet()) object->SetActive(entry.IsActiveOnStart);
}

engine::Task<> SceneObjectAppearAnimationFunEffect::PlayAsync() {
    return Play(Self<SceneObjectAppearAnimationFunEffect>());
}

engine::Task<> SceneObjectAppearAnimationFunEffect::Play(std::shared_ptr<SceneObjectAppearAnimationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto sequence = engine::New<engine::Sequence>();
    for (auto& entry : self->SceneObjectAnimations) {
        engine::Handle<engine::SceneObject> object = entry.SceneObject;
        bool active = entry.SetActive;
        // The callback holds copies of the handle and the flag, not a reference to the list entry,
        // so it does not depend on the list while the sequence runs. The handle is looked up when
        // the callback fires, because the object may have been destroyed during earlier delays.
        sequence->AppendCallback([object, active] {
            if (auto* live = object.TryGet()) live->SetActive(active);
        });
        // The delay comes after its own entry's switch and holds back the next one. With delays
        // 0.5 and 1, the first object switches at 0, the second at 0.5, and the sequence ends at
        // 1.5, so the last delay also postpones Completed.
        sequence->AppendInterval(entry.DelayDuration);
    }
    co_await self->AwaitOwnTween(sequence);
    self->Completed.Raise();
}

void DelayFunEffect::Fields(engine::FieldTable<DelayFunEffect>& t) { t.Add("delay", &DelayFunEffect::Delay); }

engine::Task<> DelayFunEffect::PlayAsync() { return Play(Self<DelayFunEffect>()); }

engine::Task<> DelayFunEffect::Play(std::shared_ptr<DelayFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    // There is no tween to kill here, so the plain wait is wrapped to be ended from outside, where
    // the tween effects use AwaitOwnTween.
    co_await self->BoundToBoth(Wait(self->Delay));
}

void RebaseSceneObjectToAnotherParentFunEffect::Fields(
    engine::FieldTable<RebaseSceneObjectToAnotherParentFunEffect>& t) {
    t.Add("objectToRebase", &RebaseSceneObjectToAnotherParentFunEffect::ObjectToRebase).Required();
    t.Add("newParent", &RebaseSceneObjectToAnotherParentFunEffect::NewParent).Required();
    t.Add("saveObjectPosition", &RebaseSceneObjectToAnotherParentFunEffect::SaveObjectPosition);
}

engine::Task<> RebaseSceneObjectToAnotherParentFunEffect::PlayAsync() {
    (void)BaseFunEffect::PlayAsync();
    // Runs inside the call itself and not in a coroutine, so the object already has its new parent
    // when the caller receives the finished task. The flag chooses what is kept: the world pose
    // when true, the local one when false.
    ObjectToRebase->SetParent(NewParent.TryGet(), SaveObjectPosition);
    return engine::Task<>::Completed();
}

}  // namespace games::fun
