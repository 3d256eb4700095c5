#pragma once
// Scripted input drives the running app as a finger does: the executor hands simulated touches to
// the window's touch queue, which the event system reads at the start of each frame, the same way
// as a real finger's; the gestures are tweens (tweens.hpp) made by Do, the entry point.

#include "engine/window/touch_input.hpp"
#include "ui/scripted_input/tweens.hpp"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ui::scripted_input {

// Where the executor's touches go, in pixels from the bottom left: the app's window.
using TouchSink = std::function<void(engine::TouchPhase phase, engine::TouchId finger, glm::vec2 pixels)>;

struct SimulatedTouch {
    engine::TouchId fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    engine::TouchPhase phase = engine::TouchPhase::Began;
};

class InputExecutor final : public engine::Object {
public:
    explicit InputExecutor(TouchSink sink) : _sink(std::move(sink)) {}

    // Presses a new finger at once, the lowest free id; returns the id.
    engine::TouchId BeginTouch(glm::vec2 point);
    // Moves the finger to `target` over `duration` seconds of real time, a step each frame; a zero
    // duration gives one step. Throws std::out_of_range for a finger that is not pressed.
    engine::Task<> MoveTouchCycle(engine::TouchId finger, glm::vec2 target, float duration);
    // Lifts the finger at the end of the frame; it is forgotten a frame later.
    engine::Task<> EndTouch(engine::TouchId finger);
    // Presses at the first point, moves through the others in even segments over `duration` and
    // lifts at the last.
    engine::Task<> SwipeLifeCycle(std::vector<glm::vec2> points, float duration);
    // `count` taps of a frame's press each at the point, `interval` seconds apart at least.
    engine::Task<> TapCoordinatesLifeCycle(glm::vec2 point, int count, float interval);
    // Lifts every pressed finger as cancelled and forgets it.
    void ResetInput();

    const std::vector<SimulatedTouch>& Touches() const noexcept { return _touches; }

private:
    SimulatedTouch& CreateTouch(glm::vec2 point);
    SimulatedTouch& FindTouch(engine::TouchId finger);
    void DestroyTouch(engine::TouchId finger);
    void Send(const SimulatedTouch& touch);
    // One step of a finger towards `to`: moved, or stationary when it did not move.
    void Step(SimulatedTouch& touch, glm::vec2 to);

    TouchSink _sink;
    std::vector<SimulatedTouch> _touches;
};

// The screen point (pixels from the bottom left) where a finger presses the object of that path
// now, where it is topmost: the whole path ("Root/Child/Button") or, when only one path ends so, its
// end after a '/' (as the driver's `tap PATH` names it). Throws std::runtime_error "No object has
// the path PATH: ..." saying what there is, when no such object takes a touch.
glm::vec2 GetScreenPositionByPath(const std::string& path);

// A gesture at a screen point, or at the object of a path, found when the gesture starts.
class InputTween : public Tween {
public:
    explicit InputTween(glm::vec2 point) : _point(point) {}
    // Throws std::invalid_argument "objectPath" for an empty path.
    explicit InputTween(std::string objectPath);
    glm::vec2 ScreenPosition() const noexcept { return _point; }

protected:
    void Resolve() override;

private:
    glm::vec2 _point{0};
    std::string _objectPath;
};

class TouchTapTween final : public InputTween {
public:
    using InputTween::InputTween;

protected:
    engine::Task<> Process() override;
};

class TouchSwipeTween final : public Tween {
public:
    // Throws std::invalid_argument "screenPositions" for no points and std::out_of_range
    // "Duration must be non-negative" for a negative duration.
    TouchSwipeTween(std::vector<glm::vec2> points, float duration);

protected:
    engine::Task<> Process() override;

private:
    std::vector<glm::vec2> _points;
    float _duration;
};

class TouchBeginTween final : public InputTween {
public:
    using InputTween::InputTween;
    engine::TouchId FingerId() const noexcept { return _finger; }

protected:
    engine::Task<> Process() override;

private:
    engine::TouchId _finger = 0;
};

class TouchMoveTween final : public InputTween {
public:
    // The finger of `begun`, as it is when the move starts; lifted at the end when `endTouch`.
    // Throws std::out_of_range "Duration must be non-negative" for a negative duration.
    TouchMoveTween(glm::vec2 point, float duration, engine::Ref<TouchBeginTween> begun, bool endTouch = false);

protected:
    engine::Task<> Process() override;

private:
    float _duration;
    engine::Ref<TouchBeginTween> _begun;
    bool _endTouch;
};

class TouchEndTween final : public Tween {
public:
    // Lifts the finger of `begun`, as it is when the lift starts.
    explicit TouchEndTween(engine::Ref<TouchBeginTween> begun) : _begun(std::move(begun)) {}

protected:
    engine::Task<> Process() override;

private:
    engine::Ref<TouchBeginTween> _begun;
};

// The entry point: one executor over the app's touch sink, and the gestures' factories; the "On"
// forms act on the object of a path (see GetScreenPositionByPath).
class Do final {
public:
    static void Init(TouchSink sink);
    static bool IsInitialized() noexcept;
    // Stops everything (KillAll) and drops the executor.
    static void Dispose();
    // Throws std::logic_error "Input instance is not initialized." before Init.
    static InputExecutor& Executor();
    // Stops every tween and sequence, resolving their awaiters, and lifts every pressed finger.
    static void KillAll();

    static engine::Ref<Sequence> NewSequence() { return engine::New<Sequence>(); }
    static engine::Ref<TouchTapTween> TouchTap(glm::vec2 point) { return engine::New<TouchTapTween>(point); }
    static engine::Ref<TouchTapTween> TouchTapOn(std::string path) {
        return engine::New<TouchTapTween>(std::move(path));
    }
    static engine::Ref<TouchSwipeTween> TouchSwipe(std::vector<glm::vec2> points, float duration) {
        return engine::New<TouchSwipeTween>(std::move(points), duration);
    }
    static engine::Ref<TouchBeginTween> TouchBegin(glm::vec2 point) { return engine::New<TouchBeginTween>(point); }
    static engine::Ref<TouchBeginTween> TouchBeginOn(std::string path) {
        return engine::New<TouchBeginTween>(std::move(path));
    }
    static engine::Ref<TouchEndTween> TouchEnd(engine::Ref<TouchBeginTween> begun) {
        return engine::New<TouchEndTween>(std::move(begun));
    }
    static engine::Ref<TouchMoveTween> TouchMove(glm::vec2 point, float duration, engine::Ref<TouchBeginTween> begun,
                                                 bool endTouch = false) {
        return engine::New<TouchMoveTween>(point, duration, std::move(begun), endTouch);
    }
};

}  // namespace ui::scripted_input
