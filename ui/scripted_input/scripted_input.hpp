#pragma once
// Scripted input drives the running app as a finger does: the executor hands simulated touches to
// the window's touch queue, which the event system reads at the start of each frame, the same way
// as a real finger's; the gestures are tweens (tweens.hpp) made by Do, the entry point. The
// simulated mouse is the window's touch 0 while its button is down, as a real mouse is, and a hover
// of the event system while it is up; a game's gameplay input handed to Do::InitInput is told of its
// button too.

#include "engine/scene/scene_object.hpp"
#include "engine/window/touch_input.hpp"
#include "engine/window/window.hpp"
#include "ui/scripted_input/objects_finder.hpp"
#include "ui/scripted_input/tweens.hpp"

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ui::scripted_input {

// Where the executor's touches go, in pixels from the bottom left: the app's window.
using TouchSink = std::function<void(engine::TouchPhase phase, engine::TouchId finger, glm::vec2 pixels)>;

// The window's touch queue as a sink: the one way a touch made in code reaches the app, for the
// scripted gestures and the driver's alike. The window must outlive the sink.
TouchSink WindowTouchSink(engine::Window& window);

// A game's pointer driven by code (its gameplay input), told where the simulated mouse's button is
// pressed, held at each step of a move, and released.
struct MouseSimulationInput {
    std::function<void(glm::vec2)> down, held, up;

    // The calls of a game's gameplay input, which the caller keeps alive while it is handed on.
    template <class TInput>
    static MouseSimulationInput Of(TInput& input) {
        return {[&input](glm::vec2 at) { input.GetMouseButtonDown(at); },
                [&input](glm::vec2 at) { input.GetMouseButton(at); },
                [&input](glm::vec2 at) { input.GetMouseButtonUp(at); }};
    }
};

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
    // Lifts every pressed finger, and the mouse's button, as cancelled and forgets them; the mouse
    // goes back to the corner (0, 0).
    void ResetInput();

    // The gameplay input told of the mouse's button; none (the default) for none.
    void InitializeInput(MouseSimulationInput input) { _mouseInput = std::move(input); }
    // Presses the mouse's button at the point; the routine ends a frame later.
    engine::Task<> MouseButtonDown(glm::vec2 point);
    // Releases it at the point; the routine ends a frame later.
    engine::Task<> MouseButtonUp(glm::vec2 point);
    // Moves the mouse to the point over `duration` seconds of real time, a step each frame (one
    // step for a zero duration): a drag while its button is down, a hover while it is up.
    engine::Task<> MouseButtonSwipe(glm::vec2 point, float duration);

    const std::vector<SimulatedTouch>& Touches() const noexcept { return _touches; }
    glm::vec2 MousePosition() const noexcept { return _mousePosition; }
    bool IsMouseButtonDown() const noexcept { return _mouseDown; }

private:
    SimulatedTouch& CreateTouch(glm::vec2 point);
    SimulatedTouch& FindTouch(engine::TouchId finger);
    void DestroyTouch(engine::TouchId finger);
    void Send(const SimulatedTouch& touch);
    // One step of a finger towards `to`: moved, or stationary when it did not move.
    void Step(SimulatedTouch& touch, glm::vec2 to);

    TouchSink _sink;
    std::vector<SimulatedTouch> _touches;
    glm::vec2 _mousePosition{0};
    bool _mouseDown = false;
    MouseSimulationInput _mouseInput;
};

// The screen point (pixels from the bottom left) where a finger presses the object of that path
// now, where it is topmost: the whole path ("Root/Child/Button") or, when only one path ends so, its
// end after a '/' (as the driver's `tap PATH` names it). Throws std::runtime_error "No object has
// the path PATH: ..." saying what there is, when no such object takes a touch.
glm::vec2 GetScreenPositionByPath(const std::string& path);

// A gesture at a screen point, at the object of a path, or at a scene object (or a component of it:
// its transform, its rectangle, its button), whose screen point is found when the gesture starts.
class InputTween : public Tween {
public:
    explicit InputTween(glm::vec2 point) : _point(point) {}
    // Throws std::invalid_argument "objectPath" for an empty path.
    explicit InputTween(std::string objectPath);
    explicit InputTween(engine::SceneObject& target) : _target(&target), _hasTarget(true) {}
    explicit InputTween(engine::Component& target) : InputTween(target.Owner()) {}
    glm::vec2 ScreenPosition() const noexcept { return _point; }

protected:
    // Throws std::runtime_error when the path names no object, or the target is gone or no camera
    // shows it.
    void Resolve() override;

private:
    glm::vec2 _point{0};
    std::string _objectPath;
    engine::Handle<engine::SceneObject> _target;
    bool _hasTarget = false;
};

