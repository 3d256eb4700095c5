// The snapped page scroller driven by drags, plain and round its endless circle, the dots that follow
// it, and the velocity observer.
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_types.hpp"
#include "ui/tools/button_state_effects.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/state_button.hpp"

#include <gtest/gtest.h>

namespace ui::tools {
namespace {

using Snaps = std::vector<std::pair<int, float>>;

// Three pages of 300 units, 20 apart, in a viewport of 400: the first page is centred with the
// content at x 50, and each further page 320 to the left of that.
constexpr float Offset = 50, Step = 320, Speed = 1000;

class SnappedScrollViewTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        RegisterStateButtonTypes(engine::TypeRegistry::Global());
        RegisterSnappedScrollTypes(engine::TypeRegistry::Global());
        root = &Create("Canvas");
        root->AddComponent<engine::Canvas>().Fit({720, 1280});
    }
    void TearDown() override {
        TweenSceneTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }
    engine::RectTransform& Child(engine::SceneObject& parent, const std::string& name, glm::vec2 size) {
        auto& object = scenes->ActiveScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        return rect;
    }
    // The pages' scroller, not yet started unless `start`.
    SnappedScrollView& Pages(bool circled, bool start = true) {
        auto& viewport = Child(*root, "Viewport", {400, 300});
        auto& content = Child(viewport.Owner(), "Content", {960, 300});
        content.SetAnchors({0, 0.5f}, {0, 0.5f});
        content.SetPivot({0, 0.5f});
        auto& row = content.Owner().AddComponent<engine::HorizontalLayoutGroup>();
        row.spacing = 20;
        row.childControlWidth = row.childControlHeight = false;
        row.childForceExpandWidth = row.childForceExpandHeight = false;
        for (const char* name : {"A", "B", "C"}) Child(content.Owner(), name, {300, 300});
        auto& scroll = viewport.Owner().AddComponent<engine::ScrollRect>();
        scroll.content = &content;
        scroll.viewport = &viewport;
        scroll.vertical = false;
        scroll.movementType = engine::MovementType::Unrestricted;
        auto made = engine::New<SnappedScrollView>();
        auto& pages = *made;
        pages.circled = circled;
        pages.scrollSpeed = pages.resetScrollSpeed = Speed;
        viewport.Owner().AttachComponent(std::move(made), true);
        pages.ScrollSnapChanged.Add([this](int32_t index, float duration) { snaps.emplace_back(index, duration); });
        if (start) Frames(1);
        return pages;
    }
    static float ContentX(const SnappedScrollView& pages) {
        return pages.Owner().GetComponent<engine::ScrollRect>()->content->AnchoredPosition().x;
    }
    // A drag from `from` through each of `through` to its last point, in screen pixels along x.
    static void Drag(SnappedScrollView& pages, float from, std::vector<float> through) {
        engine::PointerEventData data;
        data.position = data.pressPosition = {from, 600};
        pages.OnBeginDrag(data);
        for (float x : through) {
            data.delta = {x - data.position.x, 0};
            data.position = {x, 600};
            pages.OnDrag(data);
        }
        data.delta = {0, 0};  // the finger lifts where it last was
        pages.OnEndDrag(data);
    }

    engine::SceneObject* root = nullptr;
    Snaps snaps;
};

