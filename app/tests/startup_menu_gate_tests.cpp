// The parental gate in front of a grown-ups' feature of game selection, played by touch in the
// app: a wrong year keeps the gate up, the close button refuses, a year an adult was born in opens
// the adjust-games flow, whose close button leads back to game selection.
#include "app/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "menu/entry/menu_scene.hpp"
#include "screens/parental_gate/parental_gate.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace app {
namespace {

class MenuGateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-gate-{}", ::getpid());
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
        app.emplace(
            options,
            Environment{.offscreen = true, .steppedClock = true, .seed = 3, .contentFolder = PELLO_CONTENT_FOLDER});
        Steps(6);
    }
    void TearDown() override {
        app.reset();
        std::filesystem::remove_all(folder);
    }
    void Steps(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) app->Step(1 / 60.0f, false);
    }
    // Active, and under no switched-off canvas (a hidden screen keeps its objects but not its canvas).
    static bool Visible(const engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (const auto* at = &object; at; at = at->Parent())
            if (const auto* canvas = at->GetComponent<engine::Canvas>(); canvas && !canvas->Enabled()) return false;
        return true;
    }
    static engine::SceneObject* Search(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name && Visible(object)) return &object;
        for (const auto& child : object.Children())
            if (auto* found = Search(*child, name)) return found;
        return nullptr;
    }
    // The shown object of that name in any scene, or null.
    static engine::SceneObject* Shown(const std::string& name) {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            for (const auto& root : scene->Roots())
                if (auto* found = Search(*root, name)) return found;
        return nullptr;
    }
    // A press held for two frames at the object's centre, as a finger would.
    void Tap(engine::SceneObject& object) {
        app->Step(1 / 60.0f, true);  // the canvases fit the window when a frame is drawn
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
        glm::vec2 at{centre.x, static_cast<float>(app->GetWindow().Size().y) - centre.y};
        app->GetWindow().QueueTouch(engine::TouchPhase::Began, 1, at);
        Steps(2 / 60.0f);
        app->GetWindow().QueueTouch(engine::TouchPhase::Ended, 1, at);
        Steps(2 / 60.0f);
    }
    void TapNamed(const std::string& name) {
        auto* object = Shown(name);
        ASSERT_TRUE(object) << name << " is not shown";
        Tap(*object);
    }
    void Type(int year) {
        for (char digit : std::to_string(year)) TapNamed(std::string("Digit") + digit);
        Steps(1);  // a wrong year shakes for half a second
    }
    menu::game_selection::GameSelectionHeaderView& Header() {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (const auto& root : scene.Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>())
                return *menu->GameSelection()->Header();
        throw std::logic_error("no menu");
    }
    static int CurrentYear() {
        std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
        return static_cast<int>(date.year());
    }

    std::filesystem::path folder;
    AppOptions options;
    std::optional<Application> app;
};

TEST_F(MenuGateTest, TheAdjustGamesButtonAsksTheGateAndOpensTheFlowOnlyOnceItPasses) {
    auto* adjust = Header().adjustGamesButton.TryGet();
    ASSERT_TRUE(adjust && adjust->Owner().ActiveInHierarchy()) << "the gate is offered, so the button is too";

    Tap(adjust->Owner());
    ASSERT_TRUE(Shown("ParentalGate"));
    Type(CurrentYear() - 5);  // a child's year
    EXPECT_TRUE(Shown("ParentalGate"));
    EXPECT_FALSE(Shown("AdjustGamesFlow"));
    TapNamed("CloseButton");
    EXPECT_FALSE(Shown("ParentalGate"));
    EXPECT_FALSE(Shown("AdjustGamesFlow")) << "a refused gate opens nothing";

    Tap(adjust->Owner());
    Type(CurrentYear() - 30);
    EXPECT_FALSE(Shown("ParentalGate"));
    ASSERT_TRUE(Shown("AdjustGamesFlow"));
    ASSERT_TRUE(Shown("GamesScreen"));
    TapNamed("CloseButton");
    Steps(1);
    EXPECT_FALSE(Shown("AdjustGamesFlow"));
    EXPECT_TRUE(Header().Owner().ActiveInHierarchy()) << "game selection is still there";
}

}  // namespace
}  // namespace app
