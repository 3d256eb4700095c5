#pragma once
// Plays the magical drawing game as a child does: once the pencil takes the finger it drags it
// round the outline stroke by stroke with a wobbling finger, and lets the drawing at the end run
// its own time. The first-launch tutorial draws all but the last stroke for it. Its wrong moves are
// the tracing finger's (tracing_finger.hpp).

#include "games/framework/game/game_player.hpp"
#include "games/tracing/magical_drawing/magical_drawing_game.hpp"

namespace games::tracing {

class MagicalDrawingPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;
};

}  // namespace games::tracing
