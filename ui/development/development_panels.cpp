/*
 * Passes the fonts and the screen size callback to the Register of one panel class after another,
 * so that a single call sets up the whole group.
 */
#include "ui/development/development_panels.hpp"

#include "ui/development/analytics_events.hpp"
#include "ui/development/configs_development_view.hpp"
#include "ui/development/conversion_data_view.hpp"
#include "ui/development/development_services.hpp"
#include "ui/development/fake_notifications.hpp"
#include "ui/development/language_panels.hpp"
#include "ui/development/localization_values_changer.hpp"
#include "ui/development/milestone_values_view.hpp"
#include "ui/development/overlay_graphics_view.hpp"
#include "ui/development/popup_test_panel.hpp"
#include "ui/development/progress_values_view.hpp"
#include "ui/development/reward_values_view.hpp"
#include "ui/development/window_invoker_view.hpp"

namespace ui::development {

// The screen size comes as a function, not as a number: DeviceInfo, for one, calls it inside its
// builder, so a panel takes the size that holds when it is built.
void RegisterDevelopmentPanels(const engine::Ref<engine::FontLibrary>& fonts, std::function<glm::ivec2()> screenPixels,
                               std::shared_ptr<services::device_data::IDeviceData> deviceData) {
    // The one panel here that gets the device data, so the pointer can be moved into it. The fonts
    // and screenPixels must not be moved, because the calls below still need them.
    DeviceInfo::Register(fonts, screenPixels, std::move(deviceData));
    AnalyticsEventsView::Register(fonts, screenPixels);
    FakeNotificationPanel::Register(fonts, screenPixels, {});
    ConfigsDevelopmentView::Register(fonts, screenPixels);
    ChangeLanguagePanel::Register(fonts, screenPixels);
    LocalizationValuesChanger::Register(fonts, screenPixels);
    PopupTestPanel::Register(fonts, screenPixels);
    SignInSuccessPanel::Register(fonts, screenPixels);
    WindowInvokerView::Register(fonts, screenPixels);
    OverlayGraphicsDevelopmentView::Register(fonts, screenPixels);
    PicturePickerPanel::Register(fonts, screenPixels);
    ProgressValuesDevelopmentView::Register(fonts, screenPixels);
    RewardSystemValuesDevelopmentView::Register(fonts, screenPixels);
    MilestoneValuesDevelopmentView::Register(fonts, screenPixels);
    ConversionDataDevelopmentView::Register(fonts, screenPixels);
}

}  // namespace ui::development
