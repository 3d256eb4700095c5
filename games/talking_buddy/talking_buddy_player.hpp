#pragma once
// Plays the talking buddy as a child on a call: it presses each fun button once the call runs,
// taps the butterfly while it rests and a falling bubble, and lets the call run to its end.

#include "engine/ui/button.hpp"
#include "games/framework/game/game_player.hpp"
#include "games/talking_buddy/talking_buddy_game.hpp"

namespace games::talking_buddy {

class TalkingBuddyPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
};

}  // namespace games::talking_buddy
