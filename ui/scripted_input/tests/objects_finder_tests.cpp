// The objects finder over a small scene: paths, names and components name objects; a button is
// found under a decoration that covers it; gestures at objects act at their middle on the screen.
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "services/testing/service_test.hpp"
#include "ui/scripted_input/scripted_input.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace ui::scripted_input {
namespace {

// Builds a small interface on a 640 by 360 screen and checks which object a path, a name, a
// component or a screen point leads to, then plays gestures aimed at objects. The fixture sets a
// scene manager and an event system on the base test's runtime, so the base SetUp has to run
// first. Touches sent through Do end in a callback that writes each one as a line of text into
// received, and the gesture test compares that list as a whole.
class ObjectsFinderTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        events.emplace(*runtime, nullptr, glm::ivec2(640, 360));
        Do::Init([this](engine::TouchPhase phase, engine::TouchId finger, glm::vec2 at) {
            // Indexed by the phase's numeric value, so the names must stand in the order of the
            // TouchPhase enumerators. Positions are rounded to whole numbers in the text.
            static constexpr const char* Names[] = {"began", "moved", "stationary", "ended", "cancelled"};
            received.push_back(fmt::format("{} {} {:.0f},{:.0f}", Names[static_cast<int>(phase)], finger, at.x, at.y));
        });
    }
    void TearDown() override {
        // The callback given to Init captures this, so Dispose goes first; the rest comes down in
        // the reverse order of SetUp.
        Do::Dispose();
        events.reset();
        scenes.reset();
        ServiceTest::TearDown();
    }
    engine::Scene& Scene() { return scenes->ActiveScene(); }
    engine::Canvas& AddCanvas() {
        auto& canvas = Scene().CreateObject("Overlay").AddComponent<engine::Canvas>();
        // The same size as the event system's screen, which puts the middle at 320,180: an image
        // at -100,0 from it is centred on 220,180.
        canvas.Fit({640, 360});
        return canvas;
    }
    // A picture of that size at that point from the parent's middle.
    engine::SceneObject& AddImage(const std::string& name, engine::SceneObject& parent, glm::vec2 at, glm::vec2 size) {
        auto& object = Scene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        object.AddComponent<engine::UiImage>();
        return object;
    }

    std::optional<engine::SceneManager> scenes;
    std::optional<engine::EventSystem> events;
    std::vector<std::string> received;
};

// Two roots are called Root and two objects Hidden, so the lookups have to choose. A path commits
// to the first root of its name, while a search by name goes on past an inactive match to a later
// active one. A miss gives nullptr and does not throw.
TEST_F(ObjectsFinderTest, PathsNamesAndComponentsNameTheirObjects) {
    auto& first = Scene().CreateObject("Root");
    auto& child = Scene().CreateObject("Child", &first);
    auto& second = Scene().CreateObject("Root");
    auto& deeper = Scene().CreateObject("Deeper", &second);
    auto& hidden = Scene().CreateObject("Hidden", &first);
    hidden.SetActive(false);
    auto& shown = Scene().CreateObject("Hidden", &second);
    auto& canvas = Scene().CreateObject("Canvas", &child).AddComponent<engine::Canvas>();

    EXPECT_EQ(ObjectsFinder::FindByPath("Root/Child"), &child);
    EXPECT_EQ(ObjectsFinder::FindByPath("Root"), &first);
    EXPECT_EQ(ObjectsFinder::FindByPath("/Root/Child"), nullptr) << "a leading slash names no root";
    EXPECT_EQ(ObjectsFinder::FindByPath("Root/Deeper"), nullptr) << "the second root of the name is not tried";
    EXPECT_EQ(ObjectsFinder::FindByPath(" "), nullptr);
    EXPECT_EQ(ObjectsFinder::FindByName("Deeper"), &deeper);
    EXPECT_EQ(ObjectsFinder::FindByName("Hidden"), &shown) << "an inactive object is passed over";
    EXPECT_EQ(ObjectsFinder::FindByName("Nowhere"), nullptr);
    EXPECT_EQ(ObjectsFinder::FindByComponent<engine::Canvas>(), &canvas.Owner());
    EXPECT_EQ(ObjectsFinder::FindByComponent<engine::Button>(), nullptr);
}

TEST_F(ObjectsFinderTest, AButtonUnderADecorationTakesTheClickAndGesturesActAtTheMiddleOfAnObject) {
    auto& canvas = AddCanvas();
    auto& button = AddImage("Play", canvas.Owner(), {-100, 0}, {100, 60});
    button.AddComponent<engine::Button>();
    // The star spans 200 to 240 across, within the button's 170 to 270, so 220,180 hits both of
    // them and 500,300 neither.
    auto& star = AddImage("Star", button, {0, 0}, {40, 40});
    Step();

    EXPECT_EQ(ObjectsFinder::FindEventSystemObject({220, 180}), &button) << "the star's hit comes first";
    EXPECT_EQ(ObjectsFinder::FindObjectAtCoordinates({220, 180}), &button);
    EXPECT_EQ(ObjectsFinder::FindEventSystemObject({500, 300}), nullptr);
    auto seen = ObjectsFinder::FindCameraThatSeesObject(star);
    EXPECT_TRUE(seen.seen);
    EXPECT_EQ(glm::vec2(seen.point), glm::vec2(220, 180));

    auto sequence = Do::NewSequence();
    sequence->Append(Do::TouchTap(button.RequireComponent<engine::Button>()))
        .Append(Do::TouchSwipe(star, canvas.Owner(), 0));
    auto done = sequence->Completion();
    RunUntil([&] { return done.IsDone(); }, 100);
    ASSERT_EQ(done.Status(), engine::TaskStatus::Succeeded);
    // Both gestures use finger 0, because the tap lifts it before the swipe begins. With a
    // duration of 0 the swipe makes a single move, from the star's middle to the canvas's.
    EXPECT_EQ(received, (std::vector<std::string>{"began 0 220,180", "ended 0 220,180", "began 0 220,180",
                                                  "moved 0 320,180", "ended 0 320,180"}));

    // Off the screen, an object fails its gesture at once.
    star.RequireComponent<engine::RectTransform>().SetAnchoredPosition({900, 0});
    Step();
    auto away = Do::TouchTap(star)->Completion();
    EXPECT_THROW(away.Result(), std::runtime_error);
    // A null object in the list is refused by the call itself, before there is a gesture to await.
    EXPECT_THROW(Do::TouchSwipeOver({&button, nullptr}, 0), std::invalid_argument);
}

}  // namespace
}  // namespace ui::scripted_input
