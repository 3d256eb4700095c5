#include "games/healthy_habits/healthy_habits_player.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/healthy_habits/routine_states.hpp"

#include <glm/geometric.hpp>

namespace games::healthy_habits {
namespace {

// The finger that holds an item at `item`.
glm::vec3 FingerFor(glm::vec3 item) { return HealthyHabitsTouchController::FingerOf(item); }

struct Step {
    engine::Ref<GameTouches> touches;
    engine::Handle<HealthyHabitsGame> game;
    engine::Handle<GameState> state;
    bool Running() const { return game && state && state->IsActive && game->CurrentState() == state.Raw(); }
};

engine::Task<> MoveThroughAsync(Step step, glm::vec3 from, glm::vec3 to, float seconds) {
    constexpr int Steps = 12;
    for (int i = 1; i <= Steps && step.Running(); ++i) {
        co_await step.touches->MoveAsync(glm::mix(from, to, static_cast<float>(i) / Steps));
        co_await engine::Delay(seconds / Steps);
    }
}

// Carries the item over each patch until `done` holds, a patch at a time.
engine::Task<> FoamPassesAsync(Step step, std::vector<engine::Handle<FoamController>> patches,
                               std::function<bool(const FoamController&)> patchDone, std::function<bool()> done) {
    while (step.Running() && !done()) {
        for (const auto& patch : patches) {
            if (!step.Running() || done()) break;
            if (!patch || patchDone(*patch)) continue;
            // The dragged item lies one unit left of the finger, and its part that meets the foam
            // (the soap itself, the brush's head, the shower's water) over the patch.
            auto& item = step.state->InteractableItem();
            glm::vec3 offset{0};
            if (auto* detector = item.Owner().GetComponentInChildren<FoamDetectionController>(true))
                offset = item.Position() - detector->GetTransform().Position();
            glm::vec3 from = FingerFor(item.Position());
            glm::vec3 to = patch->GetTransform().Position() + glm::vec3(offset.x, offset.y, 0);
            co_await MoveThroughAsync(step, from, FingerFor(to), 0.3f);
            co_await engine::UntilOrTimeout([&] { return !patch || patchDone(*patch) || done(); }, 3.0f);
        }
        co_await engine::NextFrame();
    }
}

engine::Task<> CarryAsync(Step step, bool letGoEarly) {
    auto& state = *step.state;
    glm::vec3 start = state.InteractableItemPosition();
    // The finger goes down on the item; its first step takes the item one unit left of it.
    co_await step.touches->PressAsync(start);
    co_await step.touches->MoveAsync(start + glm::vec3(0.1f, 0, 0));
    co_await engine::NextFrame();
    glm::vec3 last = start + glm::vec3(0.1f, 0, 0);
    // An item that did not come along (a hint took it meanwhile) is tried again.
    auto* draggable = state.InteractableItem().Owner().GetComponent<drag::Draggable>();
    if (!draggable || !draggable->IsDragged()) {
        co_await step.touches->ReleaseAsync(last);
        co_return;
    }
    if (letGoEarly) {
        co_await MoveThroughAsync(step, last, last + glm::vec3(-1.5f, 0.5f, 0), 0.3f);
        co_await step.touches->ReleaseAsync(last + glm::vec3(-1.5f, 0.5f, 0));
        co_return;
    }
    if (auto* soap = dynamic_cast<SoapUpState*>(&state)) {
        co_await FoamPassesAsync(
            step, soap->Foam(), [](const FoamController& p) { return p.IsStarted(); },
            [soap] { return soap->IsProgressReached(); });
    } else if (auto* shower = dynamic_cast<ShowerState*>(&state)) {
        co_await FoamPassesAsync(
            step, shower->Foam(), [](const FoamController& p) { return p.IsWashedOff; },
            [shower] { return shower->IsProgressReached(); });
    } else if (auto* brushing = dynamic_cast<BrushingTeethState*>(&state)) {
        co_await FoamPassesAsync(
            step, brushing->Foam(), [](const FoamController&) { return false; },
            [brushing] { return brushing->IsProgressReached(); });
    } else if (auto* dryer = dynamic_cast<HairDryingState*>(&state)) {
        glm::vec3 beside = dryer->TargetItemPosition();
        co_await MoveThroughAsync(step, last, beside, 0.4f);
        last = beside;
        co_await engine::Until([&] { return !step.Running() || dryer->IsProgressReached(); });
    } else if (dynamic_cast<GlassOfWaterState*>(&state)) {
        // The finger itself brings the glass to the mouth.
        glm::vec3 to = state.TargetItemPosition();
        co_await MoveThroughAsync(step, last, to, 0.5f);
        last = to;
    } else {
        glm::vec3 to = FingerFor(state.TargetItemPosition());
        co_await MoveThroughAsync(step, last, to, 0.5f);
        last = to;
    }
    if (!step.game) co_return;
    co_await step.touches->ReleaseAsync(step.state ? FingerFor(step.state->InteractableItemPosition()) : last);
}

}  // namespace

bool HealthyHabitsPlayer::ItemTakesTouch(const HealthyHabitsGame& game, const GameState& state) {
    if (!state.IsActive || !game.TakesTouches()) return false;
    auto& item = state.InteractableItem();
    auto* draggable = item.Owner().GetComponent<drag::Draggable>();
    return draggable && item.Owner().ActiveInHierarchy() && draggable->IsDraggable() && !draggable->IsDragged() &&
           draggable->Collider().Enabled() && glm::abs(item.LocalScale().x) > 0.99f && !game.Touches().IsDragging();
}

engine::Task<> HealthyHabitsPlayer::WinLevelAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game) {
    return PlayAsync(std::move(touches), std::move(game), nullptr);
}

