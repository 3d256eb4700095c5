// Every developer panel the console offers fits the screen at every shape, each of its keys and
// fields a fingertip's size.
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "services/device_data/default_device_data.hpp"
#include "ui/development/conversion_data_view.hpp"
#include "ui/development/development_panels.hpp"
#include "ui/development/development_view.hpp"
#include "ui/development/language_panels.hpp"
#include "ui/development/milestone_values_view.hpp"
#include "ui/development/popup_test_panel.hpp"
#include "ui/development/progress_values_view.hpp"
#include "ui/development/reward_values_view.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

// Registers the development panels once, then builds each named panel in the active scene at three
// screen sizes and measures its keys and fields. Every panel is found by folder and name, made,
// stepped once, checked and destroyed before the next, so no two of them share the screen. The
// check covers active objects only: their box must lie on the screen and be tall enough for the
// current height.
class PanelsLayoutTest : public testing::DevelopmentUiTest {};

TEST_F(PanelsLayoutTest, EveryPanelFitsTheScreenWithLargeTargetsAtEveryShape) {
    RegisterDevelopmentPanels(
        SharedFonts(), [this] { return screen; }, std::make_shared<services::device_data::DefaultDeviceData>());
    const char* panels[] = {"DeviceInfo",     "AnalyticsEvents",    "FakeNotification", "Configs",
                            "ChangeLanguage", "LocalizationValues", "PopupTest",        "SignInSuccess",
                            "ProgressValues", "RewardValues",       "MilestoneValues",  "ConversionData"};
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        Turn(size);
        // TargetSize is given for a screen 720 high and grows with the height: 1.5 times at 1080,
        // about 1.07 times at 768. Half a pixel is taken off for rounding. Only the height of a
        // box is held against it, not the width.
        float target = DebugConsole::TargetSize * static_cast<float>(size.y) / 720 - 0.5f;
        for (const char* name : panels) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", name, size.x, size.y));
            const auto* made = DevelopmentPanels::Find(std::string(DevelopmentPanels::Folder) + name);
            // An unregistered name ends the whole test here, so the later names and shapes are not
            // measured.
            ASSERT_NE(made, nullptr);
            auto& panel = (*made)(scenes->ActiveScene(), nullptr);
            Step();
            auto check = [&](const engine::SceneObject& object) {
                // Hidden objects are passed over, so a part that shows only later is not measured
                // by this test.
                if (!object.ActiveInHierarchy()) return;
                auto [low, high] = ScreenBox(object);
                EXPECT_GE(low.x, -0.5f) << object.Path();
                EXPECT_GE(low.y, -0.5f) << object.Path();
                EXPECT_LE(high.x, static_cast<float>(size.x) + 0.5f) << object.Path();
                EXPECT_LE(high.y, static_cast<float>(size.y) + 0.5f) << object.Path();
                EXPECT_GE(high.y - low.y, target) << object.Path();
            };
            for (auto* button : panel.Owner().GetComponentsInChildren<engine::Button>()) check(button->Owner());
            // A field inside a key (a fact to copy) is part of that key's target.
            for (auto* field : panel.Owner().GetComponentsInChildren<engine::InputField>())
                if (!field->Owner().Parent() || !field->Owner().Parent()->GetComponent<engine::Button>())
                    check(field->Owner());
            // Immediate rather than queued, so this panel's objects are gone before the next one
            // is built.
            panel.Owner().DestroyImmediate();
        }
    }
}

}  // namespace
}  // namespace ui::development
