// Making the meal in a small kitchen, each way played by taps: falling food is collected until
// every ingredient is in the multicooker, the fixed balance stops the falling once the last one is
// tapped, and standing food is asked for round by round; the tutorial leaves a correct tap's lock
// to the task until the next round is asked for.

#include "engine/data/field_walker.hpp"
#include "engine/data/object_document.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/cooking/cooking_mascot_clips.hpp"
#include "games/cooking/meal_creation_tasks.hpp"
#include "games/cooking/tests/cooking_test_types.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::cooking {
namespace {

// Both ways of falling food over the same kitchen's things.
std::string FallingFoodTask(const char* name, const char* type) {
    // Builds the scene text for one task: the first {} takes the object's name and the second its
    // component type. A literal brace added to this text would have to be doubled for fmt. Food
    // starts at y = 2 and heads for y = -6 in two columns at x = -1.5 and 1.5.
    return fmt::format(R"(
- name: {}
  {}:
    tiboSkeletonAnimation: /Tibo
    foodItemDataStorage: foods
    progressBoardView: /Board
    multiCookerAnimationController: /Cooker
    ingredientTitle: /Title
    ingredientTitleHolder: /Title
    interactiveFoodItemTemplate: /Food
    handHelper: /Hand
    foodItemSpawnPoints: [[-1.5, 2, 0], [1.5, 2, 0]]
    foodItemEndPoints: [[-1.5, -6, 0], [1.5, -6, 0]]
)",
                       name, type);
}

// The Food template stays active but stands at x = 50, beyond what TapFood reaches, while Standing
// is switched off. The scene also holds the standing food's task; the two falling ones are added
// to the text in SetUp.
constexpr const char* CookingTasksKitchen = R"(
- name: Tibo
  SkeletonAnimation: {}
