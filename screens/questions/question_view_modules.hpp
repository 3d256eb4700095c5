#pragma once
// Small view components that question views carry, each doing one visual job: a loading spinner
// followed by confetti, a two-button offer to open the device settings, a typewriter text, a
// random order of sibling objects, and a delayed switch of an object.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "ui/tools/module_animations.hpp"

#include <string>
#include <vector>

namespace engine {
class Button;
class ParticleSystem;
class SceneObject;
class Tweener;
class TypeRegistry;
class UiText;
}  // namespace engine

namespace screens::questions {

class LoadingModuleView final : public engine::Component {
public:
    static constexpr float SpinnerSeconds = 2;
    static constexpr float ConfettiSeconds = 5;
    static void Fields(engine::FieldTable<LoadingModuleView>& t);
    engine::Handle<engine::SceneObject> _loadingSpinner;
    engine::Handle<engine::ParticleSystem> _confettiParticles;

    // The spinner for two seconds, then confetti for five.
    engine::Task<> PlayCompletionSequenceAsync();
};

// The popup over a speech page where the child cannot be heard: later goes on without listening,
// open takes the parent to the system's settings page for the microphone.
class OpenSettingsView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<OpenSettingsView>& t);
    engine::Handle<engine::Button> _laterButton;
    engine::Handle<engine::Button> _openButton;
    engine::Event<> LaterButtonClicked;
    engine::Event<> OpenButtonClicked;

    bool IsOpened() const;
    void Show();

protected:
    void OnStarted() override;
    void OnDestroyed() override;
};

class TextTypingAnimation final : public ui::tools::ModuleAnimation {
public:
    static void Fields(engine::FieldTable<TextTypingAnimation>& t);
    bool _useManualInput = false;
    bool _hideCharactersOnAwake = true;
    bool _hideCharactersOnPlayStart = false;
    engine::Handle<engine::UiText> _textContainer;
    std::string _textToAnimate;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;

    bool UseManualInput() const { return _useManualInput; }
    // Types the text over `_duration`; completes when it is all shown.
    engine::Task<> PlayAsync() override;
    // Stops where it is.
    void Stop() override;
    const std::string& CurrentText() const { return _currentText; }

protected:
    void OnCreated() override;
    void OnDestroyed() override { Stop(); }

private:
    engine::Ref<engine::Tweener> _tween;
    std::string _currentText;
};

class RandomShuffler final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RandomShuffler>& t);
    std::vector<engine::Handle<engine::SceneObject>> _items;
    std::vector<engine::Handle<engine::SceneObject>> _doNotShuffle;

protected:
    void OnCreated() override;
};

PELLO_ENUM(DelayType, int32_t, Scaled = 0, Unscaled = 1, Realtime = 2)

class ToggleGameObjectActiveAfterDelay final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ToggleGameObjectActiveAfterDelay>& t);
    engine::Handle<engine::SceneObject> _gameObject;
    float _delayTimer = 0;
    bool _isActiveAfterDelay = true;
    DelayType _delayType = DelayType::Scaled;

protected:
    void OnEnabled() override;

private:
    engine::Task<> ToggleAsync();
};

void RegisterQuestionModuleTypes(engine::TypeRegistry& registry);

}  // namespace screens::questions
