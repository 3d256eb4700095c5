#pragma once
// A control that reports taps: Clicked is raised for every click of an active, interactable button,
// Refused for a click of an active button that is not interactable (so that a screen can say why).

#include "engine/core/event.hpp"
#include "engine/data/method_binding.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

template <class T>
class FieldTable;

class Button : public Selectable, public PointerClickHandler {
public:
    // Authored: `onClick`, methods called after Clicked is raised.
    static void Fields(FieldTable<Button>& t);

    Event<> Clicked;
    Event<> Refused;
    std::vector<MethodBinding> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // As a tap would, for code and keyboards.
    void Press();
};

}  // namespace engine
