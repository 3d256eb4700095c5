#pragma once
// Pick up, drag and drop of 2D items on a layer. A finger down on an item switches the hints' code
// rules off until the drag ends;
// the first drag step picks the item up, later steps move it under the finger; the release starts
// a time-out after which the drag is reset, unless the game accepts the item first (ItemPlaced) or
// a new touch lands on an item. A click on nothing is reported with its point and starts the same
// time-out.

#include "engine/physics/collider.hpp"
#include "engine/tasks/cancellation.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <optional>

namespace games::drag {

class DragController : public BaseTouchController {
public:
    // Seconds of game time between a release (or a click) and the reset of the drag.
    static constexpr float EndDragTimeOut = 1.0f;

    DragController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> inputController,
                   uint32_t layerMask);
    ~DragController() override;

    engine::Event<engine::Collider&>& PlaceablePicked() { return _placeablePicked; }
    engine::Event<engine::Collider&>& Draged() { return _draged; }
    engine::Event<>& PlaceableReleased() { return _placeableReleased; }
    engine::Event<>& PlaceableResetDrag() { return _placeableResetDrag; }
    engine::Event<glm::vec2>& Clicked() { return _clicked; }

    // The game accepted the released item where it landed.
    void ItemPlaced();
    void Reset() override;

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(const engine::Ray3& ray);
    void OnDrag(const engine::Ray3& ray);
    void OnFingerUp();
    void OnClick(const engine::Ray3& ray);
    void StartTimeOut();
    void StopTimeOut();
    void ResetDrag();
    void SetHintRules(bool enabled);
    static engine::Task<> WaitAsync(float seconds);
    static engine::Task<> TimeOutAsync(engine::Handle<DragController> controller, engine::CancellationToken token);

    uint32_t _layerMask;
    engine::Handle<engine::Collider> _placeable;
    engine::Handle<engine::Collider> _previousPlaceable;
    bool _isPicked = false;
    bool _isDrag = false;
    std::optional<engine::CancellationSource> _timeOut;
    std::vector<engine::ListenerId> _listeners;

    engine::Event<engine::Collider&> _placeablePicked;
    engine::Event<engine::Collider&> _draged;
    engine::Event<> _placeableReleased;
    engine::Event<> _placeableResetDrag;
    engine::Event<glm::vec2> _clicked;
};

}  // namespace games::drag
