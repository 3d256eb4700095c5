#include "flows/transitions/fade_transition_screen_view.hpp"

#include "engine/tasks/when.hpp"
#include "engine/tween/tween_system.hpp"

namespace flows::transitions {

engine::Task<> FadeTransitionScreenView::ShowAsync() {
    SetViewEnabled(true);
    co_await FadeAsync(0, false, 1, ShowDuration);
}

engine::Task<> FadeTransitionScreenView::HideAsync() {
    co_await FadeAsync(0, true, 0, HideDuration);
    SetViewEnabled(false);
}

engine::Task<> FadeTransitionScreenView::FadeAsync(float from, bool fromCurrent, float to, float duration) {
    if (!Group.IsAlive()) co_return;
    engine::CancellationToken token = _cancellation ? _cancellation->Token() : engine::CancellationToken::None();
    engine::Handle<engine::CanvasGroup> group = Group;
    engine::TweenSystem::Current().KillTarget(*group);
    if (!fromCurrent) group->alpha = from;
    auto tween = engine::Tween::To([group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, to,
                                   duration);
    tween->SetTarget(*group);
    co_await tween->AwaitCompletion(token);
}

void FadeTransitionScreenView::SetViewEnabled(bool enabled) {
    if (Root.IsAlive()) Root->SetEnabled(enabled);
    Owner().SetActive(enabled);
    if (Blocker.IsAlive()) Blocker->SetActive(enabled);
}

void FadeTransitionScreenView::OnDestroyed() {
    if (Group.IsAlive() && engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(*Group);
    if (_cancellation) _cancellation->Cancel();
    _cancellation.reset();
    Component::OnDestroyed();
}

}  // namespace flows::transitions
