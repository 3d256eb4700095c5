/*
 * Runs the finger's fades, moves and pulses as coroutines that each start a tween and wait for it.
 * The latest tween is kept in one field, through which Dispose and a forced hide can stop it.
 * Moving and pulsing both begin with an unforced show, so the steps are meant to run one after
 * another.
 */
#include "games/framework/finger_helper.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

namespace games {

void FingerHelper::SetAlpha(float alpha) {
    if (_image.IsAlive()) _image->style.tint.a = alpha;
}

engine::Ref<engine::Tweener> FingerHelper::Fade(float alpha, float duration) {
    // The lambdas hold a handle rather than this component, so a tween that outlives the sprite
    // reads 0 and writes nothing.
    engine::Handle<engine::SpriteRenderer> image = _image;
    auto tween = engine::Tween::To([image] { return image.IsAlive() ? image->style.tint.a : 0.0f; },
                                   [image](float value) {
                                       if (image.IsAlive()) image->style.tint.a = value;
                                   },
                                   alpha, duration);
    if (image.IsAlive()) tween->SetTarget(engine::Handle<engine::Object>(image));
    _tween = tween;
    return tween;
}

// Leaving the game stops the finger where it is, not only the wait for it.
engine::Task<> FingerHelper::Await(engine::Ref<engine::Tween> tween) {
    co_await tween->AwaitCompletion(engine::TaskScope::CurrentToken());
}

engine::Task<> FingerHelper::DoShow(bool force) {
    if (force) {
        // The zero-length fade replaces the kept tween, and SetAlpha makes the finger opaque at
        // once.
        Fade(1, 0);
        SetAlpha(1);
        Owner().SetActive(true);
        co_return;
    }
    // Made transparent before it is switched on, or it could appear at its old alpha before the
    // fade.
    SetAlpha(0);
    Owner().SetActive(true);
    co_await Await(Fade(1, FadeDuration));
}

engine::Task<> FingerHelper::DoHide(bool force) {
    if (force) {
        foundation::TweenExtensions::KillIfPlaying(_tween, false);
        Owner().SetActive(false);
        co_return;
    }
    // The fade out begins from full alpha, even if an earlier fade was cut short.
    SetAlpha(1);
    co_await Await(Fade(0, FadeDuration));
    // Reached after the fade has ended; a cancelled wait leaves the object switched on.
    Owner().SetActive(false);
}

engine::Task<> FingerHelper::DoMoveAsync(glm::vec2 startPosition, glm::vec2 endPosition) {
    co_await DoShow(false);
    auto& transform = Owner().GetTransform();
    transform.SetLocalPosition({startPosition.x, startPosition.y, 0});
    auto move = engine::DoMove(transform, {endPosition.x, endPosition.y, 0}, MoveDuration);
    _tween = move;
    co_await Await(move);
}

engine::Task<> FingerHelper::DoPulsationAsync() {
    co_await DoShow(false);
    auto& transform = Owner().GetTransform();
    // A pulse stopped midway may have left another scale, so each pulse starts from 1.
    transform.SetLocalScale({1, 1, 1});
    auto pulse = foundation::TweenExtensions::DoPulsation(transform, PulseSize, PulseCycleSeconds, 1);
    _tween = pulse;
    co_await Await(pulse);
}

void FingerHelper::Dispose() { foundation::TweenExtensions::KillIfPlaying(_tween, false); }

}  // namespace games
