// Healthy habits played by touch in the game as the app opens it, with the game's own entry of the
// game tables: the whole routine won from the first-launch tutorial on, with the wrong moves a child
// makes, and left at random moments, mid-step included; the foam the soap makes is counted exactly,
// Tibo laughs only while the soap is on the foam, and the shower's wash-off ends with the game.

#include "cmake/build_tree.hpp"
#include "engine/scene_render/draw_context.hpp"
#include "engine/ui/canvas.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/healthy_habits/healthy_habits_game.hpp"
#include "games/healthy_habits/healthy_habits_player.hpp"
#include "games/healthy_habits/healthy_habits_scene.hpp"
#include "games/healthy_habits/module.hpp"
#include "games/healthy_habits/routine_states.hpp"

namespace games::healthy_habits::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &RegisterTypes}, &HealthyHabitsScene::ClipSource,
    {&engine::TableOfEnum<HealthyHabitsAudioEnum>()});

games::testing::GameUnderTest HealthyHabits() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::HealthyHabits, PELLO_CONTENT_DIR);
    // A level is the whole routine: every step, once.
    game.TasksGiven = [](Game& game) {
        return static_cast<int>(dynamic_cast<HealthyHabitsGame&>(game).States().size());
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<HealthyHabitsGame&>(game).StatesFinished(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(HealthyHabits, GamePlaythroughTest, ::testing::Values(HealthyHabits()));
INSTANTIATE_TEST_SUITE_P(HealthyHabits, GameWrongMovesTest, ::testing::Values(HealthyHabits()));

}  // namespace
}  // namespace games::healthy_habits::testing

namespace games::testing {
namespace {

using healthy_habits::HealthyHabitsGame;
using healthy_habits::HealthyHabitsPlayer;
using healthy_habits::HealthyHabitsTouchController;
using healthy_habits::ShowerState;
using healthy_habits::SoapUpState;

// The finger that holds a dragged item at `item`.
glm::vec3 FingerAt(glm::vec3 item) { return HealthyHabitsTouchController::FingerOf(item); }

class HealthyHabitsRoutineTest : public GamePlaythroughTest {
protected:
    HealthyHabitsGame& OpenRoutine() {
        Open(DifficultyType::Easy);
        return CurrentGameAs<HealthyHabitsGame>();
    }
    // The step once its item can be taken; none when it does not come.
    template <class S>
    S* WaitForStep() {
        auto& game = CurrentGameAs<HealthyHabitsGame>();
        auto ready = [&] {
            auto* step = dynamic_cast<S*>(game.CurrentState());
            return step && HealthyHabitsPlayer::ItemTakesTouch(game, *step) ? step : nullptr;
        };
        RunUntil([&] { return ready() != nullptr; }, 90);
        return ready();
    }
    void RunFor(float seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // The finger goes down on the step's item and takes it.
    void PickUp(const healthy_habits::GameState& step) {
        glm::vec3 at = step.InteractableItemPosition();
        Touch(touches->PressAsync(at));
        Touch(touches->MoveAsync(at + glm::vec3(0.1f, 0, 0)));
    }
    void MoveFingerTo(glm::vec3 finger) { Touch(touches->MoveAsync(finger)); }
    void Release(glm::vec3 finger) { Touch(touches->ReleaseAsync(finger)); }
    // Where the finger stands while the dragged item is off Tibo and his foam.
    static constexpr glm::vec3 Aside{6, 3, 0};
    // Soaps every patch and lets the soap go once the step is done.
    void SoapAll(SoapUpState& soaping) {
        PickUp(soaping);
        for (const auto& patch : soaping.Foam()) {
            MoveFingerTo(FingerAt(patch->GetTransform().Position()));
            RunUntil([&] { return patch->IsStarted(); }, 2);
        }
        RunUntil([&] { return soaping.IsProgressReached(); }, 4);
        Release(FingerAt(Aside));
    }

private:
    void Touch(engine::Task<> touch) {
        RunUntil([&] { return touch.IsDone(); }, 2);
        RunFor(0.05f);
    }
};

}  // namespace

// One touch of the soap on a patch is enough: the patch fills to its most by itself and stays
// there. The step ends only once every patch is exactly full, and the foam is still full on Tibo
// when the shower begins.
TEST_P(HealthyHabitsRoutineTest, SoapingEndsOnlyWhenEveryPatchIsExactlyFull) {
    OpenRoutine();
    auto* soaping = WaitForStep<SoapUpState>();
    ASSERT_NE(soaping, nullptr);
    const auto& foam = soaping->Foam();
    ASSERT_GE(foam.size(), 2u);
    auto full = [](const healthy_habits::FoamController& patch) {
        return static_cast<int>(patch.Particles().ParticleCount()) == patch.Particles().maxParticles;
    };
    PickUp(*soaping);
    // All but the last, each touched for a moment.
    for (size_t i = 0; i + 1 < foam.size(); ++i) {
        MoveFingerTo(FingerAt(foam[i]->GetTransform().Position()));
        ASSERT_TRUE(RunUntil([&] { return foam[i]->IsStarted(); }, 2)) << "patch " << i << " never foamed";
    }
    MoveFingerTo(FingerAt(Aside));
    RunFor(4);
    for (size_t i = 0; i + 1 < foam.size(); ++i) EXPECT_TRUE(full(*foam[i])) << "patch " << i;
    EXPECT_FALSE(foam.back()->IsStarted());
    EXPECT_FALSE(soaping->IsProgressReached());
    EXPECT_LT(soaping->ProgressBar().Value(), 1.0f);

    MoveFingerTo(FingerAt(foam.back()->GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return soaping->IsProgressReached(); }, 4));
    for (const auto& patch : foam) EXPECT_TRUE(full(*patch));
    EXPECT_FLOAT_EQ(soaping->ProgressBar().Value(), 1.0f);
    Release(FingerAt(Aside));

