/*
 * Turns finger input into dragging one number at a time and judges where it is dropped. A press
 * picks the number under the finger, a drag moves it, and lifting the finger places it, sends it
 * back as wrong or, over empty board, starts a countdown in which it can be picked up again. The
 * held number stays set during that countdown, and each way out clears it. The list given to
 * Initialize sets the order of placing, since only its front is accepted. Dispose detaches the
 * input listeners.
 */
#include "games/numbers_order/numbers_placer.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <stdexcept>

namespace games::numbers_order {

namespace {
// Takes the ray's origin and ignores its direction, so a ray from (2, 3, -10) gives (2, 3, 0).
// This fits rays that run along z.
glm::vec3 OnPlane(const engine::Ray3& ray) { return {ray.origin.x, ray.origin.y, 0}; }
}  // namespace

NumbersPlacer::NumbersPlacer(engine::Ref<engine::TaskScope> scope, std::shared_ptr<IGamePlayInput> input,
                             uint32_t numbersLayer, uint32_t cloudsLayer)
    : ScopedObject(std::move(scope)),
      _inputController(std::move(input)),
      _numbersLayer(numbersLayer),
      _cloudsLayer(cloudsLayer) {
    // The callbacks hold a handle, not a bare pointer, so input arriving after the placer is gone
    // is ignored.
    engine::Handle<NumbersPlacer> self(this);
    _downListener = _inputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
        if (auto* placer = self.TryGet()) placer->OnFingerDown(ray);
    });
    _upListener = _inputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
        if (auto* placer = self.TryGet()) placer->OnFingerUp();
    });
    _dragListener = _inputController->Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
        if (auto* placer = self.TryGet()) placer->OnDrag(ray);
    });
}

NumbersPlacer::~NumbersPlacer() = default;

void NumbersPlacer::Dispose() {
    if (_inputController) {
        _inputController->FingerDown().Remove(_downListener);
        _inputController->FingerUp().Remove(_upListener);
        _inputController->Drag().Remove(_dragListener);
    }
    _downListener = _upListener = _dragListener = 0;
    CancelTimeOut();
    if (_movingSequence) _movingSequence->Kill();
    _movingSequence = {};
}

// A change in either direction drops a held number back in place; setting the current value again
// leaves a drag undisturbed.
void NumbersPlacer::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Reset();
}

void NumbersPlacer::Initialize(std::vector<int> numbersToPlace) { _numbersToPlace = std::move(numbersToPlace); }

int NumbersPlacer::NumberToPlace() const {
    if (_numbersToPlace.empty()) throw std::logic_error("The numbers order board has no number left to place");
    return _numbersToPlace.front();
}

// Unlike Return, this snaps the number home at once, with no animation and no event, so it does
// not count as a mistake.
void NumbersPlacer::Reset() {
    CancelTimeOut();
    if (auto* number = _draggedNumber.TryGet()) {
        number->GetTransform().SetPosition(number->RestPosition());
        number->GetTransform().SetLocalScale(glm::vec3(1, 1, 0));
    }
    _draggedNumber = {};
}

void NumbersPlacer::OnFingerDown(engine::Ray3 ray) {
    // Raised before the checks below, so listeners hear of touches even while placing is off.
    _fingerDown.Raise();
    if (!_enabled || !engine::PhysicsWorld::Exists()) return;
    NumberBehaviour* touched = nullptr;
    for (auto* collider : engine::PhysicsWorld::Current().OverlapPoint(glm::vec2(OnPlane(ray)), _numbersLayer)) {
        touched = collider->Owner().GetComponent<NumberBehaviour>();
        if (touched) break;
    }
    if (!touched) return;
    // Pressing the held number again within the countdown keeps it in hand. Pressing another sends
    // the held one back as an early release; Return clears the held number, so the new one is
    // assigned afterwards.
    if (_draggedNumber.TryGet() == touched) {
        CancelTimeOut();
    } else if (auto* held = _draggedNumber.TryGet()) {
        Return(*held, false);
    }
    _draggedNumber = touched;
    touched->SetLayer(NumberActiveOrder);
    _numberPicked.Raise();
}

