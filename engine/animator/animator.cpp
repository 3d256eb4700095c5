/*
 * Plays keyframe clips on a scene object through a checked state machine. SetController validates
 * the data first, which lets the later code use its lookups without testing them. Each Update that
 * is due a step moves the clip time, fires the events passed, advances a running fade, takes at
 * most one transition and then writes the pose through the property setters. Enter is the one
 * place where the current state changes, whether by Play, by a transition or by a new controller.
 * Property setters and behaviour factories live in process-wide tables keyed by name.
 */
#include "engine/animator/animator.hpp"

#include "engine/data/field_table.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

using Setters = std::map<std::string, AnimatedProperties::Setter, std::less<>>;

Setters BuiltInProperties() {
    Setters setters;
    // Adds three setters for a prefix, such as "position.x", "position.y" and "position.z". Each
    // captures its own copy of i, because it runs long after the loop has ended.
    auto axis = [&](const std::string& prefix, auto get, auto set) {
        for (int i = 0; i < 3; ++i)
            setters[prefix + "." + "xyz"[i]] = [get, set, i](SceneObject& o, float v) {
                // The transform takes whole vectors, so the other two axes are read back and
                // written unchanged.
                glm::vec3 value = get(o.GetTransform());
                value[i] = v;
                set(o.GetTransform(), value);
            };
    };
    axis(
        "position", [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalPosition(v); });
    axis("scale", [](Transform& t) { return t.LocalScale(); }, [](Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
    axis(
        "rotation", [](Transform& t) { return t.LocalEulerAngles(); },
        [](Transform& t, glm::vec3 v) { t.SetLocalEulerAngles(v); });
    setters["scale"] = [](SceneObject& o, float v) { o.GetTransform().SetLocalScale(glm::vec3(v)); };
    // A curve going from 0 to 1 switches the object on halfway, at 0.5.
    setters["active"] = [](SceneObject& o, float v) { o.SetActive(v >= 0.5f); };
    return setters;
}

// Built on first use, so a Register call made during static initialisation already finds the
// built-in entries.
Setters& Properties() {
    static Setters setters = BuiltInProperties();
    return setters;
}

using Factories = std::map<std::string, StateMachineBehaviours::Factory, std::less<>>;

Factories& BehaviourFactories() {
    static Factories factories = [] {
        Factories built;
        // T appears in no argument and cannot be deduced, hence the explicit operator() calls
        // below.
        auto add = [&]<class T>(const char* name) {
            built[name] = [] { return Ref<StateMachineBehaviour>(New<T>()); };
        };
        add.operator()<AnimationStateBehaviour>("AnimationStateBehaviour");
        add.operator()<AppearAnimationStateBehaviour>("AppearAnimationStateBehaviour");
        add.operator()<HideAnimationStateBehaviour>("HideAnimationStateBehaviour");
        return built;
    }();
    return factories;
}

}  // namespace

void StateMachineBehaviour::OnStateExit(Animator& animator, const std::string& state) {
    (void)animator;
    (void)state;
}

// A name already present gets the new factory; behaviours made before that stay as they are.
void StateMachineBehaviours::Register(const std::string& name, Factory factory) {
    BehaviourFactories()[name] = std::move(factory);
}

const StateMachineBehaviours::Factory* StateMachineBehaviours::Find(std::string_view name) {
    auto found = BehaviourFactories().find(name);
    return found == BehaviourFactories().end() ? nullptr : &found->second;
}

void AnimationStateBehaviour::OnStateExit(Animator& animator, const std::string& state) {
    StateMachineBehaviour::OnStateExit(animator, state);
    OnAnimationEnded.Raise();
}

void AnimatedProperties::Register(const std::string& name, Setter setter) { Properties()[name] = std::move(setter); }

// Null for an unknown name. The pointer outlasts later registrations, since map entries do not
// move, but registering the same name again changes the setter it points to.
const AnimatedProperties::Setter* AnimatedProperties::Find(std::string_view name) {
    auto found = Properties().find(name);
    return found == Properties().end() ? nullptr : &found->second;
}

// Linear between keys, which must be in ascending time, and held flat outside them. With keys (0
// s, 0) and (2 s, 10), time 0.5 gives 2.5. Two keys at one time make a step: the earlier one
// counts at that moment, the later one just after it.
float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return span <= 0 ? keys[i].value
                             : glm::mix(keys[i - 1].value, keys[i].value, (time - keys[i - 1].time) / span);
        }
    return keys.back().value;
}

