#pragma once
// Plays memory cards as a child who remembers every card: it waits until the board takes taps,
// then opens two cards of one pair, and again, until the level is won. The first-launch tutorial
// plays its own pair first; the player waits for it like a child watching.

#include "engine/tasks/waits.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/memory_cards/memory_cards_game.hpp"

namespace games::memory_cards::testing {

class MemoryCardsPlayer final : public games::testing::IGamePlayer {
public:
    engine::Task<> WinLevelAsync(engine::Ref<games::testing::GameTouches> touches, engine::Handle<Game> game) override {
        engine::Handle<MemoryCardsGame> memory(&dynamic_cast<MemoryCardsGame&>(game.Get()));
        // The next level starts in the frame this one ends: the player stops at the end of its own.
        auto won = std::make_shared<bool>(false);
        auto listener = memory->LevelCompleted().Add([won] { *won = true; });
        while (memory.IsAlive() && memory->IsLevelStarted() && !*won) {
            auto pair = ClosedPair(memory.Get());
            if (!pair || !memory->IsBoardInteractive() || !memory->PickedCards().empty()) {
                co_await engine::NextFrame();
                continue;
            }
            co_await touches->TapAsync(pair->first->GetTransform().Position());
            co_await touches->TapAsync(pair->second->GetTransform().Position());
            // Wait for the pair to be judged before the next.
            while (memory.IsAlive() && !memory->PickedCards().empty()) co_await engine::NextFrame();
        }
        if (memory.IsAlive()) memory->LevelCompleted().Remove(listener);
    }

    // Two cards of one pair that both take taps now.
    static std::optional<std::pair<engine::Handle<BaseCardItem>, engine::Handle<BaseCardItem>>> ClosedPair(
        const MemoryCardsGame& game) {
        const auto& cards = game.CurrentCards();
        for (size_t i = 0; i < cards.size(); ++i)
            for (size_t j = i + 1; j < cards.size(); ++j)
                if (cards[i].IsAlive() && cards[j].IsAlive() && cards[i]->IsEqual(*cards[j]) &&
                    cards[i]->IsClickable() && cards[j]->IsClickable())
                    return std::make_pair(cards[i], cards[j]);
        return std::nullopt;
    }
};

}  // namespace games::memory_cards::testing
