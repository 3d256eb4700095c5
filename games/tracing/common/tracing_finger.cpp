/*
 * Plays strokes of a tracing game through GameTouches: it presses on the guide, moves along the
 * samples of the current path and lifts, asking between moves whether the game still holds the
 * drag. WinLevelAsync is the outer loop: on each turn it asks for a waiting shape system and hands
 * it to TraceStrokeAsync, until the level's completion event sets its flag. Given a record, it
 * first spends a turn on a tap beside the shapes and one on SlideOffAsync, both judged by
 * comparing StrokeAt values taken before and after. Games and systems are held by handle, as
 * either can go while a coroutine is suspended.
 */
#include "games/tracing/common/tracing_finger.hpp"

#include "engine/tasks/waits.hpp"
#include "games/elements/paths/linear_paths.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace games::tracing {

engine::Task<> TracingFinger::TraceStrokeAsync(engine::Ref<GameTouches> touches, engine::Handle<ShapeSystemBase> system,
                                               std::function<bool()> alive, float scale) {
    if (!system) co_return;
    auto* path = system->CurrentPath();
    engine::Handle<PointerBehaviour> pointer(system->PlayerPointer());
    if (!path || !pointer) co_return;
    const auto* shape = system->CurrentShape();
    int stroke = system->CurrentPathIndex();
    // After a wait, `path` is read again only once this has held: a different shape or stroke
    // index means the pointer belongs to a stroke that is no longer the current one.
    auto same = [&] {
        return alive() && system && system->CurrentShape() == shape && system->CurrentPathIndex() == stroke;
    };
    // Asked anew after each move, since the game may drop the drag or the system may go meanwhile;
    // a system without a touch controller counts as not holding.
    auto holding = [&] { return system && system->TouchController() && system->TouchController()->IsHolding(); };
    if (dynamic_cast<paths::SingleTapPath*>(path)) {
        co_await touches->TapAsync(pointer->GetTransform().Position());
        co_return;
    }
    auto samples = path->PathPoints;
    if (samples.empty()) co_return;
    float step = Step * scale;
    float sway = Sway * scale;
    glm::vec3 last(0);
    // Each grab starts from the progress the path has by then, so a finger that lost the guide
    // goes on from there and not from the stroke's start. The path may still be unfinished after
    // the last grab; WinLevelAsync then calls again while the stroke waits.
    for (int grab = 0; grab < MaxGrabs && same() && pointer; ++grab) {
        // Progress becomes a sample index by cutting off the fraction, held to the last sample:
        // with 50 samples a product of 12.7 gives 12, and one of 60 gives 49.
        auto index =
            std::min(static_cast<size_t>(path->CurrentDistance * paths::Path::PathDistanceSamples), samples.size() - 1);
        last = pointer->GetTransform().Position();
        co_await touches->PressAsync(last);
        // A finger that lands rolls a little on the guide before it slides: the game takes that
        // first move as the start of the drag, and the guide follows from the next. Sliding off at
        // once would leave a small guide (a long name's letters at 4:3) before it could follow.
        glm::vec2 ahead = samples[std::min(index + 1, samples.size() - 1)] - glm::vec2(last);
        // A guide standing exactly on the sample has no direction, and normalizing a zero vector
        // would give NaN, so the roll is left out. At scale one the roll is 0.06 * 0.2 = 0.012
        // units.
        if (glm::length(ahead) > 0) {
            last += glm::vec3(glm::normalize(ahead) * step * Settle, 0);
            co_await touches->MoveAsync(last);
        }
        float wave = 0;
        // Each turn goes on to the first sample at least `step` away from the current one, or to
        // the last sample. With samples 0.025 apart on a straight line and a step of 0.06, the
        // distances 0, 0.025 and 0.05 are passed over and 0.075 is taken, three samples on.
        for (size_t i = index; i < samples.size() && same() && holding();) {
            glm::vec2 from = samples[i];
            size_t next = i;
            while (next + 1 < samples.size() && glm::distance(samples[next], from) < step) ++next;
            // Only the last sample has none after it, so this is where the stroke runs out.
            if (next == i) break;
            glm::vec2 direction = glm::normalize(samples[next] - from);
            // The phase grows by 0.7 radians a move, so one wobble from side to side and back
            // takes about nine moves. The first offset is sin(0.7) * 0.06, about 0.039 units at
            // scale one.
            wave += 0.7f;
            glm::vec2 at = samples[next] + glm::vec2(-direction.y, direction.x) * sway * std::sin(wave);
            last = {at, 0};
            co_await touches->MoveAsync(last);
            i = next;
        }
        // The samples end with the sway still added, so one more move puts the finger on the end
        // point itself.
        if (same() && holding()) {
            last = {path->EndPoint(), 0};
            co_await touches->MoveAsync(last);
        }
        if (!alive()) co_return;
        co_await touches->ReleaseAsync(last);
        // The game gets a frame to act on the lifted finger before the loop asks whether the same
        // stroke still needs another grab.
        co_await engine::NextFrame();
    }
}

