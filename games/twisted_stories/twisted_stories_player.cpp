#include "games/twisted_stories/twisted_stories_player.hpp"

#include "engine/tasks/waits.hpp"

#include <cmath>

namespace games::twisted_stories {

int TwistedStoriesPlayer::TapsToPlace(const puzzle::BasePuzzlePiece& piece) {
    return static_cast<int>(std::lround(TwistedPuzzleController::TurnOf(piece) / 90.0f)) % 4;
}

engine::Task<> TwistedStoriesPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<TwistedStoriesGame> twisted(&dynamic_cast<TwistedStoriesGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = twisted->LevelCompleted().Add([won] { *won = true; });
    while (twisted.IsAlive() && twisted->IsLevelStarted() && !*won) {
        if (!twisted->IsBoardInteractive()) {
            co_await engine::NextFrame();
            continue;
        }
        engine::Handle<puzzle::BasePuzzlePiece> next;
        for (const auto& piece : twisted->Puzzle().Pieces())
            if (piece && !piece->IsPieceInstalled) {
                next = piece;
                break;
            }
        if (!next) {
            co_await engine::NextFrame();
            continue;
        }
        for (int tap = TapsToPlace(*next); tap > 0 && next && twisted.IsAlive() && !*won; --tap) {
            co_await touches->TapAsync(next->GetTransform().Position());
            for (int frame = 0; frame < TapFrames && twisted.IsAlive(); ++frame) co_await engine::NextFrame();
        }
    }
    if (twisted.IsAlive()) twisted->LevelCompleted().Remove(listener);
}

}  // namespace games::twisted_stories