// With duplicate names the first clip in the list wins, and Validate does not reject the second.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    for (auto& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (auto& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

// Stops at the first fault. Everything referred to by name is resolved here once, including
// behaviours and properties, so those must be registered before a controller that uses them is
// set.
void AnimatorController::Validate() const {
    if (!FindState(defaultState)) throw std::invalid_argument(fmt::format("no default state '{}'", defaultState));
    auto check = [&](const std::vector<Transition>& transitions, const std::string& from) {
        for (auto& t : transitions) {
            if (!FindState(t.to))
                throw std::invalid_argument(fmt::format("state '{}' goes to an unknown state '{}'", from, t.to));
            for (auto& c : t.conditions)
                if (!parameters.Contains(c.parameter))
                    throw std::invalid_argument(
                        fmt::format("state '{}' tests an unknown parameter '{}'", from, c.parameter));
        }
    };
    for (auto& state : states) {
        if (!state.clip.empty() && !FindClip(state.clip))
            throw std::invalid_argument(fmt::format("state '{}' plays an unknown clip '{}'", state.name, state.clip));
        check(state.transitions, state.name);
        for (auto& kind : state.behaviours)
            if (!StateMachineBehaviours::Find(kind))
                throw std::invalid_argument(
                    fmt::format("state '{}' carries an unknown behaviour '{}'", state.name, kind));
    }
    check(anyState, "any state");
    for (auto& clip : clips)
        for (auto& curve : clip.curves)
            if (!AnimatedProperties::Find(curve.property))
                throw std::invalid_argument(
                    fmt::format("clip '{}' keys an unknown property '{}'", clip.name, curve.property));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Comes before any member changes: a controller that throws leaves the old one playing.
    controller->Validate();
    _controller = std::move(controller);
    _parameters.clear();
    for (auto& [name, type] : _controller->parameters) _parameters[name] = 0;
    _behaviours.clear();
    // Follows the controller's order of states, which GetBehaviours passes on to its callers.
    for (auto& state : _controller->states)
        for (auto& kind : state.behaviours)
            _behaviours.emplace_back(state.name, (*StateMachineBehaviours::Find(kind))());
    // With no current state Enter sees nothing being left, so replacing a controller raises no
    // StateExited and calls no behaviour.
    _current.clear();
    Enter(_controller->defaultState, 0, 0);
}

const AnimatorController& Animator::Controller() const {
    if (!_controller) throw std::logic_error(fmt::format("the animator on {} has no controller", Owner().Path()));
    return *_controller;
}

void Animator::OnCreated() {
    // A controller set from code before this point wins over the authored one.
    if (_authoredController && !_controller) SetController(_authoredController.Shared());
}

void Animator::OnStarted() {
    // Writes the pose of the current state now, without waiting for an Update to be due a step.
    if (_controller) Sample();
}

