#pragma once
// The catch-it game's touches: picking, dragging and letting go of characters, taps passed on to
// whatever listens for them (a character, a basket), five notifications for the hints, and holds
// of a character by a hint. A released drag is not ended at once: the character stays where the
// finger left it until a one-second time-out or the next touch ends the drag.

#include "engine/core/event.hpp"
#include "games/catch_it/catch_it_controls.hpp"
#include "games/catch_it/characters.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <memory>

namespace games::catch_it {

class CatchItTouchCharacterController final : public BaseTouchController, public engine::ScopedObject {
public:
    static constexpr float DragTimeOut = 1.0f;

    CatchItTouchCharacterController(engine::Ref<engine::TaskScope> scope, engine::Handle<GameHints> hints,
                                    std::shared_ptr<IGamePlayInput> input);

    // Locks the gameplay input: no finger event reaches anyone.
    void SetIsLock(bool isLock);
    // A hint takes hold of the character: a judged drag when `interactive`.
    bool SelectDragListener(engine::Handle<BaseCharacterBehaviour> character, bool interactive);
    void ReleaseDragListener() { ResetDrag(); }
    void ResetDrag();
    // The drag ends after the time-out unless a touch comes first.
    void EndInteraction();

    bool IsTimerRunning() const { return _dragTimer->IsRunning(); }

    // The child did something.
    engine::Event<> ResetTimeAction;
    // A character was touched.
    engine::Event<> FingerDownAction;
    // Any finger-down.
    engine::Event<> StopHelpers;
    // A touch that is not a mis-tap.
    engine::Event<> ResetTapAction;
    // A touch on a character that is not a catching one.
    engine::Event<> AddTapAction;

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnDrag(float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnClick(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnFingerUp(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void ForgetClickListener();

    engine::Ref<Timer> _dragTimer;
    engine::Handle<BaseCharacterBehaviour> _dragCharacter;
    // The listener of the last finger-down, and the object that carries it.
    IClickListener* _clickListener = nullptr;
    engine::Handle<engine::SceneObject> _clickObject;
    bool _isDrag = false;
    bool _isHelperDrag = false;
    engine::ListenerId _fingerDown = 0;
    engine::ListenerId _drag = 0;
    engine::ListenerId _click = 0;
    engine::ListenerId _fingerUp = 0;
};

}  // namespace games::catch_it
