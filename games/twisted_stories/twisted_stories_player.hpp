#pragma once
// Plays the rotating picture as a child who sees how each piece lies: once the pieces can be
// tapped, it taps each piece that is not upright as many times as its quarter turns need.

#include "games/framework/game/game_player.hpp"
#include "games/twisted_stories/twisted_stories_game.hpp"

namespace games::twisted_stories {

class TwistedStoriesPlayer final : public IGamePlayer {
public:
    // Frames between two taps, as a child's finger goes.
    static constexpr int TapFrames = 6;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // Taps that bring the piece upright: each turns it a quarter clockwise.
    static int TapsToPlace(const puzzle::BasePuzzlePiece& piece);
};

}  // namespace games::twisted_stories
