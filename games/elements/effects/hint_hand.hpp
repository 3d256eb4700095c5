#pragma once
// The hand that shows a hesitating child what to do: the one hint hand of every game. Put it on the
// hand's object (or on a parent, with `finger` the object that moves) and pick the motion that fits
// the hint:
// - a hint action's finger (ShowAsync, HideAsync, MoveAsync, PulseAsync): fades in, moves from one
//   point to another, pulses and fades out, each step awaitable and ended with the game;
// - a finger the game carries itself (PressAsync, ReleaseAsync, PointAsync, Hide): presses,
//   releases and pulses on command while the game moves `finger` with its own tweens;
// - a hand shown at a point (Appear, Disappear): fades in with its fingertip there and plays its
//   clip (a skeletal hand), fades out when put away;
// - a tap or a drag within a sequence the game runs (Place, AppendTap, AppendDrag): grows in, presses,
//   carries itself to where a dragged thing goes and shrinks away; these take any hand's transform,
//   so a hand made from the `hint_hand` template needs no component for them.
// When to show a hint is the game's and its hints' choice, never the hand's.

#include "engine/animator/animator.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Sequence;
class Transform;
}  // namespace engine

namespace games::effects {

// Unset eases are the tweens' default.
struct TapHandMotion {
    float scaleSeconds = 0.5f;
    float pause = 0.25f;
    float pulseSize = 1.25f;
    float pulseSeconds = 0.5f;
    int pulses = 2;
    engine::Ease growEase = engine::Ease::Unset;
    engine::Ease shrinkEase = engine::Ease::Unset;
};

struct DragHandMotion {
    float scaleSeconds = 0.5f;
    // The wait between growing in and pressing.
    float pressPause = 0;
    float pulseSize = 1.2f;
    float pulseSeconds = 0.5f;
    // 0: the hand sets off without pressing.
    int pulses = 1;
    // The waits before and after the carry ...
    float pause = 0.3f;
    float moveSeconds = 1;
    engine::Ease growEase = engine::Ease::Unset;
    engine::Ease moveEase = engine::Ease::Unset;
    engine::Ease shrinkEase = engine::Ease::Unset;
    // ... unless the wait where the thing goes is its own.
    std::optional<float> pauseThere;
};

class HintHand final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HintHand>& t);

    static constexpr float FadeDuration = 0.15f;
    static constexpr float MoveDuration = 1.0f;
    static constexpr glm::vec2 PulseSize{1.15f, 1.15f};
    static constexpr float PulseCycleSeconds = 1.5f;
    static constexpr float AppearSeconds = 0.3f;
    static constexpr float DisappearSeconds = 0.15f;

    // Authored. The object that moves and scales; empty: the hand's own.
    engine::Handle<engine::SceneObject> finger;
    // The sprite whose alpha fades (a drawn hand) ...
    engine::Handle<engine::SpriteRenderer> image;
    // ... or the skeleton whose tint fades and the clips it plays (a skeletal hand).
    engine::Handle<engine::Animator> fingerAnimation;
    engine::Handle<engine::SkeletonRenderer> fingerSkeletonAnimation;
    // From the hand's origin to its fingertip, for Appear.
    glm::vec2 pivotOffset{2.1f, 1.37f};
    // The carried finger's pressed and released scales and the seconds of each step.
    glm::vec2 downScaleValue{0.85f, 0.85f};
    glm::vec2 upScaleValue{1, 1};
    float downDuration = 0.2f;
    float upDuration = 0.2f;
    float downPointDuration = 0.25f;
    float upPointDuration = 0.25f;

    engine::SceneObject& Finger() const;

    // --- a hint action's finger; every wait ends cancelled with the game and kills its tween ---
    // Forced: fully visible at once; otherwise from transparent over FadeDuration.
    engine::Task<> ShowAsync(bool force);
    // Forced: the running tween is killed and the hand hidden at once; otherwise it fades out first.
    engine::Task<> HideAsync(bool force);
    // Shows the hand, places it at the local `startPosition` and moves its world position to
    // `endPosition` in MoveDuration.
    engine::Task<> MoveAsync(glm::vec2 startPosition, glm::vec2 endPosition);
    // Shows the hand and pulses it once to PulseSize and back.
    engine::Task<> PulseAsync();
    const engine::Ref<engine::Tween>& CurrentTween() const noexcept { return _tween; }

    // --- a finger the game carries; each animation cancels the one running ---
    // A press: from the up scale to the down scale.
    engine::Task<> PressAsync();
    // A release: from down to up.
    engine::Task<> ReleaseAsync();
    // `times` pulses of a press and a release.
    engine::Task<> PointAsync(int times);
    // Hidden at once, its animation stopped.
    void Hide();
    // Cancels the running animation and kills its tween.
    void StopAnimation();

    // --- a hand shown at a point ---
    // Ignored while shown: the finger at `position` less the pivot offset, at full size, fades in
    // over AppearSeconds and then plays its default clip.
    void Appear(glm::vec2 position);
    // Ignored while put away: stops the clip and fades out over DisappearSeconds, then hides.
    void Disappear();
    bool IsOpen() const noexcept { return _isOpen; }

    // --- a tap or a drag in a sequence the caller owns and runs ---
    // Shows the hand over `position`, still at no size, ready to grow in.
    static void Place(engine::SceneObject& hand, const glm::vec3& position);
    static void AppendTap(engine::Sequence& sequence, engine::Transform& hand, const TapHandMotion& motion);
    // From where the hand stands to `to`; with `carried`, the thing dragged goes along with it.
    static void AppendDrag(engine::Sequence& sequence, engine::Transform& hand, const glm::vec3& to,
                           const DragHandMotion& motion, engine::Transform* carried = nullptr);

    // --- the steps taps and drags are made of ---
    // For a hint that runs its game between two steps (a tutorial that opens the card its hand
    // pressed) or runs a tween of its own beside one: each step is the last one appended, so the
    // sequence's `Join` plays beside it (the dimmer's circle following the hand).
    static void AppendGrow(engine::Sequence& sequence, engine::Transform& hand, float seconds,
                           engine::Ease ease = engine::Ease::Unset);
    // `times` presses, each swelling to `size` and back within `seconds`.
    static void AppendPress(engine::Sequence& sequence, engine::Transform& hand, glm::vec2 size, float seconds,
                            int times);
    // A press that holds: the hand shrinks to `size` (under full size) and stays so until it grows
    // again, which is its release.
    static void AppendHold(engine::Sequence& sequence, engine::Transform& hand, float size, float seconds,
                           engine::Ease ease = engine::Ease::Unset);
    static void AppendMove(engine::Sequence& sequence, engine::Transform& hand, const glm::vec3& to, float seconds,
                           engine::Ease ease = engine::Ease::Unset);
    // Through world points from where the hand stands, at an even speed: a stroke to draw.
    static void AppendPath(engine::Sequence& sequence, engine::Transform& hand, std::vector<glm::vec3> points,
                           float seconds);
    // The hand and the thing it drags, side by side, to `to`.
    static void AppendCarry(engine::Sequence& sequence, engine::Transform& hand, engine::Transform& carried,
                            const glm::vec3& to, float seconds, engine::Ease ease = engine::Ease::Unset);
    static void AppendShrink(engine::Sequence& sequence, engine::Transform& hand, float seconds,
                             engine::Ease ease = engine::Ease::Unset);
    // The same steps on their own, for a hint that awaits each one.
    static engine::Ref<engine::Tween> GrowTween(engine::Transform& hand, float seconds,
                                                engine::Ease ease = engine::Ease::Unset);
    static engine::Ref<engine::Tween> PressTween(engine::Transform& hand, glm::vec2 size, float seconds, int times);
    static engine::Ref<engine::Tween> MoveTween(engine::Transform& hand, const glm::vec3& to, float seconds,
                                                engine::Ease ease = engine::Ease::Unset);
    static engine::Ref<engine::Tween> ShrinkTween(engine::Transform& hand, float seconds,
                                                  engine::Ease ease = engine::Ease::Unset);

protected:
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void SetAlpha(float alpha);
    engine::Ref<engine::Tweener> FadeTo(float alpha, float duration);
    void FadeSkeleton(float to, float duration, std::function<void()> then);
    static engine::Task<> Await(engine::Ref<engine::Tween> tween);
    engine::CancellationToken Renew();
    engine::Task<> ScaleStep(glm::vec2 from, glm::vec2 to, float duration, engine::CancellationToken token);
    static engine::Task<> Press(engine::Handle<HintHand> self, glm::vec2 from, glm::vec2 to, float duration,
                                engine::CancellationToken token);
    static engine::Task<> Pulse(engine::Handle<HintHand> self, int times, engine::CancellationToken token);

    engine::Ref<engine::Tween> _tween;
    // Appear's and Disappear's fade, apart: disabling the hand kills only that.
    engine::Ref<engine::Tween> _fade;
    std::optional<engine::CancellationSource> _animation;
    bool _isOpen = false;
};

}  // namespace games::effects
