#pragma once
// Three small pieces of the bedtime routine: the slide of a piece of scenery between two places,
// the voice line a progress bar says once it reaches a value, and the touches of the routine, whose
// drags survive a finger that leaves the screen for less than a second.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/slider.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/framework/input/touch_listeners.hpp"
#include "games/healthy_habits/healthy_habits_enums.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/language.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::healthy_habits {

class HealthyHabitsHelperController;

// Slides its object from one local position to another (in) and back (out), after a delay.
class SlideMoveController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SlideMoveController>& t);

    engine::Task<> MoveAsync();
    engine::Task<> MoveReverseAsync();

private:
    engine::Task<> SlideAsync(glm::vec3 from, glm::vec3 to, float delay, engine::Ease ease);
    void OnDestroyed() override;

    glm::vec3 _startPosition{0};
    glm::vec3 _targetPosition{0};
    engine::Ease _normalMoveEase = engine::Ease::OutQuad;
    engine::Ease _reverseMoveEase = engine::Ease::InQuad;
    float _normalMoveDelay = 0;
    float _reverseMoveDelay = 0;
    float _duration = 0.6f;
    engine::Ref<engine::Tween> _moveTween;
};

// Says a voice line the first time the bar's value reaches the target while armed.
class SliderAudioPlayerOnTargetValue final {
public:
    SliderAudioPlayerOnTargetValue(engine::Slider& slider, float targetValue, HealthyHabitsAudioEnum audio,
                                   std::shared_ptr<services::audio::IAudioController> audioController,
                                   services::localization::Language language);
    ~SliderAudioPlayerOnTargetValue();
    SliderAudioPlayerOnTargetValue(const SliderAudioPlayerOnTargetValue&) = delete;
    SliderAudioPlayerOnTargetValue& operator=(const SliderAudioPlayerOnTargetValue&) = delete;

    void Initialize();
    void Reset();
    void OnValueChanged(float value);
    bool IsAudioPlayed() const noexcept { return _isAudioPlayed; }

private:
    engine::Handle<engine::Slider> _slider;
    float _targetValue;
    HealthyHabitsAudioEnum _audioEnum;
    std::shared_ptr<services::audio::IAudioController> _audioController;
    services::localization::Language _language;
    bool _isAudioPlayed = false;
    std::optional<engine::ListenerId> _listener;
};

// Taps on the bath toys and drags of the state's item. A drag let go of ends a second later,
// unless the child touches the same item again first: then it goes on as the same drag.
class HealthyHabitsTouchController final : public BaseTouchController, public engine::ScopedObject {
public:
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr float SingleTapDelta = 0.05f;
    // The item is held this far left of the finger, so that the finger does not hide it.
    static constexpr float DragOffset = 1.0f;

    // `scope`: the game's, in which the grace second runs.
    HealthyHabitsTouchController(engine::Ref<engine::TaskScope> scope, engine::Handle<GameHints> hints,
                                 std::shared_ptr<IGamePlayInput> input,
                                 HealthyHabitsHelperController& helperController);
    ~HealthyHabitsTouchController() override;

    // The point a drag gives the item for the finger at `finger`, and back.
    static glm::vec3 HeldPosition(glm::vec3 finger) { return {finger.x - DragOffset, finger.y, -1}; }
    static glm::vec3 FingerOf(glm::vec3 held) { return {held.x + DragOffset, held.y, 0}; }

    bool IsDragging() const noexcept { return _isDrag; }
    bool IsDragTimeOutPending() const noexcept { return _pendingDragTimeOut != 0; }

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void FingerDownHandler(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void FingerUpHandler(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void DragHandler(float distance, const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    // Ends the drag once a second of game time has passed, unless cancelled (another time-out
    // replaced it) first.
    engine::Task<> StartDragTimeOut(int timeOut);
    void CancelDragTimeOut();
    IClickListener* ClickListener() const { return _clickObject.IsAlive() ? _clickListener : nullptr; }
    IDragListener* DragListener() const { return _dragObject.IsAlive() ? _dragListener : nullptr; }

    engine::Handle<HealthyHabitsHelperController> _helperController;
    IClickListener* _clickListener = nullptr;
    engine::Handle<engine::SceneObject> _clickObject;
    IDragListener* _dragListener = nullptr;
    engine::Handle<engine::SceneObject> _dragObject;
    IDragListener* _endDragListener = nullptr;
    engine::Handle<engine::SceneObject> _endDragObject;
    glm::vec3 _fingerDownPosition{0};
    bool _isDrag = false;
    bool _itemInteractable = false;
    int _lastDragTimeOut = 0;
    int _pendingDragTimeOut = 0;  // none: 0
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace games::healthy_habits
