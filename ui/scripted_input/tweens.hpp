#pragma once
// Scripted input's tween core: a tween performs one input gesture, alone or as a step of a
// sequence, with delays, loops and an on-complete callback, and can be awaited. Every running tween
// and sequence is recorded in the routine manager under itself. Stopping one, or all of them with
// KillAll, resolves its awaiter: a stopped tween's task ends as cancelled; a tween whose gesture
// failed (a path that names no object) fails its awaiter at once, with the gesture's error.

#include "engine/core/object.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <variant>

namespace ui::scripted_input {

// The routines of the running tweens and sequences, each under the object it belongs to.
class CoroutineManager final {
public:
    // Stops and forgets the key's routine when it has one, logging that it was running, then
    // records `routine` under the key; `stop` resolves the key's awaiter when the routine is stopped.
    static void Run(const engine::Object& key, engine::Task<> routine, std::function<void()> stop);
    static void Kill(const engine::Object& key);
    // Stops every routine and resolves every awaiter.
    static void KillAll();
    static bool IsRunning(const engine::Object& key);
    // Forgets the key's routine without stopping it: the routine has ended.
    static void Finished(const engine::Object& key);

private:
    struct Running {
        engine::Task<> routine;
        std::function<void()> stop;
    };
    static std::map<const engine::Object*, Running>& Routines();
};

// What tweens and sequences share: played once by a routine of the manager, awaited, stopped.
class Routine : public engine::Object {
public:
    bool IsCompleted() const noexcept { return _completed; }
    bool IsPlaying() const noexcept { return _playing; }
    bool IsKilled() const noexcept { return _disposed && !_completed; }

    // Starts the routine unless it is done, playing or already started.
    void Play();
    // True once it completed; cancelled when it was killed; failed with the error it failed with.
    // Starts the routine when it was not started.
    engine::Task<bool> Completion();
    // Stops the routine where it stands and cancels its awaiter; nothing once it is done.
    void Kill();

protected:
    // The routine's body: begins with BeginRun, and ends with Stopped (then rethrows), Failed or
    // Completed.
    virtual engine::Task<> Runner() = 0;
    // Stops what the routine awaits of its own as it is stopped; nothing by default.
    virtual void StopSteps() {}

    // Whether the body may run; it is playing from here.
    bool BeginRun();
    // Its routine was stopped: the awaiter is cancelled.
    void Stopped();
    // It failed: its awaiter fails now, with the error.
    void Failed(std::exception_ptr failure);
    void Completed();
    void SetCompleted(std::function<void()> completed) { _onComplete = std::move(completed); }
    bool IsDisposed() const noexcept { return _disposed; }

private:
    void Start();
    engine::CompletionSource<bool>& Source();

    bool _runScheduled = false, _disposed = false, _completed = false, _playing = false;
    std::optional<engine::CompletionSource<bool>> _completionSource;
    std::exception_ptr _failure;
    std::function<void()> _onComplete;
};

class Tween : public Routine {
public:
    // Seconds of real time; negative values count as 0.
    Tween& SetBeforeDelay(float seconds);
    Tween& SetAfterDelay(float seconds);
    Tween& SetInterval(float seconds);
    // Fewer than 2 gives one loop.
    Tween& SetLoops(int loops);
    Tween& SetOnComplete(std::function<void()> completed);

    float BeforeDelaySeconds() const noexcept { return _beforeDelay; }
    float AfterDelaySeconds() const noexcept { return _afterDelay; }
    float IntervalSeconds() const noexcept { return _interval; }
    int Loops() const noexcept { return _loops; }

protected:
    // Finds where the gesture acts, as it starts; throws when it cannot (a path that names no object).
    virtual void Resolve() {}
    // One loop of the gesture.
    virtual engine::Task<> Process() = 0;

private:
    engine::Task<> Runner() override;
    // A gesture stopped in its middle touches no more.
    void StopSteps() override;

    float _beforeDelay = 0, _afterDelay = 0, _interval = 0;
    int _loops = 1;
    // The loop that runs now; stopped with the tween.
    std::optional<engine::Task<>> _loop;
};

// Tweens and delays played one after the other, once. Killed, it stops its own routine and cancels
// its awaiter; a tween running as its current step goes on to its end.
class Sequence final : public Routine {
public:
    Sequence& Append(engine::Ref<Tween> tween);
    // A tween as its setters return it: `Append(Do::TouchTap(point)->SetLoops(2))`.
    Sequence& Append(Tween& tween) { return Append(engine::Ref<Tween>(&tween)); }
    // A wait of max(seconds, 0) seconds of real time.
    Sequence& AppendDelay(float seconds);
    Sequence& SetOnComplete(std::function<void()> completed);

private:
    engine::Task<> Runner() override;

    std::deque<std::variant<engine::Ref<Tween>, float>> _steps;
};

}  // namespace ui::scripted_input
