#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the slider's
// rectangle. The fill rectangle's far anchor and the handle's anchors follow the value.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/ui/selectable.hpp"

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(SliderDirection, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    static void Fields(FieldTable<Slider>& t);

    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> ValueChanged;

    float MinValue() const noexcept { return _min; }
    float MaxValue() const noexcept { return _max; }
    // Swapped when given the wrong way round.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);
    float Value() const noexcept { return _value; }
    // Clamped to the range (and rounded, half to even, for whole numbers).
    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);
    // Turns the slider and its fill and handle at once.
    void SetDirection(SliderDirection value);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.used = true; }

protected:
    // Applies the authored range and value as the setters do.
    void OnCreated() override;
    void OnEnabled() override;
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 screen);

private:
    float _min = 0;
    float _max = 1;
    float _value = 0;
    bool _wholeNumbers = false;
};

}  // namespace engine
