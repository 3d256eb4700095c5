/*
 * Showing enables the view, zeroes both groups, then fades in the group and after it the figure;
 * hiding takes the figure out first, then the group, and disables the view last. FadeAsync makes
 * the timed alpha changes and first kills the group's running tween, so two fades never pull at
 * one alpha. Shows and hides share the _fade counter, and their waits use a token that OnDestroyed
 * cancels.
 */
#include "flows/transitions/fade_transition_screen_view.hpp"

#include "engine/tasks/when.hpp"
#include "engine/tween/tween_system.hpp"

namespace flows::transitions {

engine::Task<> FadeTransitionScreenView::ShowAsync() {
    SetViewEnabled(true);
    engine::CancellationToken token = Token();
    // Keeps this show's own number: a later show or hide raises _fade, and the test after the
    // first fade then fails.
    uint64_t fade = ++_fade;
    if (Group.IsAlive()) Group->alpha = 0;
    if (Figure.IsAlive()) Figure->alpha = 0;
    co_await FadeAsync(Group, 1, ShowDuration, token);
    // A hide that began meanwhile stopped the fade: the figure stays away.
    if (fade == _fade) co_await FadeAsync(Figure, 1, FigureDuration, token);
}

engine::Task<> FadeTransitionScreenView::HideAsync() {
    engine::CancellationToken token = Token();
    ++_fade;
    // A figure half shown (hidden while it appeared) leaves in its share of the time.
    if (Figure.IsAlive()) {
        engine::TweenSystem::Current().KillTarget(*Figure);
        // At alpha 0.5 and a FigureDuration of 0.2 this takes 0.1 seconds; at alpha 0 the duration
        // is 0 and FadeAsync sets the value without a tween.
        co_await FadeAsync(Figure, 0, FigureDuration * Figure->alpha, token);
    }
    co_await FadeAsync(Group, 0, HideDuration, token);
    SetViewEnabled(false);
}

engine::Task<> FadeTransitionScreenView::FadeAsync(engine::Handle<engine::CanvasGroup> group, float to, float duration,
                                                   engine::CancellationToken token) {
    if (!group.IsAlive()) co_return;
    engine::TweenSystem::Current().KillTarget(*group);
    if (duration <= 0) {
        group->alpha = to;
        co_return;
    }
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
    if (engine::TweenSystem::Exists())
        for (auto* group : {Group.TryGet(), Figure.TryGet()})
            if (group) engine::TweenSystem::Current().KillTarget(*group);
    if (_cancellation) _cancellation->Cancel();
    _cancellation.reset();
    Component::OnDestroyed();
}

}  // namespace flows::transitions
