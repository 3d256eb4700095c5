#pragma once
// Plays colour fish as a child who knows the colour: while the game shows its intro or tutorial it
// waits; then it takes a fish of the level's colour that nothing covers and drags it to the castle.
// Making wrong moves, it also drags a fish of another colour to the castle and lets a fish of the
// level's colour go in the sea, once a level each: neither is a mistake the game counts; the first
// is sent out of the sea and paints nothing, the second swims on.

#include "games/color_fish/color_fish_game.hpp"
#include "games/framework/game/game_player.hpp"

namespace games::color_fish {

class ColorFishPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;
    // Seconds a fish let go in the sea waits, and a little more, before it swims on.
    static constexpr float LetGoSeconds = 1.5f;
    // Seconds a fish sent away takes to turn out of the sea, and frames it has after that to be
    // out of sight.
    static constexpr float SentAwaySeconds = 0.5f;
    static constexpr int SentAwayFrames = 600;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A fish of the level's colour in the sea that a press at its place would take; none while the
    // level takes no fish.
    static FishBehaviour* FishToTake(const ColorFishGameController& game, const GameTouches& touches);
    // The same for a fish of the level's colour (`correct`) or of another, at least `reach` from
    // the castle.
    static FishBehaviour* FishInSea(const ColorFishGameController& game, const GameTouches& touches, bool correct,
                                    float reach = 0);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::color_fish
