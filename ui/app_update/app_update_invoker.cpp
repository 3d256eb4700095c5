/*
 * Reads the update settings, asks the store for a newer version and turns the answer to a native
 * dialog into a bool. InvokeAsync keeps the settings and makes the check, ShowPopup opens the
 * dialog and waits, and OnAnswer, called by the dialog, completes the wait. The three share
 * _settings and _popupCompletionSource, which InvokeAsync replaces or clears before anything else.
 * A refusal outlives the object through a stored preference.
 */
#include "ui/app_update/app_update_invoker.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "integrations/analytics/statistic.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace ui::app_update {

namespace {

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialized.
const std::string& LogTag() {
    static const std::string tag = foundation::FormatExtension::Color("AppUpdateInvoker", foundation::LogColor::Green);
    return tag;
}

constexpr std::string_view CheckLine = "Check new application version state: ";

}  // namespace

AppUpdateSettings AppUpdateSettings::FromJson(const std::string& text) {
    auto json = foundation::ParseOutsideJsonOrDiscarded(text);
    if (!json.is_object()) throw std::invalid_argument("AppUpdateSettings is not an object");
    AppUpdateSettings settings;
    // An absent or null property leaves the field's default. A value that does not convert is
    // reported under the property's name, in place of the JSON library's own exception.
    auto read = [&json]<class T>(const char* name, T& field) {
        auto found = json.find(name);
        if (found == json.end() || found->is_null()) return;
        try {
            field = found->get<T>();
        } catch (const nlohmann::json::exception&) {
            throw std::invalid_argument(std::string("AppUpdateSettings.") + name + " has the wrong type");
        }
    };
    read("Skippable", settings.Skippable);
    read("RepeatOnCancel", settings.RepeatOnCancel);
    read("TitleText", settings.TitleText);
    read("MessageText", settings.MessageText);
    read("CancelButtonText", settings.CancelButtonText);
    read("UpdateButtonText", settings.UpdateButtonText);
    read("AllowAssetDeletion", settings.AllowAssetDeletion);
    int32_t staleness = 0;
    // The optional is filled only when a value is present, because empty means no limit while 0 is
    // a real one: with 0, a store staleness of 1 already blocks the proposal.
    if (json.contains("VersionStalenessDays") && !json["VersionStalenessDays"].is_null()) {
        read("VersionStalenessDays", staleness);
        settings.VersionStalenessDays = staleness;
    }
    return settings;
}

// The preference key holds the running version, so "2.1" would give "update_2.1". After an update
// the key differs and an old refusal no longer counts.
AppUpdateInvoker::AppUpdateInvoker(engine::Ref<integrations::IAppUpdater> appUpdater,
                                   std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem)
    : _appUpdater(std::move(appUpdater)),
      _localizationSystem(std::move(localizationSystem)),
      _updateCanceledPrefs(std::string(RefusalKeyPrefix) + foundation::AppInfo::Version(), false) {}

engine::Task<bool> AppUpdateInvoker::InvokeAsync(std::optional<AppUpdateSettings> appUpdateSettings) {
    _popupCompletionSource.reset();
    _settings = std::move(appUpdateSettings);
    if (!_settings) {
        foundation::DevLog::LogError(LogTag(), "AppUpdateSettings is empty for invoke app update");
        co_return false;
    }
    auto result = co_await _appUpdater->CheckUpdateAsync();
    // The limit itself still passes: with a limit of 7, a staleness of 7 is proposed and 8 is not.
    // If either number is missing, staleness blocks nothing.
    bool stale = result.VersionStalenessDays && _settings->VersionStalenessDays &&
                 *_settings->VersionStalenessDays < *result.VersionStalenessDays;
    if (result.Availability != integrations::AppUpdateAvailability::Available || stale ||
        _updateCanceledPrefs.Value()) {
        foundation::DevLog::LogMessage(LogTag(),
                                       std::string(CheckLine) + foundation::FormatExtension::Red("NotAvailable"));
        co_return false;
    }
    foundation::DevLog::LogMessage(
        LogTag(), std::string(CheckLine) + foundation::FormatExtension::Green(engine::EnumName(result.Availability)));
    co_return co_await ShowPopup();
}

engine::Task<bool> AppUpdateInvoker::ShowPopup() {
    // The source must exist before the dialog is shown, since OnAnswer ignores an answer that
    // finds none.
    _popupCompletionSource.emplace();
    auto answer = _popupCompletionSource->GetTask();
    auto& texts = *_localizationSystem;
    integrations::NativePopupData::Buttons buttons{
        {integrations::AnswerType::Yes, texts.GetText(_settings->UpdateButtonText)}};
    if (_settings->Skippable)
        buttons.emplace_back(integrations::AnswerType::No, texts.GetText(_settings->CancelButtonText));
    // The callback carries its own reference, because the caller may drop the invoker while the
    // dialog is still open.
    engine::Ref<AppUpdateInvoker> self(this);
    integrations::NativePopup::Show(
        integrations::NativePopupData(texts.GetText(_settings->TitleText), texts.GetText(_settings->MessageText),
                                      std::move(buttons)),
        [self](integrations::AnswerType chosen) { self->OnAnswer(chosen); });
    integrations::Statistic::Send(std::string(ShowEventKey),
                                  {{std::string(MessageParameterEventKey), "new_app_version_available"},
                                   {std::string(TypeParameterEventKey), "native"}});
    co_return co_await answer;
}

// Any answer other than Yes counts as a cancel, Skip included. The result is set last in both
// branches, so the waiting caller resumes with the event sent and the update started or the
// refusal stored.
void AppUpdateInvoker::OnAnswer(integrations::AnswerType answer) {
    if (!_settings || !_popupCompletionSource) return;  // a later call replaced this dialog
    if (answer == integrations::AnswerType::Yes) {
        integrations::Statistic::Send(std::string(UpdateEventKey));
        _appUpdater->Update(nullptr, _settings->AllowAssetDeletion);
        // True means that the update was requested; its outcome is not awaited here.
        _popupCompletionSource->TrySetResult(true);
        return;
    }
    if (!_settings->RepeatOnCancel) _updateCanceledPrefs.SetValue(true);
    integrations::Statistic::Send(std::string(CancelEventKey));
    _popupCompletionSource->TrySetResult(false);
}

}  // namespace ui::app_update
