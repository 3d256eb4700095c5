/*
 * Times each service's start with a tracker named after the service and turns its outcome into a
 * result that is stored, logged and fired on the signal bus. Construct has to come first, since
 * the other steps use the bus and the connection checker. The start of the whole run captures
 * reachability and launch time, which are held until the final verdict is fired. The result list
 * is shared with that verdict.
 */
#include "core/startup/services_initialization_handler.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/time_tracking/time_tracker.hpp"

namespace core::startup {

namespace {

foundation::LogTag Tag(ServiceName service) {
    return foundation::LogTag({foundation::LogTags::AppContext(), engine::EnumName(service)});
}

// The formatter edits the by-value copy in place, so the caller's string is untouched.
std::string Colored(std::string text, foundation::LogColor color) {
    foundation::ColorTextFormatter::TryGetColorful(text, color);
    return text;
}

foundation::LogColor ColorOf(ServiceStatus status) {
    switch (status) {
        case ServiceStatus::Success:
            return foundation::LogColor::Green;
        case ServiceStatus::Disabled:
            return foundation::LogColor::Yellow;
        // Failed and Disconnected both end up here, as does None.
        default:
            return foundation::LogColor::Red;
    }
}

}  // namespace

void ServicesInitializationHandler::Construct(engine::Ref<engine::SignalBus> signalBus,
                                              engine::Ref<services::web::IConnectionChecker> connectionChecker) {
    _signalBus = std::move(signalBus);
    _connectionChecker = std::move(connectionChecker);
}

void ServicesInitializationHandler::ServicesInitializationStarted() {
    // Sampled now because the verdict fires later, when the connection may have changed.
    _internetReachable = _connectionChecker->IsConnectionReachable();
    _launchTime = static_cast<float>(foundation::AppInfo::Clock().Seconds());
}

void ServicesInitializationHandler::ServiceInitializationStarted(ServiceName service) {
    auto key = engine::EnumName(service);
    // Outcomes reported with a marker do not stop their tracker, so one from an earlier attempt
    // may remain; removing it makes a repeated start measure from zero.
    if (foundation::TimeTrackingService::IsTrackerExist(key)) foundation::TimeTrackingService::DeleteTracker(key);
    foundation::TimeTrackingService::Start(key, foundation::PauseTrackerTypes::ApplicationPause);
    foundation::DevLog::LogMessage(Tag(service),
                                   "Initialization: " + Colored("Started", foundation::LogColor::Green) + ".");
}

void ServicesInitializationHandler::ServiceInitializationCompleted(ServiceName service, ServiceStatus status) {
    float seconds = 0;
    switch (status) {
        case ServiceStatus::Failed:
            seconds = FailedTime;
            break;
        case ServiceStatus::Disabled:
            seconds = DisabledTime;
            break;
        case ServiceStatus::Disconnected:
            seconds = DisconnectedTime;
            break;
        // Success is measured here. A service that reports without having started has no tracker,
        // and its time stays 0.
        default: {
            auto key = engine::EnumName(service);
            if (foundation::TimeTrackingService::IsTrackerExist(key)) {
                auto elapsed = foundation::TimeTrackingService::Stop(key, true);
                seconds = static_cast<float>(std::chrono::duration<double>(elapsed).count());
            }
        }
    }
    ServiceResult result{service, status, seconds};
    // Stored before firing, so a subscriber that reads Results() already finds this outcome. The
    // signal carries the local copy, which stays valid even if a subscriber reports another
    // service and the list reallocates.
    _results->push_back(result);
    foundation::DevLog::LogMessage(Tag(service),
                                   "Initialization: " + Colored(engine::EnumName(status), ColorOf(status)) + ".");
    _signalBus->Fire(result);
}

void ServicesInitializationHandler::ServicesInitializationCompleted(bool success, bool alternativeSceneRequested) {
    // The fields are filled by position: swapping the two neighbouring flags for reachability and
    // success would still compile. The list is passed as a shared pointer to const, so receivers
    // see later additions but cannot edit it.
    _signalBus->Fire(ServicesResult{alternativeSceneRequested, _launchTime, _internetReachable, success, _results});
}

}  // namespace core::startup