float& Animator::Parameter(std::string_view name, ParameterType expected) {
    const ParameterType* known = Controller().parameters.Find(std::string(name));
    if (!known)
        throw std::invalid_argument(fmt::format("the animator on {} has no parameter '{}'", Owner().Path(), name));
    if (*known != expected) throw std::invalid_argument(fmt::format("parameter '{}' is of another type", name));
    // Cannot miss: SetController made an entry for each declared parameter. All types share float
    // storage, so the type check above is what keeps a setter from writing to a parameter of
    // another kind.
    return _parameters.find(name)->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    Parameter(name, ParameterType::Float) = value;
    _steps.StepNext();
}
void Animator::SetInteger(std::string_view name, int value) {
    // Whole numbers stay exact in a float up to 16777216; larger ones may be rounded.
    Parameter(name, ParameterType::Int) = static_cast<float>(value);
    _steps.StepNext();
}
void Animator::SetBool(std::string_view name, bool value) {
    Parameter(name, ParameterType::Bool) = value ? 1.0f : 0.0f;
    _steps.StepNext();
}
void Animator::SetTrigger(std::string_view name) {
    // Stays at 1 over any number of updates until a transition that tests it is taken.
    Parameter(name, ParameterType::Trigger) = 1;
    _steps.StepNext();
}
// Reads a parameter of any type as its stored number, and unlike the setters gives 0 for an
// unknown name instead of throwing.
float Animator::GetFloat(std::string_view name) const {
    auto found = _parameters.find(name);
    return found == _parameters.end() ? 0 : found->second;
}
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) >= 0.5f; }

const AnimationClip* Animator::ClipOf(const std::string& state) const {
    const AnimatorState* s = Controller().FindState(state);
    return s && !s->clip.empty() ? Controller().FindClip(s->clip) : nullptr;
}

// 0.75 s into a clip of 1.5 s gives 0.5. A state without a clip, or with one of no length, counts
// as finished at 1. A clip played once keeps counting past its end, so values above 1 occur.
float Animator::NormalizedTime() const {
    const AnimationClip* clip = ClipOf(_current);
    return clip && clip->duration > 0 ? _time / clip->duration : 1;
}

// Jumps without a fade: 0.5 in a clip of 2 s starts at 1 s. Playing the current state again
// restarts it and tells no one that it was left.
void Animator::Play(std::string_view state, float normalizedTime) {
    if (!Controller().FindState(state))
        throw std::invalid_argument(fmt::format("the animator on {} has no state '{}'", Owner().Path(), state));
    const AnimationClip* clip = ClipOf(std::string(state));
    Enter(std::string(state), normalizedTime * (clip ? clip->duration : 0), 0);
    Sample();
    _steps.StepNext();
}

Task<> Animator::PlayAsync(std::string state) {
    Play(state);
    co_await Until([this, state] { return _current != state || NormalizedTime() >= 1; });
}

void Animator::Enter(const std::string& state, float seconds, float fade) {
    // A copy, because _current is overwritten below. Empty when the same state is entered again or
    // none was current.
    std::string left = _current != state ? _current : std::string();
    _previous = fade > 0 ? _current : std::string();
    // Must be read before _time is reset, as the fade goes on from where the old clip stood.
    _previousTime = _time;
    _fade = 0;
    _fadeDuration = fade;
    _current = state;
    _time = seconds;
    // A start further into the clip is not fresh, so events at or before that point do not fire.
    _fresh = seconds <= 0;
    // Told once the new state is in place, so that a listener may move on to another.
    if (left.empty()) return;
    StateExited.Raise(left);
    // These references last for the calls: a handler may release this animator, or set another
    // controller and thereby clear _behaviours.
    Ref<Animator> keep(this);
    for (auto& behaviour : GetBehaviours<StateMachineBehaviour>(left)) {
        Ref<StateMachineBehaviour> hold(behaviour);
        behaviour->OnStateExit(*this, left);
    }
}

