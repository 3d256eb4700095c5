/*
 * Plays a level by taps alone: both public entries lead to PlayAsync, which opens the carousel's
 * cards and then finds the items of the second scene. Each stage waits for its scene with a time
 * limit, then loops: it reads the game's present state, makes at most one tap, waits for the
 * effect or the next frame, and looks again. The game handle is tested at the head of each pass
 * and inside the waits, because the game may go away while a task is suspended. A wrong-moves
 * record adds up to one deliberate wrong tap per stage.
 */
#include "games/flash_cards/flash_cards_player.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <glm/geometric.hpp>

namespace games::flash_cards {
namespace {

using cards::FlashCard;
using cards::GiftState;

// A child looks a moment at what a tap did before the next.
constexpr float LookSeconds = 0.8f;
constexpr float SettleSeconds = 1.5f;
// Upper bound on the wait for a tap's effect. Running into it is no error: the loop reads the
// state again and, if nothing has changed, taps again.
constexpr float MoveSeconds = 10;
// Within this of its place (world units) a card stands still there.
constexpr float Still = 0.05f;

// Depth is left out, so a card drawn nearer or farther still counts as in place: (0, 0, 0) and (3,
// 4, 9) are 5 apart.
float FlatDistanceOf(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a) - glm::vec2(b)); }

// Where a finger hits an item: its collider, on the item or on the picture in it.
glm::vec3 TouchPointOf(const BaseItemDataHolder& holder) {
    // The collider may sit on a child whose position differs from the item's own; without a
    // collider the item's position has to do.
    if (auto* collider = holder.Owner().GetComponentInChildren<engine::Collider>())
        return collider->Owner().GetTransform().Position();
    return holder.GetTransform().Position();
}

}  // namespace

FlashCard* FlashCardsPlayer::LeftCard(const FlashCardsGamePart& carousel) {
    const FlashCard* centre = carousel.CenterCard();
    if (!centre) return nullptr;
    FlashCard* left = nullptr;
    for (const auto& view : carousel.Views()) {
        if (!view || view.TryGet() == centre) continue;
        const auto& transform = view->GetTransform();
        // Passes over a view still smaller than a side card. The limit is 0.36 - 0.01 = 0.35, the
        // 0.01 leaving room for rounding at the end of a scale tween.
        if (transform.LocalScale().x < FlashCardsGamePart::SmallScale.x - 0.01f) continue;
        // More than one unit left of the centre card is required, so with the centre at x = 0 a
        // view at -0.9 is skipped. Of those that remain, the leftmost wins.
        if (transform.Position().x >= centre->GetTransform().Position().x - 1) continue;
        if (!left || transform.Position().x < left->GetTransform().Position().x) left = view.TryGet();
    }
    return left;
}

// Items match by card type, not by identity, and the first match in the part's order is taken.
// Null means that no live item matches at present, and the caller then tries again on the next
// frame.
BaseItemDataHolder* FlashCardsPlayer::RightItem(const HideAndSeekGamePart& part) {
    for (const auto& holder : part.ItemsInUse())
        if (holder && holder->CardType() == part.TypeToLook()) return holder.TryGet();
    return nullptr;
}

BaseItemDataHolder* FlashCardsPlayer::WrongItem(const HideAndSeekGamePart& part) {
    for (const auto& holder : part.ItemsInUse())
        if (holder && holder->CardType() != part.TypeToLook()) return holder.TryGet();
    return nullptr;
}

engine::Task<> FlashCardsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> FlashCardsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                             engine::Handle<Game> game,
                                                             std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> FlashCardsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                           std::shared_ptr<WrongMoves> record) {
    // A null game, or one of another kind, leaves the handle empty, and the task ends without a
    // tap.
    engine::Handle<FlashCardsGame> flashCards(dynamic_cast<FlashCardsGame*>(game.TryGet()));
    if (!flashCards) co_return;
    co_await OpenAllCardsAsync(touches, flashCards, record);
    co_await FindAllItemsAsync(touches, flashCards, record);
}

