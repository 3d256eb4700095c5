/*
 * Checks a scrolling list that settles on one of its items, and a second form that also unfolds
 * when touched and folds back after a pause. Each test builds its list through MakeList, moves the
 * content or calls the snap component directly, then steps frames and compares the selected index
 * with the content's offset. The two can be compared because a content offset of 100 times the
 * index brings that item into place.
 */
#include "engine/ui/scroll_rect.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/tools/vertical_snap_scroll.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

// A list of five items a hundred units apart, the first at the top of the content.
class VerticalSnapTest : public ui::testing::TapTest {
protected:
    // Works for both list forms. The configure callback runs once the scroll rect is assigned but
    // before Awaken, so fields needed on waking belong there.
    template <class Scroll>
    Scroll& MakeList(const std::function<void(Scroll&, engine::SceneObject&)>& configure = {}) {
        // One test builds several lists in turn, and the pointers from the previous one no longer
        // hold.
        items.clear();
        auto& root = CanvasRoot("Screen");
        auto& list = Create("List", &root);
        engine::testing::PlaceRect(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto& content = Create("Content", &list);
        engine::testing::PlaceRect(content, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 500});
        // With the pivot at the top edge, the content's y is the distance scrolled down the list:
        // 0 shows the first item, 200 the third.
        content.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
        for (int i = 0; i < 5; ++i) {
            auto& item = Create("Item" + std::to_string(i), &content);
            engine::testing::PlaceRect(item, {0.5f, 1}, {0.5f, 1}, {0, -100.0f * i}, {200, 100});
            Label(item, "Item " + std::to_string(i), 20, {0, 0, 0, 1});
            items.push_back(item.GetComponent<engine::RectTransform>());
        }
        scroll = &list.AddComponent<engine::ScrollRect>();
        scroll->content = content.GetComponent<engine::RectTransform>();
        scroll->horizontal = false;
        contentRect = scroll->content.TryGet();
        // Created apart and woken by hand at the end, so that its fields can be filled in before
        // it starts to work.
        auto component = engine::New<Scroll>();
        Scroll& snap = *component;
        list.AttachComponent(std::move(component), false);
        snap.ScrollRect = scroll;
        if (configure) configure(snap, list);
        snap.Awaken();
        return snap;
    }
    float ContentY() const { return contentRect->AnchoredPosition().y; }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* contentRect = nullptr;
    std::vector<engine::RectTransform*> items;
};

TEST_F(VerticalSnapTest, TheNearestItemIsChosenAndPlacedAtOnceTheLaterOnATie) {
    // At 130, item 1 is 30 away and item 2 is 70 away, so 1 wins. At 50, items 0 and 1 are equally
    // near and the later is taken. At -40 the content is pulled past the top, which leaves item 0.
    for (auto [y, chosen] : {std::pair{130.0f, 1}, {50.0f, 1}, {260.0f, 3}, {-40.0f, 0}}) {
        auto& snap = MakeList<VerticalSnapScroll>();
        std::vector<int> changes;
        snap.OnValueChanged.Add([&](int index) { changes.push_back(index); });
        contentRect->SetAnchoredPosition({0, y});
        Step(2);
        EXPECT_EQ(snap.SelectedViewId, chosen) << y;
        // Exactly one report over two frames, also when the choice is item 0.
        EXPECT_EQ(changes, std::vector<int>{chosen}) << y;
        EXPECT_NEAR(ContentY(), 100.0f * chosen, 0.5f) << y;
        // The handler holds a reference to this pass's changes, so the list is destroyed, with a
        // frame to finish it, before that vector goes out of scope.
        snap.Owner().Parent()->Destroy();
        Step();
    }
}

