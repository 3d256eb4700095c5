#include "ui_fixture.hpp"

#include "engine/ui/rect_mask.hpp"
#include "engine/ui/touch_targets.hpp"

#include <fmt/format.h>

#include <set>

namespace engine::testing {
namespace {

using TouchTargetsTest = UiTest;

Button& AddButton(UiTest& test, const std::string& name, SceneObject& parent, glm::vec2 position, glm::vec2 size) {
    auto& image = test.AddImage(name, parent, position, size, glm::vec4(1));
    return image.Owner().AddComponent<Button>();
}

// Two buttons of one name under a bar, one under a panel that covers it, one off the screen: the
// visible ones are targets, told apart, with points that tap them.
TEST_F(TouchTargetsTest, OnlyWhatIsTopmostOnTheScreenIsATargetAndItsPointTapsIt) {
    auto& canvas = AddCanvas();
    auto& bar = Create("Bar", &canvas.Owner());
    AddRect(bar, {0, 0}, {640, 360});
    int clicks = 0;
    AddButton(*this, "Play", bar, {-200, 0}, {100, 60}).Clicked.Add([&clicks] { ++clicks; });
    AddButton(*this, "Play", bar, {200, 0}, {100, 60});
    AddButton(*this, "Hidden", bar, {0, 100}, {100, 60});
    AddImage("Panel", canvas.Owner(), {0, 100}, {200, 100}, glm::vec4(0.5f));
    AddButton(*this, "Away", bar, {900, 0}, {100, 60});
    Frame();

    auto targets = FindTouchTargets(*events);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].path, "Overlay/Bar/Play");
    EXPECT_EQ(targets[1].path, "Overlay/Bar/Play#2");
    const auto& left = targets[0];
    EXPECT_GT(left.max.x - left.min.x, 80);
    EXPECT_LT(left.max.x, 320);

    events->Tap(left.point);
    EXPECT_EQ(clicks, 1);
}

// A grid asked at once answers at every point as one raycast there does: across two canvases in
// sort order, a mask that cuts its content, and a picture that lets touches through.
TEST_F(TouchTargetsTest, RaycastsOfAGridAskedAtOnceAnswerAsOneRaycastAtEachPoint) {
    auto& under = AddCanvas();
    AddImage("Backdrop", under.Owner(), {0, 0}, {640, 360}, glm::vec4(1));
    auto& viewport = AddImage("Viewport", under.Owner(), {-150, 0}, {200, 200}, glm::vec4(1));
    viewport.Owner().AddComponent<RectMask>();
    AddImage("Content", viewport.Owner(), {100, 0}, {300, 100}, glm::vec4(1));
    AddImage("Glass", under.Owner(), {150, 0}, {200, 200}, glm::vec4(0.5f)).raycastTarget = false;
    auto& over = AddCanvas();
    over.sort.order = 1;
    AddImage("Popup", over.Owner(), {0, 100}, {200, 100}, glm::vec4(1));
    Frame();

    std::vector<glm::vec2> grid;
    for (float y = 5; y < 360; y += 10)
        for (float x = 5; x < 640; x += 10) grid.emplace_back(x, y);
    auto each = events->RaycastEach(grid);
    ASSERT_EQ(each.size(), grid.size());
    std::set<std::string> named;
    for (size_t i = 0; i < grid.size(); ++i) {
        auto one = events->Raycast(grid[i]);
        SCOPED_TRACE(fmt::format("at {} {}", grid[i].x, grid[i].y));
        EXPECT_EQ(each[i].object.TryGet(), one.object.TryGet());
        EXPECT_EQ(each[i].graphic, one.graphic);
        if (auto* object = each[i].object.TryGet()) named.insert(object->Name());
    }
    EXPECT_EQ(named, (std::set<std::string>{"Backdrop", "Viewport", "Content", "Popup"}));
}

