#include "ui/tools/snapped_scroll_view.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace ui::tools {

void SnappedScrollView::Fields(engine::FieldTable<SnappedScrollView>& t) {
    t.Inherit<engine::ScrollRect>();
    t.Add("snapSpeed", &SnappedScrollView::snapSpeed);
    t.Add("dragThreshold", &SnappedScrollView::dragThreshold);
}

void SnappedScrollView::OnCreated() {
    ScrollRect::OnCreated();
    horizontal = true;
    vertical = false;
    inertia = false;
    // The items are the bounds: every drag ends on one of them.
    movementType = engine::MovementType::Unrestricted;
    if (auto* rect = content.TryGet()) _origin = rect->AnchoredPosition().x;
}

void SnappedScrollView::OnDestroyed() {
    StopSnap();
    ScrollRect::OnDestroyed();
}

std::vector<engine::RectTransform*> SnappedScrollView::Items() const {
    std::vector<engine::RectTransform*> items;
    if (auto* rect = content.TryGet())
        for (auto& child : rect->Owner().Children())
            if (child->ActiveSelf())
                if (auto* item = child->GetComponent<engine::RectTransform>()) items.push_back(item);
    return items;
}

int32_t SnappedScrollView::ItemCount() const { return static_cast<int32_t>(Items().size()); }

float SnappedScrollView::TargetOf(int32_t index) const {
    auto items = Items();
    if (items.empty()) return _origin;
    float first = items.front()->AnchoredPosition().x;
    float item = items.at(static_cast<size_t>(index))->AnchoredPosition().x;
    return _origin - (item - first);
}

void SnappedScrollView::StopSnap() {
    if (_snap) _snap->Kill();
    _snap = nullptr;
}

void SnappedScrollView::SetContentItem(int32_t index, float speed, std::function<void()> done, bool throwEvent) {
    auto* rect = content.TryGet();
    int32_t count = ItemCount();
    if (!rect || count == 0) {
        if (done) done();
        return;
    }
    StopSnap();
    StopMovement();
    _selected = std::clamp(index, 0, count - 1);
    float target = TargetOf(_selected);
    float duration = 0;
    if (speed <= 0) {
        rect->SetAnchoredPosition({target, rect->AnchoredPosition().y});
        if (done) done();
    } else {
        duration = std::abs(target - rect->AnchoredPosition().x) / speed;
        engine::Handle<engine::RectTransform> handle(rect);
        auto tween = engine::Tween::To(
            [handle] { return handle->AnchoredPosition().x; },
            [handle](float x) { handle->SetAnchoredPosition({x, handle->AnchoredPosition().y}); }, target, duration);
        tween->SetEase(engine::Ease::OutCubic).SetTarget(engine::Handle<engine::Object>(handle));
        if (done) tween->OnComplete(std::move(done));
        _snap = tween;
    }
    if (throwEvent) ScrollSnapChanged.Raise(_selected, duration);
}

void SnappedScrollView::OnBeginDrag(engine::PointerEventData& data) {
    StopSnap();
    if (auto* rect = content.TryGet()) _dragStart = rect->AnchoredPosition().x;
    ScrollRect::OnBeginDrag(data);
}

void SnappedScrollView::OnEndDrag(engine::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    auto* rect = content.TryGet();
    int32_t count = ItemCount();
    if (!rect || count == 0) return;
    float spacing = count > 1 ? std::abs(TargetOf(1) - TargetOf(0)) : 0;
    float moved = rect->AnchoredPosition().x - _dragStart;
    int32_t next = _selected;
    if (spacing > 0 && moved < -dragThreshold * spacing) next = _selected + 1;
    if (spacing > 0 && moved > dragThreshold * spacing) next = _selected - 1;
    SetContentItem(next, snapSpeed, {}, true);
}

void RegisterSnappedScrollTypes(engine::TypeRegistry& registry) {
    registry.Add<SnappedScrollView, engine::ScrollRect>("SnappedScrollView");
}

}  // namespace ui::tools