TEST_F(SnappedScrollViewTest, DragsStepOnePageOnOrBackAndAShortOneSnapsBack) {
    auto& pages = Pages(false, false);
    // Before it has started, a snap at once sets it up and places the content.
    pages.SetContentItem(1, 0, {}, true);
    EXPECT_EQ(pages.ContentItemsCount(), 3);
    EXPECT_FLOAT_EQ(ContentX(pages), Offset - Step);
    EXPECT_EQ(snaps, (Snaps{{1, 0}}));
    Frames(1);

    // Too short: back to the same page, announced again, at the speed of the snap back.
    auto* content = pages.Owner().GetComponent<engine::ScrollRect>()->content.TryGet();
    content->SetAnchoredPosition({Offset - Step + 100, 0});  // where the finger left it
    Drag(pages, 500, {560, 600});
    EXPECT_EQ(snaps.back(), std::make_pair(1, 100 / Speed));
    RunFor(0.2f, 1.0f / 60);
    EXPECT_FLOAT_EQ(ContentX(pages), Offset - Step);

    // A quick flick to the left steps on during the drag; its end adds nothing.
    snaps.clear();
    Drag(pages, 600, {560, 300, 280});
    EXPECT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].first, 2);
    RunFor(0.5f, 1.0f / 60);
    EXPECT_FLOAT_EQ(ContentX(pages), Offset - 2 * Step);
    EXPECT_FALSE(pages.IsScrollLocked());

    // A slow drag far enough steps when the finger lifts. Past the last page it snaps back there.
    snaps.clear();
    Drag(pages, 600, {580, 560, 540, 520, 500, 480, 460, 440, 420, 390});
    EXPECT_EQ(snaps, (Snaps{{2, 0}}));
    // Back from the first page is nothing at all.
    pages.SetContentItem(0, 0, {}, false);
    snaps.clear();
    Drag(pages, 300, {360, 700});
    EXPECT_TRUE(snaps.empty());
    EXPECT_EQ(pages.ActiveViewIndex(), 0);
}

TEST_F(SnappedScrollViewTest, WhileASnapMovesALockedViewIgnoresDragsAndAnUnlockedOneFollowsThem) {
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked);
        snaps.clear();
        auto& pages = Pages(false);
        pages.lockOnScrollAnimation = locked;
        pages.SetContentItem(2, Speed, {}, true);
        EXPECT_TRUE(pages.IsScrollLocked());
        Drag(pages, 300, {340, 700});  // back one page
        EXPECT_EQ(snaps.size(), locked ? 1u : 2u);
        RunFor(1, 1.0f / 60);
        EXPECT_EQ(pages.ActiveViewIndex(), locked ? 2 : 1);
        pages.Owner().Destroy();
        Frames(1);
    }
}

TEST_F(SnappedScrollViewTest, RoundTheCircleTheViewPassesToTheCopyThenJumpsToThePageItStandsFor) {
    auto& pages = Pages(true);
    auto& content = pages.Owner().GetComponent<engine::ScrollRect>()->content->Owner();
    ASSERT_EQ(content.Children().size(), 5u) << "a copy of the last page leads and one of the first ends";
    EXPECT_EQ(pages.ContentItemsCount(), 3) << "the copies do not count";
    bool arrived = false;
    pages.SetContentItem(1, 0, [&] { arrived = true; }, true);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(snaps, (Snaps{{0, 0}}));

    // Back from the first page: to the copy of the last, announced as the page being left, then
    // at once to the last page itself.
    snaps.clear();
    Drag(pages, 300, {340, 700});
    ASSERT_EQ(snaps.size(), 1u);
    EXPECT_EQ(snaps[0].first, 0);
    EXPECT_GT(snaps[0].second, 0);
    RunFor(0.6f, 1.0f / 60);
    EXPECT_EQ(snaps.back(), std::make_pair(2, 0.0f));
    EXPECT_EQ(pages.ActiveViewIndex(), 3);
    EXPECT_FLOAT_EQ(ContentX(pages), Offset - 3 * Step);

    // On from the last page: past the copy of the first, back to the first.
    snaps.clear();
    Drag(pages, 600, {560, 300});
    RunFor(0.6f, 1.0f / 60);
    EXPECT_EQ(snaps.front().first, 2);
    EXPECT_EQ(snaps.back(), std::make_pair(0, 0.0f));
    EXPECT_EQ(pages.ActiveViewIndex(), 1);
}

