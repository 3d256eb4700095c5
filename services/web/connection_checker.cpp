/*
 * Tracks whether the internet can be reached and lets other code wait for it. A polling loop that
 * starts with the checker pings one url at a time, and every result passes through SetState, which
 * tells the listeners only about changes. Requested checks use the same ping, so they update the
 * same state and failure counts. InternetWaiter and the extension functions build on this: they
 * check once and, if that fails, listen for the change to reachable. A device marked unreachable
 * is reported as offline without sending a request.
 */
#include "services/web/connection_checker.hpp"

#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/web_request_awaiter.hpp"

#include <nlohmann/json.hpp>

#include <atomic>

namespace services::web {
namespace {

using foundation::DevLog;
using foundation::FormatExtension;
using foundation::LogColor;

struct ReachabilityState {
    // Read by the HTTP client's worker threads.
    std::atomic<bool> reachable = true;
};
ReachabilityState& Reachability() {
    static ReachabilityState state;
    return state;
}

// Process-wide, shared by all checkers. Unlike the flag above it is a plain string without any
// locking of its own.
std::string& PingUrl() {
    static std::string url;
    return url;
}

// Polling waits in unscaled time, so slowing or pausing the game's time does not hold it up. The
// pause between retries uses scaled time and does follow it.
engine::Task<> WaitUnscaled(float seconds) { co_await engine::DelayUnscaled(seconds); }
engine::Task<> WaitScaled(float seconds) { co_await engine::Delay(seconds); }

std::string StateText(bool value) {
    return value ? FormatExtension::Color("true", LogColor::Green) : FormatExtension::Color("false", LogColor::Red);
}

}  // namespace

bool NetworkReachability::IsReachable() { return Reachability().reachable; }
void NetworkReachability::SetReachable(bool reachable) { Reachability().reachable = reachable; }
void NetworkReachability::Reset() { Reachability().reachable = true; }

// Missing or null urls leave the list unset, and missing numbers become 0. A number given as null,
// a value of the wrong type or a document that is not an object ends in std::invalid_argument.
ConnectionCheckerSettings ConnectionCheckerSettings::FromJson(const std::string& text) {
    try {
        auto json = foundation::ParseOutsideJson<nlohmann::json>(text);
        ConnectionCheckerSettings settings;
        if (auto urls = json.find("UrlsToPing"); urls != json.end() && !urls->is_null())
            settings.UrlsToPing = urls->get<std::vector<std::string>>();
        settings.ReconnectAttemptsAmount = json.value("ReconnectAttemptsAmount", 0);
        settings.ReachabilityCheckPeriod = json.value("ReachabilityCheckPeriod", 0);
        settings.ConnectionCheckPeriod = json.value("ConnectionCheckPeriod", 0);
        return settings;
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("ConnectionCheckerSettings: ") + error.what());
    }
}

std::string PeriodicConnectionChecker::BasePingUrl() {
    // Offline until the app sets the backend's ping: nothing listens on the discard port.
    return PingUrl().empty() ? "http://127.0.0.1:9/ping" : PingUrl();
}
void PeriodicConnectionChecker::SetBasePingUrl(std::string url) { PingUrl() = std::move(url); }

PeriodicConnectionChecker::PeriodicConnectionChecker()
    : _tag{foundation::LogTags::Utils(), FormatExtension::Color("Internet", "#69F3BF")} {
    // The loop starts with the object, so it can run before Initialize has supplied any urls;
    // until then it pings the base url.
    PollAsync().Forget();
}

// Cancelling ends the waits of PollAsync and makes PingAsync drop an answer that comes in
// afterwards, without touching the state.
void PeriodicConnectionChecker::OnDestroyed() { _cancellationTokenSource.Cancel(); }

// The receiver is the key for finding and removing the entry. A receiver that is already listed
// keeps its first listener and the new one is ignored, so it must be removed before it can
// register another.
void PeriodicConnectionChecker::AddConnectionStateChanged(engine::Object* receiver,
                                                          std::function<void(bool)> listener) {
    for (const auto& entry : _listeners)
        if (entry.first == receiver) return;
    auto listeners = _listeners;
    listeners.emplace_back(receiver, std::move(listener));
    _listeners = std::move(listeners);
}

