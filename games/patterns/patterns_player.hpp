#pragma once
// Plays patterns as a child who sees the pattern: whenever the game takes taps, it taps the choice
// that answers the holder to fill next, until the level is won.

#include "games/framework/game/game_player.hpp"
#include "games/patterns/patterns_game.hpp"

namespace games::patterns {

class PatternsPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    // The shown choice whose key answers the next holder; null when none.
    static ElementBehaviour* RightChoice(const PatternsGame& game);
};

}  // namespace games::patterns
