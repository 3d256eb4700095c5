/*
 * Switches targets between an on look and an off look. The position, size and colour effects share
 * a template that drops repeated states and groups the tweens, leaving its subclasses to set or
 * tween one value. Font and scale keep their own remembered state, while the show and pop effects
 * act without one. The scale effect needs Initialize before SetState, as its two end scales are
 * computed there. Effects that tween hold on to the running tween, so that a new state or
 * destruction can kill it.
 */
#include "ui/tools/button_state_effects.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/tools/localized_text.hpp"

namespace ui::tools {

template <class TTask>
void TaskStateEffect<TTask>::SetState(bool state, float speed, bool force) {
    // The remembered state begins as off, so a first call with false leaves the targets as
    // authored unless it is forced.
    if (state == _currentState && !force) return;
    _currentState = state;
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    // This covers the whole list: a task overriding its length with 2 is also set at once, because
    // overrides are read only further down.
    if (speed <= 0) {
        for (const auto& task : tasks) Apply(task, state);
        return;
    }
    _sequence = engine::New<engine::Sequence>();
    for (const auto& task : tasks) {
        // Despite the name this is a length, so larger is slower. With speed 0.3 and overrides of
        // 1 and 0 on two of three tasks, those take 1 s and no time, and the third 0.3 s.
        float duration = task.OverrideSpeed ? task.OverridenSpeed : speed;
        if (duration > 0)
            _sequence->Join(Animate(task, state, duration)->SetEase(engine::Ease::Linear));
        else
            Apply(task, state);
    }
}

template <class TTask>
void TaskStateEffect<TTask>::OnDestroyed() {
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    engine::Component::OnDestroyed();
}

// The template's bodies are visible only in this file. A new task type used from another file
// needs its own line here, or linking fails.
template class TaskStateEffect<AnchoredPositionChangingTask>;
template class TaskStateEffect<SizeChangingTask>;
template class TaskStateEffect<ColorChangingTask>;

void ButtonStateAnchoredPositionEffect::Apply(const AnchoredPositionChangingTask& task, bool state) {
    task.Target->SetAnchoredPosition(state ? task.ActiveAnchoredPosition : task.InactiveAnchoredPosition);
}

engine::Ref<engine::Tween> ButtonStateAnchoredPositionEffect::Animate(const AnchoredPositionChangingTask& task,
                                                                      bool state, float duration) {
    // The lambdas capture a copy of the handle, not the task, which lives in a vector that may
    // change while the tween runs.
    engine::Handle<engine::RectTransform> target = task.Target;
    auto tween = engine::Tween::To([target] { return target->AnchoredPosition(); },
                                   [target](const glm::vec2& value) { target->SetAnchoredPosition(value); },
                                   state ? task.ActiveAnchoredPosition : task.InactiveAnchoredPosition, duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    return tween;
}

void ButtonStateAnchoredSizeEffect::Apply(const SizeChangingTask& task, bool state) {
    task.Target->SetSizeDelta(state ? task.ActiveSize : task.InactiveSize);
}

engine::Ref<engine::Tween> ButtonStateAnchoredSizeEffect::Animate(const SizeChangingTask& task, bool state,
                                                                  float duration) {
    engine::Handle<engine::RectTransform> target = task.Target;
    auto tween = engine::Tween::To([target] { return target->SizeDelta(); },
                                   [target](const glm::vec2& value) { target->SetSizeDelta(value); },
                                   state ? task.ActiveSize : task.InactiveSize, duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    return tween;
}

void ButtonStateColorChangingEffect::Apply(const ColorChangingTask& task, bool state) {
    task.Image->color = state ? task.ActiveColor : task.InactiveColor;
}

engine::Ref<engine::Tween> ButtonStateColorChangingEffect::Animate(const ColorChangingTask& task, bool state,
                                                                   float duration) {
    engine::Handle<engine::Graphic> target = task.Image;
    auto tween = engine::Tween::To([target] { return target->color; },
                                   [target](const glm::vec4& value) { target->color = value; },
                                   state ? task.ActiveColor : task.InactiveColor, duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    return tween;
}

void ButtonStateFontChangeEffect::SetState(bool state, float, bool force) {
    if (state == _currentState && !force) return;
    _currentState = state;
    for (auto& task : tasks) task.Target->SetFontPreset(state ? task.ActiveFontPreset : task.InactiveFontPreset);
}

// Call it while the object is at its resting scale, since both ends derive from it. From 0.5, a
// coefficient of 1.2 selects 0.6, and a vector of (2, 1, 1) selects (1, 0.5, 0.5).
void ButtonStateScaleEffect::Initialize() {
    _defaultScale = Owner().GetTransform().LocalScale();
    _selectedScale = separatedScale ? _defaultScale * scaleVector : _defaultScale * scaleCoefficient;
}

void ButtonStateScaleEffect::SetState(bool state, float speed, bool force) {
    if (state == _currentState && !force) return;
    _currentState = state;
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = nullptr;
    auto& transform = (target ? *target : Owner()).GetTransform();
    glm::vec3 end = state ? _selectedScale : _defaultScale;
    if (speed > 0) {
        _scaleTween = engine::DoScale(transform, end, speed);
        _scaleTween->SetEase(engine::Ease::Linear);
    } else {
        transform.SetLocalScale(end);
    }
}

void ButtonStateScaleEffect::OnDestroyed() {
    if (_scaleTween) _scaleTween->Kill();
    _scaleTween = nullptr;
    engine::Component::OnDestroyed();
}

void ButtonStateSetActiveEffect::Fields(engine::FieldTable<ButtonStateSetActiveEffect>& t) {
    t.Add("objectToShow", &ButtonStateSetActiveEffect::objectToShow).Required();
}

void ButtonStateSetActiveEffect::SetState(bool state, float, bool) {
    if (auto* object = objectToShow.TryGet()) object->SetActive(state);
}

// Starting from nothing lets the first switch to on grow the object into view; until then it stays
// invisible.
void AnimatedScalingButtonEffect::Initialize() { Owner().GetTransform().SetLocalScale(glm::vec3(0)); }

void AnimatedScalingButtonEffect::SetState(bool state, float, bool force) {
    if (!HasOwner()) return;
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    auto& transform = Owner().GetTransform();
    if (force) {
        transform.SetLocalScale(glm::vec3(state ? 1.0f : 0.0f));
        return;
    }
    // Each number is an absolute uniform scale, so popping in ends at 1 whatever scale was
    // authored. At 0.15 s a step, in takes 0.45 s and out 0.6 s.
    const std::vector<float> steps =
        state ? std::vector<float>{1.15f, 0.8f, 1.0f} : std::vector<float>{1.15f, 0.8f, 1.15f, 0.0f};
    _sequence = engine::New<engine::Sequence>();
    // Appended, not joined as in the task effects: each step has to start where the one before
    // ended.
    for (float scale : steps) _sequence->Append(engine::DoScale(transform, scale, StepDuration));
}

void AnimatedScalingButtonEffect::OnDestroyed() {
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    engine::Component::OnDestroyed();
}

}  // namespace ui::tools
