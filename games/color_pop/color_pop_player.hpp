#pragma once
// Plays colour pop as a child who knows the letters: once the tiles have grown in it drags the
// first tile of the row onto the letter it matches, until the picture is coloured. The
// first-launch tutorial makes one move by itself; the player waits for it as a child watches.

#include "games/color_pop/color_pop_game.hpp"
#include "games/framework/game/game_player.hpp"

#include <utility>

namespace games::color_pop {

class ColorPopPlayer final : public IGamePlayer {
public:
    static constexpr float DragSeconds = 0.6f;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // A tile resting in the row and the letter it matches, while the picture takes tiles; nulls
    // otherwise.
    static std::pair<SymbolHolder*, SymbolReceiver*> TileToDrag(const ColorPopGame& game);
};

}  // namespace games::color_pop
