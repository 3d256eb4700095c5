#pragma once
// Plays a tracing game as a child who knows the letters and digits: it waits until the guide takes
// the finger (the game's IsTracing), then drags it along each stroke with a wobbling finger, taps
// each dot, and puts the finger back on the guide when it slips off; the end of the level runs its
// own time. The first-launch demonstration traces a stroke for it. Its wrong moves are the finger's
// (tracing_finger.hpp).

#include "games/framework/game/game_player.hpp"
#include "games/tracing/common/tracing_game.hpp"

namespace games::tracing {

class TracingGamePlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;
};

}  // namespace games::tracing
