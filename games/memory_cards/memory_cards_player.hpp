#pragma once
// Plays memory cards as a child who remembers every card: it waits until the board takes taps,
// then opens the two cards of one pair, and again, until no pair is left. The first-launch
// tutorial plays its own pair first; the player waits for it as a child watches. Making wrong
// moves, it also opens two cards of different pairs once a level (a mistake; both close again and
// take taps).

#include "games/framework/game/game_player.hpp"
#include "games/memory_cards/memory_cards_game.hpp"

#include <optional>
#include <utility>

namespace games::memory_cards {

class MemoryCardsPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // Two cards of one pair that both take taps now.
    static std::optional<std::pair<engine::Handle<BaseCardItem>, engine::Handle<BaseCardItem>>> ClosedPair(
        const MemoryCardsGame& game);
    // Two cards of different pairs that both take taps now.
    static std::optional<std::pair<engine::Handle<BaseCardItem>, engine::Handle<BaseCardItem>>> ClosedMismatch(
        const MemoryCardsGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::memory_cards
