/*
 * Plays whole levels through simulated touches, one carry after another. PlayAsync polls frame by
 * frame until the field takes touches, asks NextCatch for a matching basket and creature, and has
 * CarryAsync press, move and release. With a record it first slips in two wrong moves, whose
 * outcome is judged by the creature's state and the count of lit stars. The game can go away
 * during any wait, so its handle is tested again after the waits before it is used.
 */
#include "games/catch_it/catch_it_player.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <cmath>
#include <memory>

namespace games::catch_it {

namespace {

// Tests the horizontal place alone: the creature must stand at least `margin` inside the left and
// right edges. With a view 20 wide centred on 0 and a margin of 1, x = 9 passes and x = 9.5 does
// not.
bool RunsOnTheScreen(const PlayableCharacterBehaviour& character, float margin) {
    if (!character.Owner().ActiveInHierarchy() || !character.IsChoosableToHelpers()) return false;
    const auto& view = character.CameraBounds();
    const glm::vec3 at = character.CharacterTransform().Position();
    return std::abs(at.x - view.centre.x) <= view.size.x / 2 - margin;
}

// Totals the lit stars of the active baskets; PlayAsync compares the total before and after a
// wrong move to see that none was added.
int LitStars(const CatchItGameController& game) {
    int lit = 0;
    for (const auto& basket : game.Baskets().GetActiveBasket())
        for (const auto& star : basket->Stars())
            if (star && star->IsLit()) ++lit;
    return lit;
}

}  // namespace

// Takes the first match in list order, baskets outside and characters inside, so a basket without
// a runner of its colour gives way to the next one. Both handles come back empty when nothing
// matches, and callers test one of them.
CatchItPlayer::Catch CatchItPlayer::NextCatch(const CatchItGameController& game) {
    for (const auto& basket : game.Baskets().GetActiveBasket()) {
        if (!basket || basket->IsFull() || basket->IsBlockDrag() || basket->IsClosed()) continue;
        for (const auto& character : game.Characters().Characters()) {
            if (!character || character->Color != basket->Color() || !character->IsCorrectObject()) continue;
            if (!RunsOnTheScreen(character.Get(), ScreenMargin)) continue;
            return {basket, character};
        }
    }
    return {};
}

// Borrows its basket from NextCatch, so it also finds nothing while no right catch is possible,
// even if an unwanted creature is in view.
CatchItPlayer::Catch CatchItPlayer::WrongCatch(const CatchItGameController& game) {
    auto next = NextCatch(game);
    if (!next.Basket) return {};
    for (const auto& character : game.Characters().NotCatchingCharacters()) {
        if (!character || !RunsOnTheScreen(character.Get(), ScreenMargin)) continue;
        // Alone under the finger, so that the press takes this creature.
        auto under =
            engine::PhysicsWorld::Current().OverlapPoint(glm::vec2(character->CharacterTransform().Position()));
        if (under.size() == 1 && &under.front()->Owner() == &character->Owner()) return {next.Basket, character};
    }
    return {};
}

// The null record is what tells PlayAsync to leave out the wrong moves.
engine::Task<> CatchItPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> CatchItPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                          std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> CatchItPlayer::CarryAsync(engine::Ref<GameTouches> touches, engine::Handle<CatchItGameController> game,
                                         engine::Handle<PlayableCharacterBehaviour> carried, glm::vec3 to) {
    co_await touches->PressAsync(carried->CharacterTransform().Position());
    // Holds the finger still for a few frames before moving; the creature or the game may go
    // meanwhile, and then there is nothing left to carry.
    for (int frame = 0; frame < HoldFrames; ++frame) {
        co_await engine::NextFrame();
        if (!game.IsAlive() || !carried) co_return;
    }
    // Read after the hold, not at the press, because the creature may have moved on in between.
    glm::vec3 from = carried->CharacterTransform().Position();
    to.z = 0;
    // Steps run from 1, so the first move already covers an eighth of the way with eight steps,
    // and the last lands exactly on `to`. The cast keeps the division from being a whole-number
    // one, which would give 0 until the last step.
    for (int step = 1; step <= MoveSteps; ++step) {
        co_await touches->MoveAsync(glm::mix(from, to, static_cast<float>(step) / MoveSteps));
        co_await engine::NextFrame();
        if (!game.IsAlive()) co_return;
    }
    co_await touches->ReleaseAsync(to);
}

engine::Task<> CatchItPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                        std::shared_ptr<WrongMoves> record) {
    // Casting to a reference throws std::bad_cast when the game is not catch-it, rather than
    // playing on with a null.
    engine::Handle<CatchItGameController> catchIt(&dynamic_cast<CatchItGameController&>(game.Get()));
    // Without a record both moves count as already made, so the loop goes straight to the right
    // catches.
    bool wrongBasketMade = !record, letGoBesideMade = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The flag is shared with the listener, so it stays valid for as long as either of them holds
    // it.
    auto listener = catchIt->LevelCompleted().Add([won] { *won = true; });
    // An outro counts as the end only once the level has started; before that the loop keeps
    // waiting, whatever the outro flag says.
    while (catchIt.IsAlive() && !*won && (!catchIt->IsLevelStarted() || !catchIt->IsLevelOutroStarted())) {
        const bool takes =
            catchIt.IsAlive() && catchIt->IsLevelStarted() && catchIt->TakesTouches() && !catchIt->IsInputLocked();
        auto next = takes ? NextCatch(catchIt.Get()) : Catch{};
        if (!next.Character) {
            co_await engine::NextFrame();
            continue;
        }
        // A creature dropped wrongly or let go goes back to running, and no star lights for it.
        auto wrongMove = [&](std::string name, engine::Handle<PlayableCharacterBehaviour> carried, glm::vec3 to) {
            // Counted before the carry begins, as the figure the check after the move is held
            // against.
            const int lit = LitStars(catchIt.Get());
            auto running = [carried] {
                return carried && carried->Owner().ActiveInHierarchy() &&
                       carried->FsmSystem()->CurrentStateID() == StateID::PingPongMove;
            };
            return WrongMoves::MakeAsync(
                record, std::move(name), 0, CarryAsync(touches, catchIt, carried, to), BackSeconds,
                [catchIt, running, lit] { return running() && catchIt && LitStars(catchIt.Get()) == lit; },
                [catchIt, carried, running] {
                    // A creature that is gone or hidden counts as settled here, so waiting for it
                    // can end, while the success check above still demands that it runs.
                    return !catchIt || !carried || !carried->Owner().ActiveInHierarchy() || running();
                });
        };
        if (!wrongBasketMade)
            if (auto wrong = WrongCatch(catchIt.Get()); wrong.Character) {
                // Set before the wait, so the move is tried once whatever comes of it. While no
                // wrong catch is found the flag stays down and a later turn looks again.
                wrongBasketMade = true;
                co_await wrongMove("a creature no basket wants dropped into a basket", wrong.Character,
                                   wrong.Basket->GetTransform().Position());
                continue;
            }
        if (!letGoBesideMade) {
            letGoBesideMade = true;
            // Below the middle of the field, where no basket stands.
            co_await wrongMove("a creature let go beside the baskets", next.Character, glm::vec3(0, -2.2f, 0));
            continue;
        }
        engine::Handle<PlayableCharacterBehaviour> carried = next.Character;
        co_await CarryAsync(touches, catchIt, carried, next.Basket->GetTransform().Position());
        if (!catchIt.IsAlive()) break;
        // The drop is judged and the creature hides before the next one is looked for.
        for (int frame = 0; frame < 120 && carried && carried->Owner().ActiveInHierarchy() && catchIt.IsAlive();
             ++frame)
            co_await engine::NextFrame();
    }
    // The listener is taken off through the game's handle, which can be used only while the game
    // lives.
    if (catchIt.IsAlive()) catchIt->LevelCompleted().Remove(listener);
}

}  // namespace games::catch_it
