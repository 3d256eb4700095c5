#pragma once
// Plays cooking as a child who knows the recipe: it taps the ingredients as they fall or as Tibo
// asks for them, drags each part of the meal to his mouth, peppering the last one while he chews
// it, and rubs the napkin over his face until it comes back with his face clean. The first-launch
// tutorials play their own moves first; the player waits for them as a child watches. Making
// wrong moves, it also taps a food outside the recipe, lets the meal go beside his mouth and
// brings the napkin back too early, once a level.

#include "games/cooking/cooking_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::cooking {

class CookingPlayer final : public IGamePlayer {
public:
    static constexpr float RubSeconds = 0.6f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::cooking
