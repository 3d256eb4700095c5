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

class Tween : public engine::Object {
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
    bool IsCompleted() const noexcept { return _completed; }
    bool IsPlaying() const noexcept { return _playing; }
    bool IsKilled() const noexcept { return _disposed && !_completed; }

    // Starts the tween unless it is done, playing or already started.
    void Play();
    // True once it completed; cancelled when it was killed; failed with the gesture's error. Starts
    // the tween when it was not started.
    engine::Task<bool> Completion();
    // Stops its routine where it stands and cancels its awaiter; nothing once it is done.
    void Kill();

protected:
    // Finds where the gesture acts, as it starts; throws when it cannot (a path that names no object).
    virtual void Resolve() {}
    // One loop of the gesture.
    virtual engine::Task<> Process() = 0;

private:
    engine::Task<> Runner();
    void Start();
    // Its routine was stopped: the awaiter is cancelled.
    void Stopped();
    engine::CompletionSource<bool>& Source();

    float _beforeDelay = 0, _afterDelay = 0, _interval = 0;
    int _loops = 1;
    bool _runScheduled = false, _disposed = false, _completed = false, _playing = false;
    std::optional<engine::CompletionSource<bool>> _completionSource;
    std::exception_ptr _failure;
    std::function<void()> _onComplete;
    // The loop that runs now; stopped with the tween.
    std::optional<engine::Task<>> _loop;
};

// Tweens and delays played one after the other, once.
class Sequence final : public engine::Object {
public:
    Sequence& Append(engine::Ref<Tween> tween);
    // A wait of max(seconds, 0) seconds of real time.
    Sequence& AppendDelay(float seconds);
    Sequence& SetOnComplete(std::function<void()> completed);

    bool IsCompleted() const noexcept { return _completed; }
    bool IsPlaying() const noexcept { return _playing; }
    bool IsKilled() const noexcept { return _disposed && !_completed; }

    void Play();
    engine::Task<bool> Completion();
    // Stops the sequence's own routine and cancels its awaiter; a tween running as its current step
    // goes on to its end.
    void Kill();

private:
    engine::Task<> Runner();
    void Start();
    // Its routine was stopped: the awaiter is cancelled.
    void Stopped();
    engine::CompletionSource<bool>& Source();

    std::deque<std::variant<engine::Ref<Tween>, float>> _steps;
    bool _runScheduled = false, _disposed = false, _completed = false, _playing = false;
    std::optional<engine::CompletionSource<bool>> _completionSource;
    std::exception_ptr _failure;
    std::function<void()> _onComplete;
};

}  // namespace ui::scripted_input
