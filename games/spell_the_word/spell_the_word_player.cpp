/*
 * Plays a level through simulated drags, one move at a time. PlayAsync asks NextMove for a resting
 * chip and the slot it fits, drags the one to the other and asks again, waiting a frame whenever
 * there is no move yet. Both public entries share this loop; a WrongMoves record is what adds the
 * one deliberate mistake. The loop ends when the level is completed, no longer started, or its
 * game is gone.
 */
#include "games/spell_the_word/spell_the_word_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::spell_the_word {

// Matches by letter and not by the chip's own place in the word. With A, P, P, L, E and index 1,
// the first P chip that is unplaced and at rest is taken, whichever of the two it is.
std::pair<LetterChip*, LetterChip*> SpellTheWordPlayer::NextMove(const SpellTheWordGame& game) {
    auto& part = game.Spelling();
    auto* placer = part.Placer();
    if (!placer || !placer->Enabled() || placer->DraggedChip() || game.IsCompleting()) return {};
    const int index = placer->IndexToPlace();
    const auto& slots = part.Slots();
    if (index < 0 || static_cast<size_t>(index) >= slots.size()) return {};
    auto* slot = slots[static_cast<size_t>(index)].first.TryGet();
    if (!slot) return {};
    for (const auto& [chip, letter] : part.Chips()) {
        if (!chip || chip->IsChipPlaced() || letter != slots[static_cast<size_t>(index)].second) continue;
        // A chip still flying to its place is left to land.
        if (chip->IsMoving() || !chip->Owner().ActiveInHierarchy()) continue;
        return {chip.TryGet(), slot};
    }
    return {};
}

engine::Task<> SpellTheWordPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> SpellTheWordPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                               engine::Handle<Game> game,
                                                               std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> SpellTheWordPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                             std::shared_ptr<WrongMoves> record) {
    engine::Handle<SpellTheWordGame> spelling(&dynamic_cast<SpellTheWordGame&>(game.Get()));
    // Without a record the wrong move counts as made already, so the plain win skips that branch.
    bool wrongMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = spelling->LevelCompleted().Add([won] { *won = true; });
    // The finished word is celebrated for a while before the level ends: the player waits for it.
    while (spelling.IsAlive() && spelling->IsLevelStarted() && !*won) {
        auto [chip, slot] = NextMove(spelling.Get());
        if (!chip || !slot) {
            co_await engine::NextFrame();
            continue;
        }
        glm::vec3 to = slot->GetTransform().Position();
        if (!wrongMade) {
            engine::Handle<LetterChip> other;
            // The loop has no break, so the last fitting chip is the one used. If the unplaced
            // chips all bear the wanted letter, none is found, and the right move below is made
            // instead.
            for (const auto& [candidate, letter] : spelling->Spelling().Chips())
                if (candidate && !candidate->IsChipPlaced() && candidate->Owner().ActiveInHierarchy() &&
                    letter != chip->Letter())
                    other = candidate;
            if (other && other->IsMoving()) {
                // Left to land first.
                co_await engine::NextFrame();
                continue;
            }
            if (other) {
                // Set before the drag, which keeps the mistake to one a level whatever its
                // outcome.
                wrongMade = true;
                const glm::vec3 lay = other->GetTransform().Position();
                co_await WrongMoves::MakeAsync(
                    record, "a chip of another letter dropped on the next slot", 1,
                    touches->DragAsync(lay, to, DragSeconds), WrongSlotSeconds,
                    [other, lay] {
                        // The move passes as wrong only if the chip is still unplaced and lies
                        // within 0.05 units of where it was picked up.
                        return other && !other->IsChipPlaced() &&
                               glm::distance(other->GetTransform().Position(), lay) < 0.05f;
                    },
                    [other] { return !other || !other->IsMoving(); });
                continue;
            }
        }
        glm::vec3 from = chip->GetTransform().Position();
        co_await touches->DragAsync(from, to, DragSeconds);
        // Leaves a few frames between the drop and the next look at the board.
        co_await engine::Frames(3);
    }
    // The game may have been destroyed during a wait, and its event with it.
    if (spelling.IsAlive()) spelling->LevelCompleted().Remove(listener);
}

}  // namespace games::spell_the_word
