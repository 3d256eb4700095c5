#include "engine/ui/rect_transform.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 anchor) { SetAnchors(anchor, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 anchor) { SetAnchors(_anchorMin, anchor); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Apply();
    MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (position == _anchoredPosition) return;
    _anchoredPosition = position;
    Apply();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    if (size == _sizeDelta) return;
    _sizeDelta = size;
    Apply();
    MarkLayoutDirty();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot) return;
    _pivot = pivot;
    Apply();
}

void RectTransform::Stretch(glm::vec2 minInset, glm::vec2 maxInset) {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = -(minInset + maxInset);
    _anchoredPosition = minInset * (glm::vec2(1) - _pivot) - maxInset * _pivot;
    Apply();
    MarkLayoutDirty();
}

void RectTransform::SetSize(int axis, float size) {
    glm::vec2 delta = _sizeDelta;
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->Rect().Size()[axis] : 0;
    delta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(delta);
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetRootSize(glm::vec2 size) {
    _isRoot = true;
    _anchorMin = _anchorMax = {0.5f, 0.5f};
    if (size == _sizeDelta && _rect.Size() == size) return;
    _sizeDelta = size;
    ApplyTree(true);
    MarkLayoutDirty();
}

void RectTransform::Apply() { ApplyTree(false); }

void RectTransform::ApplyTree(bool force) {
    if (!HasOwner()) return;
    UiRect parentRect;
    RectTransform* parent = _isRoot ? nullptr : ParentRect();
    if (parent) parentRect = parent->Rect();
    glm::vec2 parentSize = parentRect.Size();
    glm::vec2 anchorMinAt = parentRect.min + _anchorMin * parentSize;
    glm::vec2 anchorMaxAt = parentRect.min + _anchorMax * parentSize;
    glm::vec2 size = anchorMaxAt - anchorMinAt + _sizeDelta;
    UiRect rect{-_pivot * size, (glm::vec2(1) - _pivot) * size};
    if (!_isRoot) {
        glm::vec2 at = anchorMinAt + (anchorMaxAt - anchorMinAt) * _pivot + _anchoredPosition;
        Transform& transform = GetTransform();
        glm::vec3 local = transform.LocalPosition();
        if (local.x != at.x || local.y != at.y) transform.SetLocalPosition({at.x, at.y, local.z});
    }
    bool changed = rect != _rect;
    _rect = rect;
    if (!changed && !force) return;
    for (auto& child : Owner().Children())
        if (auto* childRect = child->GetComponent<RectTransform>()) childRect->ApplyTree(false);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Transform& t = GetTransform();
    return {t.TransformPoint({_rect.min, 0}), t.TransformPoint({_rect.max.x, _rect.min.y, 0}),
            t.TransformPoint({_rect.max, 0}), t.TransformPoint({_rect.min.x, _rect.max.y, 0})};
}

glm::vec2 RectTransform::WorldToLocal(const glm::vec3& world) const {
    return glm::vec2(GetTransform().InverseTransformPoint(world));
}

bool RectTransform::ContainsWorld(const glm::vec3& world) const {
    // A collapsed rectangle (a zero scale) contains nothing.
    glm::vec3 scale = GetTransform().LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return _rect.Contains(WorldToLocal(world));
}

void RectTransform::MarkLayoutDirty() {
    if (!HasOwner()) return;
    // Every canvas up the tree: a nested one is laid out with its outer canvas.
    for (SceneObject* o = &Owner(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) canvas->MarkLayoutDirty();
}

void RectTransform::OnEnabled() {
    Apply();
    MarkLayoutDirty();
}

void RectTransform::OnDisabled() { MarkLayoutDirty(); }

void RectTransform::Fields(FieldTable<RectTransform>& t) {
    t.Add("anchorMin", &RectTransform::_anchorMin);
    t.Add("anchorMax", &RectTransform::_anchorMax);
    t.Add("anchoredPosition", &RectTransform::_anchoredPosition);
    t.Add("sizeDelta", &RectTransform::_sizeDelta);
    t.Add("pivot", &RectTransform::_pivot);
}

}  // namespace engine
