#pragma once
// Plays a tracing game as a child who knows the letters and digits: it waits until the guide takes
// the finger, then drags it along each stroke with a wobbling finger, taps each dot, and puts the
// finger back on the guide when it slips off. The first-launch demonstration traces a stroke for it.

#include "games/framework/game_player.hpp"
#include "games/tracing/common/tracing_game.hpp"

namespace games::tracing {

class TracingGamePlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

private:
    static engine::Task<> TraceStrokeAsync(engine::Ref<GameTouches> touches, engine::Handle<TracingGame> game);
};

}  // namespace games::tracing
