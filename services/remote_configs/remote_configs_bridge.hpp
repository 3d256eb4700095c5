#pragma once
// The remote-config service as the remote source sees it: fetch, tell the outcome, answer a key's
// active value as text.

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"

#include <map>
#include <string>

namespace services::remote_configs {

struct FetchResult {
    double FetchTime = 0;     // seconds from the start of the fetch to its end
    double FetchTimeOut = 0;  // the configured time-out, seconds
    bool IsTimeOut = false;   // the start-up wait had ended before the fetch did
    std::string FetchStatus;  // "Success", "Failure", "Pending"; "Disabled" when fetching is off
    std::string FetchFailureReason;
    // Seconds from the end of the service's throttling to the fetch's end, both in universal
    // time (negative while throttling lasts); -1 when the fetch information could not be read.
    double LeftThrottlingTime = 0;

    friend bool operator==(const FetchResult&, const FetchResult&) = default;
};

class IFirebaseRemoteConfigsLoadingBridge : public engine::Object {
public:
    // True only once a fetch has succeeded.
    virtual bool IsFetchSuccess() const = 0;
    virtual engine::Event<const FetchResult&>& OnFetchCompleted() = 0;
    virtual engine::Task<> FetchAsync() = 0;
    // The key's active value; empty when the service has none.
    virtual std::string GetConfigValue(const std::string& key) = 0;
    // Every key the service has, with its active value.
    virtual std::map<std::string, std::string> GetAllValues() = 0;
};

}  // namespace services::remote_configs
