/*
 * Keeps a value within a range and shows it through the anchors of two optional rectangles. The
 * setters for value, normalized value, range and whole numbers all end in SetValue, which corrects
 * the value, calls UpdateVisuals and then raises ValueChanged if the value differs. Presses and
 * drags arrive as screen points, which SetFromPointer turns into a share of the rectangle's
 * length. UpdateVisuals makes the opposite step, from value to anchors, so both must read the
 * direction alike.
 */
#include "engine/ui/slider.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

#include <cmath>

namespace engine {

void Slider::SetRange(float min, float max) {
    if (min > max) std::swap(min, max);
    _min = min;
    _max = max;
    // The held value may lie outside the new range: 8 under a new range of 0 to 5 becomes 5, and
    // listeners hear of it.
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    SetValue(_value);
}

void Slider::SetValue(float value, bool notify) {
    // Clamping would let a NaN through, and a NaN never equals the held value. Infinities go to
    // the minimum too, not to the nearer end.
    if (!std::isfinite(value)) value = _min;
    value = std::clamp(value, _min, _max);
    if (_wholeNumbers) value = std::nearbyint(value);  // the default rounding is half to even
    if (value == _value) {
        // An unchanged value can still have moved: 1 goes from the far end to the middle when the
        // range 0 to 1 becomes 0 to 2.
        UpdateVisuals();
        return;
    }
    _value = value;
    UpdateVisuals();
    if (notify) ValueChanged.Raise(_value);
}

// An empty range gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }

void Slider::SetNormalizedValue(float t, bool notify) {
    SetValue(_min + (_max - _min) * std::clamp(t, 0.0f, 1.0f), notify);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    UpdateVisuals();
}

// Changes only the anchors along the slider's axis and keeps those across it. At t = 0.25 a
// reversed slider fills 0.75 to 1 and has its handle at 0.75.
void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.TryGet()) {
        glm::vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        if (reversed) {
            lo[axis] = 1 - t;
            hi[axis] = 1;
        } else {
            lo[axis] = 0;
            hi[axis] = t;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.TryGet()) {
        glm::vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        lo[axis] = hi[axis] = reversed ? 1 - t : t;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    auto& rect = Owner().RequireComponent<RectTransform>();
    glm::vec2 local = ScreenToLocal(rect, screen);
    UiRect r = rect.Rect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    float size = r.Size()[axis];
    // A rectangle without length has no share to compute, so the value stays.
    if (size <= 0) return;
    float t = (local[axis] - r.min[axis]) / size;
    // Pressing 50 from the left of a rectangle 200 wide gives 0.25, or 0.75 when it runs right to
    // left. Points past the ends are clamped by SetNormalizedValue.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnCreated() {
    Selectable::OnCreated();
    // The field table names the members themselves, not the setters, so authored numbers are still
    // unchecked here. The range is put in order first because std::clamp needs min <= max.
    SetRange(_min, _max);
    SetWholeNumbers(_wholeNumbers);
    SetValue(_value, false);
}

void Slider::Fields(FieldTable<Slider>& t) {
    t.Inherit<Selectable>();
    t.Add("fillRect", &Slider::fillRect);
    t.Add("handleRect", &Slider::handleRect);
    t.Add("direction", &Slider::direction);
    t.Add("minValue", &Slider::_min);
    t.Add("maxValue", &Slider::_max);
    t.Add("wholeNumbers", &Slider::_wholeNumbers);
    t.Add("value", &Slider::_value);
}

void Slider::SetDirection(SliderDirection value) {
    direction = value;
    UpdateVisuals();
}

}  // namespace engine