// The grid rules out most elements by a box around each: turned, mirrored, foreshortened, edge-on
// and collapsed elements, under a turned parent and on a camera's canvas, answer at every point
// (also on their edges) as one raycast there does.
TEST_F(TouchTargetsTest, RaycastsOfAGridAnswerAsOneRaycastAlsoOverTurnedScaledAndFlatElements) {
    struct Pose {
        const char* name;
        glm::vec2 position;
        glm::vec3 degrees;
        glm::vec3 scale;
    };
    const Pose poses[] = {
        {"Turned", {-220, 100}, {0, 0, 30}, {1, 1, 1}},     {"Mirrored", {-60, 100}, {0, 0, 0}, {-0.5f, 1.5f, 0}},
        {"Foreshortened", {100, 0}, {0, 60, 0}, {1, 1, 1}}, {"EdgeOn", {240, 100}, {0, 90, 0}, {1, 1, 1}},
        {"Collapsed", {-220, -100}, {0, 0, 0}, {1, 0, 1}},  {"Tiny", {-60, -100}, {0, 0, 0}, {1e-8f, 1, 1}},
    };
    auto& camera = AddCamera();
    auto& world = AddCanvas(CanvasMode::Camera, &camera);
    AddImage("OnCamera", world.Owner(), {0, 0}, {120, 80}, glm::vec4(1));
    auto& canvas = AddCanvas();
    canvas.sort.order = 1;
    for (const Pose& pose : poses) {
        auto& image = AddImage(pose.name, canvas.Owner(), pose.position, {100, 80}, glm::vec4(1));
        image.GetTransform().SetLocalEulerAngles(pose.degrees);
        image.GetTransform().SetLocalScale(pose.scale);
    }
    auto& parent = Create("Parent", &canvas.Owner());
    AddRect(parent, {150, -100}, {200, 200});
    parent.GetTransform().SetLocalEulerAngles({0, 0, -45});
    parent.GetTransform().SetLocalScale({0.75f, 1.25f, 1});
    AddImage("Nested", parent, {20, 10}, {90, 60}, glm::vec4(1));
    Frame();

    // Every 4 pixels: the rectangles' edges fall on whole pixels, and some of them on the grid.
    std::vector<glm::vec2> grid;
    for (float y = 0; y <= 360; y += 4)
        for (float x = 0; x <= 640; x += 4) grid.emplace_back(x, y);
    auto each = events->RaycastEach(grid);
    ASSERT_EQ(each.size(), grid.size());
    std::set<std::string> named;
    for (size_t i = 0; i < grid.size(); ++i) {
        auto one = events->Raycast(grid[i]);
        SCOPED_TRACE(fmt::format("at {} {}", grid[i].x, grid[i].y));
        EXPECT_EQ(each[i].object.TryGet(), one.object.TryGet());
        if (auto* object = each[i].object.TryGet()) named.insert(object->Name());
    }
    // Edge-on, and thinner than a scale can divide, an element is hit across the screen's width.
    EXPECT_EQ(named,
              (std::set<std::string>{"Turned", "Mirrored", "Foreshortened", "EdgeOn", "Tiny", "Nested", "OnCamera"}));
}

TEST_F(TouchTargetsTest, ANameChoosesByWholePathOrAUniqueEndAndSaysWhatThereIsOtherwise) {
    std::vector<TouchTarget> targets{
        {.path = "Menu/Row/Memory"}, {.path = "Menu/Row/Jigsaw"}, {.path = "Popup/Jigsaw"}, {.path = "Menu/Rowboat"}};
    EXPECT_EQ(ChooseTouchTarget(targets, "Memory").path, "Menu/Row/Memory");
    EXPECT_EQ(ChooseTouchTarget(targets, "Row/Jigsaw").path, "Menu/Row/Jigsaw");
    EXPECT_EQ(ChooseTouchTarget(targets, "Popup/Jigsaw").path, "Popup/Jigsaw");
    // An end must start after a '/': "boat" is no name of a target.
    EXPECT_THROW(ChooseTouchTarget(targets, "boat"), std::runtime_error);
    try {
        ChooseTouchTarget(targets, "Jigsaw");
        FAIL() << "an ambiguous name was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Popup/Jigsaw"), std::string::npos);
    }
    try {
        ChooseTouchTarget({}, "Memory");
        FAIL() << "a name was found among no targets";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("nothing can be touched"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::testing
