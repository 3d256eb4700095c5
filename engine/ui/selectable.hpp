#pragma once
// The base of every UI control: interactable or not (its own flag and the canvas groups around
// it), and a visual state that follows touches. Subclasses change how a state looks by overriding
// DoStateTransition; the default tints the target graphic.

#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

template <class T>
class FieldTable;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    glm::vec4 normal{1, 1, 1, 1};
    glm::vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 selected{0.96f, 0.96f, 0.96f, 1};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};

    static void Fields(FieldTable<ColorBlock>& t);
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    static void Fields(FieldTable<Selectable>& t);

    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    Handle<Graphic> targetGraphic;
    ColorBlock colors;

    SelectionState CurrentState() const noexcept { return _state; }
    bool IsPointerDown() const noexcept { return _pointerDown; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    // A canvas group above may have opened or closed since the last state was shown: a control
    // whose group opens again leaves the disabled look, and one whose group closes takes it.
    void LateUpdate(const FrameTime& time) override;
    // Shows a state; the default tints `targetGraphic` with the state's colour.
    virtual void DoStateTransition(SelectionState state);
    // Works out the state from the flags and shows it.
    void EvaluateAndTransition();

private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    SelectionState _state = SelectionState::Normal;
};

}  // namespace engine
