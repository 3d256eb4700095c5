/*
 * Starts the whole app offscreen on a stepped clock, runs it for six simulated seconds, prints the
 * active scene's object tree and checks that the menu controller sits on one of its roots. The
 * data folder carries the process id and is removed before and after the test, so nothing saved by
 * an earlier run is picked up.
 */
#include "app/application.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/window/window.hpp"
#include "menu/entry/menu_scene.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace app {
namespace {

class MenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-menu-{}", ::getpid());
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static Environment Stepped() {
        return {.offscreen = true, .steppedClock = true, .seed = 3, .contentFolder = PELLO_CONTENT_FOLDER};
    }
    static void Steps(Application& app, float seconds) {
        // Time is counted in frames, so six seconds are about 360 calls of Step, however fast the
        // machine is.
        for (float t = 0; t < seconds; t += 1 / 60.0f) app.Step(1 / 60.0f, false);
    }
    static menu::entry::EntryMenuController* Menu() {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        // Looks at the roots alone; a controller on a child object would give null.
        for (const auto& root : scene.Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>()) return menu;
        return nullptr;
    }
    std::filesystem::path folder;
    AppOptions options;
};

void Dump(engine::SceneObject& object, int depth) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    std::string line(depth * 2, ' ');
    line += object.Name() + (object.ActiveSelf() ? "" : " (off)");
    if (rect) {
        auto r = rect->Rect().Size();
        auto p = object.GetTransform().Position();
        line += fmt::format(" rect {}x{} at {},{}", r.x, r.y, p.x, p.y);
    }
    fmt::print("{}\n", line);
    // Roots are printed at depth 0 and children are followed up to depth 7, so eight levels appear
    // and deeper objects are left out.
    if (depth < 7)
        for (const auto& child : object.Children()) Dump(*child, depth + 1);
}

TEST_F(MenuTest, DumpTree) {
    Application app(options, Stepped());
    Steps(app, 6);
    auto& scene = engine::SceneManager::Current().ActiveScene();
    for (const auto& root : scene.Roots()) Dump(*root, 0);
    ASSERT_TRUE(Menu());
}

}  // namespace
}  // namespace app
