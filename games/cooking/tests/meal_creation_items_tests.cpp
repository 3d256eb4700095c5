// The kitchen's things, loaded as the scene writes them: the progress board lays out and shows a
// recipe's slots and ticks them, the food pool's items report taps only while handed out, and a
// standing food plays its frames before its first jump only.

#include "engine/data/object_document.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "games/cooking/meal_creation_items.hpp"
#include "games/cooking/tests/cooking_test_types.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace games::cooking {
namespace {

// The board stands at x = 1.5 and its slots 1 to each side, so their world x is 0.5 and 2.5. Being
// off the origin, it shows any mix-up of local and world places. The standing food has two frames
// of 0.25 seconds, the half second which the jump test expects before the first jump.
constexpr const char* ItemsKitchen = R"(
- name: Board
  position: [1.5, 0]
  ProgressBoardView: { boardViewTransform: /Board, foodItems: [/Board/Slot0, /Board/Slot1, /Board/Slot2, /Board/Slot3] }
  children:
    - { name: Slot0, position: [-1, 1], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot0/Tick, foodIcon: /Board/Slot0 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
    - { name: Slot1, position: [1, 1], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot1/Tick, foodIcon: /Board/Slot1 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
    - { name: Slot2, position: [-1, -1], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot2/Tick, foodIcon: /Board/Slot2 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
    - { name: Slot3, position: [1, -1], active: false, ProgressBoardViewItem: { greenCheckmark: /Board/Slot3/Tick, foodIcon: /Board/Slot3 }, SpriteRenderer: {}, children: [{ name: Tick, active: false }] }
- name: Food
  SpriteRenderer: {}
  BoxCollider2D: { size: [1, 1] }
  InteractiveFoodItem: { spriteRenderer: /Food }
- name: Standing
  SpriteRenderer: {}
  BoxCollider2D: { size: [1, 1] }
  SpriteRendererFrameAnimation: { spriteRenderer: /Standing, framesData: [{ picture: a, Duration: 0.25 }, { picture: b, Duration: 0.25 }] }
  StaticInteractiveFoodItem: { spriteRenderer: /Standing, spriteRendererFrameAnimation: /Standing }
- name: Pool
)";

// Each test uses one piece of the kitchen without a cooking task around it: the board directly,
// the foods through a factory built on an object of the scene. The records in `foods` stand in for
// the game's food storage.
class MealCreationItemsTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        // The scene names its components by type, so the types are registered before the document
        // is loaded.
        cooking::testing::RegisterTestTypesOnce();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "cooking");
        engine::LoadSceneDocument(*scene, engine::ObjectDocument::ParseYaml(ItemsKitchen, "kitchen.yaml"));
        // A plain pointer into the scene, which owns the board; it is good only until the base
        // fixture tears down.
        board = scene->Find("Board")->GetComponent<ProgressBoardView>();
        // Four foods, one for each slot of the board. The fields that do not matter here stay
        // empty.
        for (auto type : {FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese, FoodItemType::Salami})
            foods.Data.push_back({type, FoodAudioEnum::None, {}, {}, "cooking_food"});
    }
    void TearDown() override {
        // The host was built on the game's task scope, so it goes before the base fixture takes
        // the game down.
        host = {};
        DrawnSceneTest::TearDown();
    }

    // The result holds plain pointers to records. `foods` is filled in SetUp and then left alone,
    // because a vector that grows may move its elements and leave such pointers dangling.
    std::vector<const FoodItemData*> Records(std::vector<FoodItemType> types) const {
        return foods.GetFoodItemData(types);
    }
    engine::Transform& Slot(int i) const { return board->Slots().at(static_cast<size_t>(i))->GetTransform(); }
    // Reads each slot's own active flag in slot order, so a comparison checks both how many slots
    // show and which ones.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const auto& slot : board->Slots()) shown.push_back(slot->Owner().ActiveSelf());
        return shown;
    }
    // Adds the "Effects." prefix under which the host records these sounds; callers pass the bare
    // name.
    int Played(const std::string& sound) const {
        const auto& played = host->audio->played;
        return static_cast<int>(std::count(played.begin(), played.end(), "Effects." + sound));
    }

    engine::Ref<games::testing::FakePartHost> host;
    ProgressBoardView* board = nullptr;
    FoodItemDataStorage foods;
};