    ASSERT_NE(WaitForStep<ShowerState>(), nullptr);
    for (size_t i = 0; i < foam.size(); ++i) {
        EXPECT_TRUE(foam[i]->Owner().ActiveInHierarchy()) << "patch " << i;
        EXPECT_TRUE(full(*foam[i])) << "patch " << i;
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Tibo's laughter loops only while the soap, held, touches foam: left on the soap after it has
// gone off the foam, it never starts, and it stops as the soap is let go.
TEST_P(HealthyHabitsRoutineTest, LaughterLastsOnlyWhileTheHeldSoapIsOnTheFoam) {
    OpenRoutine();
    auto* soaping = WaitForStep<SoapUpState>();
    ASSERT_NE(soaping, nullptr);
    const auto& foam = soaping->Foam();
    PickUp(*soaping);
    // Onto a fresh patch and straight off every patch, the soap still held.
    MoveFingerTo(FingerAt(foam[0]->GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return foam[0]->IsStarted(); }, 2));
    MoveFingerTo(FingerAt(Aside));
    bool laughed = false;
    RunUntil([&] { return (laughed = laughed || soaping->IsLaughing()), false; }, 4);
    EXPECT_FALSE(laughed) << "he laughed with the soap off the foam";

    // Back on a fresh patch until he laughs; the soap let go there.
    MoveFingerTo(FingerAt(foam[1]->GetTransform().Position()));
    ASSERT_TRUE(RunUntil([&] { return soaping->IsLaughing(); }, 5)) << "no laughter on the foam";
    // The drag ends once the finger has been off for the grace second.
    Release(FingerAt(foam[1]->GetTransform().Position()));
    RunFor(HealthyHabitsTouchController::EndDragTimeOut + 0.2f);
    EXPECT_FALSE(soaping->IsLaughing()) << "the laughter outlived the drag";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The shower washes the patches under its water one at a time; once the game is left, the
// wash-off that was waiting for its next patch washes none.
TEST_P(HealthyHabitsRoutineTest, WashOffEndsWithTheGame) {
    OpenRoutine();
    auto* soaping = WaitForStep<SoapUpState>();
    ASSERT_NE(soaping, nullptr);
    SoapAll(*soaping);

    auto* shower = WaitForStep<ShowerState>();
    ASSERT_NE(shower, nullptr);
    auto washed = [&] {
        return std::ranges::count_if(shower->Foam(), [](const auto& patch) { return patch->IsWashedOff; });
    };
    // The water over the two highest patches.
    const auto& foam = shower->Foam();
    glm::vec3 between = (foam[0]->GetTransform().Position() + foam[2]->GetTransform().Position()) * 0.5f;
    PickUp(*shower);
    auto& item = shower->Item();
    glm::vec3 water =
        item.Owner().GetComponentInChildren<healthy_habits::FoamDetectionController>(true)->GetTransform().Position() -
        item.GetTransform().Position();
    MoveFingerTo(FingerAt(between - glm::vec3(water.x, water.y, 0)));
    ASSERT_TRUE(RunUntil([&] { return washed() == 1; }, 3)) << "no patch was washed off";
    ASSERT_TRUE(item.IsFoamProcessing());
    CurrentGame()->Tasks().End();
    RunFor(4 * item.FoamActivationDelay());
    EXPECT_EQ(washed(), 1) << "patches were washed off after the game was left";
}

// The tutorial dims the bathroom before its hand comes: every step's item, the thing to take,
// draws over the dimming from its first frame, and the hand over the item.
TEST_P(HealthyHabitsRoutineTest, EveryStepsItemDrawsOverTheTutorialsDimmingAndUnderItsHand) {
    auto& game = OpenRoutine();
    const auto* dim = game.Parts().TutorialFader->Owner().GetComponent<engine::Canvas>();
    ASSERT_NE(dim, nullptr);
    int hand = std::numeric_limits<int>::max();
    for (const auto* drawn : game.Parts().Hand->GetComponentsInChildren<engine::Drawable>(true))
        hand = std::min(hand, drawn->SortingOrder());
    ASSERT_GT(hand, dim->sort.order);
    ASSERT_FALSE(game.States().empty());
    for (const auto& state : game.States()) {
        const auto& item = state->InteractableItem().Owner();
        const auto drawn = item.GetComponentsInChildren<engine::Drawable>(true);
        ASSERT_FALSE(drawn.empty()) << item.Name();
        for (const auto* part : drawn) {
            EXPECT_GT(part->SortingOrder(), dim->sort.order) << item.Name() << "/" << part->Owner().Name();
            EXPECT_LT(part->SortingOrder(), hand) << item.Name() << "/" << part->Owner().Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HealthyHabits, HealthyHabitsRoutineTest,
                         ::testing::Values(healthy_habits::testing::HealthyHabits()));

}  // namespace games::testing