bool Animator::Holds(const Transition& transition, float normalized) const {
    if (transition.hasExitTime && normalized < transition.exitTime) return false;
    // Without an exit time or a condition nothing would hold the transition back, so it is never
    // taken.
    if (!transition.hasExitTime && transition.conditions.empty()) return false;
    for (auto& c : transition.conditions) {
        float value = GetFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = value >= 0.5f;
                break;
            case ConditionMode::IfNot:
                ok = value < 0.5f;
                break;
            case ConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = value < c.threshold;
                break;
            case ConditionMode::Equals:
                // Tolerates float rounding; NotEqual is the exact opposite.
                ok = std::abs(value - c.threshold) < 1e-6f;
                break;
            case ConditionMode::NotEqual:
                ok = std::abs(value - c.threshold) >= 1e-6f;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Update(const FrameTime& time) {
    if (!_controller) return;
    const AnimatorState* state = _controller->FindState(_current);
    const AnimationClip* clip = ClipOf(_current);
    // A clip that keys every property to one value and fires nothing (a rest between two wobbles)
    // asks for no frame: it moves on in the frames that something else asks for.
    const bool moves = clip && (!clip->events.empty() || std::ranges::any_of(clip->curves, [](const ClipCurve& curve) {
                           return std::ranges::any_of(
                               curve.keys, [&](const FloatKey& key) { return key.value != curve.keys.front().value; });
                       }));
    const float pace = std::abs(speed * state->speed);
    // Compares the loop's length in real time with IdleClipSeconds, without dividing by the pace.
    // A clip of 1 s at speed 2 lasts 0.5 s and is idle; at speed 3 it needs 1.5 s of clip and
    // steps in every frame.
    const bool idle = moves && clip->loop && _previous.empty() && pace > 0 && clip->duration >= IdleClipSeconds * pace;
    const std::optional<float> step = _steps.Advance(time.deltaTime, idle ? IdleClipSteps : 0.0f);
    // No step is due: time, events and transitions all wait.
    if (!step) return;
    const float seconds = *step;
    // A clip playing on, or a fade, moves in the next frame too.
    if (!idle && ((moves && (clip->loop || _time < clip->duration)) || !_previous.empty()))
        Runtime::Current().WakeWithin(0);
    // A state just entered fires the events at its very start too.
    float before = std::exchange(_fresh, false) ? -1.0f : _time;
    _time += seconds * speed * state->speed;
    if (clip) {
        if (clip->loop && clip->duration > 0) {
            FireEvents(*clip, before, std::min(_time, clip->duration));
            // Subtracting keeps the remainder. In a clip of 1 s, a step of 0.3 s from 0.9 fires
            // the events up to 1, then wraps to 0.2 and fires those from 0 to 0.2. A long step
            // repeats this for each loop passed.
            while (_time >= clip->duration) {
                _time -= clip->duration;
                FireEvents(*clip, -1, std::min(_time, clip->duration));
            }
        } else {
            FireEvents(*clip, before, std::min(_time, clip->duration));
        }
    }
    if (!_previous.empty()) {
        _previousTime += seconds * speed;
        // Fades count plain seconds, whatever the animator's or the state's speed.
        _fade += seconds;
        if (_fade >= _fadeDuration) _previous.clear();
    }

    // Transitions; a trigger is used up by the transition that takes it.
    float normalized = NormalizedTime();
    auto take = [&](const std::vector<Transition>& transitions) {
        for (auto& transition : transitions) {
            // A condition that stays true would otherwise restart the current state at each step.
            // A state's own list may still lead back to itself.
            if (transition.to == _current && &transitions == &_controller->anyState) continue;
            if (!Holds(transition, normalized)) continue;
            // Cleared before Enter, so that a trigger set again by a listener to the exit is kept.
            // Triggers this transition does not test stay set.
            for (auto& c : transition.conditions)
                if (_controller->parameters.At(c.parameter) == ParameterType::Trigger) _parameters[c.parameter] = 0;
            Enter(transition.to, 0, transition.duration);
            return true;
        }
        return false;
    };
    // Any-state transitions come first, and a state's own are tried only when none of those was
    // taken.
    if (!take(_controller->anyState)) take(state->transitions);
    Sample();
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    for (auto& event : clip.events) {
        if (!(event.time > from && event.time <= to)) continue;
        for (auto& component : Owner().Components())
            if (auto* receiver = dynamic_cast<IAnimationEventReceiver*>(component.Raw()))
                receiver->OnAnimationEvent(event.method, event.argument);
        ClipEventFired.Raise(event.method, event.argument);
    }
}

void Animator::Sample() {
    auto apply = [&](const AnimationClip& clip, float time, float weight, const AnimationClip* under, float underTime) {
        for (auto& curve : clip.curves) {
            SceneObject* target = curve.path.empty() ? &Owner() : Owner().Find(curve.path);
            // A path that leads to no object is passed over, and the clip's other curves still
            // apply.
            if (!target) continue;
            float value = curve.Evaluate(std::min(time, clip.duration));
            // Blends only what both clips key. With old value 0, new value 8 and 0.1 s of a 0.4 s
            // fade gone, the weight is 0.25 and the result 2. A property keyed by the new clip
            // alone takes its value at once.
            if (under && weight < 1)
                for (auto& other : under->curves)
                    if (other.path == curve.path && other.property == curve.property)
                        value = glm::mix(other.Evaluate(std::min(underTime, under->duration)), value, weight);
            (*AnimatedProperties::Find(curve.property))(*target, value);
        }
    };
    const AnimationClip* clip = ClipOf(_current);
    const AnimationClip* previous = _previous.empty() ? nullptr : ClipOf(_previous);
    float weight = _fadeDuration > 0 ? std::min(_fade / _fadeDuration, 1.0f) : 1.0f;
    // A state without a clip writes nothing, so the object keeps its last pose.
    if (clip) apply(*clip, _time, weight, previous, _previousTime);
}

// Neither member has an initialiser in the struct, so both are Required.
void FloatKey::Fields(FieldTable<FloatKey>& t) {
    t.Add("time", &FloatKey::time).Required();
    t.Add("value", &FloatKey::value).Required();
}

void ClipCurve::Fields(FieldTable<ClipCurve>& t) {
    t.Add("path", &ClipCurve::path);
    t.Add("property", &ClipCurve::property).Required();
    t.Add("keys", &ClipCurve::keys);
}

void ClipEvent::Fields(FieldTable<ClipEvent>& t) {
    t.Add("time", &ClipEvent::time).Required();
    t.Add("method", &ClipEvent::method).Required();
    t.Add("argument", &ClipEvent::argument);
}

void AnimationClip::Fields(FieldTable<AnimationClip>& t) {
    t.Add("name", &AnimationClip::name).Required();
    // Not derived from the keys: Sample stops at the duration, so with 1 s here a key at 2 s is
    // only approached halfway.
    t.Add("duration", &AnimationClip::duration);
    t.Add("loop", &AnimationClip::loop);
    t.Add("curves", &AnimationClip::curves);
    t.Add("events", &AnimationClip::events);
}

void Condition::Fields(FieldTable<Condition>& t) {
    t.Add("parameter", &Condition::parameter).Required();
    t.Add("mode", &Condition::mode);
    // Read by the four comparing modes; If and IfNot test against 0.5 instead.
    t.Add("threshold", &Condition::threshold);
}

// An entry with a target alone passes Validate but is never taken: it needs a condition or
// hasExitTime.
void Transition::Fields(FieldTable<Transition>& t) {
    t.Add("to", &Transition::to).Required();
    t.Add("conditions", &Transition::conditions);
    t.Add("hasExitTime", &Transition::hasExitTime);
    t.Add("exitTime", &Transition::exitTime);
    t.Add("duration", &Transition::duration);
}

void AnimatorState::Fields(FieldTable<AnimatorState>& t) {
    t.Add("name", &AnimatorState::name).Required();
    t.Add("clip", &AnimatorState::clip);
    t.Add("speed", &AnimatorState::speed);
    t.Add("transitions", &AnimatorState::transitions);
    t.Add("behaviours", &AnimatorState::behaviours);
}

// Only describes the data; names are checked later, when SetController calls Validate.
void AnimatorController::Fields(FieldTable<AnimatorController>& t) {
    t.Add("clips", &AnimatorController::clips);
    t.Add("states", &AnimatorController::states);
    t.Add("parameters", &AnimatorController::parameters);
    t.Add("defaultState", &AnimatorController::defaultState).Required();
    t.Add("anyState", &AnimatorController::anyState);
}

void Animator::Fields(FieldTable<Animator>& t) {
    t.Add("controller", &Animator::_authoredController);
    // Multiplied with the state's own speed. At 0 the clip stands still, while fades and
    // transitions go on.
    t.Add("speed", &Animator::speed);
}

}  // namespace engine
