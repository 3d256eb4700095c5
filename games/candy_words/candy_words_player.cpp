#include "games/candy_words/candy_words_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::candy_words {

WordCard* CandyWordsPlayer::CardToTap(const CandyWordsGame& game) {
    auto& words = game.Words();
    if (!words.TakesTaps()) return nullptr;
    auto& field = words.Field();
    WordType next = field.GetNextWordType();
    for (const auto& card : field.Cards())
        if (card && card->IsColliderEnabled() && Covers(next, card->Type()) &&
            std::ranges::none_of(field.SelectedWordCards(), [&](const auto& chosen) { return chosen == card; }))
            return card.TryGet();
    return nullptr;
}

engine::Task<> CandyWordsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    engine::Handle<CandyWordsGame> candy(&dynamic_cast<CandyWordsGame&>(game.Get()));
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = candy->LevelCompleted().Add([won] { *won = true; });
    while (candy.IsAlive() && !*won && !candy->IsCompleting()) {
        if (engine::Handle<WordCard> card = CardToTap(candy.Get())) {
            co_await touches->TapAsync(card->GetTransform().Position());
            co_await engine::Frames(3);
            continue;
        }
        auto& pinata = candy->Pinata();
        if (pinata.TakesHits() && pinata.Current()) {
            co_await touches->TapAsync(pinata.Current()->View().GetTransform().Position());
            co_await engine::Delay(HitInterval);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (candy.IsAlive()) candy->LevelCompleted().Remove(listener);
}

}  // namespace games::candy_words
