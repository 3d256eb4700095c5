#pragma once
// The common touch controller of the games: it follows one finger at a time through the engine's
// event system, hands the touched object's listeners their calls and raises the finger events.
//
// For each touch: at finger down the object under the finger (the nearest collider along the
// camera's ray, else the collider at the point) is asked for an IClickListener, which is told, and
// for an IDragListener, which is held for the touch. Each frame the finger moved is a drag event:
// a listener no longer draggable is dropped, the first event starts the drag, each gets the move of
// the finger (world units, z 0) since the previous one. At finger up a finger less than TapDistance
// from where it went down taps, then a started drag ends, then the click listener hears the lift.
// A touch is seen when it lasts a frame or more.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/window/touch_input.hpp"
#include "games/elements/fun/touch_listeners.hpp"

#include <optional>

namespace engine {
class SceneCamera;
}

namespace games::fun {

class DragTouchController final : public engine::Component, public IGamePlayFingerEvents {
public:
    // World units a finger may move and still tap.
    static constexpr float TapDistance = 0.05f;

    static void Fields(engine::FieldTable<DragTouchController>& t);

    void SetCamera(engine::SceneCamera& camera) { _camera = &camera; }
    // Off: the touch in progress is released and new ones are ignored.
    bool InputEnabled() const noexcept { return _inputEnabled; }
    void SetInputEnabled(bool enabled);
    // Forgets the touch in progress without calling its listeners.
    void ResetTouch();

    // A finger went down on nothing: a mis-tap for the hints.
    engine::Event<> MissTapped;

protected:
    void Update(const engine::FrameTime& time) override;

private:
    struct HeldTouch {
        engine::TouchId id = 0;
        glm::vec2 screen{0};
        glm::vec3 downPoint{0};
        glm::vec3 lastDragPoint{0};
        engine::Handle<engine::Component> click;
        engine::Handle<engine::Component> drag;
        bool dragStarted = false;
    };

    void Begin(engine::TouchId id, glm::vec2 screen);
    void Move(glm::vec2 screen);
    void End();
    glm::vec3 WorldPoint(glm::vec2 screen) const;
    engine::Ray3 RayAt(glm::vec2 screen) const;
    void Hits(const engine::Ray3& ray, TouchHit& hit3d, TouchHit& hit2d) const;

    engine::Handle<engine::SceneCamera> _camera;
    std::optional<HeldTouch> _touch;
    bool _inputEnabled = true;
};

}  // namespace games::fun
