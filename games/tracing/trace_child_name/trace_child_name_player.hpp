#pragma once
// Plays the name tracing game as a child who knows the letters of its name: it waits until the
// guide takes the finger on each letter of both passes and traces each stroke with a wobbling
// finger. The first-launch demonstration traces a stroke for it.

#include "games/framework/game_player.hpp"
#include "games/tracing/trace_child_name/trace_child_name_game.hpp"

namespace games::tracing {

class TraceChildNamePlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::tracing
