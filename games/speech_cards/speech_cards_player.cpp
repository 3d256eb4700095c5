/*
 * Drives a level through touches in one loop, PlayAsync, which asks the game afresh on each turn
 * what can be done next. NextMove offers a resting card with its slot; when there is none, Rows
 * offers the strokes over the picture; when both are empty, the loop waits a frame. Both public
 * entries share that loop and differ only in the record they pass, which also turns the wrong
 * moves on. The game can go away during any wait, so it is held by a handle and checked again
 * before the next turn.
 */
#include "games/speech_cards/speech_cards_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <memory>
#include <optional>

namespace games::speech_cards {

std::pair<SpeechCard*, SpeechCardReceiver*> SpeechCardsPlayer::NextMove(const SpeechCardsGame& game) {
    auto& part = game.Sentence();
    // A card let go away from the slots still counts as dragged through its grace second, so no
    // second card is offered until the first is released by the controller.
    if (part.GamePartFinished() || game.Input().IsLock() || !part.Input() || part.Input()->DraggedCard()) return {};
    const auto cards = part.Cards();
    const auto slots = part.Slots();
    // Card i belongs to slot i, and the shorter list sets the end.
    for (size_t i = 0; i < cards.size() && i < slots.size(); ++i) {
        auto* card = cards[i];
        auto* slot = slots[i];
        if (!card || !slot || card->IsPlaced || !card->Owner().ActiveInHierarchy() || !card->IsColliderActive() ||
            !slot->Owner().ActiveInHierarchy())
            continue;
        // A card further than 0.01 from its start is still moving, for example landing or gliding
        // back; a drag planned from there could miss it.
        if (glm::distance(glm::vec2(card->GetTransform().Position()), card->StartPosition) > 0.01f) continue;
        return {card, slot};
    }
    return {};
}

std::vector<std::pair<glm::vec3, glm::vec3>> SpeechCardsPlayer::Rows(const SpeechCardsGame& game) {
    auto& colouring = game.Colouring();
    auto* image = colouring.ImageRenderer();
    const auto& texture = colouring.ImageTexture();
    // The half size below comes from the texture alone and ignores the scale, so the rows fit the
    // picture only once it has grown to full size.
    if (!image || !texture || colouring.IsFinished() || game.Input().IsLock() || !image->Owner().ActiveInHierarchy() ||
        image->GetTransform().LocalScale().x < 0.999f)
        return {};
    const glm::vec3 centre = image->GetTransform().Position();
    const glm::vec2 half =
        glm::vec2(texture->Width(), texture->Height()) / (2 * colouring::ColouringPicture::PixelsPerUnit);
    std::vector<std::pair<glm::vec3, glm::vec3>> rows;
    // The first row lies half a step inside the lower edge. A picture 4 units high has half.y = 2
    // and gets rows at -1.75, -1.25 and so on up to 1.75, eight in all.
    for (float y = -half.y + RowStep / 2; y < half.y; y += RowStep)
        rows.push_back({{centre.x - half.x, centre.y + y, 0}, {centre.x + half.x, centre.y + y, 0}});
    return rows;
}

// Compares words, not positions in the list: a slot of another card that wants the same word is
// passed over, as a drop there would be no mistake. Null when no active slot wants a different
// word.
SpeechCardReceiver* SpeechCardsPlayer::WrongSlot(const SpeechCardsGame& game, const SpeechCard& card) {
    for (auto* slot : game.Sentence().Slots())
        if (slot && slot->Owner().ActiveInHierarchy() && !slot->CheckIsCorrectWord(card.WordToFind)) return slot;
    return nullptr;
}

namespace {

// Back at its start and taking touches, not held.
bool AtRest(const SpeechCardsGame& game, const SpeechCard& card) {
    // Position alone is not enough: a card just picked up still lies at its start, and the dragged
    // card test rules it out.
    return !card.IsPlaced && card.IsColliderActive() && game.Sentence().Input()->DraggedCard() != &card &&
           glm::distance(glm::vec2(card.GetTransform().Position()), card.StartPosition) < 0.01f;
}

// A point on the screen near the card where a drop finds no slot, with room to spare.
std::optional<glm::vec3> BesideEverySlot(const GameTouches& touches, const SpeechCard& card) {
    const glm::vec3 from = card.GetTransform().Position();
    const glm::vec2 screen = touches.ScreenSize();
    // Tried in this order, straight down first; the first point that passes both checks wins.
    for (glm::vec3 offset : {glm::vec3(0, -1.5f, 0), glm::vec3(2, 0, 0), glm::vec3(-2, 0, 0), glm::vec3(2, -1.5f, 0),
                             glm::vec3(-2, -1.5f, 0)}) {
        const glm::vec3 at = from + offset;
        const glm::vec2 pixels = touches.ToScreen(at);
        // Keeps a tenth of the screen free at each edge: on a screen 1000 pixels wide, x must lie
        // from 100 to 900.
        if (pixels.x < 0.1f * screen.x || pixels.x > 0.9f * screen.x || pixels.y < 0.1f * screen.y ||
            pixels.y > 0.9f * screen.y)
            continue;
        // Looks at a box around the point rather than the point itself, so that a slot close by
        // rules it out too.
        auto near = engine::PhysicsWorld::Current().OverlapBox(at, {2, 2});
        if (std::ranges::none_of(near, [](engine::Collider* collider) {
                return collider->Owner().GetComponent<SpeechCardReceiver>() != nullptr;
            }))
            return at;
    }
    return std::nullopt;
}

}  // namespace

engine::Task<> SpeechCardsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    // A null record means that no wrong moves are made.
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> SpeechCardsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                              engine::Handle<Game> game,
                                                              std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> SpeechCardsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                            std::shared_ptr<WrongMoves> record) {
    // The cast to a reference throws std::bad_cast when the game is of another type.
    engine::Handle<SpeechCardsGame> cards(&dynamic_cast<SpeechCardsGame&>(game.Get()));
    // Without a record both wrong moves count as already made, which also skips the wait for the
    // hints.
    bool wrongSlot = !record, droppedBeside = !record;
    // Wrong moves wait for the hints, the first-launch tutorial among them, to have had their start:
    // a drag the tutorial's block cut short was never dropped.
    bool hintsStarted = false;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The listener shares ownership of the flag, so the flag outlives this coroutine if it is
    // dropped while suspended, before the listener is removed.
    auto listener = cards->LevelCompleted().Add([won] { *won = true; });
    while (cards.IsAlive() && cards->IsLevelStarted() && !*won) {
        if (auto [card, slot] = NextMove(cards.Get()); card && slot) {
            engine::Handle<SpeechCard> moved(card);
            if (record && !hintsStarted && (!wrongSlot || !droppedBeside)) {
                if (cards->Hints().IsEnabled()) {
                    hintsStarted = true;
                    co_await engine::Frames(3);
                } else {
                    co_await engine::NextFrame();
                }
                // Goes round again instead of using the card and slot found before the wait, which
                // may no longer be on offer.
                continue;
            }
            // When this card has no wrong slot, the flag stays unset and a later card can still
            // make the mistake.
            auto* wrong = wrongSlot ? nullptr : WrongSlot(cards.Get(), *card);
            if (wrong) {
                wrongSlot = true;
                // The two conditions differ only once the game or the card is gone: the first is
                // then false, the second true.
                co_await WrongMoves::MakeAsync(
                    record, "a card dropped on another word's slot", 1,
                    touches->DragAsync(card->GetTransform().Position(), wrong->GetTransform().Position(), DragSeconds),
                    0, [cards, moved] { return cards && moved && AtRest(cards.Get(), moved.Get()); },
                    [cards, moved] { return !cards || !moved || AtRest(cards.Get(), moved.Get()); });
                continue;
            }
            // Reached once the wrong drop is made or this card has no slot for it. With no free
            // point beside the slots, the card goes to its own slot below and the next one tries
            // again.
            auto beside = droppedBeside ? std::nullopt : BesideEverySlot(*touches, *card);
            if (beside) {
                droppedBeside = true;
                co_await WrongMoves::MakeAsync(
                    record, "a card released beside every slot", 0,
                    touches->DragAsync(card->GetTransform().Position(), *beside, DragSeconds),
                    SpeechCardsInputController::EndDragTimeOut,
                    [cards, moved] { return cards && moved && AtRest(cards.Get(), moved.Get()); },
                    [cards, moved] { return !cards || !moved || AtRest(cards.Get(), moved.Get()); });
                continue;
            }
            co_await touches->DragAsync(card->GetTransform().Position(), slot->GetTransform().Position(), DragSeconds);
            co_await engine::Frames(3);
            continue;
        }
        auto rows = Rows(cards.Get());
        if (rows.empty()) {
            // Neither a card nor the picture takes touches yet; without this wait the loop would
            // spin without letting a frame pass.
            co_await engine::NextFrame();
            continue;
        }
        for (const auto& [from, to] : rows) {
            // The colouring can finish before the last row, and the game can close during a drag.
            // If the picture is still unfinished after all rows, the outer loop rubs them again.
            if (!cards.IsAlive() || cards->Colouring().IsFinished()) break;
            co_await touches->DragAsync(from, to, RowSeconds);
        }
        co_await engine::Frames(3);
    }
    // The event belongs to the game, so there is nothing to remove the listener from once the game
    // is gone.
    if (cards.IsAlive()) cards->LevelCompleted().Remove(listener);
}

}  // namespace games::speech_cards
