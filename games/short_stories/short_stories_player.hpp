#pragma once
// Plays a story as a child would: it turns the book once its button is there, lets each chat be
// read and taps on, answers the three choices slide (a wrong picture first, now and then), chooses
// an answer of the choice slide and reads its consequence, taps every right word of the letters
// task, and turns the closing book. Making wrong moves, it taps a wrong picture and a word without
// the letter on every story (no mistake counted, as the game reports none to the difficulty; the
// tap is counted for the story's analytics, the wrong picture shrinks away and the word is marked,
// and the slide waits for the right answers).

#include "games/framework/game/game_player.hpp"
#include "games/short_stories/short_stories_game.hpp"

namespace games::short_stories {

class ShortStoriesPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

private:
    engine::Task<> PlayLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game);
    engine::Task<> PlaySlideAsync(engine::Ref<GameTouches> touches, engine::Handle<BaseSlide> slide);
    engine::Task<> TapAsync(engine::Ref<GameTouches> touches, engine::Handle<engine::Button> button);
    int _played = 0;
    std::shared_ptr<WrongMoves> _record;
};

}  // namespace games::short_stories
