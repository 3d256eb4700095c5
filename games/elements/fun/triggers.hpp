#pragma once
// The triggers of fun elements: a timer after the scene starts, a gameplay touch on the trigger's
// colliders, every second such touch, and a collision.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "games/elements/fun/base_trigger.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::fun {

// Fires once after a start delay, or again and again with a pause after each firing, until the
// game is left or the trigger destroyed. Delays are seconds of scaled game time.
class StartTrigger final : public BaseTrigger {
public:
    static void Fields(engine::FieldTable<StartTrigger>& t);

    void SetTiming(float startDelay, bool repeatable, float repeatDelay);
    void Initialize() override;
    engine::Task<> AutomaticTrigger();

protected:
    void OnDestroyed() override;

private:
    engine::Task<> Repeat(engine::CancellationToken own);

    bool _isRepeatable = false;
    float _repeatDelay = 0;
    float _startDelay = 0;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
};

// Fires for a gameplay touch of its type (Click, FingerDown or FingerUp) on its colliders: down and
// click when the 2D hit is one of them, up when the finger lifts less than a unit from the centre of
// one of their bounds.
class InputTrigger : public BaseTrigger {
public:
    static void Fields(engine::FieldTable<InputTrigger>& t);

    void Construct(std::shared_ptr<IGamePlayInput> gamePlayInput);
    void InjectFrom(engine::Container& container) override;
    // Throws std::logic_error for a type other than the three touch types.
    void Initialize() override;

    const std::vector<engine::Handle<engine::Collider>>& Colliders2D() const noexcept { return _colliders2D; }

    virtual void HandleTrigger(const GameRaycastHit2D& hit2d);
    void OnFingerDown(const GameRaycastHit& hit3d, const GameRaycastHit2D& hit2d, const engine::Ray3& ray);
    void OnClick(const GameRaycastHit& hit3d, const GameRaycastHit2D& hit2d, const engine::Ray3& ray);
    virtual void OnFingerUp(const GameRaycastHit& hit3d, const GameRaycastHit2D& hit2d, const engine::Ray3& ray);

protected:
    void OnDestroyed() override;
    bool Contains(const GameRaycastHit2D& hit2d) const;
    // Some collider's bounds centre lies less than a unit from the ray's origin, in x and y.
    bool IsNear(const engine::Ray3& ray) const;

private:
    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    std::vector<engine::Handle<engine::Collider>> _colliders2D;
};

// An input trigger firing on every second counted touch: the 1st, 3rd, 5th... or, with the even
// flag, the 2nd, 4th... Touches that miss its colliders are not counted.
class EvenOddInputTrigger final : public InputTrigger {
public:
    static void Fields(engine::FieldTable<EvenOddInputTrigger>& t);

    void SetIsEvenClick(bool even) noexcept { _isEvenClick = even; }
    void HandleTrigger(const GameRaycastHit2D& hit2d) override;
    void OnFingerUp(const GameRaycastHit& hit3d, const GameRaycastHit2D& hit2d, const engine::Ray3& ray) override;

private:
    void Count();

    bool _isEvenClick = false;
    int _currentTouchesCount = 0;
};

// Fires when another collider enters its object's trigger collider. Throws std::logic_error at each
// entry when its type is not Collision.
class CollisionTrigger final : public BaseTrigger {
public:
    static void Fields(engine::FieldTable<CollisionTrigger>& t);

    void OnTriggerEnter(engine::Collider& other);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Handle<engine::Collider> _watched;
};

}  // namespace games::fun
