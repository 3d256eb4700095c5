// The note after feedback was sent, shown again and again over game selection as a parent sending
// feedback twice would see it: each showing draws its way out at full strength and leaves by touch.
// Pictures go to $PELLO_PICTURES when set.
#include "app/application.hpp"
#include "app/testing/returning_user.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/window/window.hpp"
#include "menu/entry/menu_scene.hpp"
#include "tools/driver/session.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <sstream>

namespace driver {
namespace {

using ui::core::ScreenType;
using ui::shared_screens::WeWillContactYouSoonCloseButtonType;

class ContactSoonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-contact-soon-{}", ::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataFolder = folder;
        app::testing::FinishOnboarding(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Active, and under no switched-off canvas: a hidden screen view keeps its objects.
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
    static engine::SceneObject* Shown(const std::string& name) {
        for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots())
            if (auto* found = Search(*root, name)) return found;
        return nullptr;
    }
    static menu::entry::EntryMenuController& Menu() {
        for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots())
            if (auto* menu = root->GetComponent<menu::entry::EntryMenuController>()) return *menu;
        throw std::logic_error("no menu");
    }
    static glm::vec2 TouchOf(engine::SceneObject& object, glm::ivec2 screen) {
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        return {centre.x, static_cast<float>(screen.y) - centre.y};
    }

    std::filesystem::path folder;
    app::AppOptions options;
    std::ostringstream out;
};

TEST_F(ContactSoonTest, EveryShowingDrawsItsWayOutAtFullStrengthAndLeavesByTouch) {
    app::Application application(
        options, {.offscreen = true, .steppedClock = true, .seed = 5, .contentFolder = PELLO_CONTENT_FOLDER});
    Session session(application, out);
    ASSERT_TRUE(session.WaitForMenu(20));
    session.Wait(3);
    engine::Log::ResetCounts();

    // Home twice in a row, then the plain close, then home after the close.
    const std::vector<std::pair<WeWillContactYouSoonCloseButtonType, const char*>> showings{
        {WeWillContactYouSoonCloseButtonType::Home, "Home"},
        {WeWillContactYouSoonCloseButtonType::Home, "Home"},
        {WeWillContactYouSoonCloseButtonType::Close, "Ok"},
        {WeWillContactYouSoonCloseButtonType::Home, "Home"}};
    int showing = 0;
    for (auto [type, name] : showings) {
        SCOPED_TRACE(fmt::format("showing {} ({})", ++showing, name));
        Menu().MainContext()->ShowScreen(engine::EnumKey(ScreenType::WeWillContactYouSoon),
                                         std::make_shared<ui::shared_screens::WeWillContactYouSoonScreenData>(
                                             "Feedback", ScreenType::GameSelection, type));
        session.Wait(0.5);
        auto* button = Shown(name);
        ASSERT_TRUE(button);
        auto* look = button->GetComponent<engine::UiImage>();
        ASSERT_TRUE(look);
        EXPECT_FLOAT_EQ(look->color.a, 1.0f) << "the way out is drawn at full strength";
        EXPECT_TRUE(button->GetComponent<engine::Button>()->IsInteractable());
        application.Step(1 / 60.0f, true);
        engine::testing::SaveTestPicture(application.Screenshot(), fmt::format("contact_soon_showing_{}", showing));
        session.Tap(TouchOf(*button, application.GetWindow().Size()));
        session.Wait(0.5);
        EXPECT_FALSE(Shown("WeWillContactYouSoon")) << "the tap closes the note";
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
