/*
 * Holds three independent helpers: a tweened slide, a one-shot sound tied to a slider, and the
 * handling of finger events. The slide and the drag time-out are coroutines, so both look again at
 * shared members after a wait instead of trusting what they read before it. In the touch
 * controller finger-down picks the listeners, drag events move the remembered item, and finger-up
 * starts a numbered time-out that may end the drag. Raw listener pointers there are paired with
 * handles to their scene objects, and are read through accessors that give null once the object is
 * gone.
 */
#include "games/healthy_habits/routine_parts.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/healthy_habits/healthy_habits_help_controller.hpp"

#include <glm/geometric.hpp>

namespace games::healthy_habits {

void SlideMoveController::Fields(engine::FieldTable<SlideMoveController>& t) {
    t.Add("startPosition", &SlideMoveController::_startPosition).Required();
    t.Add("targetPosition", &SlideMoveController::_targetPosition).Required();
    t.Add("normalMoveEase", &SlideMoveController::_normalMoveEase);
    t.Add("reverseMoveEase", &SlideMoveController::_reverseMoveEase);
    t.Add("normalMoveDelay", &SlideMoveController::_normalMoveDelay);
    t.Add("reverseMoveDelay", &SlideMoveController::_reverseMoveDelay);
    t.Add("duration", &SlideMoveController::_duration);
}

// The forward and reverse moves share one coroutine and one tween member, and differ in their end
// points, delay and ease.
engine::Task<> SlideMoveController::MoveAsync() {
    return SlideAsync(_startPosition, _targetPosition, _normalMoveDelay, _normalMoveEase);
}

engine::Task<> SlideMoveController::MoveReverseAsync() {
    return SlideAsync(_targetPosition, _startPosition, _reverseMoveDelay, _reverseMoveEase);
}

// Each slide starts from its own from-position, so that a slide may follow any other; a new one
// replaces the running one, and leaving the game stops it where it stands.
engine::Task<> SlideMoveController::SlideAsync(glm::vec3 from, glm::vec3 to, float delay, engine::Ease ease) {
    // The delay comes before the kill, so a slide already running goes on until the new one really
    // starts.
    co_await engine::Delay(delay);
    if (_moveTween) _moveTween->Kill();
    GetTransform().SetLocalPosition(from);
    _moveTween = engine::DoLocalMove(GetTransform(), to, _duration);
    _moveTween->SetEase(ease);
    // The local reference keeps hold of this slide's own tween. While this coroutine waits, a
    // later slide may put another tween in the member, and the handler below must not kill that
    // one.
    auto tween = _moveTween;
    try {
        co_await *tween;
    } catch (...) {
        tween->Kill();
        throw;
    }
}

void SlideMoveController::OnDestroyed() {
    if (_moveTween) _moveTween->Kill();
}

SliderAudioPlayerOnTargetValue::SliderAudioPlayerOnTargetValue(
    engine::Slider& slider, float targetValue, HealthyHabitsAudioEnum audio,
    std::shared_ptr<services::audio::IAudioController> audioController, services::localization::Language language)
    : _slider(&slider),
      _targetValue(targetValue),
      _audioEnum(audio),
      _audioController(std::move(audioController)),
      _language(language) {}

// The slider's listener captures a bare this pointer, so it has to be removed before the object
// goes.
SliderAudioPlayerOnTargetValue::~SliderAudioPlayerOnTargetValue() { Reset(); }

// Resets first, so calling it again re-arms the line without leaving two listeners on the slider.
void SliderAudioPlayerOnTargetValue::Initialize() {
    Reset();
    if (auto* slider = _slider.TryGet())
        _listener = slider->ValueChanged.Add([this](float value) { OnValueChanged(value); });
}

void SliderAudioPlayerOnTargetValue::Reset() {
    _isAudioPlayed = false;
    if (!_listener) return;
    if (auto* slider = _slider.TryGet()) slider->ValueChanged.Remove(*_listener);
    _listener.reset();
}

// With a target of 0.5, the values 0.3, 0.5, 0.8 play the line once, at 0.5. Falling below the
// target does not re-arm it; that takes Reset() or Initialize().
void SliderAudioPlayerOnTargetValue::OnValueChanged(float value) {
    if (_isAudioPlayed || value < _targetValue) return;
    _isAudioPlayed = true;
    if (_audioController && _audioEnum != HealthyHabitsAudioEnum::None)
        _audioController->PlayLocalizedSound(_audioEnum, _language);
}

HealthyHabitsTouchController::HealthyHabitsTouchController(engine::Ref<engine::TaskScope> scope,
                                                           engine::Handle<GameHints> hints,
                                                           std::shared_ptr<IGamePlayInput> input,
                                                           HealthyHabitsHelperController& helperController)
    : BaseTouchController(std::move(hints), std::move(input)),
      engine::ScopedObject(std::move(scope)),
      _helperController(&helperController) {}

HealthyHabitsTouchController::~HealthyHabitsTouchController() { UnsubscribeInputEvents(); }

// The order of the list matters: unsubscribing takes index 0 for finger-down, 1 for finger-up and
// 2 for drag. Assigning the list drops the ids it held, so a second subscription must follow an
// unsubscription.
void HealthyHabitsTouchController::SubscribeInputEvents() {
    engine::Handle<HealthyHabitsTouchController> self(this);
    _listeners = {
        InputController->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->FingerDownHandler(hit, hit2D, ray);
        }),
        InputController->FingerUp().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->FingerUpHandler(hit, hit2D, ray);
        }),
        InputController->Drag().Add(
            [self](float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
                if (auto* c = self.TryGet()) c->DragHandler(distance, hit, hit2D, ray);
            }),
    };
}

