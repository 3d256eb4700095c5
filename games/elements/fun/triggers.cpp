/*
 * Turns elapsed time, touches and collisions into the Triggered event. The timer runs as an
 * unawaited task held to a cancellation token, which destroying the trigger cancels. The touch
 * triggers collect colliders and subscribe to one gameplay input event in Initialize, so injection
 * must come first; their handlers test the touch against those colliders before raising or
 * counting. The collision trigger instead subscribes to its collider while enabled.
 */
#include "games/elements/fun/triggers.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/fun/fun_wait.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace games::fun {

namespace {

// A circle gives its own centre. Otherwise the result is the middle of the axis-aligned box round
// all points, not their average: (0, 0), (4, 0) and (0, 2) give (2, 1). A shape without points
// leaves low above high, and the object's position is used instead.
glm::vec2 BoundsCentre(const engine::Collider& collider) {
    engine::WorldShape shape = collider.ComputeWorldShape();
    if (shape.isCircle) return shape.centre;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const auto& part : shape.convexParts)
        for (glm::vec2 p : part) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    return low.x <= high.x ? (low + high) * 0.5f : glm::vec2(collider.GetTransform().Position());
}

}  // namespace

void StartTrigger::Fields(engine::FieldTable<StartTrigger>& t) {
    t.Inherit<BaseTrigger>();
    t.Add("isRepeatable", &StartTrigger::_isRepeatable);
    t.Add("repeatDelay", &StartTrigger::_repeatDelay);
    t.Add("startDelay", &StartTrigger::_startDelay);
}

void StartTrigger::SetTiming(float startDelay, bool repeatable, float repeatDelay) {
    _startDelay = startDelay;
    _isRepeatable = repeatable;
    _repeatDelay = repeatDelay;
}

void StartTrigger::Initialize() {
    // A second initialisation starts a second timer; the first one's source is dropped, not cancelled.
    _cancellationTokenSource.emplace();
    foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachExternalCancellations(
        AutomaticTrigger(), {_cancellationTokenSource->Token()}));
}

engine::Task<> StartTrigger::AutomaticTrigger() {
    // The token is copied before the wait, so a later Initialize that replaces the source does not
    // change which token this timer obeys. Without a source a default token stands in.
    engine::CancellationToken own =
        _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::CancellationToken();
    co_await Wait(_startDelay);
    if (!_isRepeatable) {
        Triggered.Raise();
        co_return;
    }
    co_await Repeat(own);
}

// Fires first and pauses afterwards, so the first firing follows the start delay directly: delay
// 0.5 and pause 2 give 0.5, 2.5, 4.5 s.
engine::Task<> StartTrigger::Repeat(engine::CancellationToken own) {
    for (;;) {
        // The game's: the trigger's own scope, which ends as the game is left.
        engine::CancellationToken game = engine::TaskScope::CurrentToken();
        // Checked anew before each firing, because either token may have been cancelled during the
        // pause.
        if (game.IsCancelled() || own.IsCancelled()) co_return;
        Triggered.Raise();
        co_await foundation::FrameTaskExtensions::AttachExternalCancellations(Wait(_repeatDelay), {game, own});
    }
}

void StartTrigger::OnDestroyed() {
    // The source is empty if Initialize never ran. Cancelling comes before the base clean-up, so
    // the timer is told to end while the trigger is still whole.
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    BaseTrigger::OnDestroyed();
}

void InputTrigger::Fields(engine::FieldTable<InputTrigger>& t) { t.Inherit<BaseTrigger>(); }

void InputTrigger::Construct(std::shared_ptr<IGamePlayInput> gamePlayInput) {
    _gamePlayInput = std::move(gamePlayInput);
}

// The container receives the object as an InputTrigger, for derived triggers too, since
// EvenOddInputTrigger does not override this.
void InputTrigger::InjectFrom(engine::Container& container) { container.Inject(*this); }

void InputTrigger::Initialize() {
    // The list is rebuilt from the object and its children at each call. Colliders that are
    // disabled now, or added later, are not considered until the next Initialize.
    _colliders2D.clear();
    for (auto* collider : Owner().GetComponentsInChildren<engine::Collider>())
        if (collider->Enabled()) _colliders2D.emplace_back(collider);
    // Every launch listing the trigger initialises it: one subscription, so one touch fires once.
    _gamePlayInput->FingerUp().RemoveAll(this);
    _gamePlayInput->FingerDown().RemoveAll(this);
    _gamePlayInput->Click().RemoveAll(this);
    // The type may have changed since the last call, which is why all three events were cleared
    // above. An unsupported type therefore throws with the trigger subscribed to none of them.
    switch (_triggerType) {
        case TriggerType::FingerUp:
            _gamePlayInput->FingerUp().Add(this, &InputTrigger::OnFingerUp);
            break;
        case TriggerType::FingerDown:
            _gamePlayInput->FingerDown().Add(this, &InputTrigger::OnFingerDown);
            break;
        case TriggerType::Click:
            _gamePlayInput->Click().Add(this, &InputTrigger::OnClick);
            break;
        default:
            throw std::logic_error("Setuped trigger type not supported " + Owner().Name());
    }
}

