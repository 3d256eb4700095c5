// The napkin's drag: it follows the finger held above it, and its end is reported a second after
// the finger lifts, unless the finger takes it again; a locked input or an item that takes no drags
// moves nothing and reports nothing.

#include "engine/data/object_document.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "games/cooking/cooking_drag_item.hpp"
#include "games/cooking/tests/cooking_test_types.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::cooking {
namespace {

constexpr const char* Napkin = R"(
- name: Napkin
  SpriteRenderer: { sort: { order: 5 } }
  BoxCollider2D: { size: [1, 1] }
  CookingDragItem: {}
)";

class CookingDragItemTest : public games::testing::DrawnSceneTest {
public:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        cooking::testing::RegisterTestTypesOnce();
        EnterGame();
        engine::LoadSceneDocument(*scene, engine::ObjectDocument::ParseYaml(Napkin, "napkin.yaml"));
        auto* napkin = scene->Find("Napkin");
        renderer = napkin->GetComponent<engine::SpriteRenderer>();
        item = napkin->GetComponent<CookingDragItem>();
        input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
        item->Initialize(*renderer, *camera, input);
        item->DragStarted().Add([this] { ++starts; });
        item->Dragged().Add([this] { ++moves; });
        item->DragEnded().Add([this](engine::Transform&) { ++ends; });
    }

    // A finger from the napkin to `to`, lifted there.
    void DragTo(glm::vec2 to) {
        Press({0, 0});
        Step();
        MoveTo(to * 0.5f);
        Step();
        MoveTo(to);
        Step();
        Release(to);
        Step();
    }
    glm::vec3 At() const { return item->GetTransform().Position(); }

    engine::SpriteRenderer* renderer = nullptr;
    CookingDragItem* item = nullptr;
    std::shared_ptr<AutoTestGamePlayInput> input;
    int starts = 0, moves = 0, ends = 0;
};

TEST_F(CookingDragItemTest, AReleaseIsReportedASecondLaterWhenTheSortingOrderComesBack) {
    DragTo({1, 0.5f});
    EXPECT_EQ(starts, 1);
    EXPECT_GE(moves, 1);
    EXPECT_NEAR(At().x, 1, 0.02f);
    EXPECT_NEAR(At().y, 0.5f + CookingDragItem::ShiftY, 0.02f) << "held above the finger";
    Seconds(CookingDragItem::DragTimeOut - 0.1f);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(renderer->SortingOrder(), CookingDragItem::DraggingSortingOrder);
    Seconds(0.15f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(renderer->SortingOrder(), 5);
}

TEST_F(CookingDragItemTest, TakingTheItemAgainWithinTheSecondDropsTheFirstReport) {
    DragTo({1, 0});
    Seconds(0.5f);
    Press({1, CookingDragItem::ShiftY});
    Step();
    MoveTo({-1, 0});
    Step();
    EXPECT_EQ(starts, 2);
    Seconds(1.5f);
    EXPECT_EQ(ends, 0) << "the finger still holds it";
    Release({-1, 0});
    Step();
    Seconds(CookingDragItem::DragTimeOut + 0.1f);
    EXPECT_EQ(ends, 1);
}

TEST_F(CookingDragItemTest, ALockedInputOrAnItemThatTakesNoDragsMovesAndReportsNothing) {
    input->SetIsLock(true);
    DragTo({1, 0});
    Seconds(1.5f);
    EXPECT_EQ(starts + moves + ends, 0);
    EXPECT_NEAR(At().x, 0, 1e-4f);
    input->SetIsLock(false);

    // Switched off during a drag: the rest of it is ignored and keeps the dragging order.
    Press({0, 0});
    Step();
    MoveTo({0.5f, 0});
    Step();
    item->SetInteractable(false);
    MoveTo({1.5f, 0});
    Step();
    Release({1.5f, 0});
    Step();
    Seconds(1.5f);
    EXPECT_EQ(ends, 0);
    EXPECT_LT(At().x, 1);
    EXPECT_EQ(renderer->SortingOrder(), CookingDragItem::DraggingSortingOrder);

    // Switched off after the release: the report still comes.
    item->SetInteractable(true);
    item->GetTransform().SetPosition({0, 0, 0});
    DragTo({1, 0});
    item->SetInteractable(false);
    Seconds(CookingDragItem::DragTimeOut + 0.1f);
    EXPECT_EQ(ends, 1);
}

TEST_F(CookingDragItemTest, LeavingTheGameDropsAPendingReport) {
    DragTo({1, 0});
    LeaveGame();
    Seconds(1.5f);
    EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace games::cooking
