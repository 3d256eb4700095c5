#pragma once
// Plays hidden objects as a child who knows what to look for: it waits until the field takes taps
// and taps each target still lying on it, one flight at a time. The first launch's tutorial finds
// one target itself; the player waits for it as a child watches. Making wrong moves, it also taps
// a noise item once a level (a mistake: the item wobbles and stays).

#include "games/framework/game/game_player.hpp"
#include "games/hidden_objects/hidden_objects_game.hpp"

namespace games::hidden_objects {

class HiddenObjectsPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A spot holding a target (or, `correct` false, a noise item) that takes a tap now.
    static Placeholder* FindSpot(const HiddenObjectsGameController& game, bool correct);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::hidden_objects
