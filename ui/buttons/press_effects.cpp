/*
 * Runs press animations for two kinds of button and provides two of the animations, a scale squash
 * and a colour swap. Both buttons get their effects from a list collected once from the owner's
 * children. One button awaits the effects in turn and only then passes the click on; the other
 * starts them all on pointer down and resets them on pointer up. An effect does its work in a
 * `PlayEffects` task, and `ResetEffects` puts the rest look back at once.
 */
#include "ui/buttons/press_effects.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace ui::buttons {

// The search runs on the first call only, so an effect added to the children later is not picked
// up. Callers go through `TryGet` because a listed effect may be gone by then.
const std::vector<engine::Handle<InteractionEffect>>& EffectsCollector::Effects(engine::SceneObject& owner) {
    if (!_collected) {
        for (auto* effect : owner.GetComponentsInChildren<InteractionEffect>(false))
            _buttonVisualTask.emplace_back(effect);
        _collected = true;
    }
    return _buttonVisualTask;
}

void ButtonWithEffects::Fields(engine::FieldTable<ButtonWithEffects>& t) { t.Inherit<engine::Button>(); }

// A tap during a running animation is dropped, not queued, so one run yields one click.
void ButtonWithEffects::OnPointerClick(engine::PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable() || _areEffectsPlaying) return;
    _areEffectsPlaying = true;
    foundation::FrameTaskExtensions::Run(PlayThenClick(data));
}

// Takes the event data by value: the task can outlive the caller's reference while it waits for
// the effects.
engine::Task<> ButtonWithEffects::PlayThenClick(engine::PointerEventData data) {
    auto effects = Effects(Owner());
    try {
        // Effects play one after another, so two that last 0.2 s and 0.3 s hold the click back for
        // 0.5 s. An exception skips the rest of the list.
        for (auto& effect : effects)
            if (auto* live = effect.TryGet()) co_await live->PlayEffects();
    } catch (...) {
        // A failed effect still frees the button for the next tap and lets the tap count.
        _areEffectsPlaying = false;
        Button::OnPointerClick(data);
        throw;
    }
    // Cleared before the click is passed on, so a click handler that throws cannot leave the
    // button locked.
    _areEffectsPlaying = false;
    Button::OnPointerClick(data);
}

void ButtonWithEffects::ResetEffects() {
    for (auto& effect : Effects(Owner()))
        if (auto* live = effect.TryGet()) live->ResetEffects();
}

void HoldButtonWithEffects::Fields(engine::FieldTable<HoldButtonWithEffects>& t) { t.Inherit<engine::Button>(); }

// Each effect runs as its own task and nothing waits for it, so they overlap and the base button
// gets the press without delay.
void HoldButtonWithEffects::OnPointerDown(engine::PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    for (auto& effect : Effects(Owner()))
        if (auto* live = effect.TryGet()) foundation::FrameTaskExtensions::Run(live->PlayEffects());
    Button::OnPointerDown(data);
}

void HoldButtonWithEffects::OnPointerUp(engine::PointerEventData& data) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    for (auto& effect : Effects(Owner()))
        if (auto* live = effect.TryGet()) live->ResetEffects();
    Button::OnPointerUp(data);
}

void ObjectScaleTask::Fields(engine::FieldTable<ObjectScaleTask>& t) {
    t.Add("targetObject", &ObjectScaleTask::_targetObject);
    t.Add("targetScale", &ObjectScaleTask::_targetScale);
}

void PressScaleTweenAnimation::Fields(engine::FieldTable<PressScaleTweenAnimation>& t) {
    t.Add("squashTime", &PressScaleTweenAnimation::_squashTime);
    t.Add("resetTime", &PressScaleTweenAnimation::_resetTime);
    t.Add("objectsScaleTasks", &PressScaleTweenAnimation::_objectsScaleTasks);
}

void PressScaleTweenAnimation::OnStarted() {
    InteractionEffect::OnStarted();
    CaptureRestScales();
}

// Captures once, since a later reading could catch a target in mid-squash and make that its rest
// scale. A missing target still adds an entry, which keeps both lists matched by index.
void PressScaleTweenAnimation::CaptureRestScales() {
    if (_captured) return;
    _captured = true;
    for (const auto& task : _objectsScaleTasks) {
        auto* target = task.TargetObject();
        _originalSizes.push_back(target ? target->Owner().GetTransform().LocalScale() : glm::vec3(1));
    }
}

engine::Task<> PressScaleTweenAnimation::PlayEffects() {
    // Covers a press that arrives before `OnStarted`; otherwise this does nothing.
    CaptureRestScales();
    auto sequence = engine::New<engine::Sequence>();
    for (size_t i = 0; i < _objectsScaleTasks.size() && i < _originalSizes.size(); ++i) {
        auto* target = _objectsScaleTasks[i].TargetObject();
        if (target == nullptr) continue;
        glm::vec3 rest = _originalSizes[i];
        glm::vec2 factor = _objectsScaleTasks[i].TargetScale();
        auto& transform = target->Owner().GetTransform();
        auto squash = engine::New<engine::Sequence>();
        // The factor multiplies the rest scale: rest x 2 with factor 0.9 squashes to 1.8, then
        // returns to 2.
        squash->Append(engine::DoScale(transform, {rest.x * factor.x, rest.y * factor.y, 0}, _squashTime));
        squash->Append(engine::DoScale(transform, rest, _resetTime));
        // Joined, not appended, so the targets squash together and the task lasts one squash plus
        // one return, however many there are.
        sequence->Join(*squash);
    }
    co_await *sequence;
}

void PressScaleTweenAnimation::ResetEffects() {
    for (size_t i = 0; i < _objectsScaleTasks.size() && i < _originalSizes.size(); ++i)
        if (auto* target = _objectsScaleTasks[i].TargetObject())
            target->Owner().GetTransform().SetLocalScale(_originalSizes[i]);
}

void GraphicStateColor::Fields(engine::FieldTable<GraphicStateColor>& t) {
    t.Add("graphic", &GraphicStateColor::Graphic);
    t.Add("activeColor", &GraphicStateColor::ActiveColor).AsColor();
    t.Add("inactiveColor", &GraphicStateColor::InactiveColor).AsColor();
}

void ColorChangeEffectAnimation::Fields(engine::FieldTable<ColorChangeEffectAnimation>& t) {
    t.Add("changeableElements", &ColorChangeEffectAnimation::_changeableElements);
    t.Add("delay", &ColorChangeEffectAnimation::_delay);
}

// Colours switch at once and stay until `ResetEffects`; the delay only lengthens the task, and
// with it the wait before an awaiting button's click.
engine::Task<> ColorChangeEffectAnimation::PlayEffects() {
    for (auto& element : _changeableElements)
        if (auto* graphic = element.Graphic.TryGet()) graphic->color = element.ActiveColor;
    co_await engine::DelayUnscaled(_delay);
}

void ColorChangeEffectAnimation::ResetEffects() {
    for (auto& element : _changeableElements)
        if (auto* graphic = element.Graphic.TryGet()) graphic->color = element.InactiveColor;
}

void RegisterPressEffectTypes(engine::TypeRegistry& registry) {
    registry.Add<ButtonWithEffects>("ButtonWithEffects");
    registry.Add<HoldButtonWithEffects>("HoldButtonWithEffects");
    registry.Add<PressScaleTweenAnimation>("PressScaleTweenAnimation");
    registry.Add<ColorChangeEffectAnimation>("ColorChangeEffectAnimation");
}

}  // namespace ui::buttons
