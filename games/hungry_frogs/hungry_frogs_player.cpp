/*
 * Plays a level by polling: each pass of PlayAsync reads the game's state, makes at most one move
 * through the touches and waits before it looks again. The static finders choose the move from
 * what can be taken at that moment, a beetle before a card, and return nulls when their part is
 * inactive or not taking moves. Both public entries run the same loop, and a null record leaves
 * the deliberate wrong moves out. Pointers from the finders serve the current pass; an object
 * needed after a wait is held in a handle.
 */
#include "games/hungry_frogs/hungry_frogs_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <algorithm>
#include <memory>
#include <optional>

namespace games::hungry_frogs {

BeetleBehaviour* HungryFrogsPlayer::BeetleToTap(const HungryFrogsGame& game) {
    auto& beetles = game.Beetles();
    if (!beetles.Owner().ActiveInHierarchy() || beetles.IsEnding() || beetles.GamePartFinished()) return nullptr;
    auto& frog = beetles.BigFrog();
    // The frog counts as in animation from SetLetter until it starts to say the letter the second
    // time, so no beetle is offered before that.
    if (frog.InAnimation() || frog.CurrentLetter().empty()) return nullptr;
    for (const auto& beetle : beetles.Beetles())
        if (beetle->IsVisible() && beetle->IsInteractable() && beetle->CurrentLetter() == frog.CurrentLetter())
            return beetle.TryGet();
    return nullptr;
}

std::pair<SpeechCard*, SmallFrogBehaviour*> HungryFrogsPlayer::CardToDrag(const HungryFrogsGame& game) {
    auto& frogs = game.SmallFrogs();
    if (!frogs.Owner().ActiveInHierarchy() || !frogs.TakesCards()) return {};
    for (const auto& holder : frogs.Cards().Holders()) {
        auto* card = holder.Card.TryGet();
        // A card still growing, at 0.6 of its size for example, is passed over; testing against
        // 0.99 leaves room for rounding at the end of the growth.
        if (holder.IsEmpty || !card || !card->IsColliderActive() || card->GetTransform().LocalScale().x < 0.99f)
            continue;
        for (const auto& frog : frogs.Frogs())
            if (frog->TakesCard() && frog->CheckIsCorrectLetter(card->CurrentLetter())) return {card, frog.TryGet()};
    }
    return {};
}

namespace {

// The cards a child can take: in their holders, grown to their size.
template <class F>
void ForEachReadyCard(const SmallFrogsGamePart& frogs, F&& each) {
    // The walk ends as soon as `each` returns true.
    for (const auto& holder : frogs.Cards().Holders()) {
        auto* card = holder.Card.TryGet();
        if (holder.IsEmpty || !card || !card->IsColliderActive() || card->GetTransform().LocalScale().x < 0.99f)
            continue;
        if (each(*card)) return;
    }
}

// Looks the card up by identity, not by letter, so the same object refilled with another word
// still counts. A card that is in no holder gives false.
bool HoldsReadyCard(const SmallFrogsGamePart& frogs, const SpeechCard& card) {
    for (const auto& holder : frogs.Cards().Holders())
        if (holder.Card.TryGet() == &card)
            return !holder.IsEmpty && card.IsColliderActive() && card.GetTransform().LocalScale().x > 0.99f;
    return false;
}

// A point of the swamp more than a frog's reach from every frog, near `card`.
std::optional<glm::vec3> BesideEveryFrog(const SmallFrogsGamePart& frogs, glm::vec3 card) {
    // The offsets are tried in order and the first clear one wins. With the card at (0, -3) and
    // one frog at (0, -1), the first point (0, -1.4) is 0.4 from the frog and fails; the second,
    // (2, -1.4), is about 2.04 away and is taken.
    for (glm::vec3 offset : {glm::vec3(0, 1.6f, 0), glm::vec3(2, 1.6f, 0), glm::vec3(-2, 1.6f, 0),
                             glm::vec3(2.5f, 0, 0), glm::vec3(-2.5f, 0, 0)}) {
        glm::vec3 at = card + offset;
        if (std::ranges::all_of(frogs.Frogs(), [&](const auto& frog) {
                return glm::distance(frog->GetTransform().Position(), at) > 2;
            }))
            return at;
    }
    return std::nullopt;
}

}  // namespace

std::pair<SpeechCard*, SmallFrogBehaviour*> HungryFrogsPlayer::WrongCardToDrag(const HungryFrogsGame& game) {
    auto& frogs = game.SmallFrogs();
    if (!frogs.Owner().ActiveInHierarchy() || !frogs.TakesCards()) return {};
    SmallFrogBehaviour* target = nullptr;
    // The loop doesn't stop at a match, so the last frog that takes cards becomes the target.
    for (const auto& frog : frogs.Frogs())
        if (frog->TakesCard()) target = frog.TryGet();
    if (!target) return {};
    SpeechCard* wrong = nullptr;
    ForEachReadyCard(frogs, [&](SpeechCard& card) {
        // Asks IsInPlay here, not TakesCard: a letter that belongs to a frog in play is no wrong
        // card, even if that frog takes none just now.
        if (std::ranges::none_of(frogs.Frogs(), [&](const auto& frog) {
                return frog->IsInPlay() && frog->CheckIsCorrectLetter(card.CurrentLetter());
            }))
            wrong = &card;
        return wrong != nullptr;
    });
    return wrong ? std::pair{wrong, target} : std::pair<SpeechCard*, SmallFrogBehaviour*>{};
}

engine::Task<> HungryFrogsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> HungryFrogsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> HungryFrogsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another type throws std::bad_cast instead of giving
    // null.
    engine::Handle<HungryFrogsGame> frogs(&dynamic_cast<HungryFrogsGame&>(game.Get()));
    // Without a record both wrong moves count as already made.
    bool wrongCardMade = !record, droppedBeside = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so the flag stays valid for as long as the
    // listener is registered.
    auto listener = frogs->LevelCompleted().Add([won] { *won = true; });
    while (frogs.IsAlive() && frogs->IsLevelStarted() && !*won && !frogs->IsCompleting()) {
        if (frogs->Input().IsLock()) {
            co_await engine::NextFrame();
            continue;
        }
        if (engine::Handle<BeetleBehaviour> beetle = BeetleToTap(frogs.Get())) {
            co_await touches->TapAsync(beetle->GetTransform().Position());
            co_await engine::Frames(3);
            continue;
        }
        if (!wrongCardMade) {
            auto [wrong, frog] = WrongCardToDrag(frogs.Get());
            if (wrong && frog) {
                // Set before the move is awaited, so the wrong card is tried once, whatever comes
                // of it.
                wrongCardMade = true;
                engine::Handle<SpeechCard> card(wrong);
                glm::vec3 from = card->GetTransform().Position();
                auto& part = frogs->SmallFrogs();
                // The expected answer is the same card back within 0.05 of where it was picked up,
                // ready to be taken again.
                co_await WrongMoves::MakeAsync(record, "a card of no frog's letter dropped on a frog", 1,
                                               touches->DragAsync(from, frog->GetTransform().Position(), DragSeconds),
                                               WrongCardSeconds, [&part, card, from] {
                                                   return card && HoldsReadyCard(part, card.Get()) &&
                                                          glm::distance(card->GetTransform().Position(), from) < 0.05f;
                                               });
                continue;
            }
        }
        if (!droppedBeside) {
            auto [right, frog] = CardToDrag(frogs.Get());
            auto& part = frogs->SmallFrogs();
            // With no card to drag, or no clear point near it, droppedBeside stays false and a
            // later pass tries again.
            std::optional<glm::vec3> beside =
                right ? BesideEveryFrog(part, right->GetTransform().Position()) : std::nullopt;
            if (beside) {
                droppedBeside = true;
                engine::Handle<SpeechCard> card(right);
                // Unlike the wrong card, this one isn't checked for its place, only for being
                // ready in a holder.
                co_await WrongMoves::MakeAsync(
                    record, "a card dropped beside every frog", 0,
                    touches->DragAsync(card->GetTransform().Position(), *beside, DragSeconds), DroppedCardSeconds,
                    [&part, card] { return card && HoldsReadyCard(part, card.Get()); });
                continue;
            }
        }
        auto [card, frog] = CardToDrag(frogs.Get());
        if (card && frog) {
            // Both positions are copied before the wait, so neither raw pointer is used after it.
            glm::vec3 from = card->GetTransform().Position();
            glm::vec3 to = frog->GetTransform().Position();
            co_await touches->DragAsync(from, to, DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        co_await engine::NextFrame();
    }
    if (frogs.IsAlive()) frogs->LevelCompleted().Remove(listener);
}

}  // namespace games::hungry_frogs
