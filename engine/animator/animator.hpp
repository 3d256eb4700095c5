#pragma once
// A small state machine of keyframe clips. States play clips that key properties of the animated
// object and its descendants (by path); parameters and triggers move between states; clip events
// call methods by name; leaving a state raises StateExited and tells the behaviours the state
// carries.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/runtime/step_rate.hpp"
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
    std::vector<std::string> behaviours;  // kinds of StateMachineBehaviour, by registered name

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

class Animator;

// What a state carries beyond its clip: made anew for every animator that plays the controller,
// and told when that animator leaves the state (after StateExited). A kind is registered once by
// name and named in a state's `behaviours`.
class StateMachineBehaviour : public Object {
public:
    virtual void OnStateExit(Animator& animator, const std::string& state);
};

class StateMachineBehaviours final {
public:
    using Factory = std::function<Ref<StateMachineBehaviour>()>;
    template <class T>
    static void Register(const std::string& name) {
        Register(name, [] { return Ref<StateMachineBehaviour>(New<T>()); });
    }
    static void Register(const std::string& name, Factory factory);
    static const Factory* Find(std::string_view name);
};

// Says that the animation of its state has ended: the animator left the state.
class AnimationStateBehaviour : public StateMachineBehaviour {
public:
    Event<> OnAnimationEnded;
    void OnStateExit(Animator& animator, const std::string& state) override;
};

// The same for the states that show and hide a thing, so that each kind can be told apart.
class AppearAnimationStateBehaviour final : public AnimationStateBehaviour {};
class HideAnimationStateBehaviour final : public AnimationStateBehaviour {};

// Receives clip events: the method name and its argument.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // Returns whether it knew the method.
    virtual bool OnAnimationEvent(const std::string& method, const std::string& argument) = 0;
};

class Animator final : public Component {
public:
    // A state looping a clip of IdleClipSeconds or more (a star's twinkle), not fading from another,
    // is an idle motion: it steps IdleClipSteps times a second, on the beats an endless tween loop
    // steps on, and the frames between, where nothing else moves, are neither drawn nor run. A clip
    // played once, or a fade between two states, keys its properties in every frame, and asks for
    // the next until its end. A parameter set or a state played steps at the next update.
    static constexpr float IdleClipSeconds = 0.5f;
    static constexpr float IdleClipSteps = 30;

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
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    const std::string& CurrentState() const noexcept { return _current; }
    // This animator's behaviours of kind T, of every state in the controller's order, or of one.
    template <class T>
    std::vector<T*> GetBehaviours(std::string_view state = {}) const {
        std::vector<T*> found;
        for (auto& [owner, behaviour] : _behaviours)
            if (auto* typed = dynamic_cast<T*>(behaviour.Raw()); typed && (state.empty() || owner == state))
                found.push_back(typed);
        return found;
    }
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
    std::vector<std::pair<std::string, Ref<StateMachineBehaviour>>> _behaviours;  // by state
    StepRate _steps;
};

}  // namespace engine
