#pragma once
// Reports the outcome of this start's remote-settings fetch as one analytics event,
// "firebase_remote_configs_fetched"; later results of the same process send nothing.

#include "services/remote_configs/firebase_remote_configs_source.hpp"

#include <memory>

namespace core::initiators {

class FirebaseRemoteConfigsEventSender final {
public:
    static constexpr std::string_view EventName = "firebase_remote_configs_fetched";

    explicit FirebaseRemoteConfigsEventSender(
        std::shared_ptr<services::remote_configs::FirebaseRemoteConfigsSource> source);
    ~FirebaseRemoteConfigsEventSender();
    void Dispose();

    static void Send(const services::remote_configs::FetchResult& result);

private:
    std::shared_ptr<services::remote_configs::FirebaseRemoteConfigsSource> _configsSource;
    engine::ListenerId _subscription = 0;
};

}  // namespace core::initiators
