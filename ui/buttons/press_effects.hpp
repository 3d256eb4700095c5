#pragma once
// Buttons that animate a press with the interaction effects on them and their active children.
// `ButtonWithEffects` plays its effects one after another when clicked and raises its click only
// when they have played, so the screen answers after the child saw the button respond;
// `HoldButtonWithEffects` plays them while the finger is down and resets them when it is lifted.

#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/button.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Graphic;
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace ui::buttons {

class InteractionEffect : public engine::Component {
public:
    // Ends when the effect has played.
    virtual engine::Task<> PlayEffects() = 0;
    virtual void ResetEffects() = 0;
};

// The effects on the object and its active children, in hierarchy order, collected once.
class EffectsCollector {
protected:
    const std::vector<engine::Handle<InteractionEffect>>& Effects(engine::SceneObject& owner);

private:
    std::vector<engine::Handle<InteractionEffect>> _buttonVisualTask;
    bool _collected = false;
};

class ButtonWithEffects final : public engine::Button, private EffectsCollector {
public:
    static void Fields(engine::FieldTable<ButtonWithEffects>& t);
    // A click while the effects play, or on an inactive or non-interactable button, does nothing.
    void OnPointerClick(engine::PointerEventData& data) override;
    void ResetEffects();

private:
    engine::Task<> PlayThenClick(engine::PointerEventData data);
    bool _areEffectsPlaying = false;
};

class HoldButtonWithEffects final : public engine::Button, private EffectsCollector {
public:
    static void Fields(engine::FieldTable<HoldButtonWithEffects>& t);
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};

struct ObjectScaleTask {
    engine::Handle<engine::RectTransform> _targetObject;
    glm::vec2 _targetScale{0.9f};
    static void Fields(engine::FieldTable<ObjectScaleTask>& t);
    engine::RectTransform* TargetObject() const { return _targetObject.TryGet(); }
    glm::vec2 TargetScale() const { return _targetScale; }
};

// Squashes every target by its factors over `_squashTime` and springs it back over `_resetTime`,
// all together. The rest scales are taken once, before the first frame.
class PressScaleTweenAnimation final : public InteractionEffect {
public:
    static void Fields(engine::FieldTable<PressScaleTweenAnimation>& t);
    float _squashTime = 0.1f;
    float _resetTime = 0.1f;
    std::vector<ObjectScaleTask> _objectsScaleTasks;

    engine::Task<> PlayEffects() override;
    // Back to the rest scales; a running squash keeps animating.
    void ResetEffects() override;

protected:
    void OnStarted() override;

private:
    void CaptureRestScales();
    std::vector<glm::vec3> _originalSizes;
    bool _captured = false;
};

struct GraphicStateColor {
    engine::Handle<engine::Graphic> Graphic;
    glm::vec4 ActiveColor{1};
    glm::vec4 InactiveColor{1};
    static void Fields(engine::FieldTable<GraphicStateColor>& t);
};

// Gives every graphic its active colour at once, then holds for `_delay` seconds of real time.
class ColorChangeEffectAnimation final : public InteractionEffect {
public:
    static void Fields(engine::FieldTable<ColorChangeEffectAnimation>& t);
    std::vector<GraphicStateColor> _changeableElements;
    float _delay = 0.2f;

    engine::Task<> PlayEffects() override;
    void ResetEffects() override;
};

void RegisterPressEffectTypes(engine::TypeRegistry& registry);

}  // namespace ui::buttons
