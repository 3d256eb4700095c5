#pragma once
// A child's finger on a tracing game, for the games' players: it takes the guide where it stands,
// rolls on it a little as it lands, drags it along the current stroke with a wobble across it,
// runs on past the end as a finger does, and takes the guide again when it slipped off; a dot is
// tapped. Making wrong moves, it taps beside the shapes once a level and slides off a stroke once a
// level: no mistake is counted for either, as the tracing games report none to the difficulty; a tap
// beside the shapes changes nothing, and a finger that slid off leaves the stroke at its progress
// with the guide on it and the game told (its mistake sound), until the guide is taken again.

#include "engine/tasks/task.hpp"
#include "games/framework/game/game.hpp"
#include "games/framework/game/game_player.hpp"
#include "games/tracing/engine/shape_systems.hpp"

#include <functional>
#include <memory>

namespace games::tracing {

class TracingFinger final {
public:
    static constexpr float Step = 0.06f;   // world units a move, at the shape's scale one
    static constexpr float Sway = 0.06f;   // across the stroke
    static constexpr float Settle = 0.2f;  // of a move, the roll of a finger that has just landed
    static constexpr int MaxGrabs = 3;

    // Traces the system's current stroke; `alive` tells whether the game still runs. Ends when the
    // stroke changed, after the last grab, or when the game is gone (without lifting the finger).
    static engine::Task<> TraceStrokeAsync(engine::Ref<GameTouches> touches, engine::Handle<ShapeSystemBase> system,
                                           std::function<bool()> alive, float scale = 1);
    // Wins the level of `game`: whenever `waitingStroke` gives a system whose current stroke waits
    // for the finger, traces that stroke; between strokes and after the last the game runs its own
    // time. Ends once the game has completed the level or is gone.
    static engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                        std::function<ShapeSystemBase*()> waitingStroke);
    // As WinLevelAsync, making the wrong moves above on the way and recording them.
    static engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                        std::function<ShapeSystemBase*()> waitingStroke,
                                        std::shared_ptr<WrongMoves> record);
    // Takes the guide of the system's current stroke, moves a little along the stroke and then
    // across it until the guide no longer follows, and lifts the finger there. Ends at once on a
    // stroke that is tapped.
    static engine::Task<> SlideOffAsync(engine::Ref<GameTouches> touches, engine::Handle<ShapeSystemBase> system,
                                        float scale = 1);
};

}  // namespace games::tracing
