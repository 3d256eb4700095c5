#pragma once
// Plays colour pop as a child who knows the letters: once the tiles have grown in it drags the
// first tile of the row onto the letter it matches, until the picture is coloured. The
// first-launch tutorial makes one move by itself; the player waits for it as a child watches.
// Making wrong moves, it also drops a tile on another letter and lets a tile go below the row,
// once a level each: neither is a mistake the game counts, and the tile goes back to its place in
// the row a second after it was let go.

#include "games/color_pop/color_pop_game.hpp"
#include "games/framework/game/game_player.hpp"

#include <utility>

namespace games::color_pop {

class ColorPopPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;
    // Seconds a tile let go off its letter waits, shakes and flies back to its place.
    static constexpr float BackSeconds = 2;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // A tile resting in the row and the letter it matches, while the picture takes tiles; nulls
    // otherwise.
    static std::pair<SymbolHolder*, SymbolReceiver*> TileToDrag(const ColorPopGame& game);
    // The same tile and a letter it does not match; nulls while there is none.
    static std::pair<SymbolHolder*, SymbolReceiver*> WrongLetter(const ColorPopGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::color_pop
