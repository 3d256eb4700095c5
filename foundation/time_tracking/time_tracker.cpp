/*
 * Measures the time between a start and a stop, less the pauses in between. Pause sources turn
 * application events into begin and end signals; a tracker merges those of all its sources into
 * one pause and adds its length to a running total when it closes. The service keeps trackers by
 * key, shares one pause source of each built-in kind among them and picks their clock. A tracker
 * runs once: starting a key again replaces its tracker.
 */
#include "foundation/time_tracking/time_tracker.hpp"

#include "engine/runtime/application_events.hpp"
#include "engine/runtime/runtime.hpp"

#include <algorithm>

namespace foundation {

ApplicationPauseTracker::ApplicationPauseTracker() {
    _pauseHandler.OnPauseChanged().Add([this](bool paused) {
        // Stored before the event is raised, so a listener that asks IsPauseTrack during the
        // callback gets the new value.
        _isPauseTrack = paused;
        _onPauseTrack.Raise(paused);
    });
}

ApplicationFocusTracker::ApplicationFocusTracker() {
    _focusHandler.OnFocusChanged().Add([this](bool hasFocus) {
        // Inverted: losing focus is the start of a pause.
        _isPauseTrack = !hasFocus;
        _onPauseTrack.Raise(!hasFocus);
    });
}

TimeTracker::TimeTracker(std::vector<std::shared_ptr<IPauseTracker>> pauseTrackers, engine::Ref<engine::Clock> clock)
    : _clock(std::move(clock)) {
    for (auto& tracker : pauseTrackers) {
        // A source listed twice must be heard once. With two listeners it would enter the list of
        // pausing sources twice on each signal.
        if (!tracker || _pauseTrackersActions.contains(tracker)) continue;
        IPauseTracker* raw = tracker.get();
        // The raw pointer stays valid because the map below shares ownership of the source for as
        // long as the listener is attached.
        auto id = tracker->OnPauseTrack().Add([this, raw](bool isPause) { OnPause(isPause, raw); });
        _pauseTrackersActions.emplace(tracker, id);
        // A source that is already pausing will not signal its start again, so the tracker has to
        // join that pause here.
        if (tracker->IsPauseTrack()) OnPause(true, raw);
    }
}

void TimeTracker::Dispose() {
    // Sources can be shared and outlive this tracker, while their listeners point at it, so they
    // must be removed before it goes.
    for (auto& [tracker, id] : _pauseTrackersActions) tracker->OnPauseTrack().Remove(id);
    _pauseTrackersActions.clear();
    _inPauseTrackers.clear();
}

DateTime TimeTracker::Now() const {
    auto local = _clock->LocalNow();
    return DateTime(std::chrono::duration_cast<std::chrono::microseconds>(local.time_since_epoch()));
}

void TimeTracker::OnPause(bool isPause, IPauseTracker* tracker) {
    if (isPause) {
        _inPauseTrackers.push_back(tracker);
        Pause();
        return;
    }
    if (auto found = std::find(_inPauseTrackers.begin(), _inPauseTrackers.end(), tracker);
        found != _inPauseTrackers.end())
        _inPauseTrackers.erase(found);
    // Only the last source to finish ends the pause: with focus and pause both active, regaining
    // focus leaves one entry and time stays stopped. Manual Pause uses the same flag, so this also
    // ends a manual pause.
    if (_inPauseTrackers.empty()) Resume();
}

void TimeTracker::Pause() {
    // A second pause inside the first must not move _pauseTime, or the time since the first one
    // would count as play.
    if (_isPaused) return;
    _isPaused = true;
    _pauseTime = AccountingNow();
}

void TimeTracker::Resume() {
    if (!_isPaused) return;
    _isPaused = false;
    _pauseElapsedTime += AccountingNow() - _pauseTime;
    _pauseTime = DateTime{};
}

void TimeTracker::Start() {
    if (_isStarted) throw TimeTrackerException("Time tracking already started");
    _isStarted = true;
    _startTime = Now();
}

TimeSpan TimeTracker::Stop() {
    if (!_isStarted) throw TimeTrackerException("Can`t stop time tracking without start");
    if (_isStopped) throw TimeTrackerException("Time tracking already stopped");
    const DateTime now = Now();
    if (_isPaused) {
        // The pause so far is not play; what is left of it after the stop counts for nothing.
        _pauseElapsedTime += now - _pauseTime;
        // Moved up to the stop so that a later Resume does not add the same stretch a second time.
        _pauseTime = now;
    }
    _isStopped = true;
    _endTime = now;
    // Needs _isStopped and _endTime set first, since ElapsedTime reads both to use the stop moment
    // instead of the present.
    return ElapsedTime();
}

TimeSpan TimeTracker::ElapsedTime() const {
    if (!_isStarted) throw TimeTrackerException("Time tracking must be started to get elapsed time");
    // An open pause is not in the total yet, so the value keeps growing during it and falls back
    // on Resume.
    return (_isStopped ? _endTime : Now()) - _startTime - _pauseElapsedTime;
}

DateTime TimeTracker::StartTime() const {
    if (!_isStarted) throw TimeTrackerException("Time tracking must be started for start time");
    return _startTime;
}

DateTime TimeTracker::EndTime() const {
    if (!_isStopped) throw TimeTrackerException("Time tracking must be stopped for end time");
    return _endTime;
}

namespace {

struct ServiceState {
    std::map<std::string, std::unique_ptr<TimeTracker>> timeTrackers;
    std::map<PauseTrackerTypes, std::shared_ptr<IPauseTracker>> basePauseTrackers;
    engine::Ref<engine::Clock> clock;
};

ServiceState& Service() {
    // The shared pause sources unsubscribe at exit from states that must outlive this one.
    ApplicationPause::IsListening();
    engine::ApplicationEvents::FocusChanged();
    static ServiceState state;
    // Reset empties this map, so the next call to almost any service method builds the sources
    // again and subscribes them to the engine's events.
    if (state.basePauseTrackers.empty()) {
        state.basePauseTrackers.emplace(PauseTrackerTypes::ApplicationPause,
                                        std::make_shared<ApplicationPauseTracker>());
        state.basePauseTrackers.emplace(PauseTrackerTypes::ApplicationFocus,
                                        std::make_shared<ApplicationFocusTracker>());
    }
    return state;
}

// A clock that was set wins, then the running runtime's, then one shared system clock. The runtime
// is asked each time, so a new runtime's clock is picked up. A tracker keeps the clock it was
// started with.
engine::Ref<engine::Clock> CurrentClock() {
    auto& state = Service();
    if (state.clock) return state.clock;
    if (engine::Runtime::Exists()) return engine::Ref<engine::Clock>(&engine::Runtime::Current().GetClock());
    static engine::Ref<engine::Clock> system;
    if (!system) system = engine::New<engine::SystemClock>();
    return system;
}

}  // namespace

void TimeTrackingService::Start(const std::string& key, PauseTrackerTypes pauseTrackerTypes,
                                std::vector<std::shared_ptr<IPauseTracker>> customPauseTrackers) {
    auto& state = Service();
    // The flags are bits, so both can be asked for together. A shared source that the caller also
    // passed in is dropped as a duplicate by the tracker's constructor.
    for (auto flag : {PauseTrackerTypes::ApplicationPause, PauseTrackerTypes::ApplicationFocus})
        if (static_cast<int32_t>(pauseTrackerTypes) & static_cast<int32_t>(flag))
            if (auto found = state.basePauseTrackers.find(flag); found != state.basePauseTrackers.end())
                customPauseTrackers.push_back(found->second);
    DeleteTracker(key);
    auto tracker = std::make_unique<TimeTracker>(std::move(customPauseTrackers), CurrentClock());
    tracker->Start();
    state.timeTrackers[key] = std::move(tracker);
}

// Throws for an unknown key. The reference is good only until the key is deleted or started again.
ITimeTracker& TimeTrackingService::Find(const std::string& key) {
    auto& trackers = Service().timeTrackers;
    auto found = trackers.find(key);
    if (found == trackers.end()) throw TimeTrackingServiceException("Tracker " + key + " not found");
    return *found->second;
}

TimeSpan TimeTrackingService::Stop(const std::string& key, bool deleteTracker) {
    // Taken before the tracker is deleted. If Stop throws, the delete is not reached and the entry
    // stays.
    TimeSpan elapsed = Find(key).Stop();
    if (deleteTracker) DeleteTracker(key);
    return elapsed;
}

void TimeTrackingService::Pause(const std::string& key) { Find(key).Pause(); }
void TimeTrackingService::Resume(const std::string& key) { Find(key).Resume(); }
DateTime TimeTrackingService::GetStartTime(const std::string& key) { return Find(key).StartTime(); }
DateTime TimeTrackingService::GetEndTime(const std::string& key) { return Find(key).EndTime(); }
TimeSpan TimeTrackingService::GetElapsedTime(const std::string& key) { return Find(key).ElapsedTime(); }

void TimeTrackingService::DeleteTracker(const std::string& key) { Service().timeTrackers.erase(key); }

bool TimeTrackingService::IsTrackerExist(const std::string& key) { return Service().timeTrackers.contains(key); }

// Trackers already started are not affected. An empty clock brings back the fallback order of
// CurrentClock.
void TimeTrackingService::SetClock(engine::Ref<engine::Clock> clock) { Service().clock = std::move(clock); }

void TimeTrackingService::Reset() {
    auto& state = Service();
    state.timeTrackers.clear();
    state.basePauseTrackers.clear();
    state.clock.Reset();
}

}  // namespace foundation