// The screen point of a target of a gesture, as it starts. Throws std::runtime_error when the
// object is gone or no camera shows it.
glm::vec2 ScreenPointOfTarget(const engine::Handle<engine::SceneObject>& target);

class MouseMoveTween final : public InputTween {
public:
    // Throws std::out_of_range "Duration must be non-negative" for a negative duration.
    template <class Where>
    MouseMoveTween(Where&& where, float duration)
        : InputTween(std::forward<Where>(where)), _duration(Checked(duration)) {}

protected:
    engine::Task<> Process() override;

private:
    static float Checked(float duration);
    float _duration;
};

class MouseDownTween final : public InputTween {
public:
    using InputTween::InputTween;

protected:
    engine::Task<> Process() override;
};

class MouseUpTween final : public InputTween {
public:
    using InputTween::InputTween;

protected:
    engine::Task<> Process() override;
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
    // Through the screen points of the objects, found as the swipe starts. Throws
    // std::invalid_argument "targets" for no objects or a null one.
    TouchSwipeTween(const std::vector<engine::SceneObject*>& targets, float duration);

protected:
    void Resolve() override;
    engine::Task<> Process() override;

private:
    std::vector<glm::vec2> _points;
    std::vector<engine::Handle<engine::SceneObject>> _targets;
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
    template <class Where>
    TouchMoveTween(Where&& where, float duration, engine::Ref<TouchBeginTween> begun, bool endTouch = false)
        : InputTween(std::forward<Where>(where)),
          _duration(Checked(duration)),
          _begun(std::move(begun)),
          _endTouch(endTouch) {}
    // The same for a finger id.
    template <class Where>
    TouchMoveTween(Where&& where, float duration, engine::TouchId finger, bool endTouch = false)
        : InputTween(std::forward<Where>(where)), _duration(Checked(duration)), _finger(finger), _endTouch(endTouch) {}

protected:
    engine::Task<> Process() override;

private:
    static float Checked(float duration);
    float _duration;
    engine::Ref<TouchBeginTween> _begun;
    engine::TouchId _finger = 0;
    bool _endTouch;
};

class TouchEndTween final : public Tween {
public:
    // Lifts the finger of `begun`, as it is when the lift starts.
    explicit TouchEndTween(engine::Ref<TouchBeginTween> begun) : _begun(std::move(begun)) {}
    explicit TouchEndTween(engine::TouchId finger) : _finger(finger) {}

protected:
    engine::Task<> Process() override;

private:
    engine::Ref<TouchBeginTween> _begun;
    engine::TouchId _finger = 0;
};

// The entry point: one executor over the app's touch sink, and the gestures' factories. Each
// gesture acts at a screen point, at the object of a path (the "On" forms, see
// GetScreenPositionByPath), or at a scene object or a component of it (its transform, rectangle or
// button).
class Do final {
public:
    static void Init(TouchSink sink);
    static bool IsInitialized() noexcept;
    // Stops everything (KillAll) and drops the executor.
    static void Dispose();
    // Throws std::logic_error "Input instance is not initialized." before Init.
    static InputExecutor& Executor();
    // The running game's gameplay input, told of the simulated mouse's button.
    static void InitInput(MouseSimulationInput input) { Executor().InitializeInput(std::move(input)); }
    // Stops every tween and sequence, resolving their awaiters, and lifts every pressed finger.
    static void KillAll();

    static engine::Ref<Sequence> NewSequence() { return engine::New<Sequence>(); }

    static engine::Ref<MouseMoveTween> MouseMove(glm::vec2 point, float duration) {
        return engine::New<MouseMoveTween>(point, duration);
    }
    static engine::Ref<MouseMoveTween> MouseMoveOn(std::string path, float duration) {
        return engine::New<MouseMoveTween>(std::move(path), duration);
    }
    static engine::Ref<MouseMoveTween> MouseMove(engine::SceneObject& target, float duration) {
        return engine::New<MouseMoveTween>(target, duration);
    }
    static engine::Ref<MouseMoveTween> MouseMove(engine::Component& target, float duration) {
        return MouseMove(target.Owner(), duration);
    }
    static engine::Ref<MouseDownTween> MouseDown(glm::vec2 point) { return engine::New<MouseDownTween>(point); }
    static engine::Ref<MouseDownTween> MouseDown(engine::SceneObject& target) {
        return engine::New<MouseDownTween>(target);
    }
    static engine::Ref<MouseDownTween> MouseDown(engine::Component& target) {
        return engine::New<MouseDownTween>(target.Owner());
    }
    static engine::Ref<MouseDownTween> MouseDownOn(std::string path) {
        return engine::New<MouseDownTween>(std::move(path));
    }
    static engine::Ref<MouseUpTween> MouseUp(glm::vec2 point) { return engine::New<MouseUpTween>(point); }
    static engine::Ref<MouseUpTween> MouseUp(engine::SceneObject& target) { return engine::New<MouseUpTween>(target); }
    static engine::Ref<MouseUpTween> MouseUp(engine::Component& target) {
        return engine::New<MouseUpTween>(target.Owner());
    }
    static engine::Ref<MouseUpTween> MouseUpOn(std::string path) { return engine::New<MouseUpTween>(std::move(path)); }

