/*
 * Turns the state of a running colour pop level into simulated finger drags. PlayAsync loops frame
 * by frame while the level runs: it waits out locked input, asks TileToDrag for a resting tile and
 * its letter, and drags one onto the other through GameTouches. Both public entry points share
 * that loop, and a WrongMoves record makes it try the two harmless wrong moves before the right
 * ones. It reads the scene afresh on each pass, so nothing found before a wait is reused after it.
 */
#include "games/color_pop/color_pop_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::color_pop {

std::pair<SymbolHolder*, SymbolReceiver*> ColorPopPlayer::TileToDrag(const ColorPopGame& game) {
    auto* scene = game.Part().CurrentScene();
    if (!scene || !scene->IsIntroduced() || scene->IsFinishing()) return {};
    auto& symbols = scene->Symbols();
    if (symbols.SelectedSymbol()) return {};
    for (const auto& holder : symbols.SymbolHolders()) {
        // Growing in does not count as IsAnimating, so the scale is checked too: a tile below 1.19
        // has not reached its row size of 1.2 yet.
        if (!holder || !holder->IsColliderEnabled() || holder->IsAnimating() ||
            holder->GetTransform().LocalScale().x < SymbolHolder::RowScale - 0.01f)
            continue;
        // A letter still hidden is passed over, and the next tile gets its turn.
        if (auto* receiver = symbols.ReceiverFor(holder.Get()); receiver && !receiver->TextHidden())
            return {holder.TryGet(), receiver};
    }
    return {};
}

std::pair<SymbolHolder*, SymbolReceiver*> ColorPopPlayer::WrongLetter(const ColorPopGame& game) {
    auto [tile, right] = TileToDrag(game);
    if (!tile) return {};
    for (const auto& receiver : game.Part().CurrentScene()->Symbols().SymbolReceivers())
        if (receiver && receiver.TryGet() != right && !receiver->TextHidden()) return {tile, receiver.TryGet()};
    return {};
}

engine::Task<> ColorPopPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> ColorPopPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                           std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> ColorPopPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                         std::shared_ptr<WrongMoves> record) {
    // Throws std::bad_cast when the game is not colour pop.
    engine::Handle<ColorPopGame> pop(&dynamic_cast<ColorPopGame&>(game.Get()));
    // Without a record both moves count as made, so the loop only plays right ones.
    bool wrongLetterMade = !record, letGoMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = pop->LevelCompleted().Add([won] { *won = true; });
    while (pop.IsAlive() && pop->IsLevelStarted() && !*won && !pop->IsCompleting()) {
        if (pop->Input().IsLock()) {
            co_await engine::NextFrame();
            continue;
        }
        auto [tile, receiver] = TileToDrag(pop.Get());
        // A tile let go off its letter goes back to its place in the row, touchable again.
        auto letGo = [&](std::string name, engine::Handle<SymbolHolder> held, glm::vec3 to) {
            // There is a current scene here, because letGo is called only after a tile was found
            // in it.
            auto* scene = pop->Part().CurrentScene();
            // Counted before the drag, so the check afterwards can tell that the tile was not
            // placed.
            const int placed = scene->SymbolsPlaced();
            engine::Handle<GameSceneController> part(scene);
            return WrongMoves::MakeAsync(
                record, std::move(name), 0,
                touches->DragAsync(held->GetTransform().Position(), glm::vec3(glm::vec2(to), 0), DragSeconds),
                BackSeconds,
                [held, part, placed] {
                    // The tile is back when nothing more was placed, it can be touched and it lies
                    // within 0.05 of its place in the row.
                    return held && part && part->SymbolsPlaced() == placed && held->IsColliderEnabled() &&
                           glm::distance(glm::vec2(held->GetTransform().Position()), held->StartPosition()) < 0.05f;
                },
                [held] { return !held || !held->IsAnimating(); });
        };
        if (!wrongLetterMade)
            if (auto [wrongTile, other] = WrongLetter(pop.Get()); wrongTile) {
                // Set before the wait, so the move is tried once whatever comes of it.
                wrongLetterMade = true;
                co_await letGo("a tile dropped on another letter", wrongTile, other->GetTransform().Position());
                continue;
            }
        if (!letGoMade && tile) {
            letGoMade = true;
            co_await letGo("a tile let go below the row", tile,
                           tile->GetTransform().Position() - glm::vec3(0, 1.5f, 0));
            continue;
        }
        if (tile && receiver) {
            glm::vec3 from = tile->GetTransform().Position();
            glm::vec3 to = receiver->GetTransform().Position();
            co_await touches->DragAsync(from, glm::vec3(glm::vec2(to), 0), DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        co_await engine::NextFrame();
    }
    // The listener is taken off only while the game lives, since the event belongs to it.
    if (pop.IsAlive()) pop->LevelCompleted().Remove(listener);
}

}  // namespace games::color_pop