// An unknown receiver changes nothing. A receiver removed while a change is being raised is still
// called in that round, because SetState goes through a copy.
void PeriodicConnectionChecker::RemoveConnectionStateChanged(engine::Object* receiver) {
    auto listeners = _listeners;
    std::erase_if(listeners, [&](const auto& entry) { return entry.first == receiver; });
    _listeners = std::move(listeners);
}

void PeriodicConnectionChecker::SetState(bool reachable) {
    if (reachable == _isConnectionReachable) return;
    DevLog::LogMessage(_tag, "Connection availability changed: " + StateText(reachable));
    // Set before the listeners run, so a listener that causes another check with the same outcome
    // ends at the comparison above instead of raising the event again.
    _isConnectionReachable = reachable;
    auto listeners = _listeners;  // an event being raised keeps the list it started with
    for (const auto& [receiver, listener] : listeners) listener(reachable);
}

// Replaces the urls and starts their failure counts at zero. The order of the urls is the order in
// which they are tried. A duplicate throws after the periods and the urls before it have been
// taken over.
void PeriodicConnectionChecker::Initialize(const ConnectionCheckerSettings& settings) {
    _reachabilityCheckPeriod = settings.ReachabilityCheckPeriod;
    _connectionCheckPeriod = settings.ConnectionCheckPeriod;
    _reconnectionAttempts = settings.ReconnectAttemptsAmount;
    _urlsConnectionData.clear();
    if (settings.UrlsToPing) {
        for (const auto& url : *settings.UrlsToPing) {
            for (const auto& entry : _urlsConnectionData)
                if (entry.first == url)
                    throw std::invalid_argument("An item with the same key has already been added. Key: " + url);
            _urlsConnectionData.emplace_back(url, 0);
        }
    }
    DevLog::LogMessage(_tag, FormatExtension::Green("Connection settings initialized."));
}

// Picks the first url whose failures are below the limit. With a limit of 3 and counts of 3 and 1,
// that is the second url. With a limit of 0, or no urls at all, none qualifies and the base url is
// used.
std::string PeriodicConnectionChecker::CurrentPingUrl() const {
    for (const auto& [url, failures] : _urlsConnectionData)
        if (failures < _reconnectionAttempts) return url.empty() ? BasePingUrl() : url;
    return BasePingUrl();
}

// Runs until cancelled. The periods are in milliseconds, so 1500 waits 1.5 seconds, and they are
// read anew on each round, so a later Initialize takes effect from the next wait.
engine::Task<> PeriodicConnectionChecker::PollAsync() {
    DevLog::LogMessage(_tag, FormatExtension::Green("Start infinity checking."));
    auto token = _cancellationTokenSource.Token();
    try {
        while (!token.IsCancelled()) {
            if (!NetworkReachability::IsReachable()) {
                SetState(false);
                // While the device is offline no ping is sent; only the flag is looked at again
                // after its own period.
                co_await WaitUnscaled(static_cast<float>(_reachabilityCheckPeriod) / 1000.0f).WithCancellation(token);
                continue;
            }
            co_await PingAsync();
            co_await WaitUnscaled(static_cast<float>(_connectionCheckPeriod) / 1000.0f).WithCancellation(token);
        }
    } catch (const engine::TaskCancelledError&) {
        DevLog::LogMessage(_tag, FormatExtension::Red("Connection checking was canceled."));
        co_return;
    } catch (const std::exception&) {
        // Any other exception ends the polling for good, including one thrown by a listener out of
        // SetState. It is logged unless the checker was being cancelled anyway.
        if (!token.IsCancelled()) DevLog::LogException(_tag, std::current_exception());
        co_return;
    }
    // Reached when the cancellation is noticed by the loop's condition and not by an interrupted
    // wait.
    DevLog::LogMessage(_tag, FormatExtension::Red("Connection checking was canceled."));
}

