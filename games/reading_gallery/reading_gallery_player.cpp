#include "games/reading_gallery/reading_gallery_player.hpp"

#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::reading_gallery {

engine::Button* ReadingGalleryPlayer::NextArrow(const ReadingGalleryGame& game) {
    auto& part = game.Scrolls();
    auto* columns = part.Columns();
    if (!columns || !part.IsOpen()) return nullptr;
    const auto& state = columns->State();
    for (int column = 0; column < columns->Columns(); ++column) {
        if (!state.TakesInput(column) || state.IsRight(column)) continue;
        if (!columns->IsResting(column)) return nullptr;
        const auto& holder = columns->ScrollItemsHolders()[static_cast<size_t>(column)];
        for (const auto& tile : holder.ScrollItems) {
            if (tile->ScrollItemType != columns->Target()) continue;
            // Forward brings the tile below the slot up into it.
            return tile->GetTransform().Position().y < holder.InfiniteScroll->GetTransform().Position().y
                       ? holder.NextButton.TryGet()
                       : holder.PreviousButton.TryGet();
        }
        return nullptr;
    }
    return nullptr;
}

engine::Task<> ReadingGalleryPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<ReadingGalleryGame> gallery(&dynamic_cast<ReadingGalleryGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = gallery->LevelCompleted().Add([won] { *won = true; });
    while (gallery.IsAlive() && gallery->IsLevelStarted() && !*won) {
        auto* arrow = NextArrow(gallery.Get());
        if (!arrow) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapButtonAsync(engine::Handle<engine::Button>(arrow));
        // The column turns for half a second, settles and is judged.
        co_await engine::Delay(0.8f);
    }
    if (gallery.IsAlive()) gallery->LevelCompleted().Remove(listener);
}

}  // namespace games::reading_gallery
