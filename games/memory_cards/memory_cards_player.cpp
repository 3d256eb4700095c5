/*
 * Reads the game's card list and turns it into taps, one move for each pass of a loop. Both public
 * entries lead to PlayAsync and differ in whether they pass a record of wrong moves. A pass waits
 * frame by frame until the board takes taps and no card is open, then makes one wrong move if that
 * is still due, or else opens a pair. The loop ends when the level does, which a listener reports
 * through a shared flag.
 */
#include "games/memory_cards/memory_cards_player.hpp"

#include "engine/tasks/waits.hpp"

namespace games::memory_cards {
namespace {

// Takes its arguments by value, so the coroutine keeps its own copies while it is suspended
// between the taps.
engine::Task<> TapBothAsync(engine::Ref<GameTouches> touches, glm::vec3 first, glm::vec3 second) {
    co_await touches->TapAsync(first);
    co_await touches->TapAsync(second);
}

}  // namespace

// The inner index starts after the outer one, so no card meets itself and each pair is tried once:
// four cards give six tries. The first match in list order wins.
std::optional<std::pair<engine::Handle<BaseCardItem>, engine::Handle<BaseCardItem>>> MemoryCardsPlayer::ClosedPair(
    const MemoryCardsGame& game) {
    const auto& cards = game.CurrentCards();
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i].IsAlive() && cards[j].IsAlive() && cards[i]->IsEqual(*cards[j]) && cards[i]->IsClickable() &&
                cards[j]->IsClickable())
                return std::make_pair(cards[i], cards[j]);
    return std::nullopt;
}

// Gives nothing when the cards that take taps all match, as when a single pair is left.
std::optional<std::pair<engine::Handle<BaseCardItem>, engine::Handle<BaseCardItem>>> MemoryCardsPlayer::ClosedMismatch(
    const MemoryCardsGame& game) {
    const auto& cards = game.CurrentCards();
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            if (cards[i].IsAlive() && cards[j].IsAlive() && !cards[i]->IsEqual(*cards[j]) && cards[i]->IsClickable() &&
                cards[j]->IsClickable())
                return std::make_pair(cards[i], cards[j]);
    return std::nullopt;
}

engine::Task<> MemoryCardsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> MemoryCardsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> MemoryCardsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // The reference cast throws std::bad_cast if the running game is of another type.
    engine::Handle<MemoryCardsGame> memory(&dynamic_cast<MemoryCardsGame&>(game.Get()));
    // Without a record this starts as true, which turns the wrong move off for the whole run.
    bool mismatched = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = memory->LevelCompleted().Add([won] { *won = true; });
    bool tapped = false;
    while (memory.IsAlive() && memory->IsLevelStarted() && !*won) {
        // An empty list ends the run only after a pair has been tapped. Before that the loop keeps
        // waiting for cards.
        if (tapped && memory->CurrentCards().empty()) break;
        auto pair = ClosedPair(memory.Get());
        if (!pair || !memory->IsBoardInteractive() || !memory->PickedCards().empty()) {
            co_await engine::NextFrame();
            continue;
        }
        // If no mismatch is found, the flag stays false and the pass goes on to open the pair.
        if (auto wrong = mismatched ? std::nullopt : ClosedMismatch(memory.Get())) {
            mismatched = true;
            auto [first, second] = *wrong;
            // Both close again, and either takes a tap.
            co_await WrongMoves::MakeAsync(
                record, "two cards of different pairs", 1,
                TapBothAsync(touches, first->GetTransform().Position(), second->GetTransform().Position()), 0,
                [first, second] { return first && second && first->IsClickable() && second->IsClickable(); },
                [memory] { return !memory || memory->PickedCards().empty(); });
            // Starts over, so the pair found before the wrong move is looked up afresh.
            continue;
        }
        co_await touches->TapAsync(pair->first->GetTransform().Position());
        co_await touches->TapAsync(pair->second->GetTransform().Position());
        tapped = true;
        // The pair is judged before the next is looked for.
        while (memory.IsAlive() && !memory->PickedCards().empty()) co_await engine::NextFrame();
    }
    if (memory.IsAlive()) memory->LevelCompleted().Remove(listener);
}

}  // namespace games::memory_cards