engine::Task<bool> PeriodicConnectionChecker::PingAsync() {
    if (!NetworkReachability::IsReachable()) {
        SetState(false);
        co_return false;
    }
    // Copied before the request is awaited, because the failure must be charged to the url that
    // was pinged even if the current one has changed by then.
    std::string url = CurrentPingUrl();
    auto token = _cancellationTokenSource.Token();
    if (token.IsCancelled()) co_return false;
    bool success = false;
    try {
        HttpRequest request;
        request.url = url;
        request.timeout = std::chrono::seconds(PingTimeoutSeconds);
        auto awaiter = engine::New<WebRequestAwaiter>(std::move(request));
        HttpAnswer answer = co_await awaiter->SendAsync();
        // Only status 200 counts as connected; another success status such as 204 is a failed
        // ping.
        success = answer.received && answer.status == 200;
    } catch (const engine::TaskCancelledError&) {
        // Cancellation is passed on and not counted as a failure. PollAsync uses it to end its
        // loop.
        throw;
    } catch (const std::exception&) {
        if (!token.IsCancelled()) DevLog::LogException(_tag, std::current_exception());
    }
    // The checker may have been cancelled during the request. Leaving here keeps the state and the
    // counts as they were and calls no listener.
    if (token.IsCancelled()) co_return false;
    if (!success) {
        // A base url that is not in the configured list is not found here, so its failures are not
        // counted.
        auto configured = std::find_if(_urlsConnectionData.begin(), _urlsConnectionData.end(),
                                       [&](const auto& entry) { return entry.first == url; });
        // With a limit of 2, the first failure raises the count to 1 and the url stays; the second
        // raises it to 2 and CurrentPingUrl moves on. A successful ping does not lower the count,
        // so failures add up even when they are not in a row.
        if (configured != _urlsConnectionData.end() && ++configured->second >= _reconnectionAttempts) {
            bool allFailed = std::all_of(_urlsConnectionData.begin(), _urlsConnectionData.end(),
                                         [&](const auto& entry) { return entry.second >= _reconnectionAttempts; });
            // Once every url has used up its attempts, all counts return to zero and the round
            // starts again at the first url. This has to happen before the log line below, which
            // asks for the new current url.
            if (allFailed)
                for (auto& entry : _urlsConnectionData) entry.second = 0;
            DevLog::LogMessage(_tag,
                               FormatExtension::Red("Connection checking url was changed to next " + CurrentPingUrl()));
        }
    }
    SetState(success);
    co_return success;
}

engine::Task<bool> PeriodicConnectionChecker::CheckConnectionAsync() {
    bool result = co_await PingAsync();
    DevLog::LogMessage(_tag, "Requested connection availability: " + StateText(result));
    co_return result;
}

// Turns cancellation and errors into false, so that the callback hears of a failed check too.
engine::Task<bool> PeriodicConnectionChecker::CheckAndCallAsync(std::function<void(bool)> callback) {
    bool result = false;
    try {
        result = co_await CheckConnectionAsync();
    } catch (const engine::TaskCancelledError&) {
        result = false;
    } catch (const std::exception&) {
        result = false;
    }
    // Called outside the try block, so an exception from the callback itself is not mistaken for a
    // failed check. The callback may be empty.
    if (callback) callback(result);
    co_return result;
}

// When the device is offline the callback runs before this method returns, so a caller must have
// its own state ready before the call.
void PeriodicConnectionChecker::CheckConnection(std::function<void(bool)> callback) {
    if (NetworkReachability::IsReachable()) {
        CheckAndCallAsync(std::move(callback)).Forget();
        return;
    }
    DevLog::LogMessage(_tag, "Requested connection availability: " + StateText(false));
    SetState(false);
    if (callback) callback(false);
}

void PeriodicConnectionChecker::Dispose() { _cancellationTokenSource.Cancel(); }

// May be called when no timer is running.
void InternetWaiter::StopTimeOut() {
    if (_internetTimeOutCoroutine) {
        _internetTimeOutCoroutine->Cancel();
        _internetTimeOutCoroutine.reset();
    }
}

// Waits for the first change to reachable and then removes itself, so one wait calls the available
// callback once.
void InternetWaiter::Listen() {
    _listening = true;
    _connectionChecker->AddConnectionStateChanged(this, [this](bool reachable) {
        if (!reachable) return;
        // SetState calls a copy of this listener, so removing the entry does not destroy the
        // function that is running.
        _connectionChecker->RemoveConnectionStateChanged(this);
        _listening = false;
        StopTimeOut();
        if (_internetAvailableCallback) _internetAvailableCallback();
    });
}

void InternetWaiter::OnReachability(bool reachable) {
    if (reachable) {
        if (_internetAvailableCallback) _internetAvailableCallback();
        StopTimeOut();
        return;
    }
    StopTimeOut();
    // A limit of zero or less starts no timer, and the wait lasts until the connection returns.
    // Any older timer was stopped just before.
    if (_timeOut > 0) _internetTimeOutCoroutine = TimeOutAsync(_timeOut);
    Listen();
}

