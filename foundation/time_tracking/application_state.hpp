#pragma once
// The application's pause and focus as events that plain classes can own listeners of.
//
// ApplicationPause turns the engine's pause callback into one de-duplicated event: it listens to the
// engine only while it has listeners, and when it starts listening again it passes on the next
// callback whatever its value. Every callback is logged.

#include "engine/core/event.hpp"

#include <functional>
#include <optional>

namespace foundation {

class ApplicationPause final {
public:
    using Listener = std::function<void(bool paused)>;
    // An empty listener is ignored (returns 0).
    static engine::ListenerId AddOnPauseChanged(Listener listener);
    static void RemoveOnPauseChanged(engine::ListenerId id);
    // Whether the engine callback is being listened to.
    static bool IsListening() noexcept;
    static void Reset();
};

class IApplicationPauseHandler {
public:
    virtual ~IApplicationPauseHandler() = default;
    virtual engine::Event<bool>& OnPauseChanged() = 0;
};

class IApplicationFocusHandler {
public:
    virtual ~IApplicationFocusHandler() = default;
    virtual engine::Event<bool>& OnFocusChanged() = 0;
};

// Raises OnPauseChanged (true when paused) until disposed.
class ApplicationPauseHandler final : public IApplicationPauseHandler {
public:
    ApplicationPauseHandler();
    ~ApplicationPauseHandler() override { Dispose(); }
    ApplicationPauseHandler(const ApplicationPauseHandler&) = delete;
    ApplicationPauseHandler& operator=(const ApplicationPauseHandler&) = delete;
    engine::Event<bool>& OnPauseChanged() override { return _onPauseChanged; }
    void Dispose();

private:
    engine::Event<bool> _onPauseChanged;
    engine::ListenerId _subscription = 0;
};

// Raises OnFocusChanged (true when the app has focus) until disposed.
class ApplicationFocusHandler final : public IApplicationFocusHandler {
public:
    ApplicationFocusHandler();
    ~ApplicationFocusHandler() override { Dispose(); }
    ApplicationFocusHandler(const ApplicationFocusHandler&) = delete;
    ApplicationFocusHandler& operator=(const ApplicationFocusHandler&) = delete;
    engine::Event<bool>& OnFocusChanged() override { return _onFocusChanged; }
    void Dispose();

private:
    engine::Event<bool> _onFocusChanged;
    engine::ListenerId _subscription = 0;
};

}  // namespace foundation
