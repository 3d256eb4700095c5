/*
 * Plays drags, drops and flights in a drawn scene, letting game time pass with Seconds. The
 * fixture puts a basket and a cart into one DropTargets, which a test hands to its item when drops
 * should be taken. Drags are made by calling the item's handlers directly, and the outcome is read
 * from its events, placed state, collider and position. The last test uses FlyBack on a plain
 * object, with no Draggable.
 */
#include "engine/physics/collider.hpp"
#include "games/elements/drag/draggable.hpp"
#include "games/elements/drag/drop_targets.hpp"
#include "games/elements/drag/fly_back.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace games::drag {
namespace {

using engine::TaskStatus;

// Two targets 2 by 2, a basket at (-3, 0) and a cart at (3, 0); a test may add a wide tray over
// the cart's top.
class DraggableTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        basket = &Create("Basket");
        basket->GetTransform().SetPosition({-3, 0, 0});
        cart = &Create("Cart");
        cart->GetTransform().SetPosition({3, 0, 0});
        // The basket's area spans x -4 to -2 and y -1 to 1, the cart's x 2 to 4 and the same y.
        targets->Add(*basket, {2, 2});
        targets->Add(*cart, {2, 2});
    }
    // The item lies at the origin and has no drop targets until the test sets them.
    Draggable& Item() {
        auto& object = Create("Toothbrush");
        auto& collider = object.AddComponent<engine::BoxCollider2D>();
        auto& item = object.AddComponent<Draggable>();
        item.SetCollider(collider);
        item.SetDraggable(true);
        return item;
    }
    // Carries the item from where it lies to `to` and lets it go there.
    static void Carry(Draggable& item, glm::vec3 to) {
        // Where the item lies at this call is where a missed drop has to bring it back.
        item.OnStartDragHandler();
        item.OnDragHandler(to);
        item.OnEndDragHandler();
    }

    // Shared with the item, so a target added after SetDropTargets, such as the tray, counts for
    // later drops.
    std::shared_ptr<DropTargets> targets = std::make_shared<DropTargets>();
    engine::SceneObject* basket = nullptr;
    engine::SceneObject* cart = nullptr;
};

TEST_F(DraggableTest, ADropBesideEveryTargetFliesBackAndIsPlacedOnceBack) {
    auto& item = Item();
    item.SetDropTargets(targets);
    int dropped = 0;
    item.Dropped.Add([&](engine::SceneObject&) { ++dropped; });
    // Just outside each side of each target, between them and far away.
    for (glm::vec3 beside : {glm::vec3(-4.05f, 0, 0), glm::vec3(-1.95f, 0, 0), glm::vec3(-3, 1.05f, 0),
                             glm::vec3(-3, -1.05f, 0), glm::vec3(1.95f, 0, 0), glm::vec3(4.05f, 0, 0),
                             glm::vec3(3, 1.05f, 0), glm::vec3(3, -1.05f, 0), glm::vec3(0, 0, 0), glm::vec3(0, 5, 0)}) {
        // Folds the point into one number that differs for each point here: (-3, 1.05) gives 102.
        SCOPED_TRACE(beside.x + beside.y * 100);
        std::vector<std::string> events;
        auto started = item.DragStarted.Add([&] { events.push_back("started"); });
        // Records whether the item was already placed when the event came; on a missed drop it
        // must not be, as the flight is still ahead.
        auto finished =
            item.DragFinished.Add([&] { events.push_back(item.IsPlaced() ? "finished placed" : "finished"); });
        item.GetTransform().SetPosition({0, -2, 0});
        Carry(item, beside);
        EXPECT_EQ(events, std::vector<std::string>({"started", "finished"}));
        EXPECT_FALSE(item.Collider().Enabled()) << "untouchable on its way back";
        Seconds(Draggable::ReturnDuration / 2);
        EXPECT_FALSE(item.IsPlaced());
        // The spare frames let the flight end even if the frame steps do not add up to its exact
        // duration.
        Seconds(Draggable::ReturnDuration / 2 + 3 * FrameSeconds);
        EXPECT_TRUE(item.IsPlaced());
        EXPECT_TRUE(item.Collider().Enabled());
        EXPECT_EQ(item.GetTransform().Position(), glm::vec3(0, -2, 0));
        // Both handlers refer to `events`, which ends with this round of the loop, so they must be
        // gone before the next drag.
        item.DragStarted.Remove(started);
        item.DragFinished.Remove(finished);
    }
    EXPECT_EQ(dropped, 0);
}

