#include "games/reading_gallery/reading_gallery_player.hpp"

#include "engine/tasks/waits.hpp"

#include <memory>
#include <utility>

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

namespace {

// The time a column takes to turn a tile, settle and be judged.
constexpr float TurnSeconds = 0.8f;

// The leftmost column still to solve, at rest, and the arrow that turns it away from its target
// onto another picture: null while none.
std::pair<int, engine::Button*> AwayArrow(const ReadingGalleryGame& game, engine::Button* toTarget) {
    auto* columns = game.Scrolls().Columns();
    if (!columns || !toTarget) return {-1, nullptr};
    for (int column = 0; column < columns->Columns(); ++column) {
        const auto& holder = columns->ScrollItemsHolders()[static_cast<size_t>(column)];
        if (holder.NextButton.TryGet() != toTarget && holder.PreviousButton.TryGet() != toTarget) continue;
        const bool forward = holder.PreviousButton.TryGet() == toTarget;
        // Forward brings the tile nearest below the slot into it, back the one nearest above.
        const float slot = holder.InfiniteScroll->GetTransform().Position().y;
        const ScrollItem* nearest = nullptr;
        float gap = 0;
        for (const auto& tile : holder.ScrollItems) {
            float offset =
                forward ? slot - tile->GetTransform().Position().y : tile->GetTransform().Position().y - slot;
            if (offset > 0.01f && (!nearest || offset < gap)) {
                nearest = tile.TryGet();
                gap = offset;
            }
        }
        if (!nearest || nearest->ScrollItemType == columns->Target()) return {-1, nullptr};
        return {column, forward ? holder.NextButton.TryGet() : holder.PreviousButton.TryGet()};
    }
    return {-1, nullptr};
}

}  // namespace

engine::Task<> ReadingGalleryPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> ReadingGalleryPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                 engine::Handle<Game> game,
                                                                 std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> ReadingGalleryPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) {
    engine::Handle<ReadingGalleryGame> gallery(&dynamic_cast<ReadingGalleryGame&>(game.Get()));
    bool steppedAway = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = gallery->LevelCompleted().Add([won] { *won = true; });
    while (gallery.IsAlive() && gallery->IsLevelStarted() && !*won) {
        auto* arrow = NextArrow(gallery.Get());
        if (!arrow) {
            co_await engine::NextFrame();
            continue;
        }
        if (auto [column, away] =
                steppedAway ? std::pair<int, engine::Button*>{-1, nullptr} : AwayArrow(gallery.Get(), arrow);
            away) {
            steppedAway = true;
            co_await WrongMoves::MakeAsync(
                record, "a column turned away from its picture", 0,
                touches->TapButtonAsync(engine::Handle<engine::Button>(away)), TurnSeconds,
                [gallery, column] {
                    auto* columns = gallery ? gallery->Scrolls().Columns() : nullptr;
                    return columns && columns->State().TakesInput(column) && !columns->State().IsRight(column);
                },
                [gallery, column] {
                    auto* columns = gallery ? gallery->Scrolls().Columns() : nullptr;
                    return !columns || columns->IsResting(column);
                });
            continue;
        }
        co_await touches->TapButtonAsync(engine::Handle<engine::Button>(arrow));
        // The column turns for half a second, settles and is judged.
        co_await engine::Delay(TurnSeconds);
    }
    if (gallery.IsAlive()) gallery->LevelCompleted().Remove(listener);
}

}  // namespace games::reading_gallery