TEST_F(MealCreationItemsTest, AnOddRecipeCentresItsLastSlotAndAFollowingEvenOnePutsItBackUnderTheFirstTwo) {
    board->CreateProductsForRecipe(Records({FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese}));
    // The first two slots are at x = 0.5 and 2.5, so the middle is (0.5 + 2.5) / 2 = 1.5. Only x
    // and z change: y stays at -1, the slot's own row.
    EXPECT_FLOAT_EQ(Slot(2).Position().x, 1.5f) << "midway under the first two, off the middle of the screen";
    EXPECT_FLOAT_EQ(Slot(2).Position().y, -1);
    EXPECT_FLOAT_EQ(Slot(2).Position().z, ProgressBoardView::CentredSlotZ);
    board->Reset();
    board->CreateProductsForRecipe(
        Records({FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese, FoodItemType::Salami}));
    // Back at its place from the scene, 1.5 - 1 = 0.5. A board that forgot where the slot stood
    // before it was centred would leave it at 1.5 here.
    EXPECT_FLOAT_EQ(Slot(2).Position().x, 0.5f);
    EXPECT_FLOAT_EQ(Slot(2).Position().z, 0);
    EXPECT_FLOAT_EQ(Slot(3).Position().x, 2.5f);
    EXPECT_FLOAT_EQ(Slot(3).Position().y, -1);
}

TEST_F(MealCreationItemsTest, TheIntroductionShowsExactlyTheRecipesSlotsEachWithItsSoundAndPutsTheBoardBack) {
    // Fills four slots first and resets them, so that slots left over from a longer recipe would
    // show up in the shorter one that follows.
    board->CreateProductsForRecipe(
        Records({FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Cheese, FoodItemType::Salami}));
    board->Reset();
    board->CreateProductsForRecipe(Records({FoodItemType::Dough, FoodItemType::Tomato}));
    auto intro = board->ShowRecipeIntroductionAnimationAsync(engine::Handle<GamePartHost>(host.Raw()));
    // Stops just after the board has arrived and before it leaves again, the stretch in which it
    // stands at the introduction point.
    Seconds(ProgressBoardView::ComeSeconds + 0.05f);
    EXPECT_NEAR(board->Owner().GetTransform().Position().z, ProgressBoardView::IntroductionPoint.z, 1e-4f);
    // The rest of the introduction: a turn for each of the two slots, the hold and the way back.
    // With the 0.05 seconds already passed there are 0.15 to spare.
    Seconds(2 * ProgressBoardView::SlotSeconds + ProgressBoardView::HoldSeconds + ProgressBoardView::GoSeconds + 0.1f);
    ASSERT_TRUE(intro.IsDone());
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, false}));
    // One sound for each slot shown; a count of 4 would mean the unused slots had their turn too.
    EXPECT_EQ(Played("Tap_13"), 2);
    EXPECT_NEAR(board->Owner().GetTransform().Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(board->Owner().GetTransform().LocalScale().x, 1, 1e-4f);
}

TEST_F(MealCreationItemsTest, ATickGoesOnTheFirstSlotOfItsFoodOnceAndAResetClearsIt) {
    // Dough comes twice, in slots 0 and 2, so the test can tell the first slot of a food from any
    // other.
    board->CreateProductsForRecipe(Records({FoodItemType::Dough, FoodItemType::Tomato, FoodItemType::Dough}));
    board->SetProductCompleted(FoodItemType::Dough);
    // Long enough for the tick to begin growing, so the second call may meet it halfway.
    Seconds(0.2f);
    board->SetProductCompleted(FoodItemType::Dough);  // the tick already on does not grow again
    Seconds(ProgressBoardViewItem::TickSeconds);
    auto ticked = [this](int i) { return board->Slots().at(static_cast<size_t>(i))->IsCompleted(); };
    EXPECT_TRUE(ticked(0));
    EXPECT_FALSE(ticked(1));
    // Dough was completed twice above. A board that looked for the first slot without a tick would
    // have put the second one here.
    EXPECT_FALSE(ticked(2)) << "a second slot of the same food stays as it is";
    EXPECT_NEAR(scene->Find("Board/Slot0/Tick")->GetTransform().LocalScale().x, 1, 0.02f);
    board->Reset();
    EXPECT_FALSE(ticked(0));
    // A reset also frees the slot for the next recipe, beyond taking the tick off.
    EXPECT_FALSE(board->Slots().at(0)->IsInitialized());
}