bool InputTrigger::Contains(const GameRaycastHit2D& hit2d) const {
    const engine::Collider* hit = hit2d.Collider.TryGet();
    // The null check matters: a handle whose collider is gone also yields null and would otherwise
    // match a touch that hit nothing.
    return hit != nullptr && std::ranges::any_of(_colliders2D, [&](const auto& c) { return c.TryGet() == hit; });
}

bool InputTrigger::IsNear(const engine::Ray3& ray) const {
    return std::ranges::any_of(_colliders2D, [&](const auto& c) {
        const auto* collider = c.TryGet();
        // Strictly less than one unit, in x and y only: from a centre at (0, 0) an origin at (0.9,
        // 0) is near, one at (1, 0) is not.
        return collider != nullptr && glm::distance(BoundsCentre(*collider), glm::vec2(ray.origin)) < 1.0f;
    });
}

// Both finger-down and click end here, so an override changes the response to the two together.
void InputTrigger::HandleTrigger(const GameRaycastHit2D& hit2d) {
    if (Contains(hit2d)) Triggered.Raise();
}

void InputTrigger::OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D& hit2d, const engine::Ray3&) {
    HandleTrigger(hit2d);
}

void InputTrigger::OnClick(const GameRaycastHit&, const GameRaycastHit2D& hit2d, const engine::Ray3&) {
    HandleTrigger(hit2d);
}

void InputTrigger::OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3& ray) {
    if (IsNear(ray)) Triggered.Raise();
}

void InputTrigger::OnDestroyed() {
    // The input is null if the trigger was never injected. It is shared and may outlive the
    // trigger, so the subscriptions must go before the object does.
    if (_gamePlayInput) {
        _gamePlayInput->Click().RemoveAll(this);
        _gamePlayInput->FingerDown().RemoveAll(this);
        _gamePlayInput->FingerUp().RemoveAll(this);
    }
    BaseTrigger::OnDestroyed();
}

void EvenOddInputTrigger::Fields(engine::FieldTable<EvenOddInputTrigger>& t) {
    t.Inherit<InputTrigger>();
    t.Add("isEvenClick", &EvenOddInputTrigger::_isEvenClick);
}

void EvenOddInputTrigger::Count() {
    // The value before the increment is the number of earlier touches. For the first touch it is
    // 0, odd is false, and the trigger fires if the even flag is off; for the second it is 1, odd
    // is true, and it fires if the flag is on. Initialize does not reset the count.
    int counted = _currentTouchesCount++;
    bool odd = counted % 2 == 1;
    if (_isEvenClick == odd) Triggered.Raise();
}

void EvenOddInputTrigger::HandleTrigger(const GameRaycastHit2D& hit2d) {
    if (Contains(hit2d)) Count();
}

// Needs its own override because the base's finger-up raises the event directly and does not pass
// through HandleTrigger.
void EvenOddInputTrigger::OnFingerUp(const GameRaycastHit&, const GameRaycastHit2D&, const engine::Ray3& ray) {
    if (IsNear(ray)) Count();
}

void CollisionTrigger::Fields(engine::FieldTable<CollisionTrigger>& t) { t.Inherit<BaseTrigger>(); }

void CollisionTrigger::OnEnabled() {
    if (auto* collider = GetComponent<engine::Collider>()) {
        // Remembered so that OnDisabled unsubscribes from this very collider. An object without a
        // collider is left unwatched.
        _watched = collider;
        collider->TriggerEntered.Add(this, &CollisionTrigger::OnTriggerEnter);
    }
}

void CollisionTrigger::OnDisabled() {
    // The collider may have been destroyed in the meantime; then there is nothing to unsubscribe
    // from.
    if (auto* collider = _watched.TryGet()) collider->TriggerEntered.RemoveAll(this);
    _watched = {};
}

void CollisionTrigger::OnTriggerEnter(engine::Collider&) {
    if (_triggerType != TriggerType::Collision) throw std::logic_error("Setupped trigger type not supported");
    Triggered.Raise();
}

}  // namespace games::fun
