#pragma once
// A bar with a handle whose length shows how much of the content is in view (`Size`, 0..1) and
// whose place shows where (`Value`, 0..1). Dragging the handle or pressing the bar moves the value;
// a scroll view keeps both in step with its content.

#include "engine/core/event.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"

namespace engine {

template <class T>
class FieldTable;

class Scrollbar : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    static void Fields(FieldTable<Scrollbar>& t);

    // The handle is laid out inside this rectangle's parent by anchors.
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> ValueChanged;

    float Value() const noexcept { return _value; }
    void SetValue(float value, bool notify = true);
    float Size() const noexcept { return _size; }
    void SetSize(float size);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.used = true; }

protected:
    // Applies the authored size and value as the setters do.
    void OnCreated() override;
    void OnEnabled() override;
    void UpdateVisuals();

private:
    void SetFromPointer(glm::vec2 screen);
    float _value = 0;
    float _size = 0.2f;
};

}  // namespace engine
