#pragma once
// A control that reports taps: Clicked is raised for every click of an active, interactable button.

#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> Clicked;

    void OnPointerClick(PointerEventData& data) override;
    // As a tap would, for code and keyboards.
    void Press();
};

}  // namespace engine
