#pragma once
// Plays a story as a child would: it turns the book once its button is there, lets each chat be
// read and taps on, answers the three choices slide (a wrong picture first, now and then), chooses
// an answer of the choice slide and reads its consequence, taps every right word of the letters
// task, and turns the closing book.

#include "games/framework/game/game_player.hpp"
#include "games/short_stories/short_stories_game.hpp"

namespace games::short_stories {

class ShortStoriesPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

private:
    engine::Task<> PlaySlideAsync(engine::Ref<GameTouches> touches, engine::Handle<BaseSlide> slide);
    engine::Task<> TapAsync(engine::Ref<GameTouches> touches, engine::Handle<engine::Button> button);
    int _played = 0;
};

}  // namespace games::short_stories
