/*
 * Starts and stops the animations of a screen block through one pair of calls, PlayAsync and Stop.
 * The move and the executor's effects are awaited by their tasks, while the bell, the delayed fade
 * and the present complete their tasks at once and play on. Where tweens are used, Stop finds them
 * by target object or by the kept sequence and completes them instead of freezing them halfway.
 */
#include "ui/tools/module_animations.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace ui::tools {

engine::Task<> EffectExecutorModuleAnimation::PlayAsync() {
    auto* executor = effectExecutor.TryGet();
    if (executor == nullptr) return engine::Task<>::Completed();
    return executor->ExecuteAsync();
}

engine::Task<> BellAnimation::PlayAsync() {
    // The animator is switched on before playing because Stop leaves it disabled.
    if (auto* own = animator.TryGet()) {
        own->SetEnabled(true);
        own->Play("Play", 0);
    }
    co_return;
}

void BellAnimation::Stop() {
    if (auto* own = animator.TryGet()) {
        own->Play("Idle", 0);
        own->SetEnabled(false);
    }
}

engine::Task<> FadeCanvasGroupWithDelayAnimation::PlayAsync() {
    // Cancels an earlier call still in its delay, so that only the newest one fades the group.
    if (_cts) _cts->Cancel();
    _cts.emplace();
    auto token = _cts->Token();
    foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachExternalCancellations(
        FadeAfterDelay(token), {foundation::ApplicationQuitCancellationToken::Token(), token}));
    co_return;
}

engine::Task<> FadeCanvasGroupWithDelayAnimation::FadeAfterDelay(engine::CancellationToken token) {
    co_await engine::Delay(1.0f);
    if (token.IsCancelled()) co_return;
    engine::Handle<engine::CanvasGroup> group = canvasGroup;
    if (!group.IsAlive()) co_return;
    auto tween =
        engine::Tween::To([group] { return group->alpha; }, [group](float value) { group->alpha = value; }, 1.0f, 0.8f);
    // Stop kills by target, so without SetTarget it would not find this tween.
    tween->SetTarget(engine::Handle<engine::Object>(group)).SetEase(engine::Ease::InOutSine);
}

void FadeCanvasGroupWithDelayAnimation::Stop() {
    if (auto* group = canvasGroup.TryGet()) {
        // Killing with completion jumps alpha to 1, so the zero has to be written afterwards.
        engine::TweenSystem::Current().KillTarget(*group, true);
        group->alpha = 0;
    }
    if (_cts) _cts->Cancel();
}

engine::Task<> MoveAnimation::PlayAsync() {
    // Read once, so a target that moves later is not followed. Without a live target the object
    // tweens to its own position.
    glm::vec3 end = target.IsAlive() ? target->GetTransform().Position() : GetTransform().Position();
    auto tween = engine::DoMove(GetTransform(), end, duration);
    tween->SetEase(ease);
    co_await tween;
}

void MoveAnimation::Stop() { engine::TweenSystem::Current().KillTarget(Owner(), true); }

engine::Task<> PresentAnimation::PlayAsync() {
    Stop();
    auto* rect = present.TryGet();
    if (rect == nullptr) co_return;
    _sequence = engine::New<engine::Sequence>();
    auto shake = engine::DoShakeRotation(rect->GetTransform(), glm::vec3(strength), 1.8f, vibrato, randomness);
    shake->SetEase(engine::Ease::InOutSine);
    engine::Handle<engine::RectTransform> handle = present;
    shake->OnKill([handle] {
        if (auto* live = handle.TryGet())
            engine::DoRotate(live->GetTransform(), glm::vec3(0), 0.2f)->SetEase(engine::Ease::OutBounce);
    });
    _sequence->Append(shake).AppendInterval(2.0f);
    // One round lasts 1.8 + 2.0 = 3.8 s and repeats without end, so PlayAsync does not await it.
    _sequence->SetLoops(-1, engine::LoopType::Restart);
    co_return;
}

void PresentAnimation::Stop() {
    if (auto* rect = present.TryGet()) rect->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (_sequence) _sequence->Kill(true);
    _sequence = nullptr;
}

void PresentAnimation::OnCreated() {
    if (playOnAwake) foundation::FrameTaskExtensions::Run(PlayAsync());
}

void PresentAnimation::OnDestroyed() {
    Stop();
    ModuleAnimation::OnDestroyed();
}

}  // namespace ui::tools
