/*
 * Plays one level by tapping, with optional wrong moves made on purpose and recorded. Both public
 * entry points lead to PlayAsync, which looks at the board afresh on every pass: it waits while
 * the board is not interactive, makes a wrong move that is still due, or taps the first unplaced
 * piece until it is upright. It stops when the level is won or no longer started, or when the game
 * is gone.
 */
#include "games/twisted_stories/twisted_stories_player.hpp"

#include "engine/tasks/waits.hpp"

#include <cmath>
#include <functional>

namespace games::twisted_stories {

int TwistedStoriesPlayer::TapsToPlace(const puzzle::BasePuzzlePiece& piece) {
    // Rounding absorbs small angle errors, and the modulo folds a piece just short of a full
    // circle back to no taps: 269.9 degrees gives 3, while 359.95 gives 4 and so 0.
    return static_cast<int>(std::lround(TwistedPuzzleController::TurnOf(piece) / 90.0f)) % 4;
}

namespace {

// A turn shows at once: the game has the frames between two taps to answer one.
constexpr float TurnSeconds = TwistedStoriesPlayer::TapFrames / 60.0f;

// The first piece that `wanted` picks.
engine::Handle<puzzle::BasePuzzlePiece> FirstPiece(const TwistedStoriesGame& game,
                                                   const std::function<bool(const puzzle::BasePuzzlePiece&)>& wanted) {
    for (const auto& piece : game.Puzzle().Pieces())
        if (piece && wanted(*piece)) return piece;
    return {};
}

}  // namespace

engine::Task<> TwistedStoriesPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> TwistedStoriesPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                 engine::Handle<Game> game,
                                                                 std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> TwistedStoriesPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                               std::shared_ptr<WrongMoves> record) {
    engine::Handle<TwistedStoriesGame> twisted(&dynamic_cast<TwistedStoriesGame&>(game.Get()));
    // Without a record both wrong moves count as already made, so only right taps follow.
    bool turnedAway = !record, tappedShort = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = twisted->LevelCompleted().Add([won] { *won = true; });
    while (twisted.IsAlive() && twisted->IsLevelStarted() && !*won) {
        if (!twisted->IsBoardInteractive()) {
            co_await engine::NextFrame();
            continue;
        }
        if (!tappedShort) {
            // A piece turned 270 degrees needs 3 taps and must need 2 after this one. A piece one
            // tap from upright would be placed by it, hence the minimum of 2.
            if (auto piece = FirstPiece(
                    twisted.Get(), [](const auto& each) { return !each.IsPieceInstalled && TapsToPlace(each) >= 2; })) {
                tappedShort = true;
                int taps = TapsToPlace(*piece);
                co_await WrongMoves::MakeAsync(
                    record, "a tap that leaves a piece turned away", 0,
                    touches->TapAsync(piece->GetTransform().Position()), TurnSeconds,
                    [piece, taps] { return piece && !piece->IsPieceInstalled && TapsToPlace(*piece) == taps - 1; });
                continue;
            }
        }
        auto next = FirstPiece(twisted.Get(), [](const auto& each) { return !each.IsPieceInstalled; });
        // Needs one placed piece and one unplaced, since with all of them placed the level is
        // already completing. A clockwise quarter from upright reads as 270 degrees
        // counter-clockwise, hence 3 taps back.
        if (!turnedAway && next) {
            if (auto placed = FirstPiece(twisted.Get(), [](const auto& each) { return each.IsPieceInstalled; })) {
                turnedAway = true;
                co_await WrongMoves::MakeAsync(
                    record, "a tap on a placed piece", 1, touches->TapAsync(placed->GetTransform().Position()),
                    TurnSeconds, [placed] { return placed && !placed->IsPieceInstalled && TapsToPlace(*placed) == 3; });
                continue;
            }
        }
        if (!next) {
            co_await engine::NextFrame();
            continue;
        }
        // The count is fixed before the first tap; the piece, the game and the win are checked
        // again before each one, because the level can end during the waits.
        for (int tap = TapsToPlace(*next); tap > 0 && next && twisted.IsAlive() && !*won; --tap) {
            co_await touches->TapAsync(next->GetTransform().Position());
            for (int frame = 0; frame < TapFrames && twisted.IsAlive(); ++frame) co_await engine::NextFrame();
        }
    }
    if (twisted.IsAlive()) twisted->LevelCompleted().Remove(listener);
}

}  // namespace games::twisted_stories
