#pragma once
// A test fixture that runs the whole app offscreen on the stepped clock, in a data folder of its
// own, and touches what is shown the way a finger would.

#include "app/application.hpp"
#include "app/testing/app_folder_test.hpp"
#include "cmake/build_tree.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/app_state/app_info.hpp"
#include "menu/entry/menu_scene.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace app::testing {

class AppTouchTest : public AppFolderTest {
protected:
    void TearDown() override {
        app.reset();
        AppFolderTest::TearDown();
    }

    // Starts the app over the test's data folder on a later launch; `options` may be set before.
    void Launch(std::uint64_t seed, const std::filesystem::path& content = PELLO_CONTENT_DIR) {
        FinishOnboarding();
        app.emplace(options, Offscreen(seed, content));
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

    // A press held for two frames at a point in pixels from the bottom left.
    void TapAt(glm::vec2 bottomLeft) {
        app->Step(1 / 60.0f, true);  // the canvases fit the window when a frame is drawn
        glm::vec2 at{bottomLeft.x, static_cast<float>(app->GetWindow().Size().y) - bottomLeft.y};
        app->GetWindow().QueueTouch(engine::TouchPhase::Began, 1, at);
        Steps(2 / 60.0f);
        app->GetWindow().QueueTouch(engine::TouchPhase::Ended, 1, at);
        Steps(2 / 60.0f);
    }
    // A press at the object's centre.
    void Tap(const engine::SceneObject& object) {
        app->Step(1 / 60.0f, true);
        auto corners = object.RequireComponent<engine::RectTransform>().WorldCorners();
        TapAt((glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f);
    }
    void TapNamed(const std::string& name) {
        auto* object = Shown(name);
        ASSERT_TRUE(object) << name << " is not shown";
        Tap(*object);
    }
    // Enters a birth year on the shown parental gate, then waits out a wrong year's shake.
    void TypeYear(int year) {
        for (char digit : std::to_string(year)) TapNamed(std::string("Digit") + digit);
        Steps(1);
    }

    static menu::entry::EntryMenuController& Menu() {
        for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>()) return *menu;
        throw std::logic_error("no menu");
    }
    static int CurrentYear() {
        std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
        return static_cast<int>(date.year());
    }

    std::optional<Application> app;
};

}  // namespace app::testing
