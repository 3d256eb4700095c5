#pragma once
// A test fixture for the whole app in a data folder of its own: the folder, named after the test
// suite, is made empty before each test and removed after it. The app runs offscreen on the
// stepped clock.

#include "app/application.hpp"
#include "app/testing/returning_user.hpp"
#include "cmake/build_tree.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/window/window.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

namespace app::testing {

class AppFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-{}-{}", suite->name(), ::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataFolder = folder;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Offscreen, on the stepped clock, with the shipped content unless another pack is named.
    static Environment Offscreen(std::uint64_t seed = 3, const std::filesystem::path& content = PELLO_CONTENT_DIR) {
        return {.offscreen = true, .steppedClock = true, .seed = seed, .contentFolder = content};
    }
    // A later launch: the questionnaire was finished before, so the menu opens at game selection.
    void FinishOnboarding() const { app::testing::FinishOnboarding(folder); }
    // A press held for two frames on the middle of an object of the system's dialog, then ten
    // frames for its answer.
    static void TapDialogButton(Application& application, const std::string& path) {
        auto* dialog = application.Scenes().PersistentScene().Find("ModalDialog");
        ASSERT_NE(dialog, nullptr);
        auto* button = dialog->Find(path);
        ASSERT_NE(button, nullptr);
        auto corners = button->GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 at((corners[0].x + corners[2].x) / 2,
                     static_cast<float>(application.GetWindow().Size().y) - (corners[0].y + corners[2].y) / 2);
        application.GetWindow().QueueTouch(engine::TouchPhase::Began, 1, at);
        application.Step(1.0f / 60);
        application.Step(1.0f / 60);
        application.GetWindow().QueueTouch(engine::TouchPhase::Ended, 1, at);
        for (int frame = 0; frame < 10; ++frame) application.Step(1.0f / 60);
    }

    std::filesystem::path folder;
    AppOptions options;
};

}  // namespace app::testing
