/*
 * Builds tweens that read and write their component through a handle and name that same handle as
 * their target, so a caller supplies only the end value and the duration, and wraps the engine's
 * delay so that a cancellable token can cut it short.
 */
#include "screens/onboarding/view_tweens.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace screens::onboarding {

engine::Ref<engine::Tweener> FadeGroup(engine::CanvasGroup& group, float alpha, float duration) {
    engine::Handle<engine::CanvasGroup> handle(&group);
    auto tween = engine::Tween::To([handle] { return handle->alpha; }, [handle](float value) { handle->alpha = value; },
                                   alpha, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

engine::Ref<engine::Tweener> FadeGraphic(engine::Graphic& graphic, float alpha, float duration) {
    engine::Handle<engine::Graphic> handle(&graphic);
    auto tween = engine::Tween::To([handle] { return handle->color.a; },
                                   [handle](float value) { SetGraphicAlpha(*handle, value); }, alpha, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

engine::Ref<engine::Tweener> MoveAnchoredY(engine::RectTransform& rect, float y, float duration) {
    engine::Handle<engine::RectTransform> handle(&rect);
    // Only y is driven. x is read back at each step, so a sideways move made meanwhile by other
    // code is kept.
    auto tween = engine::Tween::To(
        [handle] { return handle->AnchoredPosition().y; },
        [handle](float value) { handle->SetAnchoredPosition({handle->AnchoredPosition().x, value}); }, y, duration);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

void SetGraphicAlpha(engine::Graphic& graphic, float alpha) {
    // The whole colour is written back with just its alpha replaced, which keeps red, green and
    // blue.
    auto colour = graphic.color;
    colour.a = alpha;
    graphic.color = colour;
}

namespace {

// Gives the wait the Task type on which WaitSeconds calls WithCancellation.
engine::Task<> Delay(float seconds) { co_await engine::Delay(seconds); }

}  // namespace

engine::Task<> WaitSeconds(float seconds, engine::CancellationToken token) {
    // The default token takes this path: nothing can cancel it, so the plain delay is enough.
    if (!token.CanBeCancelled()) {
        co_await engine::Delay(seconds);
        co_return;
    }
    // A token cancelled beforehand ends the wait here, before a delay is started.
    token.ThrowIfCancelled();
    co_await Delay(seconds).WithCancellation(token);
}

}  // namespace screens::onboarding
