/*
 * Plays levels through simulated touches by reading the game's state in a loop. Both public
 * entries lead to PlayAsync, and a null record means no wrong move. Each pass does one thing, the
 * first that applies: press the combine's button, wait while taps are not taken, make the one
 * wrong tap, tap a crop asked for, or let a frame pass. The state is read afresh after each wait.
 */
#include "games/harvest/harvest_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"

namespace games::harvest {

engine::Handle<Item> HarvestPlayer::CropToTap(const MainGamePart& part, bool asked) {
    const auto* environment = part.Environment();
    if (!environment) return {};
    for (const auto& item : environment->Items()) {
        // The last test keeps crops whose match equals `asked`: with asked false, a crop of the
        // wanted type gives true != false and is skipped.
        if (!item || !item->IsTappable() || (item->Type() == part.ItemToCollect()) != asked) continue;
        if (!part.IsVisible(item.Get())) continue;
        // Well inside the view, where the touch finds it whole.
        const auto& tibo = part.Tibo().GetTransform().Position();
        // Measured from Tibo, not from the screen's edge: with Tibo at x 5, a crop at 5.7 is
        // passed over and one at 5.9 is taken.
        if (item->SpriteTransform().Position().x < tibo.x + ScreenMargin) continue;
        return item;
    }
    return {};
}

engine::Task<> HarvestPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> HarvestPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                          std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> HarvestPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                        std::shared_ptr<WrongMoves> record) {
    // The cast throws std::bad_cast for a game of another kind.
    engine::Handle<HarvestGameController> harvest(&dynamic_cast<HarvestGameController&>(game.Get()));
    // Without a record the wrong move counts as made, so the branch for it is skipped.
    bool wrongTapped = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is shared with the listener, so it stays valid for as long as either holds it.
    auto listener = harvest->LevelCompleted().Add([won] { *won = true; });
    while (harvest.IsAlive() && harvest->IsLevelStarted() && !*won) {
        auto& part = harvest->Part();
        if (part.Combine().IsWaitingForButton()) {
            co_await touches->TapAsync(part.Combine().CombineButton().Position());
            // Gives the game two frames to react to the tap before its state is read again.
            co_await engine::Frames(2);
            continue;
        }
        if (!part.TakesTaps()) {
            co_await engine::NextFrame();
            continue;
        }
        if (!wrongTapped) {
            if (auto wrong = CropToTap(part, false)) {
                // Set before the tap, so there is one attempt a level whatever its outcome.
                wrongTapped = true;
                const int before = part.CollectedItemsCount();
                co_await WrongMoves::MakeAsync(record, "a crop of another kind", 0,
                                               touches->TapAsync(wrong->SpriteTransform().Position()),
                                               ShakeSettleSeconds, [wrong, harvest, before] {
                                                   // The move passes if the crop takes taps again and
                                                   // the count has not changed. The 1.2 seconds of
                                                   // settling outlast the 1 second shake.
                                                   return wrong && wrong->IsTappable() && harvest &&
                                                          harvest->Part().CollectedItemsCount() == before;
                                               });
                continue;
            }
        }
        if (auto crop = CropToTap(part, true)) {
            co_await touches->TapAsync(crop->SpriteTransform().Position());
            co_await engine::Frames(2);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (harvest.IsAlive()) harvest->LevelCompleted().Remove(listener);
}

}  // namespace games::harvest
