/*
 * Plays a level by looping until it is won: each pass reads the current task and recipe afresh,
 * picks a branch by the task's dynamic type, makes at most one planned move and starts over. Both
 * public entry points run the same coroutine and differ only in the record they pass; a null
 * record leaves the wrong moves out. A pass that finds nothing to do waits one frame. The helpers
 * above the class choose a food to tap and trace the napkin's path.
 */
#include "games/cooking/cooking_player.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "games/cooking/eating_tasks.hpp"
#include "games/cooking/meal_creation_tasks.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <cmath>

namespace games::cooking {
namespace {

// Screen pixels a finger keeps from the screen's edges.
constexpr float EdgePixels = 40;

// The margin is strict on all four sides: on a screen 1920 pixels wide, x must lie above 40 and
// below 1880.
bool OnScreen(const GameTouches& touches, glm::vec3 world) {
    const glm::vec2 at = touches.ToScreen(world);
    const glm::vec2 screen = engine::EventSystem::Current().ScreenSize();
    return at.x > EdgePixels && at.y > EdgePixels && at.x < screen.x - EdgePixels && at.y < screen.y - EdgePixels;
}

// A food on screen that takes taps now: of the recipe (or, for a wrong move, outside it), or the
// one asked for.
InteractiveFoodItem* TappableFood(const GameTouches& touches, const MealCreationTaskBase& task,
                                  const RecipeData& recipe, bool ofRecipe, FoodItemType asked = FoodItemType::None) {
    // The first match in the order of FoodInPlay wins.
    for (auto* food : task.FoodInPlay()) {
        // A food whose Clicked has no listeners is passed over, since a tap on it would reach
        // nobody.
        if (!food->IsShown() || food->Clicked().Count() == 0 || !OnScreen(touches, food->GetTransform().Position()))
            continue;
        // With a food asked for, ofRecipe true accepts that type alone and false accepts every
        // other type, whether or not the recipe holds it. With None, membership of the recipe
        // decides instead.
        if (asked != FoodItemType::None ? (food->Type() == asked) == ofRecipe
                                        : recipe.IsPartOfRecipe(food->Type()) == ofRecipe)
            return food;
    }
    // Null is an ordinary result: the callers fall through to their next choice, and in the end to
    // the frame wait.
    return nullptr;
}

// Presses at the napkin, passes the halfway point and then circles the face. The loop includes
// both ends, so 0.05 seconds gives 3 steps and 4 moves. The sine and cosine run at different
// rates, so the path drifts over an area 1.2 wide and 0.8 high instead of retracing one ellipse.
engine::Task<> RubAsync(engine::Ref<GameTouches> touches, glm::vec3 napkin, glm::vec3 face, float seconds) {
    co_await touches->PressAsync(napkin);
    co_await touches->MoveAsync((napkin + face) * 0.5f);
    const int steps = static_cast<int>(seconds * 60);
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) * 0.35f;
        co_await touches->MoveAsync(face + glm::vec3(0.6f * std::sin(t), 0.4f * std::cos(t * 1.3f), 0));
    }
    co_await touches->ReleaseAsync(face);
}

}  // namespace

