#pragma once
// Plays the word tracing game as a child who knows the letters: it waits until the guide takes the
// finger, traces each stroke of each letter with a wobbling finger, and lets the end of the level
// run its own time. The first-launch demonstration traces a stroke for it.

#include "games/framework/game_player.hpp"
#include "games/tracing/trace_word/trace_word_game.hpp"

namespace games::tracing {

class TraceWordPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::tracing