// A new call takes over from a wait in progress: its listener goes first and its callbacks are
// replaced.
void InternetWaiter::ContinueWithInternet(std::function<void()> onAvailable, std::function<void()> onTimeOut,
                                          float timeOut) {
    // If the old listener stayed, a successful check could call the new callback twice: first
    // through the state change, then through OnReachability.
    if (_listening) _connectionChecker->RemoveConnectionStateChanged(this);
    _listening = false;
    _timeOut = timeOut;
    _internetAvailableCallback = std::move(onAvailable);
    _internetTimeOutCallback = std::move(onTimeOut);
    // The check may finish after the waiter is gone, so the callback goes through a handle that it
    // tests first.
    engine::Handle<InternetWaiter> self(this);
    _connectionChecker->CheckConnection([self](bool reachable) {
        if (self) self->OnReachability(reachable);
    });
}

// When the time is up, one last check decides which callback runs, so a connection that has
// returned by then still counts as available.
engine::Task<> InternetWaiter::TimeOutAsync(float seconds) {
    co_await engine::Delay(seconds);
    _internetTimeOutCoroutine.reset();
    // Removed before the last check, as the listener would otherwise answer the state change and
    // the available callback would run a second time below.
    if (_listening) _connectionChecker->RemoveConnectionStateChanged(this);
    _listening = false;
    engine::Handle<InternetWaiter> self(this);
    _connectionChecker->CheckConnection([self](bool reachable) {
        if (!self) return;
        if (reachable) {
            if (self->_internetAvailableCallback) self->_internetAvailableCallback();
        } else if (self->_internetTimeOutCallback) {
            self->_internetTimeOutCallback();
        }
    });
}

void InternetWaiter::Dispose() {
    if (_listening) _connectionChecker->RemoveConnectionStateChanged(this);
    _listening = false;
}

// Returns at once if a first check succeeds, else when the checker reports a change to reachable.
// The checker is taken by value, so the coroutine holds its own reference while it waits.
engine::Task<> ConnectionCheckerExtensions::WaitNetworkConnectionAsync(engine::Ref<IConnectionChecker> checker,
                                                                       engine::CancellationToken token) {
    if (co_await checker->CheckConnectionAsync()) co_return;
    engine::CompletionSource<> reached;
    // Serves only as a key. A new object for each call lets several waits listen to one checker,
    // which would ignore a second listener under the same receiver.
    auto listener = engine::New<engine::Object>();
    checker->AddConnectionStateChanged(listener.Raw(), [reached](bool reachable) mutable {
        if (reachable) reached.TrySetResult();
    });
    try {
        co_await reached.GetTask().WithCancellation(token);
    } catch (...) {
        // Cancellation leaves through here, and the listener must not stay registered after the
        // wait has been given up.
        checker->RemoveConnectionStateChanged(listener.Raw());
        throw;
    }
    checker->RemoveConnectionStateChanged(listener.Raw());
}

// Repeats the operation until it returns true. A negative retry count repeats without limit, 0
// allows one attempt and 2 allows three. Running out of attempts ends the task without an
// exception, while an exception from the operation stops the repeating and reaches the caller.
engine::Task<> ConnectionCheckerExtensions::ContinuousSuccessAsync(
    engine::Ref<IConnectionChecker> checker, std::function<engine::Task<bool>(engine::CancellationToken)> operation,
    int repeatAfterFailSeconds, int retryCount, engine::CancellationToken token) {
    bool endless = retryCount < 0;
    int attempts = 0;
    while (endless || attempts < retryCount + 1) {
        ++attempts;
        // Waits for the connection before the attempt, so being offline does not use up retries.
        if (!checker->IsConnectionReachable()) co_await WaitNetworkConnectionAsync(checker, token);
        token.ThrowIfCancelled();
        if (co_await operation(token).WithCancellation(token)) co_return;
        // No pause follows the last attempt, so the task ends as soon as that one has failed.
        if (endless || attempts < retryCount + 1)
            co_await WaitScaled(static_cast<float>(repeatAfterFailSeconds)).WithCancellation(token);
    }
}

}  // namespace services::web
