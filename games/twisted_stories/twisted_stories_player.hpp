#pragma once
// Plays the rotating picture as a child who sees how each piece lies: once the pieces can be
// tapped, it taps each piece that is not upright as many times as its quarter turns need. Making
// wrong moves, it also taps a placed piece once a level (a mistake; the piece turns away, three taps
// from upright) and gives a piece more than a tap from upright a single tap (no mistake; it stays
// unplaced, a tap nearer upright).

#include "games/framework/game/game_player.hpp"
#include "games/twisted_stories/twisted_stories_game.hpp"

namespace games::twisted_stories {

class TwistedStoriesPlayer final : public IGamePlayer {
public:
    // Frames between two taps, as a child's finger goes.
    static constexpr int TapFrames = 6;

    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // Taps that bring the piece upright: each turns it a quarter clockwise.
    static int TapsToPlace(const puzzle::BasePuzzlePiece& piece);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::twisted_stories
