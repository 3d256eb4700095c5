/*
 * Plays a level by polling the game's state once per pass and tapping what that state calls for,
 * through one coroutine that serves both ways of winning. Each pass makes a due wrong move first,
 * then taps a right card, then hits the piñata, and otherwise waits a frame. The two card finders
 * read the words field without changing it, so they can be called at any moment. The loop ends
 * when the level is won, the game starts completing or the game is destroyed.
 */
#include "games/candy_words/candy_words_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <memory>

namespace games::candy_words {

// Cards already chosen are skipped, because a chosen card may still match the kind that comes
// next. Null also means that no free card matches at the moment, so callers must check the result
// even while taps are taken.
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

// Same search as CardToTap with the kind test turned round; the two must keep the same conditions
// for a tappable card.
WordCard* CandyWordsPlayer::WrongCardToTap(const CandyWordsGame& game) {
    auto& words = game.Words();
    if (!words.TakesTaps()) return nullptr;
    auto& field = words.Field();
    WordType next = field.GetNextWordType();
    for (const auto& card : field.Cards())
        if (card && card->IsColliderEnabled() && !Covers(next, card->Type()) &&
            std::ranges::none_of(field.SelectedWordCards(), [&](const auto& chosen) { return chosen == card; }))
            return card.TryGet();
    return nullptr;
}

// A null record makes PlayAsync play without wrong moves.
engine::Task<> CandyWordsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> CandyWordsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                             engine::Handle<Game> game,
                                                             std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> CandyWordsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                           std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another type throws std::bad_cast instead of giving
    // null.
    engine::Handle<CandyWordsGame> candy(&dynamic_cast<CandyWordsGame&>(game.Get()));
    // Without a record both flags start true, so neither wrong move is ever due.
    bool wrongFirstMade = !record, wrongAfterRightMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    auto listener = candy->LevelCompleted().Add([won] { *won = true; });
    // Liveness is tested first because the game may have been destroyed during any of the waits
    // below.
    while (candy.IsAlive() && !*won && !candy->IsCompleting()) {
        auto& words = candy->Words();
        const bool begun = !words.Field().SelectedWordCards().empty();
        // If no card of another kind is free, the flag stays false: the pass goes on to a right
        // card, and the wrong move is tried again later.
        if (!(begun ? wrongAfterRightMade : wrongFirstMade))
            if (engine::Handle<WordCard> wrong = WrongCardToTap(candy.Get())) {
                const glm::vec3 at = wrong->GetTransform().Position();
                if (!begun) {
                    // Set before the wait, so the move is made at most once whatever its outcome.
                    wrongFirstMade = true;
                    co_await WrongMoves::MakeAsync(
                        record, "a card of another kind tapped before a sentence has begun", 1, touches->TapAsync(at),
                        WordsGamePart::ShakeSeconds,
                        [&words, wrong, at] {
                            // The card must be back within 0.05 of where it stood, so a remainder
                            // of 0.03 from the shake still passes.
                            return wrong && words.Field().SelectedWordCards().empty() &&
                                   glm::distance(wrong->GetTransform().Position(), at) < 0.05f;
                        },
                        [wrong] { return !wrong || wrong->IsColliderEnabled(); });
                } else {
                    wrongAfterRightMade = true;
                    engine::Handle<WordCard> chosen = words.Field().SelectedWordCards().front();
                    co_await WrongMoves::MakeAsync(
                        record, "a card of another kind tapped after a right one", 1, touches->TapAsync(at), 0,
                        [&words, chosen] {
                            // A cleared selection alone is not enough: the earlier right card must
                            // also be lit, with its picture at local zero, back in its card.
                            return chosen && words.Field().SelectedWordCards().empty() && chosen->IsLit() &&
                                   chosen->MainSpriteRendererTransform().LocalPosition() == glm::vec3(0);
                        },
                        [&words] { return words.TakesTaps(); });
                }
                // The field has changed during the move, so the state is read afresh before
                // anything else is tapped.
                continue;
            }
        if (engine::Handle<WordCard> card = CardToTap(candy.Get())) {
            co_await touches->TapAsync(card->GetTransform().Position());
            co_await engine::Frames(3);
            continue;
        }
        auto& pinata = candy->Pinata();
        if (pinata.TakesHits() && pinata.Current()) {
            // The position is read for each tap, since the piñata swings after every push.
            co_await touches->TapAsync(pinata.Current()->View().GetTransform().Position());
            co_await engine::Delay(HitInterval);
            continue;
        }
        // Nothing can be tapped now, for instance while the piñata comes down; without this wait
        // the loop would spin without letting the game advance.
        co_await engine::NextFrame();
    }
    if (candy.IsAlive()) candy->LevelCompleted().Remove(listener);
}

}  // namespace games::candy_words
