/*
 * Turns the first completed fetch after construction into one analytics event. The constructor
 * subscribes to the source, which must not be null, and the callback unsubscribes before it sends.
 */
#include "core/initiators/remote_configs_event_sender.hpp"

#include "integrations/analytics/statistic.hpp"

namespace core::initiators {

FirebaseRemoteConfigsEventSender::FirebaseRemoteConfigsEventSender(
    std::shared_ptr<services::remote_configs::FirebaseRemoteConfigsSource> source)
    : _configsSource(std::move(source)) {
    _subscription = _configsSource->OnFetchCompleted().Add([this](const services::remote_configs::FetchResult& result) {
        // Removing the subscription first means a later completion finds no listener. The callback
        // captures this, which is why the destructor unsubscribes too.
        Dispose();
        Send(result);
    });
}

FirebaseRemoteConfigsEventSender::~FirebaseRemoteConfigsEventSender() { Dispose(); }

void FirebaseRemoteConfigsEventSender::Dispose() {
    if (_subscription) _configsSource->OnFetchCompleted().Remove(_subscription);
    _subscription = 0;
}

// Times that do not apply are sent as -1: a LeftThrottlingTime of 30 goes out as 30 when the
// reason is "Throttled" and as -1 otherwise.
void FirebaseRemoteConfigsEventSender::Send(const services::remote_configs::FetchResult& result) {
    integrations::Statistic::Send(
        std::string(EventName),
        integrations::EventData{
            {"fetch_time", result.FetchTime},
            {"fetch_status", result.FetchStatus},
            {"fetch_failure_reason", result.FetchFailureReason},
            {"left_throttling_time", result.FetchFailureReason == "Throttled" ? result.LeftThrottlingTime : -1.0},
            {"fetch_time_out", result.IsTimeOut ? result.FetchTimeOut : -1.0}});
}

}  // namespace core::initiators