engine::Task<> HealthyHabitsPlayer::WinLevelWithWrongMovesAsync(engine::Ref<GameTouches> touches,
                                                                engine::Handle<Game> game,
                                                                std::shared_ptr<WrongMoves> record) {
    return PlayAsync(std::move(touches), std::move(game), std::move(record));
}

engine::Task<> HealthyHabitsPlayer::PlayAsync(engine::Ref<GameTouches> touches, engine::Handle<Game> game,
                                              std::shared_ptr<WrongMoves> record) {
    engine::Handle<HealthyHabitsGame> routine(&dynamic_cast<HealthyHabitsGame&>(game.Get()));
    bool wrongMade = !record;
    auto won = std::make_shared<bool>(false);
    auto listener = routine->LevelCompleted().Add([won] { *won = true; });
    while (routine.IsAlive() && routine->IsLevelStarted() && !*won) {
        GameState* state = routine->CurrentState();
        if (!state || !ItemTakesTouch(routine.Get(), *state)) {
            co_await engine::NextFrame();
            continue;
        }
        Step step{touches, routine, engine::Handle<GameState>(state)};
        if (!wrongMade) {
            wrongMade = true;
            engine::Handle<engine::SceneObject> item(&state->InteractableItem().Owner());
            glm::vec3 start = state->InteractableItemPosition();
            // Let go before the goal: the item flies back to where it lay.
            // Let go before the goal: once the grace second has passed the item flies back to
            // where it lay. It must have left its place first, or the move was never taken.
            auto moved = std::make_shared<bool>(false);
            auto watchMove = [item, start, moved] {
                if (item && glm::distance(item->GetTransform().Position(), start) > 0.3f) *moved = true;
            };
            co_await WrongMoves::MakeAsync(
                record, "an item let go before its goal", 0, CarryAsync(step, true), 0,
                [item, start, moved] {
                    return *moved && item && glm::distance(item->GetTransform().Position(), start) < 0.05f;
                },
                [routine, item, watchMove] {
                    watchMove();
                    auto* draggable = item ? item->GetComponent<drag::Draggable>() : nullptr;
                    return !routine || !draggable || (!routine->Touches().IsDragging() && draggable->IsPlaced());
                });
            continue;
        }
        co_await CarryAsync(step, false);
        // The step's closing moments before the next item is looked for.
        while (step.Running() && !ItemTakesTouch(routine.Get(), *state)) co_await engine::NextFrame();
    }
    if (routine.IsAlive()) routine->LevelCompleted().Remove(listener);
}

}  // namespace games::healthy_habits