TEST_F(SnappedScrollViewTest, TheDotsFollowThePagesAndTheirNumber) {
    auto& pages = Pages(false);
    auto& strip = Child(*root, "Dots", {200, 40});
    auto& dot = Child(*root, "Dot", {20, 20});
    dot.Owner().AddComponent<ScrollIndicator>();
    auto& lit = Child(dot.Owner(), "Lit", {20, 20});
    dot.Owner().AddComponent<ButtonStateSetActiveEffect>().objectToShow = &lit.Owner();

    auto& placed = Child(strip.Owner(), "Placed", {20, 20});  // a dot laid out by hand
    placed.Owner().AddComponent<ScrollIndicator>();

    auto made = engine::New<StateElementsViewIndicator>();
    auto& dots = *made;
    dots.snappedScrollView = &pages;
    dots.indicatorsContainer = &strip.Owner();
    dots.indicatorTemplate = &dot.Owner();
    dots.defaultPoolCapacity = 2;
    strip.Owner().AttachComponent(std::move(made), true);
    auto lights = [&] {
        std::string shown;
        for (auto* indicator : dots.Indicators()) shown += indicator->Owner().Find("Lit")->ActiveSelf() ? 'o' : '.';
        return shown;
    };
    ASSERT_EQ(dots.Indicators().size(), 3u) << "one dot a page";
    EXPECT_EQ(lights(), "o..");
    EXPECT_FALSE(placed.Owner().ActiveSelf()) << "the pool's dots take the place of those laid out before";

    pages.SetContentItem(2, Speed, {}, true);
    EXPECT_EQ(lights(), "..o");
    EXPECT_EQ(dots.ActiveIndex(), 2);

    // More pages: every dot goes back and the new set starts at the first.
    Child(pages.Owner().GetComponent<engine::ScrollRect>()->content->Owner(), "D", {300, 300});
    pages.SetContentItemsCount(4);
    EXPECT_EQ(lights(), "o...");
    size_t shown = 0;
    for (const auto& child : strip.Owner().Children()) shown += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4u) << "only the dots handed out show";
    pages.SetContentItemsCount(0);
    EXPECT_EQ(dots.Indicators().size(), 4u) << "no pages leaves the dots as they are";

    strip.Owner().Destroy();
    Frames(1);
    pages.SetContentItem(1, 0, {}, true);  // heard by nobody now
}

// A page's content keeps the dot it copies hidden beside the row: a copy made hidden still finds
// the effect that lights it.
TEST_F(SnappedScrollViewTest, DotsCopiedFromAHiddenDotLightUp) {
    auto& pages = Pages(false);
    auto& strip = Child(*root, "Dots", {200, 40});
    auto& dot = Child(strip.Owner(), "Dot", {20, 20});
    dot.Owner().AddComponent<ScrollIndicator>();
    auto& lit = Child(dot.Owner(), "Lit", {20, 20});
    lit.Owner().SetActive(false);
    dot.Owner().AddComponent<ButtonStateSetActiveEffect>().objectToShow = &lit.Owner();
    dot.Owner().SetActive(false);

    auto made = engine::New<StateElementsViewIndicator>();
    auto& dots = *made;
    dots.snappedScrollView = &pages;
    dots.indicatorsContainer = &strip.Owner();
    dots.indicatorTemplate = &dot.Owner();
    strip.Owner().AttachComponent(std::move(made), true);
    auto lights = [&] {
        std::string shown;
        for (auto* indicator : dots.Indicators()) shown += indicator->Owner().Find("Lit")->ActiveSelf() ? 'o' : '.';
        return shown;
    };
    EXPECT_EQ(lights(), "o..");
    pages.SetContentItem(1, 0, {}, true);
    EXPECT_EQ(lights(), ".o.");
}

TEST_F(SnappedScrollViewTest, TheVelocityObserverReportsOnlyChangesAndOnlyWhileObserving) {
    auto& pages = Pages(false);
    auto& scroll = *pages.Owner().GetComponent<engine::ScrollRect>();
    scroll.inertia = true;
    auto& observer = pages.Owner().AddComponent<ScrollRectVelocityObserver>();
    std::vector<glm::vec2> heard;
    observer.OnVelocityChanged.Add([&](glm::vec2 velocity) { heard.push_back(velocity); });
    scroll.SetVelocity({500, 0});
    Frames(2);
    EXPECT_TRUE(heard.empty()) << "not observing";
    observer.Observe = true;
    Frames(3);
    ASSERT_FALSE(heard.empty());
    EXPECT_LT(heard.back().x, 500) << "the inertia slows it, frame by frame";
    scroll.StopMovement();
    Frames(1);
    auto count = heard.size();
    EXPECT_EQ(heard.back(), glm::vec2(0));
    Frames(3);
    EXPECT_EQ(heard.size(), count) << "a velocity that stays is not told again";
}

}  // namespace
}  // namespace ui::tools