TEST_F(MealCreationItemsTest, AFoodReportsTapsOnlyWhileHandedOutAndTakingTaps) {
    // Two foods are made from the scene's Food object, with Pool as their place of rest.
    FoodItemFactory factory(*scene->Find("Food"), 2, *scene->Find("Pool"));
    auto* food = factory.GetFreeInteractiveFoodItem();
    ASSERT_NE(food, nullptr);
    food->Initialize(*foods.GetFoodItemData(FoodItemType::Tomato));
    // Moved away from the origin, where the Food object of the scene stands with a collider of its
    // own, so the tap can meet only this food.
    food->GetTransform().SetPosition({2, 0, 0});
    int taps = 0;
    food->Clicked().Add([&taps](InteractiveFoodItem*) { ++taps; });
    EXPECT_EQ(factory.GetUsedInteractiveFoodItem(), std::vector<InteractiveFoodItem*>{food});
    Tap({2, 0});
    EXPECT_EQ(taps, 1);
    food->DisableInteraction();
    Tap({2, 0});
    EXPECT_EQ(taps, 1) << "after DisableInteraction";
    // Listens again after the taps were switched off, so that silence after the return is not
    // simply the lack of a listener.
    food->Clicked().Add([&taps](InteractiveFoodItem*) { ++taps; });
    factory.ReturnInteractiveFoodItem(*food);
    EXPECT_TRUE(factory.GetUsedInteractiveFoodItem().empty());
    EXPECT_FALSE(food->Owner().ActiveInHierarchy()) << "a food back in the pool would stand over the others";
    // Put back under the finger in case the return moved it; otherwise the tap could miss and the
    // test would pass for the wrong reason.
    food->GetTransform().SetPosition({2, 0, 0});
    Tap({2, 0});
    EXPECT_EQ(taps, 1) << "after going back to the pool";
}

TEST_F(MealCreationItemsTest, AStandingFoodGrowsSwaysAndPlaysItsFramesOnlyBeforeItsFirstJump) {
    FoodItemFactory factory(*scene->Find("Standing"), 1, *scene->Find("Pool"));
    // The factory hands out the base type. The cast gives null if the pool was not filled with
    // standing foods, and the next line stops the test then.
    auto* food = dynamic_cast<StaticInteractiveFoodItem*>(factory.GetFreeInteractiveFoodItem());
    ASSERT_NE(food, nullptr);
    food->GetTransform().SetPosition({-2, 0, 0});
    food->Initialize(*foods.GetFoodItemData(FoodItemType::Cheese));
    EXPECT_EQ(food->GetTransform().LocalScale().x, 0);
    Seconds(StaticInteractiveFoodItem::GrowSeconds + 0.1f);
    EXPECT_NEAR(food->GetTransform().LocalScale().x, 1, 1e-3f);
    EXPECT_TRUE(food->IsSwaying());
    // Only the lower bound is checked, so the food is free to sway more widely.
    EXPECT_GE(food->Amplitude(), StaticInteractiveFoodItem::MinAmplitude);
    // Measures a jump by stepping until it is done and turning the frames into seconds. A jump
    // that does not end gives up after 600 frames and returns a time far from the expected one.
    auto jumpSeconds = [this, food](glm::vec3 to) {
        auto jump = food->JumpToTargetAnimationAsync(to, 0.5f, 1, 1);
        int frames = 0;
        while (!jump.IsDone() && frames < 600) {
            Step();
            ++frames;
        }
        return static_cast<float>(frames) * FrameSeconds;
    };
    // The two frames take 0.25 + 0.25 = 0.5 seconds and the jump another 0.5, together 1. The
    // tolerance of 0.05 covers a few frames of rounding but not a missing picture.
    EXPECT_NEAR(jumpSeconds({1, 1, 0}), 0.5f + 0.5f, 0.05f) << "the frames, then the jump";
    EXPECT_FALSE(food->IsSwaying());
    // Half a second less than the first time: the frames must not play again.
    EXPECT_NEAR(jumpSeconds({3, 1, 0}), 0.5f, 0.05f) << "the jump alone";
    EXPECT_NEAR(food->GetTransform().Position().x, 3, 1e-3f);
    auto hide = food->HideAsync();
    Seconds(StaticInteractiveFoodItem::HideSeconds + 0.1f);
    EXPECT_TRUE(hide.IsDone());
    // The test does not return the food itself, so an empty list shows that hiding did it.
    EXPECT_TRUE(factory.GetUsedInteractiveFoodItem().empty()) << "a hidden food goes back to the pool";
}

}  // namespace
}  // namespace games::cooking