engine::Task<> FlashCardsPlayer::OpenAllCardsAsync(engine::Ref<GameTouches> touches,
                                                   engine::Handle<FlashCardsGame> game,
                                                   std::shared_ptr<WrongMoves> record) {
    // The intro and the tutorial play first; the row takes taps once they are over.
    co_await engine::UntilOrTimeout(
        [&] { return !game.IsAlive() || (game->CurrentSceneNumber() == 1 && game->CarouselPart().TakesTaps()); },
        LevelStartTimeout);
    // Without a record the wrong move counts as made already, which skips that branch below.
    bool wrongMoveMade = !record;
    while (game.IsAlive() && game->CurrentSceneNumber() == 1 && !game->CarouselPart().AllOpened()) {
        auto& carousel = game->CarouselPart();
        FlashCard* centre = carousel.CenterCard();
        // Aiming at a card still on its way could miss it, so the tap waits until the centre card
        // is within 0.05 of its place.
        if (!carousel.TakesTaps() || !centre ||
            FlatDistanceOf(centre->GetTransform().Position(), carousel.CenterPosition()) > Still) {
            co_await engine::NextFrame();
            continue;
        }
        const glm::vec3 centreAt = centre->GetTransform().Position();
        if (!wrongMoveMade) {
            // Set before the tap, so that the wrong move is tried once, however it turns out.
            wrongMoveMade = true;
            // Below the big card, between the two small ones: nothing there takes a tap.
            const glm::vec3 beside{centreAt.x, carousel.CenterPosition().y - 3.0f, 0};
            engine::Handle<FlashCard> shown(centre);
            // The view alone would not prove that nothing moved, since views are given new
            // contents as the carousel turns; the content index and the wrap's state are compared
            // too.
            const int content = centre->ContentIndex();
            const GiftState state = carousel.WrapOf(*centre).State;
            co_await WrongMoves::MakeAsync(record, "a tap beside the cards", 0, touches->TapAsync(beside),
                                           SettleSeconds, [game, shown, content, state] {
                                               if (!game.IsAlive() || !shown) return false;
                                               auto* now = game->CarouselPart().CenterCard();
                                               return now == shown.TryGet() && now->ContentIndex() == content &&
                                                      game->CarouselPart().WrapOf(*now).State == state;
                                           });
            continue;
        }
        // One pass makes one tap, so both authored modes work: where two taps are needed, the
        // first leaves the wrap short of Clear and the next pass taps again.
        if (carousel.WrapOf(*centre).State != GiftState::Clear) {
            co_await touches->TapAsync(centreAt);
            co_await engine::Delay(LookSeconds);
            continue;
        }
        FlashCard* left = LeftCard(carousel);
        if (!left) {
            co_await engine::NextFrame();
            continue;
        }
        // Turning the same way each time reaches every picture, as the contents wrap around: with
        // five pictures, four turns bring the other four to the centre.
        co_await touches->TapAsync(left->GetTransform().Position());
        // The turn switches the row's taps off until the new centre card is in place.
        co_await engine::UntilOrTimeout([&] { return !game.IsAlive() || game->CarouselPart().CenterCard() != centre; },
                                        MoveSeconds);
    }
}

engine::Task<> FlashCardsPlayer::FindAllItemsAsync(engine::Ref<GameTouches> touches,
                                                   engine::Handle<FlashCardsGame> game,
                                                   std::shared_ptr<WrongMoves> record) {
    // The carousel's win, the fade and the items growing in take their time.
    co_await engine::UntilOrTimeout(
        [&] {
            return !game.IsAlive() || (game->CurrentSceneNumber() == 2 &&
                                       (game->HideAndSeekPart().Searching() || game->HideAndSeekPart().AllFound()));
        },
        LevelStartTimeout);
    bool wrongMoveMade = !record;
    while (game.IsAlive() && game->CurrentSceneNumber() == 2 && !game->HideAndSeekPart().AllFound()) {
        auto& part = game->HideAndSeekPart();
        // Tested before Searching, as the tap on the card is what this state waits for. Waiting
        // until touches are off keeps the next pass from tapping the card twice.
        if (part.InCloudMode() && part.TakesTouches()) {
            co_await touches->TapAsync(part.Card().GetTransform().Position());
            co_await engine::UntilOrTimeout([&] { return !game.IsAlive() || !game->HideAndSeekPart().TakesTouches(); },
                                            MoveSeconds);
            continue;
        }
        if (!part.Searching()) {
            co_await engine::NextFrame();
            continue;
        }
        if (!wrongMoveMade) {
            wrongMoveMade = true;
            if (BaseItemDataHolder* wrong = WrongItem(part)) {
                engine::Handle<BaseItemDataHolder> item(wrong);
                // The item's own position, not its touch point, since the check below measures the
                // item's transform against it.
                const glm::vec3 at = wrong->GetTransform().Position();
                const CardType looked = part.TypeToLook();
                co_await WrongMoves::MakeAsync(record, "a wrong item", 0, touches->TapAsync(TouchPointOf(*wrong)),
                                               SettleSeconds, [game, item, at, looked] {
                                                   if (!game.IsAlive() || !item) return false;
                                                   const auto& part = game->HideAndSeekPart();
                                                   return part.Searching() && part.TypeToLook() == looked &&
                                                          FlatDistanceOf(item->GetTransform().Position(), at) < Still;
                                               });
            }
            // With no wrong item about, the move is dropped for this level. Either way the state
            // is read afresh before the right item is tapped.
            continue;
        }
        BaseItemDataHolder* right = RightItem(part);
        if (!right) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapAsync(TouchPointOf(*right));
        // The search stops once the find is taken up; looking again sooner could tap the same item
        // a second time.
        co_await engine::UntilOrTimeout([&] { return !game.IsAlive() || !game->HideAndSeekPart().Searching(); },
                                        MoveSeconds);
    }
}

}  // namespace games::flash_cards
