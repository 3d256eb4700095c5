/*
 * Passes the engine's pause and focus callbacks on to listeners. Pause goes through one shared
 * state, which logs each callback, drops repeats and stays subscribed to the engine only while it
 * has listeners. Focus goes straight from the engine to each handler. Both handlers subscribe when
 * constructed and must let go before they die, as their callbacks point back at them.
 */
#include "foundation/time_tracking/application_state.hpp"

#include "engine/runtime/application_events.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace foundation {
namespace {

// An engineSubscription of 0 means not subscribed. An empty currentPauseValue means no callback
// has come since subscribing.
struct PauseState {
    engine::Event<bool> onPauseChanged;
    std::optional<bool> currentPauseValue;
    engine::ListenerId engineSubscription = 0;
};

PauseState& State() {
    // What this state unsubscribes from at exit must outlive it: made first, destroyed last.
    engine::ApplicationEvents::PauseChanged();
    static PauseState state;
    return state;
}

void OnEnginePause(bool paused) {
    DevLog::LogMessage(LogTag(LogTags::Utils()), fmt::format("Application paused: {}", paused ? "True" : "False"));
    auto& state = State();
    // An empty optional equals neither true nor false, so the first callback gets through. After
    // that true, true, false raises true and false.
    if (state.currentPauseValue == paused) return;
    state.currentPauseValue = paused;
    state.onPauseChanged.Raise(paused);
}

}  // namespace

engine::ListenerId ApplicationPause::AddOnPauseChanged(Listener listener) {
    if (!listener) return 0;
    auto& state = State();
    auto id = state.onPauseChanged.Add(std::move(listener));
    if (state.engineSubscription == 0) {
        // Forgets the value heard before the last listener left. Without this, a new listener
        // would miss a pause equal to the old value.
        state.currentPauseValue.reset();
        state.engineSubscription = engine::ApplicationEvents::PauseChanged().Add(OnEnginePause);
    }
    return id;
}

void ApplicationPause::RemoveOnPauseChanged(engine::ListenerId id) {
    auto& state = State();
    state.onPauseChanged.Remove(id);
    if (state.onPauseChanged.Count() == 0 && state.engineSubscription != 0) {
        engine::ApplicationEvents::PauseChanged().Remove(state.engineSubscription);
        state.engineSubscription = 0;
    }
}

bool ApplicationPause::IsListening() noexcept { return State().engineSubscription != 0; }

void ApplicationPause::Reset() {
    auto& state = State();
    if (state.engineSubscription) engine::ApplicationEvents::PauseChanged().Remove(state.engineSubscription);
    state.onPauseChanged.Clear();
    state.engineSubscription = 0;
    state.currentPauseValue.reset();
}

ApplicationPauseHandler::ApplicationPauseHandler() {
    _subscription = ApplicationPause::AddOnPauseChanged([this](bool paused) { _onPauseChanged.Raise(paused); });
}

void ApplicationPauseHandler::Dispose() {
    // The id is zeroed as it is taken, so the destructor's call after an explicit Dispose does
    // nothing.
    if (_subscription) ApplicationPause::RemoveOnPauseChanged(std::exchange(_subscription, 0));
}

ApplicationFocusHandler::ApplicationFocusHandler() {
    _subscription =
        engine::ApplicationEvents::FocusChanged().Add([this](bool hasFocus) { _onFocusChanged.Raise(hasFocus); });
}

void ApplicationFocusHandler::Dispose() {
    if (_subscription) engine::ApplicationEvents::FocusChanged().Remove(std::exchange(_subscription, 0));
}

}  // namespace foundation
