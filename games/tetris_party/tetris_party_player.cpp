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
    return Move{glm::vec3(tile.Object->Position() + half, 0), glm::vec3(grid->GetCellPosition(move->second) + half, 0)};
}

engine::Task<> TetrisPartyPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TetrisPartyGame> party(&dynamic_cast<TetrisPartyGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = party->LevelCompleted().Add([won] { *won = true; });
    while (party.IsAlive() && !*won) {
        if (party->IsPlaying()) {
            if (auto move = NextMove(party.Get())) {
                co_await touches->DragAsync(move->From, move->To, DragSeconds);
                co_await engine::Frames(2);
                continue;
            }
        }
        co_await engine::NextFrame();
    }
    if (party.IsAlive()) party->LevelCompleted().Remove(listener);
}

}  // namespace games::tetris_party