void NumbersPlacer::OnDrag(engine::Ray3 ray) {
    if (!_enabled) return;
    if (auto* number = _draggedNumber.TryGet()) number->GetTransform().SetPosition(OnPlane(ray));
}

void NumbersPlacer::OnFingerUp() {
    auto* number = _draggedNumber.TryGet();
    if (!_enabled || !number || !engine::PhysicsWorld::Exists()) return;
    auto clouds = engine::PhysicsWorld::Current().OverlapBox(glm::vec2(number->GetTransform().Position()), DropBox, 0,
                                                             _cloudsLayer);
    if (clouds.empty()) {
        // A countdown already running is not restarted by another lift, so tapping empty board
        // does not prolong it.
        if (!_dropTimeOut.IsValid() || _dropTimeOut.IsDone()) {
            _dropTimeOut = DropTimeOutAsync();
            _dropTimeOut.Forget();
        }
        return;
    }
    // Order is judged before the cloud: with 3 and 5 left, dropping 5 on its own cloud is still
    // wrong.
    if (_numbersToPlace.empty() || number->CurrentNumber() != NumberToPlace()) {
        _wrongPlacement.Raise();
        Return(*number, true);
        return;
    }
    // The drop box can touch several clouds, and one with the right number among them is enough.
    for (auto* collider : clouds) {
        auto* cloud = collider->Owner().GetComponent<CloudBehaviour>();
        if (!cloud || cloud->CurrentNumber() != number->CurrentNumber()) continue;
        number->GetTransform().SetPosition(cloud->GetTransform().Position());
        PlaceNumber(*number, *cloud);
        return;
    }
    _wrongPlacement.Raise();
    Return(*number, true);
}

engine::Task<> NumbersPlacer::DropTimeOutAsync() {
    co_await engine::Delay(EndDragTimeOut);
    if (auto* number = _draggedNumber.TryGet()) {
        // Cleared first because Return cancels a pending countdown, which here would be the very
        // task that is running.
        _dropTimeOut = {};
        Return(*number, false);
    }
}

void NumbersPlacer::CancelTimeOut() {
    if (_dropTimeOut.IsValid() && !_dropTimeOut.IsDone()) _dropTimeOut.Cancel();
    _dropTimeOut = {};
}

// The held number is cleared first, so further drags cannot move it while it returns. A wrong drop
// shakes before going home; otherwise the sequence has no tweens and the early release is raised
// instead, so a caller raises the wrong placement itself.
void NumbersPlacer::Return(NumberBehaviour& number, bool wrong) {
    _draggedNumber = {};
    CancelTimeOut();
    auto sequence = engine::New<engine::Sequence>();
    number.SetInteraction(false);
    auto& transform = number.GetTransform();
    if (wrong) {
        sequence->Append(
            engine::DoShakePosition(transform, glm::vec3(ShakeStrength), ShakeSeconds, ShakeVibrato, ShakeRandomness));
        sequence->Join(engine::DoShakeRotation(transform, glm::vec3(0, 0, ShakeStrength * 100), ShakeSeconds,
                                               ShakeVibrato, ShakeRandomness));
    } else {
        _releasedEarly.Raise();
    }
    engine::Handle<NumberBehaviour> returning(&number);
    sequence->OnComplete([returning] {
        if (auto* alive = returning.TryGet()) {
            // Undoes any tilt left by the rotation shake before the number goes home.
            alive->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
            alive->ReturnToPlace();
        }
    });
    sequence->SetTarget(number.Owner());
    _movingSequence = sequence;
}

// The caller has already matched the number to the front of the list, so erasing the front removes
// this number. The list and the held number are updated before the events, so listeners already
// see the next number, and the last placement is announced before completion.
void NumbersPlacer::PlaceNumber(NumberBehaviour& number, CloudBehaviour& cloud) {
    if (!_numbersToPlace.empty()) _numbersToPlace.erase(_numbersToPlace.begin());
    number.Owner().SetActive(false);
    cloud.ShowNumbers();
    CancelTimeOut();
    _draggedNumber = {};
    _numberPlaced.Raise(number.CurrentNumber());
    if (_numbersToPlace.empty()) _allNumbersPlaced.Raise();
}

}  // namespace games::numbers_order
