#pragma once
// Touch helpers: a guard that tells whether a finger is down on an element, and an element that
// follows the finger while dragged (on a screen-space canvas, where world units are pixels).

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"

#include <glm/glm.hpp>

namespace ui::tools {

class PressGuard final : public engine::Component,
                         public engine::PointerDownHandler,
                         public engine::PointerUpHandler,
                         public engine::PointerExitHandler {
public:
    bool IsPressing() const noexcept { return _isPressing; }
    void OnPointerDown(engine::PointerEventData&) override { _isPressing = true; }
    void OnPointerUp(engine::PointerEventData&) override { _isPressing = false; }
    void OnPointerExit(engine::PointerEventData&) override { _isPressing = false; }

protected:
    void OnDisabled() override { _isPressing = false; }

private:
    bool _isPressing = false;
};

// Keeps its grab point under the finger; the authored pointer entries run first.
class DragableElement final : public engine::Component, public engine::PointerDownHandler, public engine::DragHandler {
public:
    engine::Event<engine::PointerEventData&> PointerDownEntries;
    engine::Event<engine::PointerEventData&> DragEntries;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

private:
    glm::vec2 _startOffset{0};
};

}  // namespace ui::tools
