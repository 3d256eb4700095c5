#include "games/elements/fun/motion_fun_effects.hpp"

#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace games::fun {

namespace {

// Square of the move, in world units, below which a step does not turn the item.
constexpr float TurnStepSquared = 0.01f;
// How fast a turning item catches up with its heading, per second.
constexpr float TurnSmoothing = 10;

engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) { co_await tween; }
engine::Task<> Wait(float seconds) { co_await engine::Delay(seconds); }

template <class T>
void Kill(const engine::Ref<T>& tween) {
    if (tween) foundation::TweenExtensions::KillIfPlaying(engine::Ref<engine::Tween>(tween.Raw()), false);
}

engine::Ref<engine::Tweener> FadeTo(engine::SpriteRenderer& renderer, float alpha, float duration) {
    engine::Handle<engine::SpriteRenderer> handle(&renderer);
    auto tween = engine::Tween::To([handle] { return handle->style.tint.a; },
                                   [handle](float value) { handle->style.tint.a = value; }, alpha, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

}  // namespace

void BaseMoveToPointFunEffect::Fields(engine::FieldTable<BaseMoveToPointFunEffect>& t) {
    t.Add("itemToMove", &BaseMoveToPointFunEffect::ItemToMove).Required();
    t.Add("duration", &BaseMoveToPointFunEffect::Duration);
    t.Add("rotateTowardsPath", &BaseMoveToPointFunEffect::RotateTowardsPath);
}

void MoveToPointFunEffect::Fields(engine::FieldTable<MoveToPointFunEffect>& t) {
    t.Inherit<BaseMoveToPointFunEffect>();
    t.Add("pointToMove", &MoveToPointFunEffect::Point);
}

void MoveToTransformFunEffect::Fields(engine::FieldTable<MoveToTransformFunEffect>& t) {
    t.Inherit<BaseMoveToPointFunEffect>();
    t.Add("pointToMove", &MoveToTransformFunEffect::Target).Required();
}

void BaseMoveToPointFunEffect::Initialize() { _startPosition = ItemToMove->GetTransform().Position(); }

void BaseMoveToPointFunEffect::Reset() { ItemToMove->GetTransform().SetPosition(_startPosition); }

void BaseMoveToPointFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationTween);
}

engine::Task<> BaseMoveToPointFunEffect::PlayAsync() { return Play(Self<BaseMoveToPointFunEffect>()); }

engine::Task<> BaseMoveToPointFunEffect::Play(std::shared_ptr<BaseMoveToPointFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto& transform = self->ItemToMove->GetTransform();
    self->_animationTween = engine::DoMove(transform, self->PointToMove(), self->Duration);
    if (self->RotateTowardsPath) {
        engine::Handle<engine::SceneObject> item = self->ItemToMove;
        auto previous = std::make_shared<glm::vec3>(transform.Position());
        self->_animationTween->OnUpdate([item, previous] {
            auto* object = item.TryGet();
            if (object == nullptr) return;
            auto& moved = object->GetTransform();
            glm::vec3 current = moved.Position();
            glm::vec2 step(current - *previous);
            if (glm::dot(step, step) <= TurnStepSquared) return;
            float heading = glm::degrees(std::atan2(step.y, step.x));
            glm::vec3 euler = moved.LocalEulerAngles();
            glm::quat from = moved.LocalRotation();
            moved.SetLocalEulerAngles({euler.x, euler.y, heading + 180});
            glm::quat towards = moved.LocalRotation();
            float delta = engine::Scheduler::Current().Time().deltaTime;
            moved.SetLocalRotation(glm::slerp(from, towards, std::min(1.0f, TurnSmoothing * delta)));
            *previous = current;
        });
    }
    co_await self->BoundToBoth(AwaitTween(self->_animationTween));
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
    glm::vec2 direction = length > 1e-5f ? self->Direction / length : glm::vec2(0);
    auto& transform = self->ItemToMove->GetTransform();
    glm::vec3 from = self->IsLocalMove ? transform.LocalPosition() : transform.Position();
    glm::vec3 to = from + glm::vec3(direction * self->Distance, 0);
    self->_animationTween =
        self->IsLocalMove ? engine::DoLocalMove(transform, to, self->Time) : engine::DoMove(transform, to, self->Time);
    self->_animationTween->SetEase(engine::Ease::InOutSine);
    co_await self->BoundToOwn(AwaitTween(self->_animationTween));
}

void MoveToDirectionFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationTween);
}

void MoveSideToSideFunEffect::Fields(engine::FieldTable<MoveSideToSideFunEffect>& t) {
    t.Add("itemToMove", &MoveSideToSideFunEffect::ItemToMove).Required();
    t.Add("amplitude", &MoveSideToSideFunEffect::Amplitude);
    t.Add("duration", &MoveSideToSideFunEffect::Duration);
}

void MoveSideToSideFunEffect::Initialize() { _startPosition = ItemToMove->GetTransform().Position(); }

void MoveSideToSideFunEffect::Reset() { ItemToMove->GetTransform().SetPosition(_startPosition); }

void MoveSideToSideFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationTween);
}

engine::Task<> MoveSideToSideFunEffect::PlayAsync() { return Play(Self<MoveSideToSideFunEffect>()); }

engine::Task<> MoveSideToSideFunEffect::Play(std::shared_ptr<MoveSideToSideFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    auto& transform = self->ItemToMove->GetTransform();
    glm::vec3 to = transform.Position() + glm::vec3(self->Amplitude, 0, 0);
    self->_animationTween = engine::DoMove(transform, to, self->Duration);
    self->_animationTween->SetEase(engine::Ease::InOutSine)
        .SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
    co_await self->BoundToBoth(AwaitTween(self->_animationTween));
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

void RotateFunEffect::Initialize() { _startRotation = ItemToRotate->GetTransform().LocalEulerAngles(); }

void RotateFunEffect::Reset() { ItemToRotate->GetTransform().SetLocalEulerAngles(_startRotation); }

void RotateFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationTween);
}

