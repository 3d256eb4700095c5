#include "games/elements/decor/stray_item.hpp"
#include "games/elements/decor/tests/decor_fixture.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"
#include "games/elements/drag/drop_targets.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace games::decor {
namespace {

using testing::DecorBarTest;

// A character 2 by 2 at (0, 3) above the bar takes decor; the items trail the finger at 20 units a
// second.
class DecorItemTest : public DecorBarTest {
protected:
    void SetUp() override {
        DecorBarTest::SetUp();
        character = &Create("Character");
        character->GetTransform().SetPosition({0, 3, 0});
        targets->Add(*character, {2, 2});
    }
    DecorItem& BarItem(int type) {
        auto& item = NewItem(type);
        if (!item.Mover()) {
            auto& mover = item.Owner().AddComponent<MoveController>();
            mover.SetSpeed(20);
            item.SetMover(mover);
        }
        item.SetDropTargets(targets);
        bar->SetItem(item);
        return item;
    }
    // The finger takes the item and moves it by `by` in one step, then waits for it to get there.
    void Carry(DecorItem& item, glm::vec3 by) {
        item.OnStartDragHandler();
        item.OnDragHandler(by);
        Seconds(glm::length(by) / 20 + 0.1f);
    }

    std::shared_ptr<drag::DropTargets> targets = std::make_shared<drag::DropTargets>();
    engine::SceneObject* character = nullptr;
};

TEST_F(DecorItemTest, AnItemTrailsTheFingerAtItsSpeedAndAZeroStepNeitherMovesItNorCounts) {
    auto& item = BarItem(1);
    int steps = 0;
    item.Dragged.Add([&] { ++steps; });
    const glm::vec3 start = item.GetTransform().Position();
    item.OnStartDragHandler();
    item.OnDragHandler(glm::vec3(0));
    EXPECT_EQ(steps, 0);
    item.OnDragHandler({2, 0, 0});
    item.OnDragHandler({2, 0, 0});
    EXPECT_EQ(steps, 2);
    Step(6);
    EXPECT_NEAR(item.GetTransform().Position().x, start.x + 2, 0.1f) << "20 units a second, towards the latest point";
    item.OnEndDragHandler();
    const glm::vec3 stopped = item.GetTransform().Position();
    Seconds(0.5f);
    EXPECT_EQ(item.GetTransform().Position(), stopped) << "let go short of the finger, it stops where it is";
    EXPECT_FALSE(item.Mover()->IsMoving());
}

// A move heads for the latest point given; one given while it runs turns it, one where the node
// stands ends at once, and a stopped or cancelled move ends where the node is.
TEST_F(DecorItemTest, AMoveHeadsForTheLatestPointAndEndsWhenStoppedOrCancelled) {
    auto& object = Create("Ghost");
    auto& mover = object.AddComponent<MoveController>();
    mover.SetSpeed(10);
    auto here = mover.MoveToPointAsync({0, 0, 0});
    EXPECT_TRUE(here.IsDone()) << "already there";
    EXPECT_FALSE(mover.IsMoving());

    auto move = mover.MoveToPointAsync({5, 0, 0});
    Step(6);
    auto turn = mover.MoveToPointAsync({1, 3, 0});
    EXPECT_TRUE(turn.IsDone()) << "the running move takes the new point";
    Step(6);
    EXPECT_NEAR(glm::distance(object.GetTransform().Position(), glm::vec3(1, 1, 0)), 0, 0.05f)
        << "one move at its speed, turned towards the new point";
    Seconds(1);
    EXPECT_TRUE(move.IsDone());
    EXPECT_NEAR(glm::distance(object.GetTransform().Position(), glm::vec3(1, 3, 0)), 0, 1e-5f);

    move = mover.MoveToPointAsync({-5, 3, 0});
    Step(3);
    mover.StopMove();
    Step();
    EXPECT_TRUE(move.IsDone());
    const glm::vec3 stopped = object.GetTransform().Position();
    Seconds(0.5f);
    EXPECT_EQ(object.GetTransform().Position(), stopped);

    engine::CancellationSource source;
    move = mover.MoveToPointAsync({1, 3, 0}, source.Token());
    Step(2);
    source.Cancel();
    Step();
    EXPECT_TRUE(move.IsDone());
    const glm::vec3 cancelled = object.GetTransform().Position();
    Seconds(0.5f);
    EXPECT_EQ(object.GetTransform().Position(), cancelled);
}

// A drift stepped 20 times a second goes at its speed, a step at most in a frame, and a frame in
// which time stands still moves it nowhere and ends: stepped again in the frame it had just stepped
// in, it went the whole way in one frame, and spun for ever in a frame with no time.
TEST_F(DecorItemTest, AMoveAtAStepRateTakesAStepAFrameAtMostAtItsSpeed) {
    auto& object = Create("Place");
    auto& mover = object.AddComponent<MoveController>();
    mover.SetSpeed(10);
    mover.SetStepsPerSecond(20);
    auto move = mover.MoveToPointAsync({5, 0, 0});
    Step();
    ASSERT_LE(object.GetTransform().Position().x, 10 * 2 * FrameSeconds) << "one step, not the whole way";
    Seconds(0.25f);
    EXPECT_NEAR(object.GetTransform().Position().x, 10 * (0.25f + FrameSeconds), 0.2f) << "at its speed";
    Seconds(0.5f);
    EXPECT_TRUE(move.IsDone());

    runtime->SetTimeScale(0);
    move = mover.MoveToPointAsync({0, 0, 0});
    Step();
    const float still = object.GetTransform().Position().x;
    Step(3);
    EXPECT_FALSE(move.IsDone());
    EXPECT_EQ(object.GetTransform().Position().x, still) << "time stands still";
    runtime->SetTimeScale(1);
    Seconds(0.6f);
    EXPECT_TRUE(move.IsDone());
}

// Let go over the character, an item is taken; beside it, an item that flies back returns to where
// its drag began and one that does not stays for its game.
TEST_F(DecorItemTest, ADropOnTheCharacterIsTakenAndOneBesideItFliesBackOrStays) {
    struct Case {
        const char* name;
        glm::vec3 by;
        bool flyBack;
        bool taken;
    };
    for (const Case& each :
         {Case{"on it", {3, 3, 0}, false, true}, Case{"overlapping its edge", {3, 1.6f, 0}, true, true},
          Case{"beside it, flying back", {3, 0.9f, 0}, true, false},
          Case{"beside it, staying", {-3, 1, 0}, false, false}}) {
        SCOPED_TRACE(each.name);
        auto& item = BarItem(1);
        item.SetFliesBack(each.flyBack);
        bar->RemoveItem(item);
        const glm::vec3 start = item.GetTransform().Position();
        int dropped = 0;
        item.Dropped.Add([&](engine::SceneObject& target) { dropped += &target == character ? 1 : 100; });
        Carry(item, each.by);
        const glm::vec3 letGo = item.GetTransform().Position();
        EXPECT_EQ(item.HasContact(), each.taken);
        item.OnEndDragHandler();
        Seconds(drag::Draggable::ReturnDuration + 0.1f);
        EXPECT_EQ(dropped, each.taken ? 1 : 0);
        const glm::vec3 expected = each.taken || !each.flyBack ? letGo : start;
        EXPECT_NEAR(glm::distance(item.GetTransform().Position(), expected), 0, 1e-4f);
        item.ReturnToPool();
    }
}

// The child's finger, through the game's drag touch controller: an item carried off the bar onto
// the character lands there, one carried beside it flies back into its cell.
TEST_F(DecorItemTest, AFingerCarriesAnItemFromTheBarOntoTheCharacterOrBackIntoItsCell) {
    auto input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
    auto hints = engine::New<GameHints>(engine::New<engine::TaskScope>(), "decor", nullptr, nullptr, std::nullopt);
    auto controller = engine::New<drag::DragTouchController>(engine::Handle<GameHints>(hints.Raw()), input);
    controller->SetEnabled(true);
    auto& item = BarItem(1);
    item.SetFliesBack(true);
    int dropped = 0;
    item.Dropped.Add([&](engine::SceneObject& target) { dropped += &target == character ? 1 : 100; });
    auto carry = [&](glm::vec2 to) {
        const glm::vec2 from(item.GetTransform().Position());
        input->GetMouseButtonDown(Pixel(from));
        // The drag starts as the finger begins to move; the item follows it from there.
        input->GetMouseButton(Pixel(from + glm::vec2(0.01f, 0)));
        for (int step = 1; step <= 10; ++step) {
            input->GetMouseButton(Pixel(glm::mix(from, to, step / 10.0f)));
            Step();
        }
        Seconds(0.5f);
        input->GetMouseButtonUp(Pixel(to));
        Seconds(drag::Draggable::ReturnDuration + 0.1f);
    };

    carry({1.5f, 0.8f});
    EXPECT_EQ(dropped, 0);
    EXPECT_NEAR(glm::distance(item.GetTransform().Position(), glm::vec3(-3, 0, 0)), 0, 1e-4f) << "back in its cell";

    carry({0, 3});
    EXPECT_EQ(dropped, 1);
    EXPECT_NEAR(glm::distance(item.GetTransform().Position(), glm::vec3(0, 3, 0)), 0, 0.02f)
        << "where the finger let go";
    controller->Dispose();
}

TEST_F(DecorItemTest, AWorldSpaceButtonIsClickedByATapOnlyWhileInteractable) {
    auto& object = Create("Complete");
    auto& button = object.AddComponent<WorldSpaceButton>();
    button.SetCollider(object.AddComponent<engine::BoxCollider2D>());
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    button.OnSingleTapHandler();
    button.SetInteractable(false);
    button.OnSingleTapHandler();
    EXPECT_EQ(clicks, 1);
}

// A stray item: let go beside the character it waits a second, then shrinks away and goes back
// to its pool.
class StrayItemTest : public DecorItemTest {
protected:
    void SetUp() override {
        DecorItemTest::SetUp();
        stray.emplace();
        stray->Shrinking.Add([this](DecorItem& item) { events.push_back("shrinking " + std::to_string(item.Type())); });
        stray->Gone.Add([this](DecorItem& item) { events.push_back("gone " + std::to_string(item.Type())); });
    }
    DecorItem& LetGoBeside(int type) {
        auto& item = BarItem(type);
        bar->RemoveItem(item);
        stray->Grabbed(item);
        Carry(item, {-3, 1, 0});
        item.OnEndDragHandler();
        stray->Dropped(item);
        return item;
    }
    void Grab(DecorItem& item) {
        stray->Grabbed(item);
        item.OnStartDragHandler();
    }

