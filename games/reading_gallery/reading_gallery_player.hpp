#pragma once
// Plays the reading gallery as a child who sees the picture: once the columns are open, it steps
// the leftmost column still wrong with its arrow towards the target's strip, one tile at a time,
// letting each stop be judged, until the picture is whole. Making wrong moves, it also steps a
// column once a level away from its target's strip, onto another picture (no mistake counted, as the
// game reports none to the difficulty; the column stays unsolved and takes turns again).

#include "games/framework/game/game_player.hpp"
#include "games/reading_gallery/reading_gallery_game.hpp"

namespace games::reading_gallery {

class ReadingGalleryPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;
    engine::Task<> WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) override;

    // The arrow to tap now: of the leftmost column that takes turns, is not right and rests,
    // pointing the way to its target strip; null while none.
    static engine::Button* NextArrow(const ReadingGalleryGame& game);

private:
    static engine::Task<> PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                    std::shared_ptr<WrongMoves> record);
};

}  // namespace games::reading_gallery
