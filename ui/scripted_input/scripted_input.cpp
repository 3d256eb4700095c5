/*
 * Turns scripted gestures into touch events spread over frames. A gesture first resolves its
 * screen point from a path, a scene object or a given point, then awaits a routine of the one
 * shared executor, which updates its list of simulated touches and sends each change to the sink.
 * Do::Init must run before a gesture starts, because every gesture fetches the executor through
 * Do. Routines look their finger up again after each wait, since touches may have been added or
 * cleared meanwhile. Cancelling a gesture also cancels its routine.
 */
#include "ui/scripted_input/scripted_input.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <stdexcept>

namespace ui::scripted_input {

namespace {

// Compared with a squared length, so a step shorter than about 0.00001 pixel counts as standing
// still.
constexpr float StillSquaredLength = 1e-10f;

// Unscaled time keeps gestures moving at their real pace while the game's time is slowed or
// stopped.
float UnscaledFrameSeconds() { return engine::Scheduler::Current().Time().unscaledDeltaTime; }

// The single holder of the executor: empty until Do::Init fills it and empty again after
// Do::Dispose.
engine::Ref<InputExecutor>& ExecutorInstance() {
    static engine::Ref<InputExecutor> executor;
    return executor;
}

void RequireNonNegative(float duration) {
    if (duration < 0) throw std::out_of_range("duration: Duration must be non-negative");
}

}  // namespace

TouchSink WindowTouchSink(engine::Window& window) {
    return [&window](engine::TouchPhase phase, engine::TouchId finger, glm::vec2 pixels) {
        // Sink points count y from the bottom and the window counts from the top: in a window 1000
        // high, y 200 becomes 800. The height is read for each touch, so a resize is followed.
        window.QueueTouch(phase, finger, {pixels.x, static_cast<float>(window.Size().y) - pixels.y});
    };
}

// Walks the sorted ids until the first gap: with 0, 1 and 3 pressed the new finger is 2. The
// returned reference points into the vector and may dangle once another touch is added or removed,
// so it must not be kept across a wait.
SimulatedTouch& InputExecutor::CreateTouch(glm::vec2 point) {
    std::vector<engine::TouchId> ids;
    for (const auto& touch : _touches) ids.push_back(touch.fingerId);
    std::sort(ids.begin(), ids.end());
    engine::TouchId free = 0;
    for (auto id : ids) {
        if (id != free) break;
        ++free;
    }
    _touches.push_back({free, point, glm::vec2(0), engine::TouchPhase::Began});
    return _touches.back();
}

// Throws when the finger is gone, for instance after ResetInput, which ends a routine still trying
// to move it. The reference is as short-lived as CreateTouch's.
SimulatedTouch& InputExecutor::FindTouch(engine::TouchId finger) {
    auto found = std::find_if(_touches.begin(), _touches.end(), [&](const auto& t) { return t.fingerId == finger; });
    if (found == _touches.end())
        throw std::out_of_range("no simulated touch has the finger id " + std::to_string(finger));
    return *found;
}

// An unknown id is ignored, so a routine may still call this after ResetInput has cleared the
// list.
void InputExecutor::DestroyTouch(engine::TouchId finger) {
    std::erase_if(_touches, [&](const auto& touch) { return touch.fingerId == finger; });
}

void InputExecutor::Send(const SimulatedTouch& touch) {
    if (_sink) _sink(touch.phase, touch.fingerId, touch.position);
}

// Records the step and sends it at once. The delta must be taken before the position is
// overwritten.
void InputExecutor::Step(SimulatedTouch& touch, glm::vec2 to) {
    touch.deltaPosition = to - touch.position;
    touch.position = to;
    float moved = glm::dot(touch.deltaPosition, touch.deltaPosition);
    touch.phase = moved < StillSquaredLength ? engine::TouchPhase::Stationary : engine::TouchPhase::Moved;
    Send(touch);
}

engine::TouchId InputExecutor::BeginTouch(glm::vec2 point) {
    auto& touch = CreateTouch(point);
    Send(touch);
    return touch.fingerId;
}

engine::Task<> InputExecutor::MoveTouchCycle(engine::TouchId finger, glm::vec2 target, float duration) {
    // The full distance is fixed at the start, and each frame adds its share of it.
    glm::vec2 distance = target - FindTouch(finger).position;
    float elapsed = 0;
    while (true) {
        auto& touch = FindTouch(finger);
        elapsed += UnscaledFrameSeconds();
        // Over 0.5 s with frames of 0.25 s and 100 pixels to go, the first step adds 50 and the
        // second lands on the target itself, so rounding never leaves the finger short. A zero
        // duration takes the target branch at once and never divides by zero.
        Step(touch, elapsed < duration ? touch.position + distance * (UnscaledFrameSeconds() / duration) : target);
        // Leaves before waiting, so the last step and whatever the caller does next can share a
        // frame.
        if (elapsed >= duration) break;
        co_await engine::NextFrame();
    }
}

engine::Task<> InputExecutor::EndTouch(engine::TouchId finger) {
    // Checked before the wait so that an unknown finger fails right away; the second lookup is
    // needed because the list may change during the wait.
    FindTouch(finger);
    co_await engine::EndOfFrame();
    auto& touch = FindTouch(finger);
    touch.phase = engine::TouchPhase::Ended;
    Send(touch);
    // The touch stays listed as Ended for one frame, which also keeps its id from being given to a
    // new finger meanwhile.
    co_await engine::NextFrame();
    DestroyTouch(finger);
}

engine::Task<> InputExecutor::SwipeLifeCycle(std::vector<glm::vec2> points, float duration) {
    if (points.empty()) throw std::invalid_argument("screenPositions");
    auto finger = BeginTouch(points.front());
    co_await engine::NextFrame();
    // Four points over 0.6 s make three segments of 0.2 s. A single point has no segment, and the
    // check avoids dividing by zero.
    float segmentDuration = points.size() > 1 ? duration / static_cast<float>(points.size() - 1) : 0;
    for (size_t next = 1; next < points.size(); ++next) {
        // Measured from where the finger is now, which is the previous point, as each segment ends
        // exactly on its target.
        glm::vec2 velocity =
            segmentDuration > 0 ? (points[next] - FindTouch(finger).position) / segmentDuration : glm::vec2(0);
        float segmentTime = 0;
        while (true) {
            auto& touch = FindTouch(finger);
            float dt = UnscaledFrameSeconds();
            segmentTime += dt;
            // Time overshooting a segment is not carried into the next one, so a swipe can last a
            // little longer than its duration, but it touches every point.
            Step(touch, segmentTime < segmentDuration ? touch.position + velocity * dt : points[next]);
            // Waiting before the check gives the last step of each segment a frame of its own,
            // ahead of the next segment or the lift.
            co_await engine::NextFrame();
            if (segmentTime >= segmentDuration) break;
        }
    }
    auto& touch = FindTouch(finger);
    touch.phase = engine::TouchPhase::Ended;
    Send(touch);
    co_await engine::NextFrame();
    DestroyTouch(finger);
}

engine::Task<> InputExecutor::TapCoordinatesLifeCycle(glm::vec2 point, int count, float interval) {
    for (int tap = 0; tap < count; ++tap) {
        // Counts the frames spent on the press and the release, so the interval runs from one
        // press to the next rather than from the lift.
        float tapTime = 0;
        auto finger = BeginTouch(point);
        tapTime += UnscaledFrameSeconds();
        // A press held for a frame reads as a tap to everything that polls per frame.
        co_await engine::NextFrame();
        auto& touch = FindTouch(finger);
        touch.phase = engine::TouchPhase::Ended;
        Send(touch);
        tapTime += UnscaledFrameSeconds();
        co_await engine::NextFrame();
        DestroyTouch(finger);
        // No pause follows the last tap.
        if (tap + 1 == count) break;
        // With frames of 0.125 s and an interval of 0.5 s, the tap itself has used 0.25 s and two
        // more frames are waited. An interval shorter than the tap adds no wait.
        for (float waited = tapTime; waited < interval; waited += UnscaledFrameSeconds()) co_await engine::NextFrame();
    }
}

// Cancellations go out before the list is cleared, because they need each finger's id and last
// position.
void InputExecutor::ResetInput() {
    for (auto& touch : _touches) {
        touch.phase = engine::TouchPhase::Cancelled;
        Send(touch);
    }
    _touches.clear();
    if (_mouseDown && _sink) _sink(engine::TouchPhase::Cancelled, engine::MouseTouchId, _mousePosition);
    _mouseDown = false;
    _mousePosition = glm::vec2(0);
}

engine::Task<> InputExecutor::MouseButtonDown(glm::vec2 point) {
    if (_mouseInput.down) _mouseInput.down(point);
    _mousePosition = point;
    _mouseDown = true;
    if (_sink) _sink(engine::TouchPhase::Began, engine::MouseTouchId, point);
    co_await engine::NextFrame();
}

engine::Task<> InputExecutor::MouseButtonUp(glm::vec2 point) {
    if (_mouseInput.up) _mouseInput.up(point);
    _mousePosition = point;
    // The window hears of a release only if the button was down, while the gameplay input above is
    // told in either case.
    if (_mouseDown && _sink) _sink(engine::TouchPhase::Ended, engine::MouseTouchId, point);
    _mouseDown = false;
    co_await engine::NextFrame();
}

engine::Task<> InputExecutor::MouseButtonSwipe(glm::vec2 point, float duration) {
    RequireNonNegative(duration);
    // The move starts wherever the last mouse call left the pointer, or at (0, 0) after a reset.
    glm::vec2 distance = point - _mousePosition;
    float elapsed = 0;
    do {
        float dt = UnscaledFrameSeconds();
        // The frame's time is included in the test, so the frame that reaches the duration lands
        // exactly on the point; a zero duration does so in its only step.
        _mousePosition = elapsed + dt < duration ? _mousePosition + distance * (dt / duration) : point;
        // Read at every step, so a button pressed or released during the move switches between
        // drag and hover.
        if (_mouseDown) {
            if (_mouseInput.held) _mouseInput.held(_mousePosition);
            if (_sink) _sink(engine::TouchPhase::Moved, engine::MouseTouchId, _mousePosition);
        } else if (engine::EventSystem::Exists()) {
            engine::EventSystem::Current().Hover(_mousePosition);
        }
        elapsed += dt;
        co_await engine::NextFrame();
    } while (elapsed < duration);
}

glm::vec2 GetScreenPositionByPath(const std::string& path) {
    if (!engine::EventSystem::Exists()) throw std::runtime_error("No object has the path " + path);
    auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
    try {
        return engine::ChooseTouchTarget(targets, path).point;
    } catch (const std::runtime_error& error) {
        // The chooser's reason is kept behind the same prefix as above, so both failures start
        // with the path asked for.
        throw std::runtime_error("No object has the path " + path + ": " + error.what());
    }
}

InputTween::InputTween(std::string objectPath) : _objectPath(std::move(objectPath)) {
    // Resolve takes an empty path to mean that the gesture was given a point, so an empty path
    // from a caller has to be refused here.
    if (_objectPath.empty()) throw std::invalid_argument("objectPath");
}

glm::vec2 ScreenPointOfTarget(const engine::Handle<engine::SceneObject>& target) {
    auto* object = target.TryGet();
    // An object queued for destruction counts as gone already, even though its handle still
    // resolves.
    if (!object || object->IsDestroyQueued()) throw std::runtime_error("The target object of the gesture is gone");
    return ObjectsFinder::ScreenPointOf(*object);
}

// A scene object comes first, then a path; a gesture made from a point keeps that point.
void InputTween::Resolve() {
    if (_hasTarget)
        _point = ScreenPointOfTarget(_target);
    else if (!_objectPath.empty())
        _point = GetScreenPositionByPath(_objectPath);
}

namespace {

// The routine of an executor, awaited by a gesture: stopping the gesture stops the routine too.
engine::Task<> AwaitExecutorRoutine(engine::Task<> routine) {
    try {
        co_await routine;
    } catch (const engine::TaskCancelledError&) {
        routine.Cancel();
        // Rethrown so that the gesture itself also ends as cancelled.
        throw;
    }
}

}  // namespace

// Called from the constructor's initializer list, so a negative duration stops the tween from
// being created at all.
float MouseMoveTween::Checked(float duration) {
    RequireNonNegative(duration);
    return duration;
}

engine::Task<> MouseMoveTween::Process() {
    // The executor is fetched when the gesture runs, not when it is made, so a missing Do::Init
    // shows up here as std::logic_error.
    return AwaitExecutorRoutine(Do::Executor().MouseButtonSwipe(ScreenPosition(), _duration));
}

engine::Task<> MouseDownTween::Process() {
    return AwaitExecutorRoutine(Do::Executor().MouseButtonDown(ScreenPosition()));
}

engine::Task<> MouseUpTween::Process() { return AwaitExecutorRoutine(Do::Executor().MouseButtonUp(ScreenPosition())); }

// Each gesture waits for its executor routine itself: stopping the gesture stops the routine too
// (a wait released by cancelling leaves the task it waited for running), so that a stopped gesture
// touches no more.
engine::Task<> TouchTapTween::Process() {
    // One tap needs no interval: the routine leaves its loop before reading it.
    auto routine = Do::Executor().TapCoordinatesLifeCycle(ScreenPosition(), 1, 0);
    try {
        co_await routine;
    } catch (const engine::TaskCancelledError&) {
        routine.Cancel();
        throw;
    }
}

TouchSwipeTween::TouchSwipeTween(std::vector<glm::vec2> points, float duration)
    : _points(std::move(points)), _duration(duration) {
    if (_points.empty()) throw std::invalid_argument("screenPositions");
    RequireNonNegative(duration);
}

TouchSwipeTween::TouchSwipeTween(const std::vector<engine::SceneObject*>& targets, float duration)
    : _duration(duration) {
    if (targets.empty()) throw std::invalid_argument("targets");
    for (auto* target : targets) {
        if (!target) throw std::invalid_argument("targets");
        // Held as handles, so an object destroyed before the swipe starts is noticed in Resolve
        // instead of being read after its end.
        _targets.emplace_back(target);
    }
    RequireNonNegative(duration);
}

void TouchSwipeTween::Resolve() {
    // No targets means the swipe was built from fixed points, which must not be cleared.
    if (_targets.empty()) return;
    _points.clear();
    for (const auto& target : _targets) _points.push_back(ScreenPointOfTarget(target));
}

engine::Task<> TouchSwipeTween::Process() {
    auto routine = Do::Executor().SwipeLifeCycle(_points, _duration);
    try {
        co_await routine;
    } catch (const engine::TaskCancelledError&) {
        routine.Cancel();
        throw;
    }
}

engine::Task<> TouchBeginTween::Process() {
    // The finger stays pressed after this gesture ends, until an end tween, a move with endTouch
    // or a reset lifts it. Its id is stored for the later tweens that refer to this one.
    _finger = Do::Executor().BeginTouch(ScreenPosition());
    co_return;
}

float TouchMoveTween::Checked(float duration) {
    RequireNonNegative(duration);
    return duration;
}

engine::Task<> TouchMoveTween::Process() {
    // Read now and not in the constructor: until the begin tween has run, its id is only the
    // default 0.
    auto finger = _begun ? _begun->FingerId() : _finger;
    auto routine = Do::Executor().MoveTouchCycle(finger, ScreenPosition(), _duration);
    try {
        co_await routine;
        if (_endTouch) {
            // The same variable is reused so that the handler below cancels whichever routine is
            // running, the move or the lift.
            routine = Do::Executor().EndTouch(finger);
            co_await routine;
        }
    } catch (const engine::TaskCancelledError&) {
        routine.Cancel();
        throw;
    }
}

engine::Task<> TouchEndTween::Process() {
    auto routine = Do::Executor().EndTouch(_begun ? _begun->FingerId() : _finger);
    try {
        co_await routine;
    } catch (const engine::TaskCancelledError&) {
        routine.Cancel();
        throw;
    }
}

void Do::Init(TouchSink sink) {
    // A second Init keeps the existing executor and ignores the new sink; changing the sink takes
    // a Dispose first.
    if (!ExecutorInstance()) ExecutorInstance() = engine::New<InputExecutor>(std::move(sink));
}

bool Do::IsInitialized() noexcept { return static_cast<bool>(ExecutorInstance()); }

void Do::Dispose() {
    if (!IsInitialized()) return;
    // Must come before the executor is dropped, since the cancelled touches go out through its
    // sink.
    KillAll();
    ExecutorInstance() = {};
}

InputExecutor& Do::Executor() {
    if (!ExecutorInstance()) throw std::logic_error("Input instance is not initialized.");
    return *ExecutorInstance();
}

void Do::KillAll() {
    if (!IsInitialized()) return;
    // Gestures stop first, so that none is left stepping a finger that the reset below forgets.
    CoroutineManager::KillAll();
    ExecutorInstance()->ResetInput();
}

}  // namespace ui::scripted_input
