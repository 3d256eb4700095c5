#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/layout/infinite_scroll.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace games::layout {
namespace {

// A 400 x 100 row of six 100-wide tiles in the middle of the screen, snapping.
class InfiniteScrollTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        auto& canvas = AddOverlayCanvas();
        auto& view = Create("Row", &canvas.Owner());
        auto& viewRect = view.AddComponent<engine::RectTransform>();
        viewRect.SetSizeDelta({400, 100});
        view.AddComponent<engine::UiImage>().color = glm::vec4(0.9f, 0.9f, 0.9f, 1);
        view.AddComponent<engine::RectMask>();
        auto& strip = Create("Content", &view);
        content = &strip.AddComponent<engine::RectTransform>();
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({600, 100});
        auto& group = strip.AddComponent<engine::HorizontalLayoutGroup>();
        group.childControlWidth = group.childForceExpandWidth = false;
        for (int i = 0; i < 6; ++i) {
            auto& tile = Create("Tile" + std::to_string(i), &strip);
            tile.AddComponent<engine::RectTransform>().SetSizeDelta({100, 100});
            tile.AddComponent<engine::UiImage>().color = glm::vec4(i % 2, 0.2f * float(i), 1 - float(i % 2), 1);
        }
        scroll = &view.AddComponent<InfiniteScroll>();
        scroll->content = content;
        scroll->vertical = false;
        scroll->movementType = engine::MovementType::Unrestricted;
        scroll->useSnapping = true;
        scroll->ElementWrapped.Add([this](engine::RectTransform& tile) { wrapped.push_back(tile.Owner().Name()); });
        scroll->ScrollStopepd.Add([this](engine::RectTransform&) { ++stops; });
        scroll->BeginDrag.Add([this] { ++drags; });
        Step(3);
    }
    // The signed distance of the tile nearest the centre.
    float Off() const {
        engine::RectTransform* element = nullptr;
        float distance = 0;
        int index = -1;
        scroll->FindElementClosestToCentreOfViewport(0, element, distance, index);
        return distance;
    }
    std::string Centred() const {
        return content->Owner().Child(static_cast<size_t>(scroll->GetIndexClosestToCentreOfViewport())).Name();
    }
    // A finger from (x, 180) moving `dx` pixels in `frames` steps; released unless `hold`.
    void Drag(float x, float dx, int frames, bool hold = false) {
        auto& touches = SharedWindow().Touches();
        touches.Press(1, {x, 180});
        Step();
        for (int i = 1; i <= frames; ++i) {
            touches.Move(1, {x + dx * float(i) / float(frames), 180});
            Step();
        }
        if (!hold) Release(x + dx);
    }
    void Release(float x) {
        SharedWindow().Touches().Release(1, {x, 180});
        Step();
    }

    engine::RectTransform* content = nullptr;
    InfiniteScroll* scroll = nullptr;
    std::vector<std::string> wrapped;
    int stops = 0;
    int drags = 0;
};

TEST_F(InfiniteScrollTest, ADraggedRowWrapsItsEndsAndSnapsOnceToTheNearestTile) {
    Seconds(1);
    EXPECT_NEAR(Off(), 0, 0.6f);
    EXPECT_EQ(stops, 1);

    Drag(400, -330, 10);
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(wrapped.empty());
    Seconds(5);
    EXPECT_NEAR(Off(), 0, 0.6f);
    EXPECT_EQ(stops, 2);
    Seconds(1);
    EXPECT_EQ(stops, 2);  // settled: no second report
    // However far it went, the row still covers the viewport from edge to edge.
    auto& first = *content->Owner().Child(0).GetComponent<engine::RectTransform>();
    auto& last = *content->Owner().Child(5).GetComponent<engine::RectTransform>();
    auto& view = *scroll->Owner().GetComponent<engine::RectTransform>();
    EXPECT_LE(view.WorldToLocal(first.Owner().GetTransform().Position()).x - 50, view.Rect().min.x + 0.5f);
    EXPECT_GE(view.WorldToLocal(last.Owner().GetTransform().Position()).x + 50, view.Rect().max.x - 0.5f);
    const float normalized = scroll->NormalizedInfiniteScroll();
    EXPECT_GE(normalized, 0);
    EXPECT_LE(normalized, 1);
}

