#pragma once
// Two widgets of the onboarding and question screens: a speech bubble whose size follows its
// localized text (padded, between a minimum and a maximum), which can grow with a new text while an
// update animation reveals it; and a slider that glides to a value at a constant speed, settling on
// a whole number when released if asked to.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/slider.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace engine {
class TypeRegistry;
class Canvas;
class RectTransform;
}  // namespace engine

namespace ui::tools {

class LocalizedText;
class ModuleAnimation;

struct SizeRect {
    static void Fields(engine::FieldTable<SizeRect>& t);
    float Width = 0;
    float Height = 0;
};

class ScalableTextCloud final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScalableTextCloud>& t);
    engine::Handle<engine::RectTransform> cloudTransform;  // the bubble that is resized
    engine::Handle<LocalizedText> localizationSetter;      // found among the children when unset
    engine::Handle<ModuleAnimation> updateViewAnimation;   // on the same object; optional
    SizeRect minSize;
    SizeRect maxSize;
    glm::vec2 padding{0};
    bool animateSameTextOnViewUpdate = false;

    // Hides the bubble and gives it its minimum size.
    void Initialize();
    void SetActive(bool active);
    // Enabled, the bubble follows each new text with the animation.
    void SetAnimationEnabled(bool enabled);
    bool IsAnimationEnabled() const noexcept { return _isAnimationEnabled; }
    // Once for the current text; without an animation (or disabled) only resizes.
    void PlayAnimation();
    // The text's preferred size, padded and bounded; the minimum wins where the bounds cross.
    void Resize();
    bool IsAnimating() const noexcept { return _cts.has_value() && _running; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> Animate(engine::CancellationToken token);
    void StopAnimation();
    void SetSize(glm::vec2 size);
    std::string ShownText() const;

    engine::Handle<engine::Canvas> _root;
    std::optional<engine::CancellationSource> _cts;
    bool _running = false;
    bool _isFirstTimeAnimationStarted = false;
    std::string _previousText;
    bool _isAnimationEnabled = false;
};

// Turns the bubble's animation on and plays it as its object starts.
class PlayOnStartScalableTextCloud final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PlayOnStartScalableTextCloud>& t);
    engine::Handle<ScalableTextCloud> scalableTextCloud;

protected:
    void OnStarted() override;
};

class LerpedSlider final : public engine::Slider {
public:
    static void Fields(engine::FieldTable<LerpedSlider>& t);
    float lerpSpeed = 1;  // value units a second
    bool snapToInteger = false;

    engine::Event<> LerpCompleted;

    // Glides linearly from the value to `targetValue`; raises LerpCompleted at the end when asked.
    engine::Task<> LerpToTargetAsync(float targetValue, bool notify);
    bool IsLerping() const noexcept { return _isLerping; }

    // After the slider's own handling: a snapping slider glides to the nearest whole number
    // (halves to even), unless a glide runs.
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    bool _isLerping = false;
};

void RegisterTextCloudTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