- name: Board
  ProgressBoardView: { boardViewTransform: /Board, foodItems: [/Board/Slot0, /Board/Slot1, /Board/Slot2] }
  children:
    - { name: Slot0, position: [-1, 1], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot0/Tick, foodIcon: /Board/Slot0 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
    - { name: Slot1, position: [1, 1], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot1/Tick, foodIcon: /Board/Slot1 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
    - { name: Slot2, position: [0, 0], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot2/Tick, foodIcon: /Board/Slot2 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
- name: Cooker
  position: [0, -1.5]
  MultiCookerAnimationController: { multiCooker: /Cooker, lid: /Cooker/Lid, multiCookerOpenedPosition: [0, -1, 0], lidOpenedPosition: [0.5, 0.5, 0], lidOpenedAngle: 30 }
  children: [{ name: Lid }]
- name: Title
  scale: 0
  UiText: {}
- name: Hand
  scale: 0
- name: Food
  position: [50, 0]
  SpriteRenderer: {}
  BoxCollider2D: { size: [0.8, 0.8] }
  InteractiveFoodItem: { spriteRenderer: /Food }
- name: Standing
  active: false
  SpriteRenderer: {}
  BoxCollider2D: { size: [0.8, 0.8] }
  SpriteRendererFrameAnimation: { spriteRenderer: /Standing, framesData: [{ picture: a, Duration: 0.1 }] }
  StaticInteractiveFoodItem: { spriteRenderer: /Standing, spriteRendererFrameAnimation: /Standing }
- name: StandingFood
  MealCreationCookingTaskWithStaticFood:
    tiboSkeletonAnimation: /Tibo
    foodItemDataStorage: foods
    multiCookerAnimationController: /Cooker
    ingredientTitle: /Title
    ingredientTitleHolder: /Title
    interactiveFoodItemTemplate: /Standing
    handHelper: /Hand
    foodItemSpawnPoints: [[-2, 0.5, 0], [0, 0.5, 0], [2, 0.5, 0]]
)";

// Gives the same food storage for each request, whatever name or type is asked for, so the name
// `foods` in the scene has no meaning of its own here.
class FoodsResolver final : public engine::AssetResolver {
public:
    explicit FoodsResolver(std::shared_ptr<const FoodItemDataStorage> foods) : _foods(std::move(foods)) {}
    std::shared_ptr<const void> ResolveAsset(const std::type_info&, std::string_view) override { return _foods; }

private:
    std::shared_ptr<const FoodItemDataStorage> _foods;
};

// The three tasks live in one scene, and each test starts just one of them. Tests act through taps
// on the food in play and watch the task's own counts, the host's input lock and `finished`.
class MealCreationTasksTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        cooking::testing::RegisterTestTypesOnce();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "cooking");
        // The hints are the fake host's member: their own routines must not be the last to hold them.
        (void)engine::Ref<GameHints>(&host->hints).Detach();
        host->input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
        host->camera = camera;
        auto foods = std::make_shared<FoodItemDataStorage>();
        // The first three foods make up the recipe and the other three do not, so a task has wrong
        // foods to offer as well.
        for (auto type : {FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese, FoodItemType::Banana,
                          FoodItemType::Kiwi, FoodItemType::Egg})
            foods->Data.push_back({type, FoodAudioEnum::None, {}, {}, "cooking_food"});
        // A local is enough for the load, as the storage itself is shared and does not depend on
        // the resolver's life.
        FoodsResolver resolver(foods);
        engine::SceneDocumentOptions options;
        options.assets = &resolver;
        engine::LoadSceneDocument(*scene,
                                  engine::ObjectDocument::ParseYaml(
                                      CookingTasksKitchen + FallingFoodTask("Falling", "MealCreationCookingTask") +
                                          FallingFoodTask("FixedBalance", "MealCreationCookingTaskWithNewBalance"),
                                      "kitchen.yaml"),
                                  nullptr, options);
        // The title is a UiText, and its font library is set here by hand. PELLO_FONT_DIR has to
        // be a string literal, because it is joined with the path at compile time.
        auto fonts = engine::New<engine::FontLibrary>();
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        scene->Find("Title")->GetComponent<engine::UiText>()->SetFontLibrary(fonts);
        // Clips of half a second keep Tibo's reactions, and with them the waiting, short.
        scene->Find("Tibo")->GetComponent<engine::SkeletonAnimation>()->SetData(
            engine::ReadSkeletonData(cooking::testing::ClipsRig(clips::Cooking, 0.5f), "kitchen.json"));
        recipe.Id = "pizza";
        recipe.Ingredients = {FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese};
    }
    void TearDown() override {
        host = {};
        DrawnSceneTest::TearDown();
    }

    // Unlike a full start, this only initializes the task and counts its finishes; the test calls
    // StartTaskAsync itself and keeps the result to wait on.
    template <class T>
    T& Task(const char* name) {
        auto& task = *scene->Find(name)->GetComponent<T>();
        task.Initialize(engine::Handle<GamePartHost>(host.Raw()), recipe, false);
        task.TaskFinished().Add([this] { ++finished; });
        return task;
    }
    // Taps a shown food of the recipe (or not) that takes taps, where it is now.
    bool TapFood(const MealCreationTaskBase& task, bool ofRecipe) {
        // Taps at most one food per call and returns false when none fits, so callers can try it
        // in each frame. A food without a Clicked listener is passed over, as it takes no taps.
        // The bounds keep the tap in view: a falling food starts at y = 2 and is tapped only
        // between 1.6 and -1.6.
        for (auto* food : task.FoodInPlay()) {
            const auto at = food->GetTransform().Position();
            if (!food->IsShown() || food->Clicked().Count() == 0 || recipe.IsPartOfRecipe(food->Type()) != ofRecipe ||
                at.y < -1.6f || at.y > 1.6f || std::abs(at.x) > 3)
                continue;
            Tap({at.x, at.y});
            return true;
        }
        return false;
    }
    // Checks before each step and once more after the last one, so a condition met in the final
    // frame still counts. The default of 15 seconds is 900 frames.
    bool RunUntil(const std::function<bool()>& done, float seconds = 15) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool RunUntilAsked(const MealCreationCookingTaskWithStaticFood& task) {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            // Both are needed: while the input is locked, a round that is already asked for cannot
            // be answered yet.
            if (task.IsRoundAsked() && !host->Input().IsLock()) return true;
            Step();
        }
        return false;
    }
    // Builds the fader by hand: a full-screen image with a circle of 140 by 140 under an overlay
    // canvas. Only the tutorial test calls it, and it does so before the task is started.
    void SetUpFader() {
        auto& canvas = AddOverlayCanvas();
        auto& overlay = Create("Fader", &canvas.Owner());
        overlay.AddComponent<engine::RectTransform>().Stretch();
        auto& image = overlay.AddComponent<engine::UiImage>();
        auto& circleObject = Create("Circle", &overlay);
        auto& circle = circleObject.AddComponent<engine::RectTransform>();
        circle.SetSizeDelta({140, 140});
        host->fader = &canvas.Owner().AddComponent<TutorialFader>();
        host->fader->SetParts(image, circle);
        // One frame for the new canvas and its parts before anything uses them.
        Step();
    }

    engine::Ref<games::testing::FakePartHost> host;
    RecipeData recipe;
    int finished = 0;
};

