/*
 * Drives a running game through simulated touches. Both public entry points share one coroutine
 * and differ only in the record, where null means no wrong moves. The loop searches the board
 * afresh before each drag and keeps no plan between moves. It ends when the level-completed event
 * sets a flag or the game is destroyed.
 */
#include "games/tetris_party/tetris_party_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::tetris_party {

std::optional<TetrisPartyPlayer::Move> TetrisPartyPlayer::NextMove(TetrisPartyGame& game) {
    auto& controller = game.Stage().Controller();
    const auto* grid = controller.GetGrid();
    auto move = controller.TryFindPosForFigure();
    if (!grid || !move || !move->first->Object) return std::nullopt;
    const auto& tile = *move->first;
    glm::vec2 half = tile.Object->Extent() * 0.5f;
    // Both points are shifted by the same half extent, so the offset kept while dragging puts the
    // tile's own position on the cell. A tile at (3, 1) of extent (2, 1) is pressed at (4, 1.5);
    // for a cell at (-2, 0) it is let go at (-1, 0.5).
    return Move{glm::vec3(tile.Object->Position() + half, 0), glm::vec3(grid->GetCellPosition(move->second) + half, 0)};
}

engine::Task<> TetrisPartyPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> TetrisPartyPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> TetrisPartyPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // A game of another type throws std::bad_cast here.
    engine::Handle<TetrisPartyGame> party(&dynamic_cast<TetrisPartyGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The lambda shares ownership of the flag, so the flag stays valid even if the event outlives
    // this coroutine.
    auto listener = party->LevelCompleted().Add([won] { *won = true; });
    // The task the last wrong move was made in, by the tasks completed before it.
    int wrongInTask = -1;
    while (party.IsAlive() && !*won) {
        if (party->IsPlaying()) {
            if (auto move = NextMove(party.Get())) {
                // Starting at -1, the marker differs from 0 completed tasks, so the first task
                // gets its wrong move; the next comes when the count reaches 1.
                if (record && wrongInTask != party->CompletedTasks()) {
                    wrongInTask = party->CompletedTasks();
                    auto& controller = party->Stage().Controller();
                    // Nothing is awaited since NextMove succeeded, so this search sees the same
                    // board.
                    const AnimalTile* tile = controller.TryFindPosForFigure()->first;
                    // Copied before the drag, as the place the tile must return to.
                    const glm::vec2 lay = tile->WorldPosition;
                    co_await WrongMoves::MakeAsync(
                        record, "a loose tile let go half beyond the task's area", 1,
                        touches->DragAsync(move->From, glm::vec3(controller.Area().EndPoint, 0), DragSeconds),
                        TileBackSeconds, [party, tile, lay] {
                            return party && tile->Object && !tile->InGrid() &&
                                   glm::distance(tile->Object->Position(), lay) < 0.01f;
                        });
                    continue;
                }
                co_await touches->DragAsync(move->From, move->To, DragSeconds);
                co_await engine::Frames(2);
                continue;
            }
        }
        // Reached while no touches are taken or no move exists; without this wait the loop would
        // spin and the game could not advance.
        co_await engine::NextFrame();
    }
    // The event belongs to the game, so the listener is removed only while the game lives.
    if (party.IsAlive()) party->LevelCompleted().Remove(listener);
}

}  // namespace games::tetris_party
