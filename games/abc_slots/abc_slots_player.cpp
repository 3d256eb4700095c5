/*
 * Plays a level by itself through simulated touches, dragging the right letter onto the slot until
 * the level reports its completion. RightLetter decides when a move is possible, and PlayAsync
 * waits frame by frame while it returns null. Given a record, it first makes two wrong moves and
 * has their outcome checked: another letter dropped on the slot, and the right one let go halfway.
 */
#include "games/abc_slots/abc_slots_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::abc_slots {

namespace {

// Compares squared distances: 1e-6 lets a piece lie up to 0.001 units off its place. One still
// flying back does not count as resting.
bool RestsOnThePanel(const ABCPuzzlePiece& piece) {
    const glm::vec3 away = piece.GetTransform().Position() - piece.StartPosition;
    return !piece.IsPieceInstalled && piece.Interactive() && piece.Owner().ActiveInHierarchy() &&
           glm::dot(away, away) <= 1e-6f;
}

}  // namespace

// Null means not now rather than failure: the lesson may be unprepared or finished, the panel
// hidden, the board locked, or a piece still in the hand or waiting to go back.
ABCPuzzlePiece* AbcSlotsPlayer::RightLetter(const AbcSlotsGame& game) {
    const auto& lesson = game.Lesson();
    if (!lesson.IsPrepared() || lesson.IsLetterInstalled() || game.IsCompleting() || !lesson.IsPanelShown())
        return nullptr;
    if (!game.IsBoardInteractive() || game.Touches().DraggedPiece() || game.Touches().WaitingPiece()) return nullptr;
    auto* piece = lesson.CorrectLetter();
    return piece && RestsOnThePanel(*piece) ? piece : nullptr;
}

// Tied to RightLetter, so a wrong move is made just when a right one would be possible too.
ABCPuzzlePiece* AbcSlotsPlayer::WrongLetter(const AbcSlotsGame& game) {
    auto* right = RightLetter(game);
    if (!right) return nullptr;
    for (const auto& piece : game.Lesson().Pieces())
        if (piece && piece.TryGet() != right && RestsOnThePanel(piece.Get())) return piece.TryGet();
    return nullptr;
}

engine::Task<> AbcSlotsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> AbcSlotsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                           std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> AbcSlotsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                         std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another kind throws std::bad_cast.
    engine::Handle<AbcSlotsGame> slots(&dynamic_cast<AbcSlotsGame&>(game.Get()));
    // Without a record both wrong moves count as made, and the loop goes straight to the right
    // one.
    bool wrongLetterMade = !record, letGoBesideMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is shared with the listener, so it stays valid even if the listener outlives this
    // task.
    auto listener = slots->LevelCompleted().Add([won] { *won = true; });
    while (slots.IsAlive() && slots->IsLevelStarted() && !*won) {
        // Looked up anew on every pass, because a piece may have moved or gone during the waits.
        auto* piece = RightLetter(slots.Get());
        auto* slot = slots->Lesson().Word().SlotRect();
        if (!piece || !slot) {
            co_await engine::NextFrame();
            continue;
        }
        // A letter let go off the slot goes back to its place on the panel and counts one mis-tap.
        auto letGo = [&](std::string name, engine::Handle<ABCPuzzlePiece> letter, glm::vec3 to) {
            auto& hints = slots->Hints();
            // Read before the drag: with 3 mis-taps before, the check wants exactly 4 after.
            const int misTaps = hints.MisTaps();
            return WrongMoves::MakeAsync(
                record, std::move(name), 0, touches->DragAsync(letter->GetTransform().Position(), to, DragSeconds),
                LetGoSeconds,
                [letter, &hints, misTaps] {
                    // A letter that is gone fails this check, while the next one lets it pass as
                    // settled.
                    return letter && RestsOnThePanel(letter.Get()) && hints.MisTaps() == misTaps + 1;
                },
                [letter] { return !letter || RestsOnThePanel(letter.Get()); });
        };
        if (!wrongLetterMade)
            if (engine::Handle<ABCPuzzlePiece> wrong = WrongLetter(slots.Get())) {
                // Set before the move, so it is tried once whatever comes of it. With no wrong
                // letter at rest the flag stays false and a later pass looks again.
                wrongLetterMade = true;
                co_await letGo("another letter dropped on the slot", wrong, slot->Position());
                continue;
            }
        if (!letGoBesideMade) {
            letGoBesideMade = true;
            // Halfway from the panel to the slot: off the slot's rectangle.
            const glm::vec3 from = piece->GetTransform().Position();
            // From (4, 0) to a slot at (0, 2) the letter is let go at (2, 1).
            co_await letGo("the right letter let go beside the slot", piece, (from + slot->Position()) * 0.5f);
            continue;
        }
        co_await touches->DragAsync(piece->GetTransform().Position(), slot->Position(), DragSeconds);
        // Gives the game a few frames to take the letter in; after that RightLetter returns null
        // and the loop idles until the level is won.
        co_await engine::Frames(3);
    }
    if (slots.IsAlive()) slots->LevelCompleted().Remove(listener);
}

}  // namespace games::abc_slots