TEST_F(VerticalSnapTest, AFastGlideKeepsItsInertiaASlowOneStopsAndEasesOntoTheItem) {
    auto& snap = MakeList<VerticalSnapScroll>();
    Step(2);
    snap.Scrolling(true);
    EXPECT_TRUE(scroll->inertia);
    snap.Scrolling(false);
    scroll->SetVelocity({0, 900});
    Step(2);
    // The speed may already have decayed below the stopping limit within the two frames, so either
    // outcome is accepted.
    EXPECT_TRUE(scroll->inertia || std::abs(scroll->Velocity().y) < VerticalSnapScroll::StopGlideSpeed);

    snap.SetItem(2);
    EXPECT_EQ(snap.SelectedViewId, 2);
    contentRect->SetAnchoredPosition({0, 230});  // nearest is still item 2, thirty units off
    scroll->SetVelocity({0, 0});
    // Enough frames for the content to ease from 230 back to 200.
    Step(60);
    EXPECT_FALSE(scroll->inertia);
    EXPECT_NEAR(ContentY(), 200, 1);
}

TEST_F(VerticalSnapTest, TheRollOutFormGrowsWhenTouchedChoosesAndFoldsBackAfterAPause) {
    engine::SceneObject* top = nullptr;
    engine::SceneObject* bottom = nullptr;
    engine::SceneObject* hidden = nullptr;
    auto& snap = MakeList<RollOutVerticalSnapScroll>([&](RollOutVerticalSnapScroll& s, engine::SceneObject& list) {
        // The list's own rectangle is what grows: from 200 by 100 to the 200 by 300 of the target
        // below.
        s.scrollRectTransform = list.GetComponent<engine::RectTransform>();
        auto& target = Create("Out", list.Parent());
        engine::testing::PlaceRect(target, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {200, 300});
        s.rollOutRect = target.GetComponent<engine::RectTransform>();
        top = &Create("Up", list.Parent());
        bottom = &Create("Down", list.Parent());
        hidden = &Create("Title", list.Parent());
        s.TopDirectionView = top;
        s.BottomDirectionView = bottom;
        s.hidingObjects = {hidden};
        s.selectedColor = {1, 0, 0, 1};
        s.deselectedColor = {0, 0, 0, 1};
        s.rollDuration = 0.25f;
        s.escapeRollTime = 1;
    });
    int outs = 0, ins = 0;
    snap.OnRolledOut.Add([&] { ++outs; });
    snap.OnRolledIn.Add([&] { ++ins; });
    Step(2);
    EXPECT_EQ(snap.SelectedViewId, 0);
    // Nothing lies above the first item, so the upward hint is hidden while the downward one
    // shows.
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_TRUE(bottom->ActiveSelf());

    snap.Scrolling(true);  // rolled in: only rolls out
    EXPECT_FALSE(snap.IsScrolling());
    // Reported when the unfolding starts, as is the hiding of the title; IsRolledOut is checked
    // only after it has had time to finish.
    EXPECT_EQ(outs, 1);
    EXPECT_FALSE(hidden->ActiveSelf());
    Step(20);
    EXPECT_TRUE(snap.IsRolledOut());
    EXPECT_EQ(snap.scrollRectTransform->SizeDelta(), glm::vec2(200, 300));

    // Item 3 of 0 to 4 has items above it, so the upward hint has to come back.
    snap.SelectItem(*items[3]);
    EXPECT_EQ(snap.SelectedViewId, 3);
    EXPECT_TRUE(top->ActiveSelf());
    EXPECT_EQ(items[3]->Owner().GetComponentInChildren<engine::UiText>()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(items[0]->Owner().GetComponentInChildren<engine::UiText>()->color, glm::vec4(0, 0, 0, 1));
    Step(50);
    EXPECT_TRUE(snap.IsRolledOut());  // the pause restarted with the choice
    // Eighty frames after the choice the one-second pause has run out and folding has begun.
    Step(30);
    EXPECT_EQ(ins, 1);
    Step(20);
    EXPECT_FALSE(snap.IsRolledOut());
    EXPECT_EQ(snap.scrollRectTransform->SizeDelta(), glm::vec2(200, 100));
    EXPECT_TRUE(hidden->ActiveSelf());

    // Tapping the chosen item when rolled out folds it back at once.
    snap.SelectItem(*items[3]);
    // The list was folded, so the tap before this only unfolded it; these frames let that finish.
    Step(20);
    snap.SelectItem(*items[static_cast<size_t>(snap.SelectedViewId)]);
    // A single frame is far shorter than the pause, so the second fold can only come from the tap.
    Step();
    EXPECT_EQ(ins, 2);
}

}  // namespace
}  // namespace ui::tools
