#pragma once
// The frame loop. One Runtime exists at a time; it owns the scheduler of tasks and calls the
// registered systems (scenes, tweens, drawing...) in a fixed order each frame:
//
//   main-thread queue -> fixed steps (systems, then fixed-step waits) -> Update (systems, then
//   delays and conditions) -> LateUpdate -> Render (only when drawing is asked) -> end-of-frame
//   waits -> EndFrame (deferred destruction) -> orphaned waits cancelled -> memory released.
//
// On a real clock each frame measures the time since the last one (at most MaxDeltaTime), and
// starts no sooner than the target frame rate allows (where the display does not hold frames to
// its own rate, the loop would otherwise spin); on a stepped clock Step(dt) advances it by exactly
// dt, and never waits. While the screen stands still (the last frame drew nothing), the next frame
// is due only when a wait on time falls due, something asked for one (WakeWithin), or at the
// latest StillPollSeconds after the last: the app's loop sleeps until then, waking for input.

#include "engine/core/clock.hpp"
#include "engine/runtime/main_thread_queue.hpp"
#include "engine/tasks/scheduler.hpp"

#include <algorithm>
#include <vector>

namespace engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep(const FrameTime& time) {}
    virtual void Update(const FrameTime& time) {}
    virtual void LateUpdate(const FrameTime& time) {}
    virtual void Render() {}
    virtual void EndFrame() {}
};

class Runtime final {
public:
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;
    static constexpr float DefaultFixedDeltaTime = 0.02f;
    // How long a still screen goes between frames at most: what a component checks once a frame
    // (a condition awaited, a position followed) is seen that much later at worst.
    static constexpr double StillPollSeconds = 0.1;

    explicit Runtime(Ref<Clock> clock);
    // Cancels every waiting task and frees what is left.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists() noexcept;

    // Systems are called in ascending order; equal orders in the order added. Not owned.
    void AddSystem(FrameSystem& system, int order);
    void RemoveSystem(FrameSystem& system);

    // One frame on the clock's time.
    void Frame();
    // Advances a SteppedClock by `seconds`, then runs one frame.
    void Step(float seconds);

    // Whether Frame calls the systems' Render; off while minimised and in the driver between shots.
    void SetRendering(bool enabled) noexcept { _rendering = enabled; }

    // Frames a second that Frame keeps to at most on a real clock; 0 (the default) leaves the pace
    // to the display. A frame that comes late starts the count afresh rather than hurrying after.
    void SetTargetFrameRate(int framesPerSecond) noexcept { _targetFrameRate = std::max(framesPerSecond, 0); }
    int TargetFrameRate() const noexcept { return _targetFrameRate; }

    // Told after each frame drawn or not (the render system): whether the screen stood still in it.
    void SetScreenStill(bool still) noexcept { _screenStill = still; }
    bool ScreenStill() const noexcept { return _screenStill; }
    // Asks for a frame within `seconds` of real time from this one, the screen still or not: a video's
    // next picture, a caret's next blink. Zero asks for the next frame at the frame rate. Good for
    // the frame that asks only; ask again in each.
    void WakeWithin(double seconds) noexcept;
    // When the next frame is due, in the clock's seconds: the target frame rate's next while the
    // screen changes, or nothing runs on time alone; later while it stands still (see above). The
    // clock's current seconds on a stepped clock, which never waits.
    double NextFrameDue() const;

    float TimeScale() const noexcept { return _timeScale; }
    void SetTimeScale(float scale) noexcept { _timeScale = scale; }

    const FrameTime& Time() const noexcept { return _time; }
    Clock& GetClock() const { return *_clock; }
    // Whether time moves only by Step (a SteppedClock).
    bool IsStepped() const noexcept;
    Scheduler& Tasks() noexcept { return _scheduler; }
    MainThreadQueue& MainThread() noexcept { return _mainThread; }

private:
    struct Entry {
        FrameSystem* system;
        int order;
    };
    template <class F>
    void EachSystem(F&& call);
    // Waits until the next frame is due at the target frame rate.
    void Pace();

    Ref<Clock> _clock;
    Scheduler _scheduler;
    MainThreadQueue _mainThread;
    std::vector<Entry> _systems;
    FrameTime _time;
    double _lastClockSeconds;
    double _fixedAccumulator = 0;
    float _timeScale = 1;
    bool _rendering = true;
    int _targetFrameRate = 0;
    double _nextFrameDue = 0;
    bool _screenStill = false;
    // Asked for by WakeWithin, seconds after the frame's start; reset as each frame starts.
    double _wakeWithin = StillPollSeconds;
    Runtime* _previous;
};

}  // namespace engine
