// The layout tools on a drawn canvas: the language tools through a change of language, the
// wrapping groups, the bounded element, the shufflers, the rebuilders, the scalers and resizers.
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/layout/canvas_scalers.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/layout/layout_groups.hpp"
#include "ui/layout/layout_rebuilders.hpp"
#include "ui/layout/resizers.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>
#include <set>

namespace ui::layout {
namespace {

using services::localization::Language;

// A screen whose size the test decides. Tests write `size` directly, and the tools see the new
// value the next time they ask for the width or height.
class FixedScreen final : public foundation::IScreenSizeProvider {
public:
    glm::vec2 size{1600, 900};
    float GetWidth() override { return size.x; }
    float GetHeight() override { return size.y; }
};

// Gives each test a canvas, a localization system registered as the app's and a fixed screen. The
// service container and the screen providers are shared by the whole process, so TearDown has to
// take both out again or the next test would meet them.
class LayoutToolsTest : public ui::testing::TapTest {
protected:
    // A component whose fields are set before it is created, as a loader does.
    template <class T, class Setup>
    T& Authored(engine::SceneObject& object, Setup setup) {
        // Creation runs in Awaken, so `setup` has to come before it: ChildChangeLayoutRebuilder,
        // for one, reads maxChildDepth there and does not look again. The reference stays good
        // after the move, because moving the pointer hands over ownership and leaves the component
        // where it is.
        auto component = engine::New<T>();
        T& result = *component;
        setup(result);
        object.AttachComponent(std::move(component), false);
        result.Awaken();
        return result;
    }
    void SetUp() override {
        TapTest::SetUp();
        texts = std::make_shared<localization::testing::BracketTexts>();
        // Registered before a test makes its first component, since a language tool created
        // without a system throws.
        foundation::ServiceContainer::Instance().AddService<services::localization::ILocalizationSystem>(texts);
        screen = std::make_shared<FixedScreen>();
        foundation::ScreenUtils::SetProviders(screen, nullptr);
        root = &CanvasRoot("Canvas");
    }
    void TearDown() override {
        // Two tests have removed the system themselves by now, so this call may find nothing to
        // remove.
        foundation::ServiceContainer::Instance().RemoveService<services::localization::ILocalizationSystem>();
        foundation::ScreenUtils::Reset();
        foundation::ScreenUtils::SetProviders(nullptr, nullptr);
        TapTest::TearDown();
    }
    // Both anchors sit at the parent's centre, so `size` is the rectangle's full size whatever the
    // parent measures, and its size delta as well.
    engine::RectTransform& Box(const std::string& name, engine::SceneObject& parent, glm::vec2 size) {
        auto& object = Create(name, &parent);
        return engine::testing::PlaceRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    // The children's left edges, from the parent's left edge.
    static std::vector<float> Lefts(engine::SceneObject& parent) {
        // The edges come in sibling order, not sorted by place, so a row laid out from the right
        // gives falling numbers. Corner 0 is the bottom left one.
        std::vector<float> lefts;
        float parentLeft = parent.GetComponent<engine::RectTransform>()->WorldCorners()[0].x;
        for (auto& child : parent.Children())
            lefts.push_back(child->GetComponent<engine::RectTransform>()->WorldCorners()[0].x - parentLeft);
        return lefts;
    }

    // Shared with the service container; a language set through this pointer reaches the
    // subscribed tools within the call.
    std::shared_ptr<localization::testing::BracketTexts> texts;
    std::shared_ptr<FixedScreen> screen;
    engine::SceneObject* root = nullptr;
};

TEST_F(LayoutToolsTest, TurningToArabicMovesAlignedTextsSwipedRowsAndArrangementsAtOnceAndFieldsWhenShownAgain) {
    auto& label = Label(*root, "Hello", 24, ui::testing::Hex(0x2E2A5A), {0, 120}, {300, 40});
    label.Owner().AddComponent<ArabianTextAlignment>();

    auto& row = Box("Row", *root, {400, 60});
    auto& rowGroup = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    // The group must leave the widths alone: two cells of 50 then fill 100 of the row's 400, which
    // gives left edges 0 and 50 from the left, and 300 and 350 once the row is pushed to the
    // right.
    rowGroup.childControlWidth = rowGroup.childForceExpandWidth = false;
    for (int i = 0; i < 2; ++i) Box("Cell", row.Owner(), {50, 50});
    Authored<HorizontalLayoutElementsSideSwiper>(row.Owner(), [&](auto& c) { c.horizontalLayoutGroup = &rowGroup; });

    auto& natural = Box("Natural", *root, {300, 60});
    auto& naturalGroup = natural.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    auto& flipped = Box("Flipped", *root, {300, 60});
    auto& flippedGroup = flipped.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    // Two handlers with opposite defaults. Arabic gives the opposite of the default, so the first
    // goes from false to true and the second from true to false.
    Authored<OnLanguageChangedLayoutArrangementHandler>(natural.Owner(),
                                                        [&](auto& c) { c.layoutGroup = &naturalGroup; });
    Authored<OnLanguageChangedLayoutArrangementHandler>(flipped.Owner(), [&](auto& c) {
        c.defaultReverseArrangementValue = true;
        c.layoutGroup = &flippedGroup;
    });

    auto& fieldText = Label(*root, "", 24, ui::testing::Hex(0x2E2A5A), {0, -120}, {300, 40});
    auto& field = fieldText.Owner().AddComponent<engine::InputField>();
    field.textComponent = &fieldText;
    fieldText.Owner().AddComponent<InputFieldArabicRTLApplier>();

    Step();
    EXPECT_EQ(label.Settings().horizontal, engine::HorizontalAlignment::Left);
    EXPECT_EQ(Lefts(row.Owner()), (std::vector<float>{0, 50}));
    EXPECT_FALSE(naturalGroup.reverseArrangement);
    EXPECT_TRUE(flippedGroup.reverseArrangement);

    texts->SetLanguage(Language::Spanish);  // another left-to-right language: nothing moves
    EXPECT_EQ(label.Settings().horizontal, engine::HorizontalAlignment::Left);
    EXPECT_FALSE(naturalGroup.reverseArrangement);

    texts->SetLanguage(Language::Arabic);
    EXPECT_EQ(label.Settings().horizontal, engine::HorizontalAlignment::Right);
    EXPECT_EQ(label.Settings().vertical, engine::VerticalAlignment::Middle);
    EXPECT_EQ(Lefts(row.Owner()), (std::vector<float>{300, 350}));  // at once, before a frame
    EXPECT_TRUE(naturalGroup.reverseArrangement);
    EXPECT_FALSE(flippedGroup.reverseArrangement);                           // natural order in Arabic
    EXPECT_EQ(fieldText.Settings().direction, engine::TextDirection::Auto);  // shown before the change

    // The field's direction is brought up to date when it is shown, so hiding and showing it is
    // what makes the Arabic setting arrive.
    fieldText.Owner().SetActive(false);
    fieldText.Owner().SetActive(true);
    EXPECT_EQ(fieldText.Settings().direction, engine::TextDirection::RightToLeft);

    // Were the label's tool still subscribed, the next change of language would call a destroyed
    // component. The row, still alive, has to turn back in that same change.
    label.Owner().Destroy();  // unsubscribed with it
    Step();
    texts->SetLanguage(Language::English);
    EXPECT_EQ(Lefts(row.Owner()), (std::vector<float>{0, 50}));
}

// A sideways scroll as game selection's rows are made: in Arabic its first item stands at the
// viewport's right edge, whether the items fill the view or not, and the row reads leftwards.
TEST_F(LayoutToolsTest, InArabicASidewaysScrollStartsAtTheRightWithItsFirstItem) {
    // Three cells take 150 of the 400 wide view and leave room; twelve take 600 and overflow it.
    // The first item has to reach the same edge in both.
    for (int items : {3, 12}) {
        SCOPED_TRACE(std::to_string(items) + " items");
        texts->SetLanguage(Language::English);
        auto& view = Box("Scroll", *root, {400, 60});
        auto& viewport = engine::testing::PlaceRect(Create("Viewport", &view.Owner()), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Anchored to the viewport's left edge and stretched over its height, with no width of its
        // own: the size fitter below supplies that from the cells.
        auto& content =
            engine::testing::PlaceRect(Create("Content", &viewport.Owner()), {0, 0}, {0, 1}, {0, 0}, {0, 0});
        // With the pivot on the left edge, the width the fitter adds grows to the right and the
        // first cell stays at 0.
        content.SetPivot({0, 0.5f});
        auto& group = content.Owner().AddComponent<engine::HorizontalLayoutGroup>();
        group.childControlWidth = group.childForceExpandWidth = false;
        group.childAlignment = engine::ChildAlignment::MiddleLeft;
        content.Owner().AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::FitMode::PreferredSize;
        std::vector<engine::RectTransform*> cells;
        for (int i = 0; i < items; ++i) cells.push_back(&Box("Cell" + std::to_string(i), content.Owner(), {50, 50}));
        // Both tools are needed. The mirror moves the content to the other edge, and the
        // arrangement handler reverses the cells inside it; with the mirror alone the row would
        // stand at the right but still begin at its own left end.
        content.Owner().AddComponent<RightToLeftRectMirror>();
        Authored<OnLanguageChangedLayoutArrangementHandler>(content.Owner(), [&](auto& c) { c.layoutGroup = &group; });
        auto& scroll = view.Owner().AddComponent<engine::ScrollRect>();
        scroll.content = &content;
        scroll.viewport = &viewport;
        scroll.horizontal = true;
        scroll.vertical = false;
        // A cell's left and right edges measured from the viewport's left edge, so 400 means flush
        // with the right side of the view.
        auto edges = [&](engine::RectTransform& cell) {
            float left = viewport.WorldCorners()[0].x;
            return std::pair{cell.WorldCorners()[0].x - left, cell.WorldCorners()[2].x - left};
        };
        Step();
        EXPECT_FLOAT_EQ(edges(*cells[0]).first, 0) << "the first item at the left";

        texts->SetLanguage(Language::Arabic);
        Step();
        EXPECT_FLOAT_EQ(edges(*cells[0]).second, 400) << "the first item at the right";
        // The first cell spans 350 to 400, so the second may end at 350 at most; the extra 1
        // leaves room for rounding.
        EXPECT_LT(edges(*cells[1]).second, edges(*cells[0]).first + 1) << "the second to its left";

        texts->SetLanguage(Language::English);
        Step();
        EXPECT_FLOAT_EQ(edges(*cells[0]).first, 0) << "back at the left as authored";
        // The next pass builds its own view under the same canvas, so this one goes first.
        view.Owner().Destroy();
        Step();
    }
}

// A back button at the top left and a bar filling from the left: in Arabic the button sits at the
// top right with its arrow turned, the bar fills from the right; back in English all is as authored.
TEST_F(LayoutToolsTest, AMirroredButtonTurnsItsPictureAndAMirroredSliderFillsFromTheRight) {
    auto& back = engine::testing::PlaceRect(Create("Back", root), {0, 1}, {0, 1}, {64, -70}, {80, 80});
    back.SetPivot({0.2f, 0.5f});
    Authored<RightToLeftRectMirror>(back.Owner(), [](auto& c) { c.flipPicture = true; });
    // The anchors 0.1 and 0.7 are not symmetrical about the middle, so a bar that failed to move
    // could not pass for a mirrored one.
    auto& bar = engine::testing::PlaceRect(Create("Bar", root), {0.1f, 1}, {0.7f, 1}, {-20, -70}, {0, 18});
    auto& slider = bar.Owner().AddComponent<engine::Slider>();
    bar.Owner().AddComponent<RightToLeftRectMirror>();

    struct Expected {
        glm::vec2 anchorMin, anchorMax, pivot, position;
        float scaleX;
    };
    // The comparisons are exact, so the return to English has to give back the authored numbers
    // without rounding drift.
    auto expect = [](engine::RectTransform& rect, const Expected& e) {
        EXPECT_EQ(rect.AnchorMin(), e.anchorMin);
        EXPECT_EQ(rect.AnchorMax(), e.anchorMax);
        EXPECT_EQ(rect.Pivot(), e.pivot);
        EXPECT_EQ(rect.AnchoredPosition(), e.position);
        EXPECT_EQ(rect.Owner().GetTransform().LocalScale().x, e.scaleX);
    };
    texts->SetLanguage(Language::Arabic);
    // Mirroring takes each horizontal fraction from 1 and negates the horizontal position: anchors
    // 0 become 1, the pivot 0.2 becomes 0.8, and 64 becomes -64. The scale of -1 comes from
    // flipPicture.
    expect(back, {{1, 1}, {1, 1}, {0.8f, 0.5f}, {-64, -70}, -1});
    // The two anchors also change roles: the new minimum is 1 - 0.7 = 0.3 and the new maximum 1 -
    // 0.1 = 0.9. Without flipPicture the scale stays 1, and the slider turns by its direction
    // instead.
    expect(bar, {{0.3f, 1}, {0.9f, 1}, {0.5f, 0.5f}, {20, -70}, 1});
    EXPECT_EQ(slider.direction, engine::SliderDirection::RightToLeft);

    texts->SetLanguage(Language::English);
    expect(back, {{0, 1}, {0, 1}, {0.2f, 0.5f}, {64, -70}, 1});
    expect(bar, {{0.1f, 1}, {0.7f, 1}, {0.5f, 0.5f}, {-20, -70}, 1});
    EXPECT_EQ(slider.direction, engine::SliderDirection::LeftToRight);
}

// A mirrored rectangle that its view moves (as authored for the left) stands mirrored there, and
// a later change of language keeps the new place instead of the authored one.
TEST_F(LayoutToolsTest, AMirroredRectangleMovedByItsViewKeepsItsNewPlaceThroughChangesOfLanguage) {
    auto& corner = engine::testing::PlaceRect(Create("Corner", root), {1, 1}, {1, 1}, {-172, -124}, {0, 0});
    auto& mirror = corner.Owner().AddComponent<RightToLeftRectMirror>();
    texts->SetLanguage(Language::Arabic);
    // The position is given as for a left-to-right language, 258 in from the right corner. In
    // Arabic the mirror places it 258 in from the left corner.
    mirror.SetAnchoredPosition({-258, -124});
    EXPECT_EQ(corner.AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(258, -124));
    // The rectangle was authored at -172, so finding -258 here shows that the moved place is what
    // the mirror goes back to.
    texts->SetLanguage(Language::English);
    EXPECT_EQ(corner.AnchorMin(), glm::vec2(1, 1));
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(-258, -124));
    texts->SetLanguage(Language::Arabic);
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(258, -124));
}

TEST_F(LayoutToolsTest, ALanguageToolWithoutALocalizationSystemFailsOnCreation) {
    // SetUp has registered a system, so it must be taken out first. Creation happens inside
    // AddComponent, which is why the exception leaves that very call and not a later frame.
    foundation::ServiceContainer::Instance().RemoveService<services::localization::ILocalizationSystem>();
    auto& box = Box("Row", *root, {100, 100});
    EXPECT_THROW(box.Owner().AddComponent<OnLanguageChangedLayoutArrangementHandler>(), std::logic_error);
}

// A popup built in code follows the texts it was given, not the app's: its row of buttons reads from
// the right and its corner button changes corner, and both come back when the language does.
TEST_F(LayoutToolsTest, ARowAndACornerBuiltInCodeFollowTheLanguageOfTheTextsTheyWereGiven) {
    // With no system registered for the app, a tool that looked there would throw, so what follows
    // can work only through the texts handed over.
    foundation::ServiceContainer::Instance().RemoveService<services::localization::ILocalizationSystem>();
    auto popupTexts = std::make_shared<localization::testing::BracketTexts>();
    auto& row = Box("Buttons", *root, {600, 80});
    auto& group = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    for (const char* name : {"Skip", "No", "Yes"}) {
        auto& button = Box(name, row.Owner(), {180, 80});
        // The group keeps its default settings here, where other tests switch off its control of
        // widths, so each button states its size as a preferred one.
        button.Owner().AddComponent<engine::LayoutElement>().preferredSize = {180, 80};
    }
    auto& corner = engine::testing::PlaceRect(Create("Close", root), {1, 1}, {1, 1}, {-12, -12}, {72, 72});
    ReverseInRightToLeft(group, popupTexts);
    MirrorInRightToLeft(corner.Owner(), popupTexts);
    // Rebuilds the row itself, so the answer does not hang on a frame passing. Edges that were all
    // equal would count as sorted and read as left to right; three buttons 180 wide cannot tie
    // unless the layout did not run.
    auto order = [&] {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        auto lefts = Lefts(row.Owner());
        return std::ranges::is_sorted(lefts)                   ? "left to right"
               : std::ranges::is_sorted(lefts, std::greater{}) ? "right to left"
                                                               : "mixed";
    };
    EXPECT_STREQ(order(), "left to right");
    popupTexts->SetLanguage(Language::Arabic);
    EXPECT_STREQ(order(), "right to left");
    EXPECT_EQ(corner.AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(corner.AnchoredPosition(), glm::vec2(12, -12));
    popupTexts->SetLanguage(Language::English);
    EXPECT_STREQ(order(), "left to right");
    EXPECT_EQ(corner.AnchorMin(), glm::vec2(1, 1));

    // A column already reversed for the other languages reads forwards in Arabic; following other
    // texts later applies their language at once and leaves the first ones.
    auto arabic = std::make_shared<localization::testing::BracketTexts>();
    arabic->SetLanguage(Language::Arabic);
    auto& column = Box("Column", *root, {100, 300}).Owner().AddComponent<engine::VerticalLayoutGroup>();
    // Reversed before the tool is added, so the tool takes that as the order for other languages:
    // true in English, false in Arabic.
    column.SetReverseArrangement(true);
    auto& handler = ReverseInRightToLeft(column, popupTexts);
    EXPECT_TRUE(column.reverseArrangement);
    handler.Follow(arabic);
    EXPECT_FALSE(column.reverseArrangement);
    // Ending on English matters. A leftover subscription would then set the flag back to true,
    // whereas ending on Arabic would leave it false either way and show nothing.
    popupTexts->SetLanguage(Language::Arabic);
    popupTexts->SetLanguage(Language::English);
    EXPECT_FALSE(column.reverseArrangement) << "the texts it no longer follows change nothing";
    arabic->SetLanguage(Language::English);
    EXPECT_TRUE(column.reverseArrangement);
}

TEST_F(LayoutToolsTest, ShufflersMoveOnlyTheirElementsAmongTheirOwnPlaces) {
    auto& parent = Box("List", *root, {100, 100});
    std::vector<engine::SceneObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(&Create("Item" + std::to_string(i), &parent.Owner()));
    auto& shuffler = parent.Owner().AddComponent<LayoutElementsShuffler>();
    // Item 0 is left out and has to keep its place. The order of the other three is random, so the
    // test compares the set of places they hold and not who holds which.
    for (int i = 1; i < 4; ++i) shuffler.transformsToShuffle.emplace_back(items[size_t(i)]);
    Step();
    EXPECT_EQ(items[0]->SiblingIndex(), 0u);
    std::set<size_t> places;
    for (int i = 1; i < 4; ++i) places.insert(items[size_t(i)]->SiblingIndex());
    EXPECT_EQ(places, (std::set<size_t>{1, 2, 3}));

    // An inactive child left out of the shuffle ends up first.
    auto& other = Box("Other", *root, {100, 100});
    auto& hidden = Create("Hidden", &other.Owner());
    for (int i = 0; i < 3; ++i) Create("Shown", &other.Owner());
    hidden.SetSiblingIndex(2);
    hidden.SetActive(false);
    auto& randomize = other.Owner().AddComponent<RandomizeChildrenSiblingIndex>();
    randomize.includeInactive = false;
    // Adding the component has already shuffled once, with includeInactive still at its default of
    // true. Switching it off and on runs the shuffle again, now leaving out the hidden child.
    randomize.SetEnabled(false);
    randomize.SetEnabled(true);
    EXPECT_EQ(hidden.SiblingIndex(), 0u);
}

TEST_F(LayoutToolsTest, AWrappingRowBreaksWhereTheNextChildWouldPassTheInnerWidthAndAlignsEachRow) {
    // The left edges of the first child in each row, for rows 90 and 40 wide in a group of 110.
    // Centred they are 10 and 35; against a right padding of 5 they are 15 and 65.
    struct Case {
        engine::ChildAlignment alignment;
        float firstRowLeft, secondRowLeft;
    } cases[] = {
        {engine::ChildAlignment::UpperLeft, 5, 5},
        // centred on the whole width, whatever the padding
        {engine::ChildAlignment::MiddleCenter, (110 - 90) / 2.0f, (110 - 40) / 2.0f},
        {engine::ChildAlignment::LowerRight, 110 - 90 - 5, 110 - 40 - 5},
    };
    for (const Case& c : cases) {
        // The inner width is 110 - 5 - 5 = 100. Two children of 40 and a spacing of 10 take 90; a
        // third would make 140, so it starts the second row.
        auto& group = Box("Wrap", *root, {110, 10});
        auto& wrap = group.Owner().AddComponent<WrappingHorizontalLayoutGroup>();
        wrap.padding = {5, 5, 4, 6};
        wrap.spacing = 10;
        wrap.verticalSpacing = 3;
        wrap.childAlignment = c.alignment;
        // Heights 20, 25 and 30. The first row is as tall as its taller child, 25, so a height
        // taken from the first child alone would fail below.
        for (int i = 0; i < 3; ++i) Box("Child", group.Owner(), {40, 20 + float(i) * 5});
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        auto lefts = Lefts(group.Owner());
        EXPECT_FLOAT_EQ(lefts[0], c.firstRowLeft) << int(c.alignment);
        EXPECT_FLOAT_EQ(lefts[1], c.firstRowLeft + 50) << int(c.alignment);
        EXPECT_FLOAT_EQ(lefts[2], c.secondRowLeft) << int(c.alignment);
        // Rows of 25 and 30 under a top padding of 4, 3 apart, and 6 below.
        EXPECT_FLOAT_EQ(group.Rect().Size().y, 4 + 25 + 3 + 30 + 6);
        // Corner 3 is the top left one and y grows upwards, so the distance down to the third
        // child is the group's top less the child's: 32.
        float top = group.WorldCorners()[3].y;
        EXPECT_FLOAT_EQ(top - group.Owner().Child(2).GetComponent<engine::RectTransform>()->WorldCorners()[3].y,
                        4 + 25 + 3);
        group.Owner().Destroy();
    }
}

TEST_F(LayoutToolsTest, AnAutoCentreRowSizesItselfForItsRowsFromCompleteVirtualRowsOnly) {
    // Wide enough for the five words on one line: 350 plus four spacings is 390, against an inner
    // width of 990. The first pass therefore reports a height of one row, 30, although it already
    // sets the width for two.
    auto& group = Box("Words", *root, {1000, 10});
    auto& wrap = group.Owner().AddComponent<WrappingAutoCenterHorizontalLayoutGroup>();
    wrap.Spacing = 10;
    wrap.VerticalSpacing = 5;
    wrap.RowsAmount = 2;
    wrap.padding = {4, 6, 0, 0};
    for (float width : {50.0f, 60.0f, 70.0f, 80.0f, 90.0f}) Box("Word", group.Owner(), {width, 30});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // 2.5 a row: the virtual row closes after the third child, (50 + 60 + 70) plus three
    // spacings; the last two never complete one and do not count.
    EXPECT_FLOAT_EQ(group.Rect().Size().x, 210 + 10 + 6 + 4);
    EXPECT_FLOAT_EQ(group.Rect().Size().y, 30);

    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);  // now 230 wide: the line wraps
    // At 230 wide the inner width is 220. The first row puts words at 4, 64 and 134 and ends at
    // 204; the fourth, 80 wide, would run from 214 to 294, so it opens the second row at 4 and the
    // fifth follows at 94.
    EXPECT_EQ(Lefts(group.Owner()), (std::vector<float>{4, 64, 134, 4, 94}));
    EXPECT_FLOAT_EQ(group.Rect().Size().y, 30 + 5 + 30);

    Box("Wide", group.Owner(), {400, 30});  // wider than the group: not placed
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The wide child still has the position Box gave it, at the centre anchor, since no row took
    // it.
    EXPECT_EQ(group.Owner().Child(5).GetComponent<engine::RectTransform>()->AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(LayoutToolsTest, ABoundedElementClampsTheWrappedPreferredSizeOnlyWhereBoundsAreSet) {
    auto& box = Box("Text", *root, {10, 10});
    auto& element = box.Owner().AddComponent<engine::LayoutElement>();
    // Both layout sources sit on one object, and the bounding one has priority 1. The wrapped
    // element goes down to 0 so that the layout utility takes the bounded size and not the raw
    // one.
    element.priority = 0;
    auto& bounded = box.Owner().AddComponent<BoundedPreferredSize>();
    bounded.layoutElementComponent = &element;
    // In turn: 350 lowered to a maximum of 200, 350 left alone because -1 sets no bound, 60 raised
    // to a minimum of 100, and 150 left alone between 100 and 200.
    struct Case {
        float preferred, min, max, reported;
    } cases[] = {{350, -1, 200, 200}, {350, -1, -1, 350}, {60, 100, -1, 100}, {150, 100, 200, 150}};
    for (const Case& c : cases) {
        element.preferredSize = {c.preferred, c.preferred};
        bounded.minWidth = bounded.minHeight = c.min;
        bounded.maxWidth = bounded.maxHeight = c.max;
        EXPECT_FLOAT_EQ(bounded.PreferredSize(0), c.reported) << c.preferred << " " << c.min << " " << c.max;
        EXPECT_FLOAT_EQ(engine::LayoutUtility::PreferredSize(box, 1), c.reported);
        // A negative size is how a layout source says it has none to offer.
        EXPECT_LT(bounded.MinSize(0), 0);
        EXPECT_LT(bounded.FlexibleSize(1), 0);
    }
    auto& plain = Box("Plain", *root, {10, 10});
    auto& lone = plain.Owner().AddComponent<BoundedPreferredSize>();
    lone.layoutElementComponent = &plain;  // no layout element: cleared when created
    EXPECT_LT(lone.PreferredSize(0), 0);
}

TEST_F(LayoutToolsTest, RebuildersLayOutAfterShowingAfterTheirDelayAndWhenChildrenOrTextsChange) {
    auto& column = Box("Column", *root, {100, 300});
    auto& group = column.Owner().AddComponent<engine::VerticalLayoutGroup>();
    auto& shown = column.Owner().AddComponent<AutoLayoutGroupRebuilder>();
    Step();
    // Adding the component has started a first pair of rebuilds, and the frame just stepped
    // belongs to it. Disabling has to drop what remains of that pair, or the next frame would add
    // 4 placements, not 2.
    int placed = group.PlaceCount();
    shown.SetEnabled(false);
    shown.SetEnabled(true);
    Step();
    EXPECT_EQ(group.PlaceCount(), placed + 2);  // the next frame (both axes)
    Step();
    EXPECT_EQ(group.PlaceCount(), placed + 4);  // and the one after
    Step();
    EXPECT_EQ(group.PlaceCount(), placed + 4);

    auto& later = column.Owner().AddComponent<StartLayoutRebuilder>();
    // The delay is read when the component starts, which is not yet at AddComponent, so setting it
    // here is in time. The rebuild then falls after frame 20 and by frame 32.
    later.delay = 0.5f;
    Step(20);
    EXPECT_EQ(group.PlaceCount(), placed + 4);
    Step(12);
    EXPECT_EQ(group.PlaceCount(), placed + 6);
    // Uses the default delay of 0.1 seconds. The twelve frames after the destruction last longer
    // than that, so a task that had not been cancelled would have shown in the count.
    auto& cancelled = column.Owner().AddComponent<StartLayoutRebuilder>();
    Step();
    cancelled.Destroy();
    Step(12);
    EXPECT_EQ(group.PlaceCount(), placed + 6);

    auto& tree = Box("Tree", *root, {100, 100});
    auto& branch = Create("Branch", &tree.Owner());
    auto& leaf = Create("Leaf", &branch);
    // maxChildDepth is read on creation, so it has to be authored. A depth of 1 covers Branch and
    // stops before Leaf.
    auto& shallow = Authored<ChildChangeLayoutRebuilder>(tree.Owner(), [](auto& c) { c.maxChildDepth = 1; });
    EXPECT_EQ(shallow.Notifiers().size(), 1u);
    EXPECT_EQ(leaf.GetComponent<ChildChangeNotifier>(), nullptr);
    auto& deep = Box("Deep", *root, {100, 100});
    auto& deepColumn = deep.Owner().AddComponent<engine::VerticalLayoutGroup>();
    auto& inner = Box("Inner", deep.Owner(), {50, 50});
    Box("Innermost", inner.Owner(), {20, 20});
    auto& all = deep.Owner().AddComponent<ChildChangeLayoutRebuilder>();
    // The two are Inner and Innermost; the rebuilder's own object carries no notifier.
    EXPECT_EQ(all.Notifiers().size(), 2u);
    int deepPlaced = deepColumn.PlaceCount();
    // The new child changes Inner, one level down, yet the column on Deep is laid out again at
    // once, without a frame in between.
    Box("Added", inner.Owner(), {20, 20});
    EXPECT_EQ(deepColumn.PlaceCount(), deepPlaced + 2);

    auto& caption = Label(column.Owner(), "", 24, ui::testing::Hex(0x2E2A5A));
    auto& localized = caption.Owner().AddComponent<tools::LocalizedText>();
    // Constructed before the rebuilder is added, because the rebuilder subscribes on creation and
    // passes over a label that is not constructed.
    localized.Construct(texts);
    caption.Owner().AddComponent<LocalizationLayoutRebuilder>();
    auto& captionRow = caption.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    int captionPlaced = captionRow.PlaceCount();
    localized.SetKey("title");
    EXPECT_EQ(captionRow.PlaceCount(), captionPlaced + 2);
}

TEST_F(LayoutToolsTest, AspectScalersPickTheMatchOnceAndAConstantElementKeepsItsFormerSize) {
    // The first screen is 1.778 wide for 1 high: (1.778 - 1.33) / 0.84 is about 0.53. At 1.2 and
    // 2.67 the next two fall outside the pairs and take the nearer end. The last is portrait, so
    // the aspects below 1 are inverted, to 1.333 and 2.174, and compared with 1920 / 1080.
    struct Case {
        AspectScreenMatchPair smallest, biggest;
        glm::vec2 screen;
        float match;
    } cases[] = {
        {{1.33f, 0}, {2.17f, 1}, {1920, 1080}, (16 / 9.0f - 1.33f) / (2.17f - 1.33f)},
        {{1.33f, 0}, {2.17f, 1}, {1200, 1000}, 0},
        {{1.33f, 0}, {2.17f, 1}, {2400, 900}, 1},
        {{0.75f, 0}, {0.46f, 1}, {1080, 1920}, (16 / 9.0f - 1 / 0.75f) / (1 / 0.46f - 1 / 0.75f)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InterpolatingAspectsCanvasScaler::Match(c.smallest, c.biggest, c.screen), c.match, 1e-4f)
            << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(InterpolatingAspectsCanvasScaler::Match({1.33f, 0}, {2.17f, 1}, {1920, 1080}), 0.53f, 0.01f);

    auto& scaled = CanvasRoot("Scaled");
    auto& scaler = scaled.AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = 0.25f;
    auto& exact = Authored<ExactAspectCanvasScaler>(scaled, [](auto& c) { c.aspectsMatches = {{1.5f, 0.9f}}; });
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.25f);  // no pairs: as authored
    screen->size = {1600, 900};
    exact.marge = 0.01f;
    exact.aspectsMatches = {{1.5f, 0.1f}, {1.3f, 0.3f}};
    exact.UpdateCanvasScaler();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.25f);  // none within the tolerance
    // With a tolerance of 0.01 both 16 / 9 and 1.78 fit this screen, being 0.002 apart, so the
    // order of the list decides and 0.7 wins over 0.9.
    exact.aspectsMatches = {{1.5f, 0.1f}, {16 / 9.0f, 0.7f}, {1.78f, 0.9f}};
    exact.UpdateCanvasScaler();
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.7f);  // the first that fits

    screen->size = {640, 360};
    auto& adapted = CanvasRoot("Adapted");
    auto& adaptedScaler = adapted.AddComponent<engine::CanvasScaler>();
    // A reference twice as tall as the screen makes the match count: by width the factor is 640 /
    // 640 = 1, by height 360 / 720 = 0.5. A reference of the screen's own shape would give the
    // same factor for any match.
    adaptedScaler.referenceResolution = {640, 720};
    adaptedScaler.matchWidthOrHeight = 0;
    Step();
    float before = adapted.GetComponent<engine::Canvas>()->ScaleFactor();
    adapted.AddComponent<InterpolatingAspectsCanvasScaler>();  // 640 x 360: a 16:9 landscape
    Step();
    float after = adapted.GetComponent<engine::Canvas>()->ScaleFactor();
    // With equal factors the expected badge scale would be 1, and an element that did nothing
    // would pass.
    ASSERT_NE(before, after);
    auto& badge = Box("Badge", adapted, {100, 100});
    badge.Owner().AddComponent<ConstantScaleElement>();
    Step(3);
    // The badge's own scale times the new canvas factor gives the former factor, so it keeps its
    // size on the screen.
    EXPECT_NEAR(badge.GetTransform().LocalScale().x, before / after, 1e-4f);
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalScale().z, 1);
}

TEST_F(LayoutToolsTest, TheTransformResizerScalesByTheScreenBetweenItsReferenceSizes) {
    auto& object = Box("Mascot", *root, {100, 100});
    auto& resizer = object.Owner().AddComponent<TransformScaleResizer>();
    // The reference sizes span 522 units from 844 to 1366. 1105 lies 261 above the lower one,
    // halfway, so the scale is halfway from 1 to 1.3; sizes outside the span keep the scale of the
    // nearer end.
    struct Case {
        float size;
        float scale;
    } cases[] = {{600, 1}, {844, 1}, {1105, 1.15f}, {1366, 1.3f}, {2000, 1.3f}};
    for (const Case& c : cases) EXPECT_NEAR(resizer.ScaleFor(c.size).y, c.scale, 1e-4f) << c.size;
    // A span of zero leaves nothing to divide by, and the smallest scale is the answer even for a
    // size far above it.
    resizer.minReferenceSize = resizer.maxReferenceSize = 900;
    EXPECT_EQ(resizer.ScaleFor(2000), resizer.minScale);

    resizer.minReferenceSize = 844;
    resizer.maxReferenceSize = 1366;
    resizer.axis = ReferenceAxis::Width;
    // Width and height give different answers here: 1366 reaches the full 1.3, while 700 would
    // stay at 1. Switching the component off and on makes it apply the scale.
    screen->size = {1366, 700};
    resizer.SetEnabled(false);
    resizer.SetEnabled(true);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.3f, 1e-4f);
}

