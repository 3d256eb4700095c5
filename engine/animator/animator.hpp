#pragma once
// A small state machine of keyframe clips. States play clips that key properties of the animated
// object and its descendants (by path); parameters and triggers move between states; clip events
// call methods by name; leaving a state raises StateExited.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

template <class T>
class FieldTable;

class SceneObject;

struct FloatKey {
    float time;
    float value;

    static void Fields(FieldTable<FloatKey>& t);
};

// One animated number: `path` is "" for the animator's own object or "Child/Grandchild".
struct ClipCurve {
    std::string path;
    std::string property;  // a registered property, e.g. "position.x", "scale", "rotation.z", "active"
    std::vector<FloatKey> keys;
    float Evaluate(float time) const;

    static void Fields(FieldTable<ClipCurve>& t);
};

struct ClipEvent {
    float time;
    std::string method;
    std::string argument;

    static void Fields(FieldTable<ClipEvent>& t);
};

struct AnimationClip {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time

    static void Fields(FieldTable<AnimationClip>& t);
};

PELLO_ENUM(ParameterType, uint8_t, Float, Int, Bool, Trigger)
PELLO_ENUM(ConditionMode, uint8_t, If, IfNot, Greater, Less, Equals, NotEqual)

struct Condition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;

    static void Fields(FieldTable<Condition>& t);
};

struct Transition {
    std::string to;
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // cross-fade, seconds

    static void Fields(FieldTable<Transition>& t);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // may be empty: a state that keys nothing
    float speed = 1;
    std::vector<Transition> transitions;

    static void Fields(FieldTable<AnimatorState>& t);
};

struct AnimatorController {
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    OrderedMap<std::string, ParameterType> parameters;  // in the order declared
    std::string defaultState;
    std::vector<Transition> anyState;  // checked from every state

    const AnimationClip* FindClip(std::string_view name) const;
    const AnimatorState* FindState(std::string_view name) const;
    // Names and references are consistent; throws naming the first fault.
    void Validate() const;

    static void Fields(FieldTable<AnimatorController>& t);
};

// How a property name reaches an object: registered once per name. Transform properties and
// "active" are built in; renderers add theirs ("color.a" ...).
class AnimatedProperties final {
public:
    using Setter = std::function<void(SceneObject&, float)>;
    static void Register(const std::string& name, Setter setter);
    static const Setter* Find(std::string_view name);
};

// Receives clip events: the method name and its argument.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Returns whether it knew the method.
    virtual bool OnAnimationEvent(const std::string& method, const std::string& argument) = 0;
};

class Animator final : public Component {
public:
    // Authored: `controller` names an AnimatorController data asset.
    static void Fields(FieldTable<Animator>& t);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController& Controller() const;

    void Play(std::string_view state, float normalizedTime = 0);
    // Plays a state and resumes when it reaches its end (a looping one: its first loop) or is left.
    Task<> PlayAsync(std::string state);

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    const std::string& CurrentState() const noexcept { return _current; }
    float NormalizedTime() const;
    float speed = 1;

    // Raised with the state's name when it is left.
    Event<const std::string&> StateExited;
    // Raised for every clip event, after the receivers on the object were called.
    Event<const std::string&, const std::string&> ClipEventFired;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void Update(const FrameTime& time) override;

private:
    float& Parameter(std::string_view name, ParameterType expected);
    const AnimationClip* ClipOf(const std::string& state) const;
    bool Holds(const Transition& transition, float normalized) const;
    void Enter(const std::string& state, float seconds, float fade);
    void Sample();
    void FireEvents(const AnimationClip& clip, float from, float to);

    AssetRef<AnimatorController> _authoredController;
    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, float, std::less<>> _parameters;
    std::string _current;
    float _time = 0;
    bool _fresh = false;
    std::string _previous;  // cross-fading from
    float _previousTime = 0;
    float _fade = 0, _fadeDuration = 0;
};

}  // namespace engine
