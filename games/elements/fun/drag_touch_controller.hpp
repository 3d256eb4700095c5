#pragma once
// The common touch controller of the games: it hears the gameplay input's finger events and hands
// the touched object's listeners their calls.
//
// For each touch: at finger down the object hit (the nearest along the ray, else the one under the
// point) is asked for an IClickListener, which is told, and for an IDragListener, which is held for
// the touch. At each drag event a listener no longer draggable is dropped, the first event starts
// the drag, and each gets the finger's move (world units, z 0) since the previous event. At finger
// up a finger less than TapDistance from where it went down taps, then a started drag ends, then
// the click listener hears the lift. Touches that hit nothing are mis-taps for the hints.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/elements/fun/touch_listeners.hpp"
#include "games/framework/game_play_input.hpp"

#include <memory>
#include <optional>

namespace games::fun {

class DragTouchController final : public engine::Component {
public:
    // World units a finger may move and still tap.
    static constexpr float TapDistance = 0.05f;

    static void Fields(engine::FieldTable<DragTouchController>& t) {}

    void Construct(std::shared_ptr<IGamePlayInput> gamePlayInput);
    // Off: the touch in progress is forgotten and new ones are ignored.
    bool InputEnabled() const noexcept { return _inputEnabled; }
    void SetInputEnabled(bool enabled);
    // Forgets the touch in progress without calling its listeners.
    void ResetTouch() { _touch.reset(); }

    engine::Event<> MissTapped;

protected:
    void OnDestroyed() override;

private:
    struct HeldTouch {
        glm::vec3 downPoint{0};
        glm::vec3 lastDragPoint{0};
        engine::Handle<engine::Component> click;
        engine::Handle<engine::Component> drag;
        bool dragStarted = false;
    };

    void OnFingerDown(const GameRaycastHit& hit, const GameRaycastHit2D& hit2d, const engine::Ray3& ray);
    void OnDrag(float distance, const GameRaycastHit& hit, const GameRaycastHit2D& hit2d, const engine::Ray3& ray);
    void OnFingerUp(const GameRaycastHit& hit, const GameRaycastHit2D& hit2d, const engine::Ray3& ray);

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    std::optional<HeldTouch> _touch;
    bool _inputEnabled = true;
};

}  // namespace games::fun
