#pragma once
// Plays sorting bins as a child who knows where litter goes: it carries each piece lying about to
// Tibo's bag, and each piece out of the bag to the bin of its category, holding on until the piece
// has caught up with the finger. The first-launch tutorials carry a piece by themselves; the
// player waits for them as a child watches. Making wrong moves, it also carries a piece to a bin
// of another category once a level (a mistake; the piece flies back to where it lay).

#include "games/framework/game/game_player.hpp"
#include "games/sorting_bin/sorting_bin_game.hpp"

#include <optional>
#include <utility>

namespace games::sorting_bin {

class SortingBinPlayer final : public IGamePlayer {
public:
    static constexpr float MoveSeconds = 0.5f;
    static constexpr float CatchUpSeconds = 2;
    static constexpr float CaughtUp = 0.3f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The piece to carry now and where to; none while no piece may be taken.
    static std::optional<std::pair<BaseGarbageItem*, glm::vec3>> NextMove(const SortingBinGame& game);
    // Presses on the piece, carries it to `to` and lets go once it is there.
    static engine::Task<> CarryAsync(engine::Ref<GameTouches> touches, engine::Handle<BaseGarbageItem> item,
                                     glm::vec3 to);
    // The piece to sort now and a bin of another category; none while no piece may be taken.
    static std::optional<std::pair<BaseGarbageItem*, glm::vec3>> WrongBin(const SortingBinGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::sorting_bin
