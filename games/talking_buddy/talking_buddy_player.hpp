#pragma once
// Plays the talking buddy as a child on a call: it presses each fun button once the call runs,
// taps the butterfly while it rests and a falling bubble, and lets the call run to its end. Making
// wrong moves, it also presses the bubbles button again while the bubbles fall, within the pause
// between bursts (no mistake counted, as the game reports none to the difficulty; no new burst).

#include "engine/ui/button.hpp"
#include "games/framework/game/game_player.hpp"
#include "games/talking_buddy/talking_buddy_game.hpp"

namespace games::talking_buddy {

class TalkingBuddyPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::talking_buddy
