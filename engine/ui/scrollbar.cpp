/*
 * Turns a value and a size into the handle's anchors, and a pointer position back into a value.
 * Both setters clamp to 0..1 and redraw only on a change; pointer input goes through SetValue as
 * well, so listeners hear of it the same way.
 */
#include "engine/ui/scrollbar.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

#include <cmath>

namespace engine {
namespace {

bool Vertical(SliderDirection d) { return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Scrollbar::SetValue(float value, bool notify) {
    // NaN would pass through the clamp and never equal the stored value. Infinity also becomes 0
    // here, not 1.
    if (!std::isfinite(value)) value = 0;
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) ValueChanged.Raise(_value);
}

void Scrollbar::SetSize(float size) {
    if (!std::isfinite(size)) size = 1;
    size = std::clamp(size, 0.0f, 1.0f);
    if (size == _size) return;
    _size = size;
    UpdateVisuals();
}

void Scrollbar::OnEnabled() {
    Selectable::OnEnabled();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.TryGet();
    if (!handle) return;
    int axis = Vertical(direction) ? 1 : 0;
    // The handle can travel only the part it does not cover: value 0.5 with size 0.2 spans
    // 0.4..0.6. Reversed directions mirror this, so value 0 sits at the right or top.
    float start = _value * (1 - _size);
    if (Reversed(direction)) start = 1 - _size - start;
    glm::vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
    lo[axis] = start;
    hi[axis] = start + _size;
    handle->SetAnchors(lo, hi);
}

void Scrollbar::SetFromPointer(glm::vec2 screen) {
    auto& rect = Owner().RequireComponent<RectTransform>();
    int axis = Vertical(direction) ? 1 : 0;
    UiRect r = rect.Rect();
    // On a bar 200 long with size 0.2 the travel is 160; a pointer 100 along puts the handle's
    // start at 80, giving 0.5. A handle that fills the bar has no travel to divide by.
    float travel = r.Size()[axis] * (1 - _size);
    if (travel <= 0) return;
    // The handle's middle follows the finger.
    float at = ScreenToLocal(rect, screen)[axis] - r.min[axis] - r.Size()[axis] * _size * 0.5f;
    float t = at / travel;
    SetValue(Reversed(direction) ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::OnCreated() {
    Selectable::OnCreated();
    float size = _size;
    _size = -1;  // so that the size is applied even when it equals the default
    SetSize(size);
    SetValue(_value, false);
}

void Scrollbar::Fields(FieldTable<Scrollbar>& t) {
    t.Inherit<Selectable>();
    t.Add("handleRect", &Scrollbar::handleRect);
    t.Add("direction", &Scrollbar::direction);
    // Bound straight to the members, bypassing the setters; OnCreated does the clamping.
    t.Add("value", &Scrollbar::_value);
    t.Add("size", &Scrollbar::_size);
}

}  // namespace engine
