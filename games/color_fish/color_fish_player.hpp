#pragma once
// Plays colour fish as a child who knows the colour: while the game shows its intro or tutorial it
// waits; then it takes a fish of the level's colour that nothing covers and drags it to the castle.

#include "games/color_fish/color_fish_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::color_fish {

class ColorFishPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A fish of the level's colour in the sea that a press at its place would take; none while the
    // level takes no fish.
    static FishBehaviour* FishToTake(const ColorFishGameController& game, const GameTouches& touches);
};

}  // namespace games::color_fish