TEST_F(MealCreationTasksTest, FallingFoodIsCollectedIngredientByIngredientUntilTheMulticookerCloses) {
    auto& task = Task<MealCreationCookingTask>("Falling");
    auto start = task.StartTaskAsync();
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    EXPECT_FALSE(host->Input().IsLock());
    bool knocked = false;
    // Up to 5400 frames, with a try at a tap in each, since the test does not choose which food
    // falls when.
    for (int frame = 0; frame < 60 * 90 && finished == 0; ++frame) {
        // Once a wrong food has been hit, `!knocked` cuts the condition short, so no further wrong
        // food is tapped on purpose.
        if (!knocked && TapFood(task, false)) knocked = true;
        TapFood(task, true);
        Step();
    }
    EXPECT_EQ(finished, 1);
    // A set holds each food once, so it shows what was collected but not how often something was
    // tapped.
    EXPECT_EQ(task.CorrectItems(),
              (std::set<FoodItemType>{FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese}));
    EXPECT_TRUE(knocked);
    EXPECT_GE(host->errorVibrations, 1) << "a wrong food is knocked away with the error buzz";
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(
            scene->Find(fmt::format("Board/Slot{}", slot))->GetComponent<ProgressBoardViewItem>()->IsCompleted());
    // Food still in play at the finish has shrunk away instead of hanging over the closed cooker.
    for (auto* food : task.FoodInPlay()) EXPECT_NEAR(food->GetTransform().LocalScale().x, 0, 1e-4f);
    const int spawned = task.SpawnedCount();
    Seconds(2);
    EXPECT_EQ(task.SpawnedCount(), spawned) << "nothing falls after the finish";
    task.Reset();
    // The foods stay in play, though unseen, until Reset takes them out.
    EXPECT_TRUE(task.FoodInPlay().empty());
}

