#pragma once
// Tweens and waits the onboarding views share: a canvas group's alpha, a graphic's alpha, an
// anchored move, and a delay that a token can end early.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"

#include <glm/vec2.hpp>

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine

namespace screens::onboarding {

// Each tween dies with its target.
engine::Ref<engine::Tweener> FadeGroup(engine::CanvasGroup& group, float alpha, float duration);
engine::Ref<engine::Tweener> FadeGraphic(engine::Graphic& graphic, float alpha, float duration);
engine::Ref<engine::Tweener> MoveAnchoredY(engine::RectTransform& rect, float y, float duration);
void SetGraphicAlpha(engine::Graphic& graphic, float alpha);

// Seconds of scaled game time; ends with TaskCancelledError when the token is cancelled first.
engine::Task<> WaitSeconds(float seconds, engine::CancellationToken token = {});

}  // namespace screens::onboarding
