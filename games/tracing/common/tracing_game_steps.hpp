#pragma once
// What the tracing games' scripts share: a tween and a sound awaited to their end, a kept sound stopped only while it
// plays, the guide's pulse, the demonstrated stroke, and the three hints bound to a game.

#include "core/audio/audio_controller.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <functional>

namespace games::tracing {

// A move of a UI rectangle's anchored position.
engine::Ref<engine::Tweener> DoAnchorPos(engine::RectTransform& rect, glm::vec2 position, float duration);
// A change of a UI rectangle's size delta.
engine::Ref<engine::Tweener> DoSizeDelta(engine::RectTransform& rect, glm::vec2 size, float duration);
// Ends with the tween, or cancelled when the game is left.
engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween);
// Ends once the stream stopped playing; at once for no stream.
engine::Task<> UntilEnded(engine::Ref<services::audio::IAudioStream> stream);

// Ends when both have ended.
engine::Task<> BothAsync(engine::Task<> first, engine::Task<> second);

// The guide's view pulses to 1.2 times its size and back, four half-second cycles: the pulse
// (targeting `owner`) replaces `sequence`, which it returns; none without a guide.
engine::Ref<engine::Sequence> PulseGuide(PointerBehaviour* guide, engine::Ref<engine::Sequence>& sequence,
                                         engine::Object& owner);
// Stops the pulse and gives the guide's view its own size again.
void StopGuidePulse(PointerBehaviour* guide, engine::Ref<engine::Sequence>& sequence);

// The guide traces the current stroke of `system` at 0.45 of it a second beside the help hand's lap,
// painting as it goes; unless `token` is cancelled meanwhile the stroke is then painted to its end
// and completed, as if the child had traced it.
engine::Task<> DemonstrateStrokeAsync(engine::Handle<ShapeSystemBase> system, engine::CancellationToken token = {});

// The three hints of a tracing game, by the ids the hint settings bind: the demonstration, the hand
// along the stroke, and the pulsing guide; and what the games report to them.
struct TracingHints {
    static constexpr HintId Tutorial{"helper_move_finger_and_draw"};
    static constexpr HintId Finger{"helper_move_finger_imitation_by_path"};
    static constexpr HintId Cursor{"helper_pulsation_cursor"};
};
inline constexpr HintTrigger IntroTutorialTrigger{"intro_tutorial"};

// The screen's size in pixels, as the event system or the renderer knows it; zero without either.
glm::ivec2 ScreenPixels();

}  // namespace games::tracing
