#pragma once
// Proposes a newer store version once per start, before the menu, with the platform's alert
// dialog: the store check decides whether there is one, a refusal is remembered for the running
// app version (unless the settings ask to repeat), and an acceptance starts the update.

#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "integrations/app_update/app_updater.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ui::app_update {

// The settings under "AppUpdateSettings" (the first scene reads them), read by property name.
struct AppUpdateSettings {
    bool Skippable = false;       // a cancel button besides the update button
    bool RepeatOnCancel = false;  // a cancel does not stop the proposal on later starts
    std::string TitleText;        // localization keys of the dialog
    std::string MessageText;
    std::string CancelButtonText;
    std::string UpdateButtonText;
    bool AllowAssetDeletion = false;
    std::optional<int32_t> VersionStalenessDays;  // the largest store staleness still proposed

    // Throws std::invalid_argument for text that is no JSON object or a property of the wrong type.
    static AppUpdateSettings FromJson(const std::string& json);
};

class IAppUpdateInvoker : public engine::Object {
public:
    // True when the parent chose to update.
    virtual engine::Task<bool> InvokeAsync(std::optional<AppUpdateSettings> appUpdateSettings) = 0;
};

class AppUpdateInvoker final : public IAppUpdateInvoker {
public:
    static constexpr std::string_view UpdateEventKey = "version_popup_update";
    static constexpr std::string_view CancelEventKey = "version_popup_cancel";
    static constexpr std::string_view ShowEventKey = "information_pop_up";
    static constexpr std::string_view MessageParameterEventKey = "message";
    static constexpr std::string_view TypeParameterEventKey = "type";
    static constexpr std::string_view RefusalKeyPrefix = "update_";

    AppUpdateInvoker(engine::Ref<integrations::IAppUpdater> appUpdater,
                     std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);

    // A failing store check fails the call.
    engine::Task<bool> InvokeAsync(std::optional<AppUpdateSettings> appUpdateSettings) override;

private:
    engine::Task<bool> ShowPopup();
    void OnAnswer(integrations::AnswerType answer);

    engine::Ref<integrations::IAppUpdater> _appUpdater;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    foundation::PlayerPrefsBool _updateCanceledPrefs;
    std::optional<engine::CompletionSource<bool>> _popupCompletionSource;
    std::optional<AppUpdateSettings> _settings;
};

}  // namespace ui::app_update
