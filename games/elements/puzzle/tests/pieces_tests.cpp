/*
 * Builds single puzzle pieces by hand in a tweened scene and checks how they order their sprites,
 * fly home and animate their scale. A test gets its piece from MakePiece, acts on it, then
 * advances the clock with RunFor in steps of a sixtieth of a second. Expected times are bracketed
 * by one check shortly before the end and one after it, so they don't depend on the exact
 * finishing frame.
 */
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"

namespace games::puzzle::testing {
namespace {

class PiecesTest : public engine::testing::TweenSceneTest {
protected:
    static constexpr float Step = 1.0f / 60;

    DraggablePuzzlePiece& MakePiece() {
        auto& object = Create("Piece");
        object.AddComponent<engine::BoxCollider2D>();
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.style.size = glm::vec2(1);
        renderer.SetSortingOrder(3);
        auto& piece = object.AddComponent<DraggablePuzzlePiece>();
        piece.MainRenderer = &renderer;
        // Comes after the renderer, its order and MainRenderer are set, because this state is what
        // the tests later see restored: order 3, position zero and scale 1.
        piece.PrepareToGame();
        return piece;
    }
    // Leaves the sorting order at 0, which the reset check relies on, and sits one unit out so
    // that the 0.01 pull on attaching shows as 0.99.
    engine::SpriteRenderer& Joint() {
        auto& renderer = Create("Joint").AddComponent<engine::SpriteRenderer>();
        renderer.GetTransform().SetLocalPosition({1, 0, 0});
        return renderer;
    }
};

TEST_F(PiecesTest, SortingOrdersMoveTogetherAndJointsSitJustBehind) {
    auto& piece = MakePiece();
    piece.MainSprite().SetSortingOrder(5);
    auto& joint = Joint();
    piece.AddJointSprite(joint);
    EXPECT_EQ(joint.SortingOrder(), 4);
    EXPECT_EQ(&joint.Owner().Parent()->RequireComponent<DraggablePuzzlePiece>(), &piece);
    EXPECT_NEAR(joint.GetTransform().LocalPosition().x, 0.99f, 1e-5f);  // pulled towards the centre

    piece.SetSortingOrder(10);
    EXPECT_EQ(piece.MainSprite().SortingOrder(), 10);
    EXPECT_EQ(joint.SortingOrder(), 9);
    piece.ResetObject();  // the joint's saved order is still 0
    EXPECT_EQ(piece.MainSprite().SortingOrder(), 3);
    EXPECT_EQ(joint.SortingOrder(), 0);
}

TEST_F(PiecesTest, AReturningPieceFliesBackAtItsSpeedUntouchable) {
    auto& piece = MakePiece();
    piece.GetTransform().SetPosition({3, 0, 0});
    bool back = false;
    // Three units at speed 6 take 0.5 s, so the callback is still pending at 0.45 s and has run by
    // 0.55 s.
    piece.ReturnToStartPosition([&] { back = true; }, 6);
    EXPECT_FALSE(piece.Interactive());
    RunFor(0.45f, Step);
    EXPECT_FALSE(back);
    RunFor(0.1f, Step);
    EXPECT_TRUE(back);
    EXPECT_TRUE(piece.Interactive());
    EXPECT_EQ(piece.GetTransform().Position(), glm::vec3(0));
    bool atOnce = false;
    // The piece already lies at its start, so the callback runs inside the call, with no frame
    // stepped.
    piece.ReturnToStartPosition([&] { atOnce = true; }, 6);
    EXPECT_TRUE(atOnce);
}

TEST_F(PiecesTest, ScaleAnimationsGuardEachOtherAndTheShakeBlocksTouches) {
    auto& piece = MakePiece();
    piece.SetInteractive(false);
    bool shaken = false;
    piece.ShakeScale(0.3f, 0.2f, [&] { shaken = true; }, true);
    bool scaled = false;
    piece.Scale(glm::vec3(1), glm::vec3(2), 0.2f, [&] { scaled = true; });  // ignored: a shake runs
    RunFor(0.2f, Step);
    EXPECT_FALSE(piece.Interactive());
    RunFor(0.15f, Step);
    EXPECT_TRUE(shaken);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(piece.Interactive());  // enabled after the shake, though it was off before

    piece.Scale(glm::vec3(1), glm::vec3(2), 0.2f, [&] { scaled = true; });
    RunFor(0.1f, Step);
    piece.SetDefaultScale(0);
    // The scale is back at once, halfway through the 0.2 s tween. The next 0.2 s run past its
    // planned end, to show that the callback stays silent.
    EXPECT_EQ(piece.GetTransform().LocalScale(), glm::vec3(1));
    RunFor(0.2f, Step);
    EXPECT_FALSE(scaled);  // killed without completing
}

}  // namespace
}  // namespace games::puzzle::testing
