// The block puzzle's tiles under the finger: picked up, moved with the grabbed point kept under
// the finger, released, and let go of without a release when the task ends.

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/tetris_party/tetris_touch_controller.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace games::tetris_party {
namespace {

// A tile reduced to a movable rectangle of 2 by 1 units with its position at the bottom-left
// corner. Sorting and the remembered position do nothing here, since these tests look at position
// and events alone.
class TouchTile final : public ITileObject {
public:
    explicit TouchTile(glm::vec2 position) : position(position) {}
    glm::vec2 Position() const override { return position; }
    void SetPosition(glm::vec2 p) override { position = p; }
    glm::vec2 Extent() const override { return {2, 1}; }
    glm::vec2 AnimationPosition() const override { return position + Extent() * 0.5f; }
    void SetSortingOrder(int) override {}
    void CachePreMovedPosition() override {}
    bool IsPositionChanged() const override { return false; }
    glm::vec2 position;
};

// One tile from (1, 1) to (3, 2) over a board object that every touch lands on.
class TetrisTouchTest : public ::testing::Test {
protected:
    // Wires the controller to a hand-driven input and records its signals as words in one list, so
    // a test can check their order as well as their number.
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        board = engine::Handle<engine::SceneObject>(&scenes->LoadScene("Game").CreateObject("Board"));
        input = std::make_shared<AutoTestGamePlayInput>();
        // Hit test against the tile's current place, edges included. It reads the position on each
        // call, so a tile that has been dragged is found where it now lies.
        touches.emplace(engine::Handle<GameHints>(), input, moves, [this](glm::vec2 p) -> ITileObject* {
            glm::vec2 end = tile.position + tile.Extent();
            return p.x >= tile.position.x && p.y >= tile.position.y && p.x <= end.x && p.y <= end.y ? &tile : nullptr;
        });
        touches->SetEnabled(true);
        touches->TileSelected.Add([this](ITileObject* t) { events.push_back(t == &tile ? "selected" : "other"); });
        touches->TileMoved.Add([this] { events.emplace_back("moved"); });
        touches->TileReleased.Add([this] { events.emplace_back("released"); });
        touches->InputAction.Add([this] { events.emplace_back("input"); });
    }
    // Torn down from the user to the used: the controller first, as it was given the input, then
    // the input, the scenes and the runtime they run on.
    void TearDown() override {
        touches.reset();
        input.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }

    // A press that hits the board at the given point; whether it also picks up the tile is left to
    // the hit test given to the controller.
    void Down(glm::vec2 at) {
        GameRaycastHit2D hit;
        hit.Object = board;
        hit.Point = at;
        input->FingerDown().Raise({}, hit, {});
    }
    // A press with an empty hit, as when the finger lands on no object at all.
    void DownOnNothing() { input->FingerDown().Raise({}, {}, {}); }
    void Drag(glm::vec2 to) {
        // The drag carries its target in the ray's origin, with x and y taken from the point and z
        // set in front at -10.
        engine::Ray3 ray{};
        ray.origin = {to.x, to.y, -10};
        input->Drag().Raise(0.1f, {}, {}, ray);
    }
    void Up() { input->FingerUp().Raise({}, {}, {}); }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::Handle<engine::SceneObject> board;
    std::shared_ptr<AutoTestGamePlayInput> input;
    TileMoveController moves;
    TouchTile tile{{1, 1}};
    std::optional<TetrisTouchController> touches;
    std::vector<std::string> events;
};

// The grab at (1.1, 1.1) is 0.1 from the tile's corner on both axes, so a finger at (5.1, 0.1)
// puts the corner at (5, 0). The drag reports input before the move, and the release adds no input
// of its own.
TEST_F(TetrisTouchTest, TileGrabbedNearItsCornerKeepsThatCornerUnderTheFingerUntilReleased) {
    Down({1.1f, 1.1f});
    Drag({5.1f, 0.1f});
    EXPECT_NEAR(tile.position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(tile.position.y, 0.0f, 1e-5f);
    Up();
    EXPECT_EQ(events, (std::vector<std::string>{"input", "selected", "input", "moved", "released"}));
    EXPECT_EQ(touches->CurrentTile(), nullptr);
}

// The two inputs come from the two presses. With no tile held, the drag and the release report
// nothing, even though the drag ends at (2, 2), on the tile's edge.
TEST_F(TetrisTouchTest, TouchesBesideTheTileOrOnNothingOnlyCountAsInput) {
    DownOnNothing();
    Down({4, 4});
    Drag({2, 2});
    Up();
    EXPECT_EQ(events, (std::vector<std::string>{"input", "input"}));
    EXPECT_EQ(tile.position, glm::vec2(1, 1));
}

// The second press lands on the same tile and still counts as input, but the selection is not
// repeated while the tile is held.
TEST_F(TetrisTouchTest, SecondFingerDownWhileATileIsHeldSelectsNothing) {
    Down({2, 1.5f});
    Down({2, 1.5f});
    EXPECT_EQ(events, (std::vector<std::string>{"input", "selected", "input"}));
}

// The lock set on the controller reaches the input object too, and even the input event stays
// silent.
TEST_F(TetrisTouchTest, LockedInputPicksAndMovesNothing) {
    touches->SetIsLock(true);
    EXPECT_TRUE(input->IsLock());
    Down({2, 1.5f});
    Drag({4, 4});
    Up();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tile.position, glm::vec2(1, 1));
}

// Dropping differs from releasing: the tile stays where the last drag left it, no release is
// reported, and later drags and releases have no hold on it.
TEST_F(TetrisTouchTest, TileHeldWhenTheTaskEndsIsDroppedWithoutARelease) {
    Down({2, 1.5f});
    Drag({3, 1.5f});
    touches->LockAndDropTile();
    EXPECT_TRUE(input->IsLock());
    EXPECT_EQ(touches->CurrentTile(), nullptr);
    Drag({6, 6});
    Up();
    EXPECT_EQ(events, (std::vector<std::string>{"input", "selected", "input", "moved"}));
    // Grabbed one unit right of its corner and half a unit above it, the tile follows the finger
    // at (3, 1.5) to (2, 1).
    EXPECT_EQ(tile.position, glm::vec2(2, 1));

    // Unlocked for the next task, a new touch picks the tile afresh.
    events.clear();
    touches->SetIsLock(false);
    // The tile now spans (2, 1) to (4, 2), so this press hits it at its new place.
    Down({2.5f, 1.5f});
    Up();
    EXPECT_EQ(events, (std::vector<std::string>{"input", "selected", "released"}));
}

TEST_F(TetrisTouchTest, SwitchedOffHearsNoTouch) {
    touches->SetEnabled(false);
    Down({2, 1.5f});
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace games::tetris_party
