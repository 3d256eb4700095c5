#pragma once
// Keeps the crash reporter's custom keys describing the app's state up to date, writes breadcrumbs
// on state changes, and forwards the logs when its settings say so. It is the start-up's crash
// reporting: the user id, the local then the remote settings, and the recorded-exception events.

#include "core/startup/startup_contracts.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/crash_reporting/crash_reporting.hpp"

namespace foundation {
class ApplicationFocusHandler;
class ApplicationPauseHandler;
}  // namespace foundation
namespace services::audio {
class AudioVolume;
}
namespace services::localization {
class ILocalizationSystem;
}
namespace core::profiles {
class IProfilesManager;
}

namespace core::initiators {

class ApplicationLogsReporterCrashlytics final : public startup::ICrashReporting {
public:
    struct Sources {
        engine::Ref<services::web::IConnectionChecker> connectionChecker;
        engine::Ref<integrations::IAuthenticationService> authenticationService;
        std::shared_ptr<integrations::IExceptionAnalytics> exceptionAnalytics;
        std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem;
        services::audio::AudioVolume* audioVolume = nullptr;
        profiles::IProfilesManager* profilesManager = nullptr;  // none: no profile keys
        std::shared_ptr<services::device_data::IDeviceData> deviceData;
    };

    explicit ApplicationLogsReporterCrashlytics(Sources sources);
    ~ApplicationLogsReporterCrashlytics() override;

    void SetEngineUserMetadata(const std::string& key, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void InitializeLogsReporter(const startup::StartupJson& settings) override;
    std::shared_ptr<integrations::IAnalyticService> RecordedExceptionAnalytics() override;
    void Dispose();

private:
    void Set(const std::string& key, const std::string& value);
    void Breadcrumb(const std::string& text);
    void OnUserChanged();
    void OnProfile();

    Sources _s;
    integrations::LogsForwarder _forwarder;
    std::unique_ptr<foundation::ApplicationFocusHandler> _applicationFocusHandler;
    std::unique_ptr<foundation::ApplicationPauseHandler> _applicationPauseHandler;
    std::vector<std::function<void()>> _unsubscribe;
    engine::Ref<engine::Object> _receiver = engine::New<engine::Object>();
};

}  // namespace core::initiators