    std::optional<StrayItem> stray;
    std::vector<std::string> events;
};

TEST_F(StrayItemTest, AStrayItemShrinksAwayAfterASecondAndGoesBackToItsPool) {
    auto& item = LetGoBeside(1);
    Seconds(StrayItem::EndDragTimeOut - 0.1f);
    EXPECT_TRUE(events.empty());
    Seconds(0.15f);
    EXPECT_EQ(events, std::vector<std::string>{"shrinking 1"});
    EXPECT_FALSE(item.IsDraggable()) << "nothing takes a vanishing item";
    Seconds(StrayItem::ShrinkDuration + 0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"shrinking 1", "gone 1"}));
    EXPECT_FALSE(item.IsOutOfPool()) << "back in its pool, not piled up unseen";
    EXPECT_FALSE(item.Owner().ActiveSelf());
    EXPECT_EQ(stray->Waiting(), nullptr);
}

TEST_F(StrayItemTest, AStrayItemTakenAgainStaysAndTheNextDragLeavesItAlone) {
    auto& first = LetGoBeside(1);
    Seconds(0.5f);
    Grab(first);
    Carry(first, {6, 2, 0});
    first.OnEndDragHandler();
    ASSERT_TRUE(first.HasContact()) << "put on the character";

    const glm::vec3 scale = first.GetTransform().LocalScale();
    auto& second = BarItem(2);
    Grab(second);
    Seconds(2);
    EXPECT_TRUE(events.empty()) << "the first is on the character, no stray";
    EXPECT_TRUE(first.IsOutOfPool());
    EXPECT_EQ(first.GetTransform().LocalScale(), scale) << "not shrunk";
}