// Clearing the list makes a repeated call do nothing, which lets the destructor call this whether
// or not the events were unsubscribed before.
void HealthyHabitsTouchController::UnsubscribeInputEvents() {
    if (_listeners.size() == 3) {
        InputController->FingerDown().Remove(_listeners[0]);
        InputController->FingerUp().Remove(_listeners[1]);
        InputController->Drag().Remove(_listeners[2]);
    }
    _listeners.clear();
}

// A touch on nothing changes nothing: a drag begun on empty space goes on moving the last item.
void HealthyHabitsTouchController::FingerDownHandler(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D,
                                                     const engine::Ray3& ray) {
    Touched();
    if (auto* help = _helperController.TryGet()) help->ResetTimeWithoutAction();
    // A 3D hit takes precedence; the 2D hit is looked at when the 3D one has no object.
    engine::SceneObject* object = hit.HasObject() ? hit.Object.TryGet() : hit2D.Object.TryGet();
    if (!object) return;
    _clickListener = object->GetComponent<IClickListener>();
    _clickObject = _clickListener ? engine::Handle<engine::SceneObject>(object) : engine::Handle<engine::SceneObject>();
    if (_clickListener) _clickListener->OnFingerDownHandler();
    _fingerDownPosition = FingerPoint(ray);
    auto* dragListener = object->GetComponent<IDragListener>();
    // Cleared first, so that after a touch on something without a drag listener the drag events
    // leave the remembered item alone.
    _itemInteractable = false;
    if (!dragListener) return;
    _itemInteractable = true;
    // Touching the same item within the grace time keeps _isDrag set, so the drag goes on without
    // a second OnStartDragHandler().
    if (dragListener == DragListener()) CancelDragTimeOut();
    _dragListener = dragListener;
    _dragObject = engine::Handle<engine::SceneObject>(object);
}

void HealthyHabitsTouchController::DragHandler(float, const GameRaycastHit&, const GameRaycastHit2D&,
                                               const engine::Ray3& ray) {
    IDragListener* listener = DragListener();
    if (!listener || !_itemInteractable) return;
    if (!listener->IsDraggable()) {
        _dragListener = nullptr;
        _dragObject = {};
        return;
    }
    if (!_isDrag) {
        _isDrag = true;
        listener->OnStartDragHandler();
    }
    Touched();
    if (auto* help = _helperController.TryGet()) help->ResetTimeWithoutAction();
    // The start may have ended the item's life.
    if (auto* still = DragListener()) still->OnDragHandler(HeldPosition(FingerPoint(ray)));
}

void HealthyHabitsTouchController::FingerUpHandler(const GameRaycastHit&, const GameRaycastHit2D&,
                                                   const engine::Ray3& ray) {
    // The tap test stands apart from the drag: a finger lifted 0.03 from where it went down counts
    // as a tap, one lifted 0.05 away does not.
    if (glm::distance(FingerPoint(ray), _fingerDownPosition) < SingleTapDelta)
        if (auto* click = ClickListener()) click->OnSingleTapHandler();
    if (!_itemInteractable) return;
    _endDragListener = DragListener();
    _endDragObject = _dragObject;
    if (!_isDrag) return;
    // Each release takes a new number, so an older wait can tell that it was overtaken. Release 1
    // sets 1, a new touch on the item sets 0, release 2 sets 2; when the first wait wakes it finds
    // 2 instead of 1 and leaves.
    _pendingDragTimeOut = ++_lastDragTimeOut;
    foundation::FrameTaskExtensions::Run(StartDragTimeOut(_pendingDragTimeOut));
}

engine::Task<> HealthyHabitsTouchController::StartDragTimeOut(int timeOut) {
    engine::Handle<HealthyHabitsTouchController> self(this);
    co_await engine::Delay(EndDragTimeOut);
    // The controller may be gone after the wait, so the handle is tested before a member is read.
    if (!self || _pendingDragTimeOut != timeOut) co_return;
    _pendingDragTimeOut = 0;
    if (DragListener()) {
        if (_endDragObject.IsAlive() && _endDragListener) _endDragListener->OnEndDragHandler();
        _dragListener = nullptr;
        _dragObject = {};
        _isDrag = false;
    }
    if (auto* help = _helperController.TryGet()) help->IncreaseMisTapsCount();
}

// Numbers start at 1, so 0 matches no waiting time-out. The coroutine still wakes, and then
// returns without ending the drag.
void HealthyHabitsTouchController::CancelDragTimeOut() { _pendingDragTimeOut = 0; }

}  // namespace games::healthy_habits
