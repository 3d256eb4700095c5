#pragma once
// A child's finger on a tracing game, for the games' players: it takes the guide where it stands,
// drags it along the current stroke with a wobble across it, runs on past the end as a finger
// does, and takes the guide again when it slipped off; a dot is tapped.

#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "games/framework/game_player.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <functional>

namespace games::tracing {

class TracingFinger final {
public:
    static constexpr float Step = 0.06f;  // world units a move, at the shape's scale one
    static constexpr float Sway = 0.06f;  // across the stroke
    static constexpr int MaxGrabs = 3;

    // Traces the system's current stroke; `alive` tells whether the game still runs. Ends when the
    // stroke changed, after the last grab, or when the game is gone (without lifting the finger).
    static engine::Task<> TraceStrokeAsync(engine::Ref<GameTouches> touches, engine::Handle<ShapeSystemBase> system,
                                           std::function<bool()> alive, float scale = 1);
};

// Plays a tracing game as a child who knows its letters: it waits until the guide takes the finger
// (the game's IsTracing), traces each stroke so, and lets the end of the level run its own time. The
// first-launch demonstration traces a stroke for it.
template <class GameT>
class TracingLevelPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override {
        engine::Handle<GameT> tracing(&dynamic_cast<GameT&>(game.Get()));
        auto won = std::make_shared<bool>(false);
        auto listener = tracing->LevelCompleted().Add([won] { *won = true; });
        while (tracing.IsAlive() && !*won) {
            if (tracing->IsTracing())
                co_await TracingFinger::TraceStrokeAsync(touches,
                                                         engine::Handle<ShapeSystemBase>(&tracing->ShapeSystem()),
                                                         [tracing] { return tracing.IsAlive(); });
            co_await engine::NextFrame();
        }
        if (tracing.IsAlive()) tracing->LevelCompleted().Remove(listener);
    }
};

}  // namespace games::tracing
