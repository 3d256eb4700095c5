#pragma once
// Plays underwater pairs as a child who knows the shapes: it waits while the game shows its
// tutorial or judges a pair, taps two figures of one shape that have come to rest, and at the
// end taps the chest. Making wrong moves, it also taps two figures of different shapes once a level
// (a mistake; both stay in the water in their own colours and take taps again) and taps a selected
// figure a second time (no mistake; it stays selected).

#include "games/framework/game/game_player.hpp"
#include "games/underwater_treasures/underwater_treasures_game.hpp"

#include <optional>
#include <utility>

namespace games::underwater_treasures {

class UnderwaterTreasuresPlayer final : public IGamePlayer {
public:
    // Below this speed (units a second) a figure is taken to rest and a tap lands on it.
    static constexpr float RestingSpeed = 0.15f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // Two resting figures of one shape, the first in the water first.
    static std::optional<std::pair<engine::Handle<SelectableFigure>, engine::Handle<SelectableFigure>>> RestingPair(
        const SelectableGamePart& figures);
    // Two resting figures of different shapes.
    static std::optional<std::pair<engine::Handle<SelectableFigure>, engine::Handle<SelectableFigure>>> RestingMismatch(
        const SelectableGamePart& figures);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::underwater_treasures
