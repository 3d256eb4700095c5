#pragma once
// Stopwatches of local wall-clock time that leave out pauses (the app in the background, focus
// lost, or a manual pause). A tracker stays paused while any pause source holds a pause.

#include "engine/core/clock.hpp"
#include "engine/core/event.hpp"
#include "foundation/common/date_time.hpp"
#include "foundation/time_tracking/application_state.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace foundation {

using TimeSpan = std::chrono::microseconds;

class TimeTrackerException : public std::logic_error {
public:
    explicit TimeTrackerException(const std::string& what) : std::logic_error(what) {}
};
class TimeTrackingServiceException : public std::logic_error {
public:
    explicit TimeTrackingServiceException(const std::string& what) : std::logic_error(what) {}
};

enum class PauseTrackerTypes : int32_t { None = 0, ApplicationPause = 1, ApplicationFocus = 2 };
constexpr PauseTrackerTypes operator|(PauseTrackerTypes a, PauseTrackerTypes b) {
    return static_cast<PauseTrackerTypes>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// A source of pauses: raises true when a pause begins and false when it ends.
class IPauseTracker {
public:
    virtual ~IPauseTracker() = default;
    virtual bool IsPauseTrack() const = 0;
    virtual engine::Event<bool>& OnPauseTrack() = 0;
};

class ApplicationPauseTracker final : public IPauseTracker {
public:
    ApplicationPauseTracker();
    bool IsPauseTrack() const override { return _isPauseTrack; }
    engine::Event<bool>& OnPauseTrack() override { return _onPauseTrack; }
    void Dispose() { _pauseHandler.Dispose(); }

private:
    ApplicationPauseHandler _pauseHandler;
    bool _isPauseTrack = false;
    engine::Event<bool> _onPauseTrack;
};

// Holds a pause while the application has lost focus.
class ApplicationFocusTracker final : public IPauseTracker {
public:
    ApplicationFocusTracker();
    bool IsPauseTrack() const override { return _isPauseTrack; }
    engine::Event<bool>& OnPauseTrack() override { return _onPauseTrack; }
    void Dispose() { _focusHandler.Dispose(); }

private:
    ApplicationFocusHandler _focusHandler;
    bool _isPauseTrack = false;
    engine::Event<bool> _onPauseTrack;
};

class ITimeTracker {
public:
    virtual ~ITimeTracker() = default;
    virtual bool IsStopped() const = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsPaused() const = 0;
    virtual DateTime StartTime() const = 0;
    virtual DateTime EndTime() const = 0;
    virtual TimeSpan ElapsedTime() const = 0;
    virtual void Start() = 0;
    virtual TimeSpan Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

class TimeTracker final : public ITimeTracker {
public:
    // Reads the local time of `clock`. Subscribes to every pause source, and starts paused if one
    // already holds a pause.
    TimeTracker(std::vector<std::shared_ptr<IPauseTracker>> pauseTrackers, engine::Ref<engine::Clock> clock);
    ~TimeTracker() override { Dispose(); }
    TimeTracker(const TimeTracker&) = delete;
    TimeTracker& operator=(const TimeTracker&) = delete;

    bool IsStopped() const override { return _isStopped; }
    bool IsStarted() const override { return _isStarted; }
    bool IsPaused() const override { return _isPaused; }
    DateTime StartTime() const override;
    DateTime EndTime() const override;
    // Up to now (or the stop) less the finished pauses; a pause still going on counts until it ends.
    TimeSpan ElapsedTime() const override;
    void Start() override;
    // Ends the tracking; a pause going on is closed here, so no pause time is counted as played.
    TimeSpan Stop() override;
    void Pause() override;
    void Resume() override;
    // Unsubscribes from the pause sources (which stay alive).
    void Dispose();

private:
    DateTime Now() const;
    // Pauses after the stop are cut at the stop: they cannot take time from a finished span.
    DateTime AccountingNow() const { return _isStopped ? _endTime : Now(); }
    void OnPause(bool isPause, IPauseTracker* tracker);

    std::map<std::shared_ptr<IPauseTracker>, engine::ListenerId> _pauseTrackersActions;
    std::vector<IPauseTracker*> _inPauseTrackers;
    engine::Ref<engine::Clock> _clock;
    DateTime _startTime{};
    DateTime _endTime{};
    DateTime _pauseTime{};
    TimeSpan _pauseElapsedTime{0};
    bool _isStopped = false;
    bool _isStarted = false;
    bool _isPaused = false;
};

// The live trackers by key. Pause sources of the application are shared by every tracker.
class TimeTrackingService final {
public:
    static void Start(const std::string& key, PauseTrackerTypes pauseTrackerTypes = PauseTrackerTypes::None,
                      std::vector<std::shared_ptr<IPauseTracker>> customPauseTrackers = {});
    static TimeSpan Stop(const std::string& key, bool deleteTracker);
    static void Pause(const std::string& key);
    static void Resume(const std::string& key);
    static DateTime GetStartTime(const std::string& key);
    static DateTime GetEndTime(const std::string& key);
    static TimeSpan GetElapsedTime(const std::string& key);
    static void DeleteTracker(const std::string& key);
    static bool IsTrackerExist(const std::string& key);

    // The clock trackers read; until set, the running engine's clock (or the system's).
    static void SetClock(engine::Ref<engine::Clock> clock);
    // Drops every tracker and the shared pause sources.
    static void Reset();

private:
    static ITimeTracker& Find(const std::string& key);
};

}  // namespace foundation
