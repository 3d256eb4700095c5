#pragma once
// Touch controllers: the base every game's controller derives from, the controller of taps on
// clickable objects, and the one that does nothing. Each tells the game's hints of its touches:
// a touch starts the idle clock again and a tap on nothing counts as a mis-tap.

#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/scene/game_services.hpp"

#include <memory>

namespace games {

// The finger's point in the plane z = 0: the ray's origin with z dropped, which the games'
// orthographic cameras place under the finger.
glm::vec3 FingerPoint(const engine::Ray3& ray);

// Subscribes to the input when switched on, unsubscribes when switched off; a new controller is
// off.
class BaseTouchController : public ITouchController {
public:
    // Without hints (a controller tried alone), touches are reported to nobody.
    BaseTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> inputController);

    bool Enabled() const final { return _enabled; }
    void SetEnabled(bool enabled) final;
    // Unsubscribes whatever the state; Enabled keeps its value.
    void Dispose() final;
    void Reset() override {}

protected:
    virtual void SubscribeInputEvents() = 0;
    virtual void UnsubscribeInputEvents() = 0;
    // What a derived controller reports of each touch.
    void Touched();
    void MisTapped();

    std::shared_ptr<IGamePlayInput> InputController;
    engine::Handle<GameHints> Hints;

private:
    bool _enabled = false;
};

// An object that reacts to a tap carries a component with this interface.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual bool IsClickable() const = 0;
    virtual void OnTapDown() = 0;
    virtual void OnTapUp() = 0;
};

// Taps on clickable objects under the finger, in the plane.
class TouchController : public BaseTouchController {
public:
    using BaseTouchController::BaseTouchController;
    // The last tapped clickable, while its object lives.
    IClickable* LastClickable() const noexcept { return _clickableObject.IsAlive() ? _clickable : nullptr; }

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;
    void OnFingerDown(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D);

private:
    IClickable* _clickable = nullptr;
    engine::Handle<engine::SceneObject> _clickableObject;
    engine::ListenerId _fingerDown = 0;
};

class NullTouchController final : public ITouchController {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void Reset() override {}
    void Dispose() override {}

private:
    bool _enabled = false;
};

}  // namespace games