// Switching input off mid-drag ends the drag, so the row still snaps.
// A row whose content is moved from outside, by three and a half tiles in one go, wraps its tiles
// as under a drag: the viewport stays covered, and the row snaps to a tile.
TEST_F(InfiniteScrollTest, ContentMovedFromOutsideWrapsItsTiles) {
    Seconds(1);
    content->SetAnchoredPosition(content->AnchoredPosition() - glm::vec2(350, 0));
    Step();
    EXPECT_FALSE(wrapped.empty());
    auto& first = *content->Owner().Child(0).GetComponent<engine::RectTransform>();
    auto& last = *content->Owner().Child(5).GetComponent<engine::RectTransform>();
    auto& view = *scroll->Owner().GetComponent<engine::RectTransform>();
    EXPECT_LE(view.WorldToLocal(first.Owner().GetTransform().Position()).x - 50, view.Rect().min.x + 0.5f);
    EXPECT_GE(view.WorldToLocal(last.Owner().GetTransform().Position()).x + 50, view.Rect().max.x - 0.5f);
    Seconds(5);
    EXPECT_NEAR(Off(), 0, 0.6f);
}

// A row turned from outside, tile after tile, reports its settling once, after the turn: tiles
// passing the centre on the way are no stops.
TEST_F(InfiniteScrollTest, ARowTurnedFromOutsideSettlesOnceAfterTheTurn) {
    Seconds(1);
    const int before = stops;
    const float start = content->AnchoredPosition().x;
    for (int frame = 1; frame <= 60; ++frame) {
        content->SetAnchoredPosition({start - 400 * float(frame) / 60, content->AnchoredPosition().y});
        Step();
    }
    EXPECT_EQ(stops, before) << "a stop while the row turned";
    Seconds(2);
    EXPECT_EQ(stops, before + 1);
}

TEST_F(InfiniteScrollTest, InputSwitchedOffMidDragLetsTheRowSnapAndIgnoresTheRest) {
    Seconds(1);
    Drag(400, -140, 6, true);
    EXPECT_TRUE(scroll->IsDraggingRow());
    scroll->SetActiveInput(false);
    EXPECT_FALSE(scroll->IsDraggingRow());
    SharedWindow().Touches().Move(1, {200, 180});
    Step();
    Release(200);
    Seconds(5);
    EXPECT_NEAR(Off(), 0, 0.6f);

    const std::string before = Centred();
    Drag(400, -200, 6);
    EXPECT_EQ(drags, 1);
    Seconds(2);
    EXPECT_EQ(Centred(), before);  // no drag while input is off

    scroll->SetActiveInput(true);
    Drag(400, -200, 6);
    Seconds(5);
    EXPECT_EQ(drags, 2);
    EXPECT_NE(Centred(), before);
    EXPECT_NEAR(Off(), 0, 0.6f);
}

TEST_F(InfiniteScrollTest, NeighboursAndTargetsComeToTheCentreAndMovementsDoNotStack) {
    Seconds(1);
    const int start = scroll->GetIndexClosestToCentreOfViewport();
    const auto name = [&](int index) { return content->Owner().Child(static_cast<size_t>(index)).Name(); };
    const std::string next = name(start + 1);
    scroll->Next(false);
    EXPECT_TRUE(scroll->HasTarget());
    Seconds(5);
    EXPECT_FALSE(scroll->HasTarget());
    EXPECT_EQ(Centred(), next);
    EXPECT_NEAR(Off(), 0, 0.6f);

    const std::string previous = name(scroll->GetIndexClosestToCentreOfViewport() - 1);
    scroll->Previous(true);
    Step();
    EXPECT_EQ(Centred(), previous);

    // The last child has no next one; the row is not wrapped by Next.
    scroll->SetTarget(99);
    Seconds(5);
    EXPECT_EQ(scroll->GetIndexClosestToCentreOfViewport(), 5);
    const std::string last = Centred();
    scroll->Next(true);
    scroll->Next(false);
    EXPECT_FALSE(scroll->HasTarget());
    Step();
    EXPECT_EQ(Centred(), last);

    scroll->useSnapping = false;
    const float x = content->AnchoredPosition().x;
    scroll->InfiniteMovement(true);
    scroll->InfiniteMovement(true);  // ignored: one runs
    Seconds(0.6f);
    EXPECT_NEAR(content->AnchoredPosition().x, x - 100, 0.5f);
}

}  // namespace
}  // namespace games::layout
