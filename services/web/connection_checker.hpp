#pragma once
// Whether the internet is reachable. The periodic checker polls the system's network state and
// pings configured addresses with small GET requests, moving to the next address after a number
// of failures. The state changes (and the event fires) only on a change.

#include "engine/core/event.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/log/log_tag.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace services::web {

// What the operating system says about the network. Settable: the driver's offline and online
// commands and the tests use it. While it is unreachable, every HTTP request fails as it would
// without a network. Process-wide, resettable; any thread may read it.
class NetworkReachability final {
public:
    static bool IsReachable();
    static void SetReachable(bool reachable);
    static void Reset();
};

struct ConnectionCheckerSettings {
    std::optional<std::vector<std::string>> UrlsToPing;
    int32_t ReconnectAttemptsAmount = 3;
    int32_t ReachabilityCheckPeriod = 3000;  // milliseconds
    int32_t ConnectionCheckPeriod = 5000;    // milliseconds

    // Reads the record's JSON (names as the fields); throws std::invalid_argument.
    static ConnectionCheckerSettings FromJson(const std::string& json);
};

class IConnectionChecker : public engine::Object {
public:
    virtual bool IsConnectionReachable() const = 0;
    // Listeners receive the new state. A listener added twice is called once.
    virtual void AddConnectionStateChanged(engine::Object* receiver, std::function<void(bool)> listener) = 0;
    virtual void RemoveConnectionStateChanged(engine::Object* receiver) = 0;
    virtual void Initialize(const ConnectionCheckerSettings& settings) = 0;
    virtual engine::Task<bool> CheckConnectionAsync() = 0;
    virtual void CheckConnection(std::function<void(bool)> callback) = 0;
};

class PeriodicConnectionChecker final : public IConnectionChecker {
public:
    // The address pinged while no configured one applies: the backend's ping, set by the app.
    static std::string BasePingUrl();
    static void SetBasePingUrl(std::string url);
    static constexpr int PingTimeoutSeconds = 10;

    // Starts polling at once on the frame loop.
    PeriodicConnectionChecker();

    bool IsConnectionReachable() const override { return _isConnectionReachable; }
    void AddConnectionStateChanged(engine::Object* receiver, std::function<void(bool)> listener) override;
    void RemoveConnectionStateChanged(engine::Object* receiver) override;
    // Throws std::invalid_argument for an address listed twice, after adding those before it.
    void Initialize(const ConnectionCheckerSettings& settings) override;
    engine::Task<bool> CheckConnectionAsync() override;
    void CheckConnection(std::function<void(bool)> callback) override;
    // Ends the polling loop for good; explicit checks then answer false.
    void Dispose();

    // Failure counts of the configured addresses, in order.
    const std::vector<std::pair<std::string, int32_t>>& UrlsConnectionData() const noexcept {
        return _urlsConnectionData;
    }
    // The address the next ping goes to.
    std::string CurrentPingUrl() const;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> PollAsync();
    engine::Task<bool> PingAsync();
    engine::Task<bool> CheckAndCallAsync(std::function<void(bool)> callback);
    void SetState(bool reachable);

    foundation::LogTag _tag;
    engine::CancellationSource _cancellationTokenSource;
    std::vector<std::pair<std::string, int32_t>> _urlsConnectionData;
    int32_t _reachabilityCheckPeriod = 3000;
    int32_t _connectionCheckPeriod = 5000;
    int32_t _reconnectionAttempts = 3;
    bool _isConnectionReachable = false;
    std::vector<std::pair<engine::Object*, std::function<void(bool)>>> _listeners;
};

// Runs an action once the internet is there, or another one after a time-out (scaled seconds).
class InternetWaiter final : public engine::Object {
public:
    explicit InternetWaiter(engine::Ref<IConnectionChecker> connectionChecker)
        : _connectionChecker(std::move(connectionChecker)) {}
    void ContinueWithInternet(std::function<void()> onAvailable, std::function<void()> onTimeOut, float timeOut);
    void Dispose();

private:
    void OnReachability(bool reachable);
    void Listen();
    void StopTimeOut();
    engine::Task<> TimeOutAsync(float seconds);

    engine::Ref<IConnectionChecker> _connectionChecker;
    std::optional<engine::Task<>> _internetTimeOutCoroutine;
    float _timeOut = 0;
    std::function<void()> _internetAvailableCallback;
    std::function<void()> _internetTimeOutCallback;
    bool _listening = false;
};

class ConnectionCheckerExtensions final {
public:
    // Completes once the internet is reachable; ends as cancelled with the token.
    static engine::Task<> WaitNetworkConnectionAsync(engine::Ref<IConnectionChecker> checker,
                                                     engine::CancellationToken token);
    // Repeats the operation until it answers true, at most retryCount + 1 times (endless when
    // negative), waiting repeatAfterFailSeconds (scaled) between attempts. Running out of attempts
    // completes normally.
    static engine::Task<> ContinuousSuccessAsync(engine::Ref<IConnectionChecker> checker,
                                                 std::function<engine::Task<bool>(engine::CancellationToken)> operation,
                                                 int repeatAfterFailSeconds, int retryCount,
                                                 engine::CancellationToken token);
};

}  // namespace services::web
