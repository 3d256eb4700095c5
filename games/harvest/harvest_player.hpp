#pragma once
// Plays the harvest as a child who knows the crops: while the crops take taps it taps the crop
// asked for as soon as one is on the screen ahead of Tibo, and at the combine it presses the
// button once the combine waits for it. The first tutorial collects the first crop by itself; the
// player waits for it as a child watches. Making wrong moves, it also taps a crop of another kind
// once a level: no mistake the game counts; the crop shakes and takes taps again.

#include "games/framework/game/game_player.hpp"
#include "games/harvest/harvest_game.hpp"

namespace games::harvest {

class HarvestPlayer final : public IGamePlayer {
public:
    // Seconds a wrongly tapped crop shakes before it takes taps again, and some.
    static constexpr float ShakeSettleSeconds = 1.2f;
    // How far inside the screen's edges a crop must be for the player to tap it.
    static constexpr float ScreenMargin = 0.8f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A crop on the screen that takes a tap: of the asked kind (`asked`) or of another; none when
    // there is none.
    static engine::Handle<Item> CropToTap(const MainGamePart& part, bool asked);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::harvest
