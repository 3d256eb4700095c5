#pragma once
// Small components of the onboarding templates: a pulse around what should be touched, a fading
// text, a picture carousel that slides upwards, one line of a loading list, and a counter of the
// answers picked on a page.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Sequence;
class TypeRegistry;
class UiText;
template <class T>
class FieldTable;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
}

namespace screens::onboarding {

class ChoiceElement;

// Grows and shrinks its targets without end while enabled: the first at once, the others
// `acrossDelay` later. Hide shrinks them to nothing and then switches the effect off.
class PulseEffect final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PulseEffect>& t);

    std::vector<engine::Handle<engine::SceneObject>> targets;
    float scaleMultiplier = 1.2f;
    float duration = 0.5f;  // one grow or one shrink, seconds
    float acrossDelay = 0.1f;
    engine::Ease ease = engine::Ease::InOutSine;

    // Nothing while the effect is not active in the hierarchy.
    void Hide();

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void Pulse();
    void StopSequence();

    engine::Ref<engine::Sequence> _sequence;
    std::vector<glm::vec3> _startTargetsScales;
    bool _started = false;
};

// A localized text that fades in and out through a canvas group.
class TextView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TextView>& t);

    engine::Handle<engine::CanvasGroup> fadeGroup;
    engine::Handle<ui::tools::LocalizedText> localizationSetter;

    // Ends when the fade does; 0 seconds shows the text at once.
    engine::Task<> ShowAsync(std::string key, float duration);
    engine::Task<> ShowAsync(float duration);
    engine::Task<> HideAsync(float duration);

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _tween;
};

// Slides the current picture up and out and the next one up and in, every loop period.
class ImageSwapper final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ImageSwapper>& t);

    // At least one; all placed at anchored position (0, 0).
    std::vector<engine::Handle<engine::RectTransform>> icons;
    float swapDuration = 0.4f;
    float offsetY = 500;
    float animationLoopDuration = 3.333f;
    float swipeOffsetTime = 1.666f;

    int32_t CurrentIndex() const noexcept { return _currentIndex; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Task<> LoopAsync(engine::CancellationToken token);
    void Swap();

    int32_t _currentIndex = 0;
    bool _isSwapping = false;
    std::optional<engine::CancellationSource> _cts;
};

// One line of a loading list: a percentage while it loads, a done mark once loaded.
class LoadingLine final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LoadingLine>& t);

    engine::Handle<engine::SceneObject> loadedMark;
    engine::Handle<engine::UiText> progressText;

    void SetProgressText(const std::string& text);
    void SetLoadedState(bool loaded);
    // Shows the line at "0", not loaded.
    void Enable();
};

// "{0} of {1}": how many of the choice elements below it are selected, against an upper bound.
class ChoicesTextCounter final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ChoicesTextCounter>& t);

    // The choice elements on the active objects below the counter, filled when authored.
    std::vector<engine::Handle<ChoiceElement>> choices;
    engine::Handle<ui::tools::LocalizedText> localizationSetter;
    std::string localizationKey;
    int32_t upperBound = 0;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void UpdateText();
    std::vector<std::pair<engine::Handle<ChoiceElement>, engine::ListenerId>> _listeners;
};

void RegisterViewToolTypes(engine::TypeRegistry& registry);

}  // namespace screens::onboarding