TEST_F(MealCreationTasksTest, TheFixedBalanceDropsOnlyIngredientsStillNeededAndStopsAtTheLastTap) {
    auto& task = Task<MealCreationCookingTaskWithNewBalance>("FixedBalance");
    auto start = task.StartTaskAsync();
    ASSERT_TRUE(RunUntil([&] { return start.IsDone(); }));
    // Stops at the tap on the last needed ingredient, not at the finish, because the test is about
    // what falls between the two.
    for (int frame = 0; frame < 60 * 90 && !task.IngredientsToCollect().empty(); ++frame) {
        TapFood(task, true);
        Step();
    }
    // The loop also ends when its frames run out, and the spawn count would then prove nothing.
    ASSERT_TRUE(task.IngredientsToCollect().empty());
    const int spawned = task.SpawnedCount();
    // A little more than one spawn interval: a timer still running would have dropped another food
    // by now.
    Seconds(FallingFoodMealCreationTask::SpawnSeconds + 0.1f);
    EXPECT_EQ(task.SpawnedCount(), spawned) << "no spawn once the last needed ingredient is tapped";
    // Time for the last ingredient to get into the cooker and for the task to close.
    Seconds(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(MealCreationTasksTest, StandingFoodAsksForEachIngredientInTurnAmongFoodsOutsideTheRecipe) {
    auto& task = Task<MealCreationCookingTaskWithStaticFood>("StandingFood");
    auto start = task.StartTaskAsync();
    int rounds = 0, wrongTaps = 0;
    for (int frame = 0; frame < 60 * 60 && finished == 0; ++frame) {
        Step();
        // Between rounds the foods are being changed, so they are looked at only when a round is
        // asked for and can be answered.
        if (!task.IsRoundAsked() || host->Input().IsLock()) continue;
        for (auto* food : task.FoodInPlay())
            if (food->IsShown() && food->Type() != task.AskedFor())
                EXPECT_FALSE(recipe.IsPartOfRecipe(food->Type())) << "a wrong food is never an ingredient";
        // Aims at one wrong tap before each right one: at 0 and 0 a wrong food is tapped, 1 and 0
        // allows the right one, and 1 and 1 starts over. If no wrong food can be reached, the
        // right tap goes ahead and `rounds` stays in front, which is why the check below asks for
        // one wrong tap at least.
        if (wrongTaps == rounds && TapFood(task, false)) {
            ++wrongTaps;
            // Lets the answer to the wrong tap play out before the same round is tried again.
            Seconds(3);
            continue;
        }
        if (TapFood(task, true)) ++rounds;
    }
    EXPECT_EQ(finished, 1);
    // One right tap for each of the three ingredients; the wrong taps in between must not use up a
    // round.
    EXPECT_EQ(rounds, 3);
    EXPECT_GE(wrongTaps, 1);
    EXPECT_EQ(task.CorrectItems().size(), 3u);
    EXPECT_FALSE(host->Input().IsLock()) << "the last tap lets the input go";
}

TEST_F(MealCreationTasksTest, TheTutorialsTapKeepsTheInputLockedUntilTheNextRoundIsAskedFor) {
    SetUpFader();
    auto& task = Task<MealCreationCookingTaskWithStaticFood>("StandingFood");
    auto start = task.StartTaskAsync();
    // The tutorial needs a round to point at, so it is started only when one is asked for and the
    // input is free.
    ASSERT_TRUE(RunUntilAsked(task));
    auto tutorial = task.ShowTutorialAsync();
    bool unlockedBeforeAsked = false;
    // Runs past the end of the tutorial until the next round is asked for, because the stretch
    // between the two is what the lock has to cover. The test itself taps nothing here.
    for (int frame = 0; frame < 60 * 20 && !(tutorial.IsDone() && task.IsRoundAsked()); ++frame) {
        Step();
        // Looked at after each step, so a lock that opens for a single frame is noticed too.
        if (!task.IsRoundAsked() && !host->Input().IsLock()) unlockedBeforeAsked = true;
    }
    ASSERT_TRUE(tutorial.IsDone());
    EXPECT_EQ(task.CorrectItems().size(), 1u) << "the tutorial tapped the ingredient";
    EXPECT_FALSE(unlockedBeforeAsked) << "a tap could start a second round while the next one is laid out";
    // Of three ingredients one is collected and one is being asked for, which leaves 3 - 1 - 1 =
    // 1.
    EXPECT_EQ(task.RoundsLeft(), 1);
}

}  // namespace
}  // namespace games::cooking
