#pragma once
// This machine's side of the app's native helpers: whether the app may send notifications, as the
// system keeps it for the app, and the app's page of the system settings. An app may notify here
// until the parent turns it off, as on Android before version 13, so nothing is asked at start.
// The settings page is the system's dialog: its answer is remembered for the install, and a
// change is announced once the dialog is closed, as the phone's provider notices it when the app
// comes back from the settings.

#include "engine/core/event.hpp"
#include "foundation/platform/platform_utils.hpp"

#include <memory>
#include <string_view>

namespace integrations {

class DesktopPlatformUtilsBridge final : public foundation::IPlatformUtilsBridge {
public:
    // The preference holding 1 while notifications are allowed, 0 once the parent refused them.
    static constexpr std::string_view PermittedKey = "desktop_notifications_permitted";
    static constexpr std::string_view SettingsTitle = "Notifications";
    static constexpr std::string_view SettingsMessage = "Allow Pello to send you notifications?";
    static constexpr std::string_view AllowText = "Allow";
    static constexpr std::string_view RefuseText = "Don't allow";

    bool GetNotificationsPermission() override;
    // Shows the settings dialog; an answer is stored and SettingsClosed raised. Closing it
    // without an answer keeps the setting.
    void OpenAppSettings() override;

    // Raised on the main thread when the settings dialog was answered.
    engine::Event<> SettingsClosed;

private:
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace integrations
