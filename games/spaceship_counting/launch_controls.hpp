/*
 * Declares three components that share no state and do not call one another: the button raises an
 * event, the panel turns a score into text and colour, and the number flies to a point it is
 * given. Their accessors go straight through the handles listed in Fields, so those must be filled
 * before any use.
 */
#pragma once
// What stands around the spaceship counting field: the launch button, the score panel that reads
// "ships/target", and the number that flies from a docked ship to the panel.

#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/input/touch_listeners.hpp"

namespace games::spaceship_counting {

// Keeps no flags of its own: whether it can be pressed is the collider's enabled state, and
// whether it is lit is the active state of the light object. The two are independent, so a lit
// button may still refuse touches.
class FinishButton final : public engine::Component, public IClickListener {
public:
    static void Fields(engine::FieldTable<FinishButton>& t);

    void SetInteractable(bool interactable) { _collider->SetEnabled(interactable); }
    bool IsInteractable() const { return _collider->Enabled(); }
    void ClearLight() { _greenLight->SetActive(false); }
    void SetState(bool isRightState) { _greenLight->SetActive(isRightState); }
    bool IsLit() const { return _greenLight->ActiveSelf(); }
    glm::vec3 ButtonPosition() const { return _button->GetTransform().Position(); }

    void OnFingerDownHandler() override {}
    // The click is raised when the finger lifts. The other two handlers stay empty, so one touch
    // does not raise it twice.
    void OnFingerUpHandler() override { _onClick.Raise(); }
    void OnSingleTapHandler() override {}

    engine::Event<>& OnClick() noexcept { return _onClick; }

private:
    engine::Handle<engine::SceneObject> _greenLight;
    engine::Handle<engine::SceneObject> _button;
    engine::Handle<engine::Collider> _collider;
    engine::Event<> _onClick;
};

class ScorePanelController final : public engine::Component {
public:
    static constexpr float ScaleTweenDuration = 0.15f;
    static constexpr float ScaleUp = 1.3f;
    static constexpr float SlideDelay = 2;
    static constexpr float SlideSeconds = 1;
    static constexpr float SlideFrom = 3;  // world units above its place

    static void Fields(engine::FieldTable<ScorePanelController>& t);

    engine::Task<> SetScoreAsync(int current, int total, bool animated);
    void SetTextFieldColor(glm::vec4 color);
    const engine::TextRenderer& TextField() const { return *_textField; }
    glm::vec3 PanelPosition() const { return _panel->GetTransform().Position(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Handle<engine::SceneObject> _panel;
    engine::Handle<engine::TextRenderer> _textField;
    glm::vec4 _normalColor{0.18f, 0.16f, 0.35f, 1};
    glm::vec4 _winColor{0.28f, 0.66f, 0.31f, 1};
    glm::vec4 _failColor{0.88f, 0.34f, 0.29f, 1};
    // The latest pulse, empty until the first animated score; SetScoreAsync and OnDestroyed kill
    // it.
    engine::Ref<engine::Tween> _scaleTween;
};

// The steps are separate: FlyToAsync starts from wherever the object stands and neither shows nor
// hides it, so the caller sets the number and position first and hides it after arrival.
class NumberFlightController final : public engine::Component {
public:
    static constexpr float FlightSeconds = 0.5f;

    static void Fields(engine::FieldTable<NumberFlightController>& t);

    void SetNumber(int number) { _textField->Label().SetText(std::to_string(number)); }
    void Show() { Owner().SetActive(true); }
    void Hide() { Owner().SetActive(false); }
    engine::Task<> FlyToAsync(glm::vec3 point);
    void KillMoveTween();

protected:
    // The flight moves this component's own transform, so it must not run on past its destruction.
    void OnDestroyed() override { KillMoveTween(); }

private:
    engine::Handle<engine::TextRenderer> _textField;
    engine::Ref<engine::Tween> _moveTween;
};

}  // namespace games::spaceship_counting
