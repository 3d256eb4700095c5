/*
 * Mirrors the app's state into the crash reporter as custom keys and breadcrumbs. The constructor
 * writes the starting values first and then subscribes to the sources, so the listeners only have
 * to record changes. Each subscription leaves a closure in _unsubscribe that undoes it, and
 * Dispose runs those closures. Values and breadcrumbs go through Set and Breadcrumb to one shared
 * exceptionAnalytics, which must be present; the other sources may be null, and their keys or
 * events are then left out.
 */
#include "core/initiators/logs_reporter.hpp"

#include "core/profiles/profile_data.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "engine/storage/storage_reports.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "integrations/accounts/user_type.hpp"
#include "services/audio/audio_volume.hpp"
#include "services/device_data/device_data.hpp"
#include "services/localization/localization_system.hpp"
#include "services/web/connection_checker.hpp"

namespace core::initiators {
namespace {

std::string Bool(bool value) { return value ? "True" : "False"; }

std::string EnvironmentName() {
    switch (foundation::AppState::Environment()) {
        case foundation::EnvironmentType::Development:
            return "Development";
        case foundation::EnvironmentType::Production:
            return "Production";
        default:
            return "None";
    }
}

}  // namespace

// _forwarder is built from _s, not from the moved-from argument, so _s has to stay declared before
// _forwarder in the class: members are initialized in declaration order.
ApplicationLogsReporterCrashlytics::ApplicationLogsReporterCrashlytics(Sources sources)
    : _s(std::move(sources)),
      _forwarder(_s.exceptionAnalytics),
      _applicationFocusHandler(std::make_unique<foundation::ApplicationFocusHandler>()),
      _applicationPauseHandler(std::make_unique<foundation::ApplicationPauseHandler>()) {
    // Selects both the key and the value of the device entry below: "UID" with the user identifier
    // on iOS, "UDID" with the device identifier on other platforms.
    bool ios = foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::IPhonePlayer;
    Set("Environment", EnvironmentName());
    Set("Session", std::to_string(foundation::AppState::SessionNumber()));
    Set("ActiveDays", std::to_string(foundation::AppState::ActiveDays()));
    Set("InstallAppVersion", foundation::AppState::InstallAppVersion());
    Set("AppVersionUpdated", Bool(foundation::AppState::IsVersionUpdated()));
    if (_s.deviceData) {
        Set(ios ? "UID" : "UDID", ios ? _s.deviceData->UserIdentifier() : _s.deviceData->DeviceIdentifier());
        Set("SystemLanguage", _s.deviceData->SystemLanguage());
    }
    // Serves twice: called once below for the starting value, then copied into the LanguageChanged
    // listener. It reads the language from the system on each call, so both uses write the key the
    // same way.
    auto language = [this] {
        if (_s.localizationSystem) Set("AppLanguage", engine::EnumName(_s.localizationSystem->GetLanguage()));
    };
    language();
    // Read once, hence the "Start" in the keys: nothing here subscribes to volume changes, so the
    // keys keep the values found at construction.
    if (_s.audioVolume) {
        Set("StartMusicVolume", fmt::format("{}", _s.audioVolume->MusicVolume()));
        Set("StartSoundsVolume", fmt::format("{}", _s.audioVolume->SoundsVolume()));
    }
    if (_s.connectionChecker)
        Breadcrumb("ConnectionStateChanged:" + Bool(_s.connectionChecker->IsConnectionReachable()));
    Set("Orientation", engine::EnumName(foundation::ScreenUtils::Orientation()));
    // Focus and pause start from fixed values, focused and not paused, rather than from a query;
    // the handlers below overwrite them at the first change.
    Set("ApplicationHasFocus", "True");
    Breadcrumb("ApplicationFocusChanged: True");
    Set("ApplicationHasPause", "False");
    Breadcrumb("ApplicationPauseChanged: False");

    if (_s.connectionChecker) {
        // The raw _receiver pointer identifies this subscription: the same pointer is given on
        // removal, so _receiver must live until Dispose has run.
        _s.connectionChecker->AddConnectionStateChanged(
            _receiver.Raw(), [this](bool reachable) { Breadcrumb("ConnectionStateChanged:" + Bool(reachable)); });
        _unsubscribe.push_back([this] { _s.connectionChecker->RemoveConnectionStateChanged(_receiver.Raw()); });
    }
    if (_s.authenticationService) {
        auto id = _s.authenticationService->UserChanged.Add([this] { OnUserChanged(); });
        _unsubscribe.push_back([this, id] { _s.authenticationService->UserChanged.Remove(id); });
    }
    auto pause = _applicationPauseHandler->OnPauseChanged().Add([this](bool paused) {
        Set("ApplicationHasPause", Bool(paused));
        Breadcrumb(fmt::format("ApplicationPauseChanged: {0}", Bool(paused)));
    });
    auto focus = _applicationFocusHandler->OnFocusChanged().Add([this](bool focused) {
        Set("ApplicationHasFocus", Bool(focused));
        Breadcrumb(fmt::format("ApplicationFocusChanged: {0}", Bool(focused)));
    });
    // One closure undoes both subscriptions. It reaches through the two handlers, so it has to run
    // before they are destroyed.
    _unsubscribe.push_back([this, pause, focus] {
        _applicationPauseHandler->OnPauseChanged().Remove(pause);
        _applicationFocusHandler->OnFocusChanged().Remove(focus);
    });
    if (_s.localizationSystem) {
        auto id = _s.localizationSystem->LanguageChanged().Add(language);
        _unsubscribe.push_back([this, id] { _s.localizationSystem->LanguageChanged().Remove(id); });
    }
    // The manager is held as a plain pointer and used again by the closure below, so it must
    // outlive Dispose. Both events lead to OnProfile, which ignores which profile was updated and
    // reads the current one again.
    if (_s.profilesManager) {
        auto changed = _s.profilesManager->CurrentProfileChanged.Add([this] { OnProfile(); });
        auto updated =
            _s.profilesManager->ProfileUpdated.Add([this](const engine::Ref<profiles::Profile>&) { OnProfile(); });
        _unsubscribe.push_back([this, changed, updated] {
            _s.profilesManager->CurrentProfileChanged.Remove(changed);
            _s.profilesManager->ProfileUpdated.Remove(updated);
        });
    }
    // Files set aside or left unread, from the start on (the stores are read before this reporter
    // exists), whatever the forwarding settings say.
    auto reports = engine::StorageReports::AddReceiver([analytics = _s.exceptionAnalytics](const std::string& text) {
        analytics->LogException({"DamagedFile", text, ""});
    });
    // The receiver is registered in a static place and holds its own reference to the analytics,
    // not this object. Without this removal it would go on reporting after Dispose.
    _unsubscribe.push_back([reports] { engine::StorageReports::RemoveReceiver(reports); });
    auto orientation = foundation::ScreenUtils::OnScreenOrientationChanged().Add(
        [this] { Set("Orientation", engine::EnumName(foundation::ScreenUtils::Orientation())); });
    _unsubscribe.push_back(
        [orientation] { foundation::ScreenUtils::OnScreenOrientationChanged().Remove(orientation); });
}

ApplicationLogsReporterCrashlytics::~ApplicationLogsReporterCrashlytics() { Dispose(); }

void ApplicationLogsReporterCrashlytics::Set(const std::string& key, const std::string& value) {
    _s.exceptionAnalytics->SetCustomData(key, value);
}

void ApplicationLogsReporterCrashlytics::Breadcrumb(const std::string& text) {
    _s.exceptionAnalytics->LogMessage(text);
}

// A user object without data counts as signed out: the breadcrumb then says False and the type
// falls back to UserType::App, just as when there is no user at all.
void ApplicationLogsReporterCrashlytics::OnUserChanged() {
    auto user = _s.authenticationService->CurrentUser();
    bool signedIn = user && user->Data();
    Breadcrumb(fmt::format("AuthenticationStateChanged:{0}", Bool(signedIn)));
    Set("UserType", signedIn ? integrations::UserType::Of(user.get()) : std::string(integrations::UserType::App));
}

// Writes age and language together, or nothing: without a current profile, or without user data in
// it, both keys keep what they last held. The constructor does not call this, so the keys first
// appear after a profile event.
void ApplicationLogsReporterCrashlytics::OnProfile() {
    auto profile = _s.profilesManager->CurrentProfile();
    engine::Ref<profiles::UserData> data;
    if (!profile || !profile->TryToGetData(data) || !data) return;
    Set("ProfileAge", std::to_string(data->Age()));
    Set("ProfileLanguage", engine::EnumName(data->Language()));
}

void ApplicationLogsReporterCrashlytics::SetEngineUserMetadata(const std::string& key, const std::string& value) {
    Set(key, value);
}

void ApplicationLogsReporterCrashlytics::SetUserId(const std::string& id) { _s.exceptionAnalytics->SetUserId(id); }

// May be called more than once, each call handing the forwarder new settings. Anything but a JSON
// object, such as null, becomes nullopt, the same value Dispose passes.
void ApplicationLogsReporterCrashlytics::InitializeLogsReporter(const startup::StartupJson& settings) {
    if (!settings.is_object()) {
        _forwarder.Initialize(std::nullopt);
        return;
    }
    _forwarder.Initialize(settings.get<integrations::LogsReporterSettings>());
}

// Each call makes a new wrapper, but all of them share this reporter's analytics object and can
// outlive the reporter.
std::shared_ptr<integrations::IAnalyticService> ApplicationLogsReporterCrashlytics::RecordedExceptionAnalytics() {
    return std::make_shared<integrations::RecordedExceptionAnalytics>(_s.exceptionAnalytics);
}

// The order matters: the forwarder is reset first, then the closures run while the handlers they
// use still exist, and the handlers are disposed last. Clearing the list keeps a second call, such
// as the destructor's after an explicit Dispose, from removing the listeners twice.
void ApplicationLogsReporterCrashlytics::Dispose() {
    _forwarder.Initialize(std::nullopt);
    for (auto& unsubscribe : _unsubscribe) unsubscribe();
    _unsubscribe.clear();
    if (_applicationPauseHandler) _applicationPauseHandler->Dispose();
    if (_applicationFocusHandler) _applicationFocusHandler->Dispose();
}

}  // namespace core::initiators