    static engine::Ref<TouchTapTween> TouchTap(glm::vec2 point) { return engine::New<TouchTapTween>(point); }
    static engine::Ref<TouchTapTween> TouchTap(engine::SceneObject& target) {
        return engine::New<TouchTapTween>(target);
    }
    static engine::Ref<TouchTapTween> TouchTap(engine::Component& target) {
        return engine::New<TouchTapTween>(target.Owner());
    }
    static engine::Ref<TouchTapTween> TouchTapOn(std::string path) {
        return engine::New<TouchTapTween>(std::move(path));
    }
    static engine::Ref<TouchSwipeTween> TouchSwipe(std::vector<glm::vec2> points, float duration) {
        return engine::New<TouchSwipeTween>(std::move(points), duration);
    }
    static engine::Ref<TouchSwipeTween> TouchSwipe(glm::vec2 from, glm::vec2 to, float duration) {
        return TouchSwipe(std::vector<glm::vec2>{from, to}, duration);
    }
    // Through the objects, in order.
    static engine::Ref<TouchSwipeTween> TouchSwipeOver(const std::vector<engine::SceneObject*>& targets,
                                                       float duration) {
        return engine::New<TouchSwipeTween>(targets, duration);
    }
    static engine::Ref<TouchSwipeTween> TouchSwipe(engine::SceneObject& from, engine::SceneObject& to, float duration) {
        return TouchSwipeOver({&from, &to}, duration);
    }
    static engine::Ref<TouchSwipeTween> TouchSwipe(engine::Component& from, engine::Component& to, float duration) {
        return TouchSwipe(from.Owner(), to.Owner(), duration);
    }
    static engine::Ref<TouchBeginTween> TouchBegin(glm::vec2 point) { return engine::New<TouchBeginTween>(point); }
    static engine::Ref<TouchBeginTween> TouchBegin(engine::SceneObject& target) {
        return engine::New<TouchBeginTween>(target);
    }
    static engine::Ref<TouchBeginTween> TouchBegin(engine::Component& target) {
        return engine::New<TouchBeginTween>(target.Owner());
    }
    static engine::Ref<TouchBeginTween> TouchBeginOn(std::string path) {
        return engine::New<TouchBeginTween>(std::move(path));
    }
    static engine::Ref<TouchEndTween> TouchEnd(engine::Ref<TouchBeginTween> begun) {
        return engine::New<TouchEndTween>(std::move(begun));
    }
    static engine::Ref<TouchEndTween> TouchEnd(engine::TouchId finger) { return engine::New<TouchEndTween>(finger); }
    // `finger`: a finger id, or the tween that began the touch (its finger as the move starts).
    template <class Finger>
    static engine::Ref<TouchMoveTween> TouchMove(glm::vec2 point, float duration, Finger finger,
                                                 bool endTouch = false) {
        return engine::New<TouchMoveTween>(point, duration, std::move(finger), endTouch);
    }
    template <class Finger>
    static engine::Ref<TouchMoveTween> TouchMove(engine::SceneObject& target, float duration, Finger finger,
                                                 bool endTouch = false) {
        return engine::New<TouchMoveTween>(target, duration, std::move(finger), endTouch);
    }
    template <class Finger>
    static engine::Ref<TouchMoveTween> TouchMove(engine::Component& target, float duration, Finger finger,
                                                 bool endTouch = false) {
        return TouchMove(target.Owner(), duration, std::move(finger), endTouch);
    }
    template <class Finger>
    static engine::Ref<TouchMoveTween> TouchMoveOn(std::string path, float duration, Finger finger,
                                                   bool endTouch = false) {
        return engine::New<TouchMoveTween>(std::move(path), duration, std::move(finger), endTouch);
    }
};

}  // namespace ui::scripted_input