engine::Task<> RotateFunEffect::PlayAsync() { return Play(Self<RotateFunEffect>()); }

engine::Task<> RotateFunEffect::Play(std::shared_ptr<RotateFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    self->_animationTween =
        engine::DoRotate(self->ItemToRotate->GetTransform(), {0, 0, self->RotationAngle}, self->Duration, self->Mode);
    int loops = self->LoopNumber < 0 ? engine::Tween::EndlessLoops : std::max(self->LoopNumber, 1);
    self->_animationTween->SetEase(self->EaseKind).SetLoops(loops, self->LoopKind);
    co_await self->BoundToBoth(AwaitTween(self->_animationTween));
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

void ScaleFunEffect::Initialize() { _startScale = ItemToScale->GetTransform().LocalScale(); }

void ScaleFunEffect::Reset() { ItemToScale->GetTransform().SetLocalScale(_startScale); }

void ScaleFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationTween);
}

engine::Task<> ScaleFunEffect::PlayAsync() { return Play(Self<ScaleFunEffect>()); }

engine::Task<> ScaleFunEffect::Play(std::shared_ptr<ScaleFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    self->_animationTween = engine::DoScale(self->ItemToScale->GetTransform(), self->ScaleSize, self->Duration);
    if (self->LoopEnabled) {
        int loops = self->LoopNumber < 0 ? engine::Tween::EndlessLoops : std::max(self->LoopNumber, 1);
        self->_animationTween->SetEase(self->EaseKind).SetLoops(loops, self->LoopKind);
    }
    co_await self->BoundToBoth(AwaitTween(self->_animationTween));
}

void ShakeFunEffect::Fields(engine::FieldTable<ShakeFunEffect>& t) {
    t.Add("transform", &ShakeFunEffect::Target).Required();
    t.Add("duration", &ShakeFunEffect::Duration);
    t.Add("strength", &ShakeFunEffect::Strength);
    t.Add("vibrato", &ShakeFunEffect::Vibrato);
    t.Add("randomness", &ShakeFunEffect::Randomness);
}

void ShakeFunEffect::Reset() { Target->GetTransform().SetLocalPosition(glm::vec3(0)); }

void ShakeFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationSequence);
}

engine::Task<> ShakeFunEffect::PlayAsync() { return Play(Self<ShakeFunEffect>()); }

engine::Task<> ShakeFunEffect::Play(std::shared_ptr<ShakeFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    self->_animationSequence = engine::New<engine::Sequence>();
    self->_animationSequence->Append(engine::DoShakePosition(self->Target->GetTransform(), glm::vec3(self->Strength),
                                                             self->Duration, self->Vibrato, self->Randomness));
    co_await self->BoundToBoth(AwaitTween(self->_animationSequence));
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
    renderer.style.tint.a = self->StartAlpha;
    self->_tween = FadeTo(renderer, self->EndAlpha, self->Duration);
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

void SpriteAppearAnimationFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationSequence);
}

engine::Task<> SpriteAppearAnimationFunEffect::PlayAsync() { return Play(Self<SpriteAppearAnimationFunEffect>()); }

engine::Task<> SpriteAppearAnimationFunEffect::Play(std::shared_ptr<SpriteAppearAnimationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    self->_animationSequence = engine::New<engine::Sequence>();
    // Named for where they start: the first is seen and fades away, the second appears.
    self->_animationSequence->Join(FadeTo(*self->SpriteRendererToFadeIn, 0, self->FadeDuration))
        .Join(FadeTo(*self->SpriteRendererToFadeOut, 1, self->FadeDuration));
    co_await self->BoundToBoth(AwaitTween(self->_animationSequence));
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

void SceneObjectAppearAnimationFunEffect::Reset() {
    for (auto& entry : SceneObjectAnimations)
        if (auto* object = entry.SceneObject.TryGet()) object->SetActive(entry.IsActiveOnStart);
}

void SceneObjectAppearAnimationFunEffect::Stop() {
    BaseFunEffect::Stop();
    Kill(_animationSequence);
}

engine::Task<> SceneObjectAppearAnimationFunEffect::PlayAsync() {
    return Play(Self<SceneObjectAppearAnimationFunEffect>());
}

engine::Task<> SceneObjectAppearAnimationFunEffect::Play(std::shared_ptr<SceneObjectAppearAnimationFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
    self->_animationSequence = engine::New<engine::Sequence>();
    for (auto& entry : self->SceneObjectAnimations) {
        engine::Handle<engine::SceneObject> object = entry.SceneObject;
        bool active = entry.SetActive;
        self->_animationSequence->AppendCallback([object, active] {
            if (auto* live = object.TryGet()) live->SetActive(active);
        });
        self->_animationSequence->AppendInterval(entry.DelayDuration);
    }
    co_await self->BoundToBoth(AwaitTween(self->_animationSequence));
    self->Completed.Raise();
}

void DelayFunEffect::Fields(engine::FieldTable<DelayFunEffect>& t) { t.Add("delay", &DelayFunEffect::Delay); }

engine::Task<> DelayFunEffect::PlayAsync() { return Play(Self<DelayFunEffect>()); }

engine::Task<> DelayFunEffect::Play(std::shared_ptr<DelayFunEffect> self) {
    co_await self->BaseFunEffect::PlayAsync();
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
    ObjectToRebase->SetParent(NewParent.TryGet(), SaveObjectPosition);
    return engine::Task<>::Completed();
}

}  // namespace games::fun
