/*
 * Gives a test its own scenes, event system, renderer and console on a window and a font library
 * shared by the whole process. SetUp builds them on the base fixture's runtime, and TearDown
 * releases them before that runtime goes. The screen field holds the current size: Turn changes it
 * and rebuilds what depends on it, and the console asks for it through a callback. Tests act
 * through TapOn and look objects up with Find, which both need an initialised console.
 */
#pragma once
// The debug console drawn on an offscreen window and touched through the event system, with the
// app's font; the console is installed for the test and development mode starts off.

#include "core/development/development.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace ui::development::testing {

class DevelopmentUiTest : public services::testing::ServiceTest {
protected:
    static engine::Window& SharedWindow() { return ui::testing::OffscreenWindow(); }
    // The fonts are loaded on the first call and then reused, so later tests in the process do not
    // read the files again.
    static const engine::Ref<engine::FontLibrary>& SharedFonts() {
        static const engine::Ref<engine::FontLibrary> fonts = [] {
            auto library = engine::New<engine::FontLibrary>();
            library->LoadFamily("Andika", fmt::format("{}/andika/Andika-Regular.ttf", PELLO_FONT_DIR),
                                fmt::format("{}/andika/Andika-Bold.ttf", PELLO_FONT_DIR));
            library->SetDefaultFamily("Andika");
            return library;
        }();
        return fonts;
    }

    void SetUp() override {
        ServiceTest::SetUp();
        ::core::development::Development::Reset();
        // The window is made current before Turn builds the render system on it.
        SharedWindow().MakeCurrent();
        scenes.emplace(*runtime);
        Turn({1280, 720});
        // The lambda reads the field when called, so the console sees a size set later by Turn.
        console = std::make_shared<DebugConsole>(SharedFonts(), [this] { return screen; });
        DebugConsole::Install(console);
    }
    void TearDown() override {
        DebugConsole::Uninstall();
        console.reset();
        DevelopmentPanels::Reset();
        ::core::development::Development::Reset();
        render.reset();
        events.reset();
        scenes.reset();
        ServiceTest::TearDown();
    }
    void Turn(glm::ivec2 size) {
        screen = size;
        SharedWindow().SetSize(size);
        SharedWindow().PollEvents();
        // The old pair is released before the new one is built, so two never share the runtime.
        events.reset();
        render.reset();
        events = std::make_unique<engine::EventSystem>(*runtime, nullptr, size);
        render = std::make_unique<engine::RenderSystem>(*runtime, SharedWindow());
        render->SetPresents(false);
    }
    // Throws with the path in its text, also when the console has no root, so a wrong path ends
    // the test by name.
    engine::SceneObject& Find(std::string_view path) {
        auto* root = console->Root();
        auto* found = root ? root->Find(path) : nullptr;
        if (!found) throw std::runtime_error("nothing at " + std::string(path));
        return *found;
    }
    // Screen pixels of an object's rectangle: min and max corners.
    std::pair<glm::vec2, glm::vec2> ScreenBox(const engine::SceneObject& object) {
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        return {{corners[0].x, corners[0].y}, {corners[2].x, corners[2].y}};
    }
    // The Step before lets pending changes reach the layout before the box is read; the one after
    // lets the tap take effect. The tap lands on the centre: corners (100, 40) and (200, 80) give
    // (150, 60).
    void TapOn(std::string_view path) {
        Step();
        auto [low, high] = ScreenBox(Find(path));
        events->Tap((low + high) / 2.0f);
        Step();
    }
    engine::Image Shot(const std::string& name) {
        Step();
        auto image = render->GetRenderer().ReadScreen(screen);
        engine::testing::SaveTestPicture(image, name);
        return image;
    }

    std::optional<engine::SceneManager> scenes;
    std::unique_ptr<engine::EventSystem> events;
    std::unique_ptr<engine::RenderSystem> render;
    std::shared_ptr<DebugConsole> console;
    glm::ivec2 screen{1280, 720};
};

}  // namespace ui::development::testing
