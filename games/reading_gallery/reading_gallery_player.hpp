#pragma once
// Plays the reading gallery as a child who sees the picture: once the columns are open, it steps
// the leftmost column still wrong with its arrow towards the target's strip, one tile at a time,
// letting each stop be judged, until the picture is whole.

#include "games/framework/game/game_player.hpp"
#include "games/reading_gallery/reading_gallery_game.hpp"

namespace games::reading_gallery {

class ReadingGalleryPlayer final : public IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) override;

    // The arrow to tap now: of the leftmost column that takes turns, is not right and rests,
    // pointing the way to its target strip; null while none.
    static engine::Button* NextArrow(const ReadingGalleryGame& game);
};

}  // namespace games::reading_gallery