TEST_F(LayoutToolsTest, ResizersFitTheirRectanglesAndLeaveThemWhenNothingChanged) {
    auto& row = Box("Row", *root, {10, 10});
    auto& group = row.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    group.padding = {3, 7, 2, 4};
    group.spacing = 5;
    auto& resizer = row.Owner().AddComponent<LayoutResizer>();
    Step();
    EXPECT_EQ(row.SizeDelta(), glm::vec2(3 + 7 - 5, 6));  // no children: the paddings less a spacing
    resizer.SetEnabled(false);

    auto& list = Box("List", *root, {10, 10});
    auto& column = list.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 5;
    // The group must not set the children's sizes, since those are what the resizer adds up.
    column.childControlHeight = column.childControlWidth = false;
    column.childForceExpandHeight = column.childForceExpandWidth = false;
    Box("A", list.Owner(), {40, 20});
    Box("B", list.Owner(), {60, 30});
    // Big enough to spoil the sum if it were counted. The expected 55 is 20 + 30 and one spacing;
    // the width stays 10 because the direction is vertical.
    Box("Ignored", list.Owner(), {500, 500}).Owner().AddComponent<engine::LayoutElement>().ignoreLayout = true;
    auto& heightOnly = list.Owner().AddComponent<LayoutResizer>();
    heightOnly.resizeDirection = ResizeDirection::Vertical;
    Step();
    EXPECT_EQ(list.SizeDelta(), glm::vec2(10, 55));

    auto& target = Box("Target", *root, {80, 30});
    target.SetAnchoredPosition({12, -7});
    auto& follower = Box("Follower", *root, {1, 1});
    auto& binding = follower.Owner().AddComponent<RectTransformBinding>();
    binding.target = &target;
    binding.spacing = {20, 10};
    Step();
    EXPECT_EQ(follower.AnchoredPosition(), glm::vec2(12, -7));
    EXPECT_EQ(follower.SizeDelta(), glm::vec2(100, 40));
    // The target moves while the position is switched off, so the follower has to stay where the
    // earlier frame put it.
    binding.bindPosition = false;
    target.SetAnchoredPosition({0, 0});
    Step();
    EXPECT_EQ(follower.AnchoredPosition(), glm::vec2(12, -7));

    auto& caption = Label(*root, "", 24, ui::testing::Hex(0x2E2A5A), {0, 0}, {10, 10});
    auto& localized = caption.Owner().AddComponent<tools::LocalizedText>();
    localized.Construct(texts);
    auto& fit = caption.Owner().AddComponent<TextLocalizationSizableSetter>();
    // Horizontal, so the height of 10 has to survive both texts, whatever height the label would
    // prefer.
    fit.resizeDirection = ResizeDirection::Horizontal;
    texts->texts["blank"] = "   ";
    localized.SetKey("blank");
    EXPECT_EQ(caption.Rect().SizeDelta(), glm::vec2(10, 10));  // white space keeps the size
    texts->texts["title"] = "A longer title";
    localized.SetKey("title");
    EXPECT_NEAR(caption.Rect().SizeDelta().x, caption.PreferredSize(0), 0.01f);
    EXPECT_GT(caption.Rect().SizeDelta().x, 100);
    EXPECT_EQ(caption.Rect().SizeDelta().y, 10);
}

}  // namespace
}  // namespace ui::layout
