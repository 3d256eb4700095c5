#include "ui_fixture.hpp"

#include "engine/ui/touch_targets.hpp"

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
