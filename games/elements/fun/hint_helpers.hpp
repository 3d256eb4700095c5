#pragma once
// What shows a hesitating child what to do: the helper finger, pressed, released and pulsed on
// command while the game moves it; the help hand, a skeletal finger that fades in at a point and
// plays its clip; and the help marker, made from a template, which plays its clip, then moves from
// one point to another or waits, with an optional highlight.

#include "engine/animator/animator.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_loading/scene_templates.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/touch_listeners.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Collider;
}

namespace games::fun {

// Each animation waits bound to the game's cancellation; a new one cancels the one running.
class FingerHelperController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FingerHelperController>& t);

    engine::Handle<engine::SceneObject> fingerTransform;
    glm::vec2 downScaleValue{0.85f, 0.85f};
    glm::vec2 upScaleValue{1, 1};
    float downDuration = 0.2f;
    float upDuration = 0.2f;
    float downPointDuration = 0.25f;
    float upPointDuration = 0.25f;

    // A press: from the up scale to the down scale.
    engine::Task<> PlayDownAsync();
    // A release: from down to up.
    engine::Task<> PlayUpAsync();
    // `times` pulses of a press and a release.
    engine::Task<> PlayPointAsync(int times);
    void Hide();
    // Cancels the running animation and kills its tween.
    void StopAnimation();

protected:
    void OnDestroyed() override;

private:
    engine::CancellationToken Renew();
    engine::Task<> ScaleStep(glm::vec2 from, glm::vec2 to, float duration, engine::CancellationToken token);
    static engine::Task<> Press(engine::Handle<FingerHelperController> self, glm::vec2 from, glm::vec2 to,
                                float duration, engine::CancellationToken token);
    static engine::Task<> Pulse(engine::Handle<FingerHelperController> self, int times,
                                engine::CancellationToken token);

    engine::Ref<engine::Tween> _tween;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
};

// Fades in at a point (its fingertip there), then plays its clip; fades out when hidden.
class HelpHand final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HelpHand>& t);

    engine::Handle<engine::SceneObject> finger;
    engine::Handle<engine::Animator> fingerAnimation;
    engine::Handle<engine::SkeletonRenderer> fingerSkeletonAnimation;

    void Show(glm::vec2 position);
    void Hide();
    void SetPivotOffset(glm::vec2 offset) { _pivotOffset = offset; }
    glm::vec2 PivotOffset() const noexcept { return _pivotOffset; }
    void SetAnimationReference() {}
    bool IsOpen() const noexcept { return _isOpen; }

protected:
    void OnDisabled() override;

private:
    void Fade(float to, float duration, std::function<void()> then);
    glm::vec2 _pivotOffset{2.1f, 1.37f};
    engine::Ref<engine::Tween> _fingerTween;
    bool _isOpen = false;
};

// The marker's settings.
struct HelpDataHolder {
    std::string HelpPreset;
    std::string HighlightPreset;
    float Duration = 1;
    float DelayShowHelp = 5;
    int MisTapCount = 3;
    int InCorrectChoose = 2;
    glm::vec2 PivotOffset{0};
    bool ClickListener = false;
    static void Fields(engine::FieldTable<HelpDataHolder>& t);
};

class HelpBehaviour final : public engine::Component, public IClickListener {
public:
    static void Fields(engine::FieldTable<HelpBehaviour>& t);

    engine::Handle<engine::Animator> animation;
    std::string clipName;
    engine::Handle<engine::Collider> collider;

    engine::Event<> OnFingerDown;
    engine::Event<> OnFingerUp;
    engine::Event<> OnSingleClick;

    void Initialize(bool isClickProvider, engine::SceneObject* highlight);
    // Plays the clip at `from`, then moves to `to` over `duration`; then the highlight goes and
    // `onStopShow` runs.
    void Show(float duration, glm::vec2 from, glm::vec2 to, glm::vec2 highlightPosition,
              std::function<void()> onStopShow);
    // Plays the clip where it stands; `onStopShow` runs 0.3 s after it.
    void Show(glm::vec2 highlightPosition, std::function<void()> onStopShow);
    void DisActivate();
    void DisActivateHighlight();

    void OnFingerDownHandler() override { OnFingerDown.Raise(); }
    void OnFingerUpHandler() override { OnFingerUp.Raise(); }
    void OnSingleTapHandler() override { OnSingleClick.Raise(); }

protected:
    void OnDestroyed() override;

private:
    void ShowHighlight(glm::vec2 position);
    static engine::Task<> AfterClip(engine::Handle<HelpBehaviour> self, float extra, std::function<void()> then,
                                    engine::CancellationToken token);

    engine::Handle<engine::SceneObject> _highlightInstance;
    bool _isUseHighlight = false;
    glm::vec2 _startPosition{0};
    glm::vec2 _targetPosition{0};
    float _duration = 0;
    std::optional<engine::CancellationSource> _pending;
    engine::Ref<engine::Tween> _move;
    std::function<void()> _onStopShow;
};

// A marker made from its template, shown, moved and put away for its owner.
class HelpControl final {
public:
    // Instantiates the marker (and the highlight, inactive) through `instantiate`, which makes a
    // copy of a template by name under the scene.
    HelpControl(HelpDataHolder data, const std::function<engine::SceneObject&(const std::string&)>& instantiate);
    HelpControl(const HelpControl&) = delete;
    HelpControl& operator=(const HelpControl&) = delete;
    ~HelpControl() { Dispose(); }
    void Dispose();

    engine::Event<> OnFingerDown;
    engine::Event<> OnFingerUp;
    engine::Event<> OnSingleClick;

    float DelayShowHelp() const noexcept { return _data.DelayShowHelp; }
    int InCorrectChoose() const noexcept { return _data.InCorrectChoose; }
    int MisTapCount() const noexcept { return _data.MisTapCount; }

    // Moves the marker from `from` to `to` (both shifted by the pivot offset at the current scale).
    void Show(glm::vec2 from, glm::vec2 to, glm::vec2 highlightPosition, engine::SceneObject* parent,
              std::function<void()> onStopShow);
    // Places it, standing.
    void Show(glm::vec2 position, engine::SceneObject* parent, std::function<void()> onStopShow);
    // Places it and plays its clip over the highlight.
    void Show(glm::vec2 position, glm::vec2 highlightPosition, engine::SceneObject* parent,
              std::function<void()> onStopShow);
    // Only while the marker is shown.
    void SetPosition(glm::vec2 position);
    void SetScale(float scale);
    void ResetScale() { SetScale(1); }
    void DisActivate();
    HelpBehaviour* Behaviour() const { return _behaviour.TryGet(); }

private:
    void Attach(engine::SceneObject* parent, std::function<void()> onStopShow);
    engine::SceneObject& Marker() const { return _behaviour->Owner(); }

    HelpDataHolder _data;
    float _changedScale = 1;
    engine::Handle<HelpBehaviour> _behaviour;
    engine::Handle<engine::SceneObject> _parentObject;
    std::function<void()> _onStopShow;
    std::vector<std::pair<engine::Event<>*, engine::ListenerId>> _forwarded;
};

}  // namespace games::fun