TEST_F(DraggableTest, ADropOnATargetIsTakenThereAndOverlappingAreasGiveTheNearest) {
    auto& item = Item();
    item.SetDropTargets(targets);
    engine::SceneObject* taken = nullptr;
    item.Dropped.Add([&](engine::SceneObject& target) { taken = &target; });
    // 0.9 from the centre on both axes is inside the reach of 1, though the straight distance is
    // about 1.27: areas are rectangles, not circles.
    Carry(item, {-3.9f, 0.9f, 0});  // the basket's corner
    EXPECT_EQ(taken, basket);
    EXPECT_TRUE(item.IsPlaced());
    EXPECT_TRUE(item.Collider().Enabled());
    // Time enough for a wrongly started flight to show as a changed position.
    Seconds(0.5f);
    EXPECT_EQ(item.GetTransform().Position(), glm::vec3(-3.9f, 0.9f, 0)) << "it stays where it was let go";

    auto& tray = Create("Tray");
    tray.GetTransform().SetPosition({3, 1.5f, 0});
    // The tray's area spans y 0.5 to 2.5 and the cart's ends at y 1, so they share the strip from
    // 0.5 to 1.
    targets->Add(tray, {4, 2});
    // Both areas hold these points.
    Carry(item, {3, 0.9f, 0});
    // At y 0.9 the tray's centre is 0.6 away and the cart's 0.9; at y 0.6 the distances swap.
    EXPECT_EQ(taken, &tray) << "nearer the tray's centre than the cart's";
    Carry(item, {3, 0.6f, 0});
    EXPECT_EQ(taken, cart);

    // The cart drives off with its area; an inactive target takes nothing.
    cart->GetTransform().SetPosition({6, -3, 0});
    EXPECT_EQ(targets->Under({6.5f, -3.5f, 0}), cart);
    // The cart's area held this point before it moved; the tray's begins 0.1 above it.
    EXPECT_EQ(targets->Under({3, 0.4f, 0}), nullptr);
    cart->SetActive(false);
    EXPECT_EQ(targets->Under({6, -3, 0}), nullptr);
    // A dropped thing's own size reaches a target its centre misses.
    EXPECT_EQ(targets->Under({-1.5f, 0, 0}), nullptr);
    // The centres are 1.5 apart: beyond the basket's own reach of 1, within the 1.6 that the
    // thing's size makes of it.
    EXPECT_EQ(targets->Under({-1.5f, 0, 0}, {1.2f, 1.2f}), basket);
    targets->Remove(*basket);
    EXPECT_EQ(targets->Under({-3, 0, 0}), nullptr);
}

TEST_F(DraggableTest, WithoutTargetsEveryDropFliesBack) {
    auto& item = Item();
    // The basket's centre, which would take the drop had the item been given the targets.
    Carry(item, {-3, 0, 0});
    EXPECT_FALSE(item.IsPlaced());
    Seconds(Draggable::ReturnDuration + 3 * FrameSeconds);
    EXPECT_EQ(item.GetTransform().Position(), glm::vec3(0));
}

TEST_F(DraggableTest, HidingRightAfterShowingShrinksFromFullSize) {
    auto& item = Item();
    item.Owner().SetActive(false);
    auto show = item.ShowAsync();
    EXPECT_TRUE(item.Owner().ActiveSelf());
    Seconds(0.1f);
    auto hide = item.HideAsync();
    // Read before any time passes, so HideAsync itself must end the unfinished show and restore
    // the full scale.
    EXPECT_EQ(item.GetTransform().LocalScale(), glm::vec3(1));
    Seconds(0.7f);
    EXPECT_EQ(hide.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(item.Owner().ActiveSelf());

    LeaveGame();
    // The status is read at once: a show asked for after the game is left comes back already
    // cancelled.
    EXPECT_EQ(item.ShowAsync().Status(), TaskStatus::Cancelled);
}

// The puzzles' flight back keeps its speed whatever the distance; a new flight replaces the old.
TEST_F(DraggableTest, AFlightBackAtASpeedTakesTimeByItsDistance) {
    auto& piece = Create("Piece");
    engine::Ref<engine::Tween> flight;
    int arrived = 0;
    piece.GetTransform().SetPosition({4, 0, 0});
    // 4 units at speed 8 take 0.5 seconds, so after 0.25 the piece is near x 2; the tolerance
    // allows about 0.02 seconds of flight.
    FlyBack(flight, piece.GetTransform(), glm::vec3(0), 8, [&] { ++arrived; });
    Seconds(0.25f);
    EXPECT_NEAR(piece.GetTransform().Position().x, 2, 0.15f);
    // Adds 10 where the first flight adds 1, so the total tells which callbacks ran. About 2 units
    // remain, 0.25 seconds at this speed.
    FlyBack(flight, piece.GetTransform(), {2, 2, 0}, 8, [&] { arrived += 10; });
    Seconds(0.3f);
    EXPECT_EQ(arrived, 10) << "the first flight was replaced";
    EXPECT_EQ(piece.GetTransform().Position(), glm::vec3(2, 2, 0));
    FlyBack(flight, piece.GetTransform(), {2, 2, 0}, 8, [&] { ++arrived; });
    EXPECT_EQ(arrived, 11) << "already there: at once";
    // The call with no distance to fly also cleared the finished tween from the reference.
    EXPECT_FALSE(flight);
}

}  // namespace
}  // namespace games::drag
