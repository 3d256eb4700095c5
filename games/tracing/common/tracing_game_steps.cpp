/*
 * Builds tweens, waits for them and for sounds, pulses the guide, and drives a shape system
 * through one demonstrated stroke. The pulse functions share a sequence that the caller owns, so
 * that a later call can stop what an earlier one started. Objects are held by handles and looked
 * up again after a wait, because they may be destroyed while a coroutine is suspended.
 */
#include "games/tracing/common/tracing_game_steps.hpp"

#include "engine/scene_render/render_system.hpp"
#include "engine/tasks/when.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/held_sound.hpp"

namespace games::tracing {

engine::Ref<engine::Tweener> DoAnchorPos(engine::RectTransform& rect, glm::vec2 position, float duration) {
    engine::Handle<engine::RectTransform> target(&rect);
    auto tween = engine::Tween::To([target] { return target ? target->AnchoredPosition() : glm::vec2(0); },
                                   [target](const glm::vec2& value) {
                                       // The tween can outlive the rectangle, so the handle is
                                       // resolved on each step and a destroyed target is skipped.
                                       if (auto* live = target.TryGet()) live->SetAnchoredPosition(value);
                                   },
                                   position, duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    return tween;
}

engine::Ref<engine::Tweener> DoSizeDelta(engine::RectTransform& rect, glm::vec2 size, float duration) {
    engine::Handle<engine::RectTransform> target(&rect);
    auto tween = engine::Tween::To([target] { return target ? target->SizeDelta() : glm::vec2(0); },
                                   [target](const glm::vec2& value) {
                                       if (auto* live = target.TryGet()) live->SetSizeDelta(value);
                                   },
                                   size, duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    return tween;
}

engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) {
    if (!tween) co_return;
    co_await *tween;
}

engine::Task<> UntilEnded(engine::Ref<services::audio::IAudioStream> stream) {
    if (!stream) co_return;
    co_await engine::Until([stream] { return !stream->IsValid(); });
}

namespace {

constexpr float GuidePulseScale = 1.2f;
constexpr float GuidePulseCycle = 0.5f;
constexpr int GuidePulseCycles = 4;
// At this speed a whole stroke takes about 1 / 0.45 = 2.2 seconds, slightly longer than the hand's
// lap of 2.
constexpr float DemonstrationSpeed = 0.45f;  // of the stroke a second
constexpr float DemonstrationLap = 2;        // seconds of the help hand's lap

engine::SceneObject& ViewOf(PointerBehaviour& guide) { return guide.View() ? *guide.View() : guide.Owner(); }

}  // namespace

engine::Task<> BothAsync(engine::Task<> first, engine::Task<> second) {
    std::vector<engine::Task<>> both;
    both.push_back(std::move(first));
    both.push_back(std::move(second));
    co_await engine::WhenAll(std::move(both));
}

engine::Ref<engine::Sequence> PulseGuide(PointerBehaviour* guide, engine::Ref<engine::Sequence>& sequence,
                                         engine::Object& owner) {
    // The old pulse has to end first, or two sequences would write the same scale. This also
    // happens without a guide, so a null guide simply leaves `sequence` empty.
    foundation::TweenExtensions::KillIfPlaying(sequence, false);
    sequence = {};
    if (!guide) return {};
    auto pulse = engine::New<engine::Sequence>();
    pulse->Append(foundation::TweenExtensions::DoPulsation(ViewOf(*guide).GetTransform(), glm::vec2(GuidePulseScale),
                                                           GuidePulseCycle, GuidePulseCycles));
    pulse->SetTarget(owner);
    sequence = pulse;
    return pulse;
}

void StopGuidePulse(PointerBehaviour* guide, engine::Ref<engine::Sequence>& sequence) {
    foundation::TweenExtensions::KillIfPlaying(sequence, false);
    sequence = {};
    // A pulse killed midway leaves the view at some scale between 1 and 1.2, so it is set back to
    // 1 here.
    if (guide) ViewOf(*guide).GetTransform().SetLocalScale(glm::vec3(1));
}

engine::Task<> DemonstrateStrokeAsync(engine::Handle<ShapeSystemBase> system, engine::CancellationToken token) {
    if (!system) co_return;
    // Started without being awaited, so that the hand's lap runs beside the guide's movement
    // below.
    foundation::FrameTaskExtensions::Run(system->PlayHelpAsync(1, DemonstrationLap));
    if (auto* path = system->CurrentPath()) {
        co_await system->MovePointerAsync(
            path->EndPoint(), engine::Handle<PointerBehaviour>(system->PlayerPointer()), DemonstrationSpeed,
            [system](glm::vec2 point) {
                if (auto* live = system.TryGet()) live->FillShape(point);
            },
            token);
    }
    // The system may have gone during the movement. The hand is hidden before the token is looked
    // at, so a cancelled demonstration clears it away too.
    if (!system) co_return;
    co_await system->HideHelpAsync();
    if (token.IsCancelled() || !system) co_return;
    // The path is asked for again instead of keeping the pointer from before the waits, as the
    // current stroke may have changed or ended.
    if (auto* path = system->CurrentPath()) {
        // The guide stands at the end: the demonstrated stroke is painted to its end and done.
        system->FillShape(path->EndPoint());
        path->SetPathCompleted();
        system->CompletePath();
    }
}

glm::ivec2 ScreenPixels() {
    if (engine::EventSystem::Exists()) return engine::EventSystem::Current().ScreenSize();
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return glm::ivec2(0);
}

}  // namespace games::tracing
