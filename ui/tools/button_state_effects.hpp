#pragma once
// The effects that show a StateButton's state: tweened positions, sizes and colours of listed
// targets, font presets, a scale, a shown object, and a pop in and out. Each tweened effect starts
// believing it shows the off state; a new state stops its running transition first.

#include "engine/scene/component.hpp"
#include "engine/tween/sequence.hpp"
#include "services/localization/text_localization_setter.hpp"
#include "ui/tools/state_button.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Graphic;
class RectTransform;
class Transform;
}  // namespace engine

namespace ui::tools {

class LocalizedText;

struct AnchoredPositionChangingTask {
    bool OverrideSpeed = false;
    float OverridenSpeed = 0;  // seconds
    engine::Handle<engine::RectTransform> Target;
    glm::vec2 ActiveAnchoredPosition{0};
    glm::vec2 InactiveAnchoredPosition{0};
};

struct SizeChangingTask {
    bool OverrideSpeed = false;
    float OverridenSpeed = 0;
    engine::Handle<engine::RectTransform> Target;
    glm::vec2 ActiveSize{0};  // size delta
    glm::vec2 InactiveSize{0};
};

struct ColorChangingTask {
    bool OverrideSpeed = false;
    float OverridenSpeed = 0;
    engine::Handle<engine::Graphic> Image;
    glm::vec4 ActiveColor{1};
    glm::vec4 InactiveColor{1};
};

struct FontChangingTask {
    engine::Handle<LocalizedText> Target;
    services::localization::LocalizedTextPreset ActiveFontPreset;
    services::localization::LocalizedTextPreset InactiveFontPreset;
};

// Position, size and colour: the listed tasks run side by side, each over its own overridden
// length or the given speed; a length of 0 or less sets the value at once.
template <class TTask>
class TaskStateEffect : public engine::Component, public IButtonStateEffect {
public:
    std::vector<TTask> tasks;

    void Initialize() override {}
    void SetState(bool state, float speed, bool force) override;
    bool CurrentState() const noexcept { return _currentState; }

protected:
    void OnDestroyed() override;
    // Sets the task's target to the value of the state at once.
    virtual void Apply(const TTask& task, bool state) = 0;
    virtual engine::Ref<engine::Tween> Animate(const TTask& task, bool state, float duration) = 0;

private:
    bool _currentState = false;
    engine::Ref<engine::Sequence> _sequence;
};

class ButtonStateAnchoredPositionEffect final : public TaskStateEffect<AnchoredPositionChangingTask> {
protected:
    void Apply(const AnchoredPositionChangingTask& task, bool state) override;
    engine::Ref<engine::Tween> Animate(const AnchoredPositionChangingTask& task, bool state, float duration) override;
};

class ButtonStateAnchoredSizeEffect final : public TaskStateEffect<SizeChangingTask> {
protected:
    void Apply(const SizeChangingTask& task, bool state) override;
    engine::Ref<engine::Tween> Animate(const SizeChangingTask& task, bool state, float duration) override;
};

class ButtonStateColorChangingEffect final : public TaskStateEffect<ColorChangingTask> {
protected:
    void Apply(const ColorChangingTask& task, bool state) override;
    engine::Ref<engine::Tween> Animate(const ColorChangingTask& task, bool state, float duration) override;
};

// Gives each label the preset of the state; never tweened.
class ButtonStateFontChangeEffect final : public engine::Component, public IButtonStateEffect {
public:
    std::vector<FontChangingTask> tasks;
    void Initialize() override {}
    void SetState(bool state, float speed, bool force) override;

private:
    bool _currentState = false;
};

// Brings the target to the selected scale (on) or to the scale this object had when collected.
class ButtonStateScaleEffect final : public engine::Component, public IButtonStateEffect {
public:
    engine::Handle<engine::SceneObject> target;  // this object when left empty
    bool separatedScale = false;
    glm::vec3 scaleVector{1};  // per axis, with separatedScale
    float scaleCoefficient = 1;

    void Initialize() override;
    void SetState(bool state, float speed, bool force) override;

protected:
    void OnDestroyed() override;

private:
    glm::vec3 _defaultScale{1};
    glm::vec3 _selectedScale{1};
    bool _currentState = false;
    engine::Ref<engine::Tween> _scaleTween;
};

// Shows the object while the state is on; applied on every call.
class ButtonStateSetActiveEffect final : public engine::Component, public IButtonStateEffect {
public:
    static void Fields(engine::FieldTable<ButtonStateSetActiveEffect>& t);
    engine::Handle<engine::SceneObject> objectToShow;
    void Initialize() override {}
    void SetState(bool state, float speed, bool force) override;
};

// Pops this object in (1.15, 0.8, 1) or out (1.15, 0.8, 1.15, 0), 0.15 s a step, on every call;
// `force` jumps to the end. Collected, the object starts at scale zero.
class AnimatedScalingButtonEffect final : public engine::Component, public IButtonStateEffect {
public:
    static constexpr float StepDuration = 0.15f;
    void Initialize() override;
    void SetState(bool state, float speed, bool force) override;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Sequence> _sequence;
};

}  // namespace ui::tools