engine::Task<> TracingFinger::SlideOffAsync(engine::Ref<GameTouches> touches, engine::Handle<ShapeSystemBase> system,
                                            float scale) {
    if (!system) co_return;
    auto* path = system->CurrentPath();
    engine::Handle<PointerBehaviour> pointer(system->PlayerPointer());
    if (!path || !pointer || dynamic_cast<paths::SingleTapPath*>(path) || path->PathPoints.size() < 2) co_return;
    const auto& samples = path->PathPoints;
    // Held to the last sample but one, so that `index + 1` exists: with 10 samples a finished path
    // gives 8, and the direction is taken from 8 to 9. `samples` refers into the path and is not
    // read after the first wait.
    auto index =
        std::min(static_cast<size_t>(path->CurrentDistance * paths::Path::PathDistanceSamples), samples.size() - 2);
    glm::vec2 along = samples[index + 1] - samples[index];
    if (glm::length(along) <= 0) co_return;
    along = glm::normalize(along);
    // The direction turned a quarter to the left: along (1, 0) gives across (0, 1).
    const glm::vec2 across(-along.y, along.x);
    glm::vec3 at = pointer->GetTransform().Position();
    co_await touches->PressAsync(at);
    at += glm::vec3(along * Step * scale * Settle, 0);
    co_await touches->MoveAsync(at);
    auto holding = [&] { return system && system->TouchController() && system->TouchController()->IsHolding(); };
    // At most 60 moves of 0.06, 3.6 units at scale one, so the slide ends even if the game never
    // lets the guide go.
    for (int step = 0; step < 60 && holding(); ++step) {
        at += glm::vec3(across * Step * scale, 0);
        co_await touches->MoveAsync(at);
    }
    co_await touches->ReleaseAsync(at);
}

engine::Task<> TracingFinger::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::function<ShapeSystemBase*()> waitingStroke) {
    // Without a record both wrong moves count as already made, and the level is simply traced.
    return WinLevelAsync(std::move(touches), std::move(game), std::move(waitingStroke), nullptr);
}

namespace {

// Where the system's current stroke stands: the shape, the stroke and its progress.
struct StrokeAt {
    const ShapeView* Shape = nullptr;
    int Index = -1;
    float Progress = 0;

    static StrokeAt Of(const ShapeSystemBase& system) {
        const auto* path = system.CurrentPath();
        return {system.CurrentShape(), system.CurrentPathIndex(), path ? path->CurrentDistance : 0};
    }
    // The same stroke, progressed by no more than a finger's roll.
    bool Kept(const StrokeAt& before) const {
        return Shape == before.Shape && Index == before.Index && Progress <= before.Progress + 0.05f;
    }
};

// A point of the screen's lower corners that no collider of the game takes.
std::optional<glm::vec2> Beside(const GameTouches& touches, const ShapeSystemBase& system) {
    const glm::vec2 screen = touches.ScreenSize();
    auto* pointer = system.PlayerPointer();
    for (glm::vec2 corner : {glm::vec2(0.92f, 0.08f), glm::vec2(0.08f, 0.08f)}) {
        const glm::vec2 at = corner * screen;
        if (pointer && glm::distance(touches.ToScreen(pointer->GetTransform().Position()), at) < 0.1f * screen.y)
            continue;
        return at;
    }
    return std::nullopt;
}

}  // namespace

engine::Task<> TracingFinger::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::function<ShapeSystemBase*()> waitingStroke,
                                            std::shared_ptr<WrongMoves> record) {
    // Shared with the listener, so the flag lives as long as either of them does.
    auto won = std::make_shared<bool>(false);
    auto listener = game->LevelCompleted().Add([won] { *won = true; });
    bool tappedBeside = !record, slidOff = !record;
    while (game.IsAlive() && !*won) {
        if (auto* waiting = waitingStroke()) {
            engine::Handle<ShapeSystemBase> system(waiting);
            const bool traced = system->CurrentPath() && !dynamic_cast<paths::SingleTapPath*>(system->CurrentPath());
            // One action a turn: the tap first, the slide on a later turn, tracing after that.
            // When no corner is free the tap stays due and is tried again on a later turn.
            auto beside = tappedBeside ? std::nullopt : Beside(*touches, system.Get());
            if (beside) {
                tappedBeside = true;
                const auto before = StrokeAt::Of(system.Get());
                co_await WrongMoves::MakeAsync(record, "a tap beside the shapes", 0, touches->TapScreenAsync(*beside),
                                               0.2f, [system, before] {
                                                   return system && StrokeAt::Of(system.Get()).Kept(before) &&
                                                          !system->TouchController()->IsHolding();
                                               });
            } else if (!slidOff && traced) {
                // Marked before the wait, so the slide is not repeated whatever comes of it; a dot
                // leaves it due for a later stroke.
                slidOff = true;
                const auto before = StrokeAt::Of(system.Get());
                // The interruption has to be heard exactly once: a silent slip fails the check,
                // and so does a second report.
                auto told = std::make_shared<int>(0);
                auto heard = system->SwipeInterrupted().Add([told] { ++*told; });
                co_await WrongMoves::MakeAsync(record, "a finger slid off the stroke", 0,
                                               SlideOffAsync(touches, system), 0.2f, [system, before, told] {
                                                   if (!system) return false;
                                                   auto* pointer = system->PlayerPointer();
                                                   auto* path = system->CurrentPath();
                                                   return *told == 1 && StrokeAt::Of(system.Get()).Kept(before) &&
                                                          pointer && path && !system->TouchController()->IsHolding() &&
                                                          glm::distance(glm::vec2(pointer->GetTransform().Position()),
                                                                        path->GetPoint(path->CurrentDistance)) < 0.3f;
                                               });
                if (system) system->SwipeInterrupted().Remove(heard);
            } else {
                co_await TraceStrokeAsync(touches, system, [game] { return game.IsAlive(); });
            }
        }
        // Waits on every turn, also when no stroke is waiting, so that the game can run its own
        // time between strokes.
        co_await engine::NextFrame();
    }
    if (game.IsAlive()) game->LevelCompleted().Remove(listener);
}

}  // namespace games::tracing