TEST_F(StrayItemTest, ADragOfAnotherItemShrinksTheStrayOneAtOnce) {
    auto& first = LetGoBeside(1);
    Seconds(0.2f);
    Grab(BarItem(2));
    EXPECT_EQ(events, std::vector<std::string>{"shrinking 1"});
    Seconds(StrayItem::ShrinkDuration + 0.05f);
    EXPECT_FALSE(first.IsOutOfPool());
    Seconds(1);
    EXPECT_EQ(events.size(), 2u) << "its time-out does not fire as well";
}

TEST_F(StrayItemTest, AStrayItemBackInItsPoolWithItsCharacterWaitsNoMore) {
    auto& item = LetGoBeside(1);
    item.ReturnToPool();
    EXPECT_EQ(stray->Waiting(), nullptr);
    DecorItem* taken = nullptr;
    for (int i = 0; i < 3 && taken != &item; ++i) taken = &pool->Take();
    ASSERT_EQ(taken, &item) << "the pool hands it out again";
    auto& again = *taken;
    again.Owner().SetActive(true);
    Seconds(2);
    EXPECT_TRUE(events.empty()) << "the old time-out does not shrink the item in its new use";
    EXPECT_TRUE(again.IsOutOfPool());

    auto& other = LetGoBeside(2);
    again.ReturnToPool();
    EXPECT_EQ(stray->Waiting(), &other) << "the first item's return is nothing to the one waiting now";
    Seconds(StrayItem::EndDragTimeOut + StrayItem::ShrinkDuration + 0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"shrinking 2", "gone 2"}));
}

TEST_F(StrayItemTest, LeavingTheGameEndsTheWait) {
    auto& item = LetGoBeside(1);
    LeaveGame();
    Seconds(2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(item.IsOutOfPool());
}

}  // namespace
}  // namespace games::decor
