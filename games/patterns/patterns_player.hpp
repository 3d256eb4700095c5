#pragma once
// Plays patterns as a child who sees the pattern: whenever the game takes taps, it taps the choice
// that answers the holder to fill next, until the level is won. Making wrong moves, it also taps a
// choice that does not answer the holder and taps where nothing is, once a level each: neither is
// a mistake of the points, each is a mis-tap of the hints, and no holder is filled by them.

#include "games/framework/game/game_player.hpp"
#include "games/patterns/patterns_game.hpp"

namespace games::patterns {

class PatternsPlayer final : public IGamePlayer {
public:
    // Seconds a wrong choice takes to be punched back into its place.
    static constexpr float WrongChoiceSeconds = 0.5f;
    // Where nothing is: above the pattern, between the corner buttons.
    static constexpr glm::vec2 Nothing{0, 3.0f};

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;
    // The shown choice whose key answers the next holder; null when none.
    static ElementBehaviour* RightChoice(const PatternsGame& game);
    // A shown choice whose key does not answer the next holder; null when none.
    static ElementBehaviour* WrongChoice(const PatternsGame& game);
    // The holders the child has filled.
    static int FilledHolders(const PatternsGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::patterns