engine::Task<> CookingPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> CookingPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                                          std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> CookingPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                        std::shared_ptr<WrongMoves> record) {
    // The cast is to a reference, so a game of another type throws std::bad_cast rather than
    // giving null.
    engine::Handle<CookingGame> cooking(&dynamic_cast<CookingGame&>(game.Get()));
    // Without a record all three flags start true, as if the wrong moves were already made. With
    // one they start false, and each is raised before its move is awaited, so a move that fails is
    // not tried again.
    bool wrongFood = !record, wrongMeal = !record, wrongNapkin = !record;
    // The next level may start in the frame this one ends: the player stops at the end of its own.
    auto won = std::make_shared<bool>(false);
    // The lambda holds its own share of the flag, so it stays valid even if the level completes
    // after this coroutine is gone.
    auto listener = cooking->LevelCompleted().Add([won] { *won = true; });
    while (cooking && cooking->IsLevelStarted() && !*won) {
        auto* task = cooking->CurrentTask();
        const auto* recipe = cooking->CurrentRecipe();
        // No task, no recipe or locked input: nothing can be played in this frame, so everything
        // is read again in the next.
        if (!task || !recipe || cooking->Input().IsLock()) {
            co_await engine::NextFrame();
            continue;
        }
        // This cast must come before the one to MealCreationTaskBase: a standing food task is also
        // one of those and would otherwise be played as falling food.
        if (auto* standing = dynamic_cast<MealCreationCookingTaskWithStaticFood*>(task)) {
            if (!standing->IsRoundAsked()) {
                co_await engine::NextFrame();
                continue;
            }
            const FoodItemType asked = standing->AskedFor();
            if (!wrongFood)
                if (auto* wrong = TappableFood(*touches, *standing, *recipe, false, asked)) {
                    wrongFood = true;
                    // The handle lets the check below notice a food destroyed during the wait; one
                    // that is gone does not count as knocked away.
                    engine::Handle<InteractiveFoodItem> food(wrong);
                    const glm::vec3 at = wrong->GetTransform().Position();
                    // Tibo knocks it away, and asks again.
                    co_await WrongMoves::MakeAsync(
                        record, "a food outside the recipe", 0, touches->TapAsync(at), 3,
                        [food, at] { return food && glm::distance(food->GetTransform().Position(), at) > 1; });
                    continue;
                }
            if (auto* right = TappableFood(*touches, *standing, *recipe, true, asked)) {
                // After the tap the player holds still until the round is no longer asked, or the
                // next pass could tap the same food again.
                co_await touches->TapAsync(right->GetTransform().Position());
                while (cooking && standing->IsRoundAsked() && !*won) co_await engine::NextFrame();
                continue;
            }
        } else if (auto* making = dynamic_cast<MealCreationTaskBase*>(task)) {
            if (!wrongFood)
                if (auto* wrong = TappableFood(*touches, *making, *recipe, false)) {
                    wrongFood = true;
                    engine::Handle<InteractiveFoodItem> food(wrong);
                    // Here a food that is gone counts as done, and so does one that has lost its
                    // last tap listener.
                    co_await WrongMoves::MakeAsync(record, "a food outside the recipe", 0,
                                                   touches->TapAsync(wrong->GetTransform().Position()), 0.5f,
                                                   [food] { return !food || food->Clicked().Count() == 0; });
                    continue;
                }
            // No wait follows this tap, unlike in a standing round: other foods may be in play,
            // and the next pass looks for one at once.
            if (auto* right = TappableFood(*touches, *making, *recipe, true)) {
                co_await touches->TapAsync(right->GetTransform().Position());
                continue;
            }
        } else if (auto* eating = dynamic_cast<EatingCookingTask*>(task)) {
            auto* meal = eating->Meal();
            if (eating->IsFeeding() && meal && meal->PartsLeft() > 0) {
                auto& carrier = meal->Carrier();
                // A drag starts only when the carrier accepts one, no return is pending and no
                // bite is running; otherwise the pass ends in the frame wait.
                if (carrier.IsInteractable() && !carrier.IsReturnPending() && !carrier.IsDragCompleted()) {
                    const glm::vec3 from = meal->DragPart().Position();
                    const glm::vec3 mouth = eating->MouthPosition();
                    engine::Handle<MealController> held(meal);
                    // The drag ends 1.2 units above its start. The first check wants the meal back
                    // within 0.05 of that start; the second also holds when the meal is gone.
                    if (!wrongMeal) {
                        wrongMeal = true;
                        const glm::vec3 beside = from + glm::vec3(0, 1.2f, 0);
                        // Let go beside his mouth: the meal slides back to its place.
                        co_await WrongMoves::MakeAsync(
                            record, "the meal let go beside Tibo's mouth", 0, touches->DragAsync(from, beside, 0.4f),
                            DraggableMealPart::DragTimeOut + 1,
                            [held, from] { return held && glm::distance(held->DragPart().Position(), from) < 0.05f; },
                            [held] { return !held || held->Carrier().IsInteractable(); });
                        continue;
                    }
                    // Read before the drag, because the wait below recognises the bite by this
                    // count changing.
                    const int left = meal->PartsLeft();
                    co_await touches->DragAsync(from, mouth, 0.5f);
                    // The last part is seasoned with pepper while Tibo chews it: he sneezes, and the
                    // meal still ends.
                    if (left == 1)
                        for (const auto& condiment : eating->Condiments())
                            if (condiment && condiment->Type() == CondimentType::Pepper && condiment->IsInteractable())
                                co_await touches->DragAsync(condiment->GetTransform().Position(),
                                                            eating->CondimentArea().GetTransform().Position(), 0.4f);
                    // The wait gives up after 180 frames, so a drag that caused no bite is simply
                    // tried again by a later pass.
                    for (int frame = 0; frame < 180 && held && held->PartsLeft() == left; ++frame)
                        co_await engine::NextFrame();
                    continue;
                }
            }
        } else if (auto* cleaning = dynamic_cast<FaceCleaningCookingTask*>(task)) {
            auto& napkin = cleaning->Napkin();
            if (cleaning->IsWiping() && napkin.DragItem().IsInteractable() && !napkin.DragItem().IsReportPending()) {
                const glm::vec3 from = napkin.GetTransform().Position();
                const glm::vec3 face = cleaning->Face().GetTransform().Position();
                engine::Handle<DraggableNapkin> held(&napkin);
                // The early return is tried only while the wiped count is zero; after that the
                // full rub follows directly.
                if (!wrongNapkin && napkin.WipedCount() == 0) {
                    wrongNapkin = true;
                    // Back too early: the napkin flies home and the face is still to clean.
                    co_await WrongMoves::MakeAsync(
                        record, "the napkin brought back too early", 0, RubAsync(touches, from, face, 0.05f),
                        DraggableMealPart::DragTimeOut + 1,
                        [held, from] { return held && glm::distance(held->GetTransform().Position(), from) < 0.05f; },
                        [held] { return !held || held->DragItem().IsInteractable(); });
                    continue;
                }
                // Four times RubSeconds is 2.4 seconds, so 144 steps and 145 moves over the face.
                // If the task is still wiping 180 frames later, the loop rubs again.
                co_await RubAsync(touches, from, face, RubSeconds * 4);
                for (int frame = 0; frame < 180 && cooking && cleaning->IsWiping() && !*won; ++frame)
                    co_await engine::NextFrame();
                continue;
            }
        }
        // Reached by every pass that made no move. Without this yield the loop would spin in one
        // frame and the game could never advance.
        co_await engine::NextFrame();
    }
    // The listener is removed only while the game still exists, since the event belongs to it.
    if (cooking) cooking->LevelCompleted().Remove(listener);
}

}  // namespace games::cooking
