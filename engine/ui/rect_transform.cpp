/*
 * Derives a rectangle from its anchors, pivot, size and the parent's rectangle, and keeps the
 * transform's position in step. The setters store a value and apply it at once, and a changed
 * rectangle is passed on down to the children. Changes that can affect sizes also mark the
 * canvases above for layout. The remaining queries convert between world space and the rectangle's
 * own space, whose origin is the pivot.
 */
#include "engine/ui/rect_transform.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <vector>

namespace engine {

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    Apply();
    MarkLayoutDirty();
}

// A move leaves the size alone, so it asks for no new layout.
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
    // Places the pivot so that the insets come out on their own sides. With pivot 0.5, insets 10
    // and 30 and a parent 200 long, the size delta is -40 and the position 5 - 15 = -10, so the
    // rectangle runs from 10 to 170.
    _anchoredPosition = minInset * (glm::vec2(1) - _pivot) - maxInset * _pivot;
    Apply();
    MarkLayoutDirty();
}

void RectTransform::SetSize(int axis, float size) {
    glm::vec2 delta = _sizeDelta;
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->Rect().Size()[axis] : 0;
    // Undoes the size formula of ApplyTree: a size of 150 under a parent of 200 with anchors 0 and
    // 1 needs a delta of -50.
    delta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(delta);
}

// Looks at the direct parent only; an object without a rectangle in between ends the chain.
RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetRootSize(glm::vec2 size) {
    _isRoot = true;
    _anchorMin = _anchorMax = {0.5f, 0.5f};
    // The stored delta can match before the rectangle was ever computed, so both are compared.
    if (size == _sizeDelta && _rect.Size() == size) return;
    _sizeDelta = size;
    ApplyTree(true);
    MarkLayoutDirty();
}

void RectTransform::Apply() { ApplyTree(false); }

// Works in the parent's local space. A parent 200 wide with pivot 0.5 spans -100 to 100, so a
// child anchored at 0 with pivot 0 and position 10 lands at -90. Without an owner the values are
// only stored; OnEnabled applies them later.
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
    // A root has its size set from outside, and its transform is left as it is.
    if (!_isRoot) {
        glm::vec2 at = anchorMinAt + (anchorMaxAt - anchorMinAt) * _pivot + _anchoredPosition;
        Transform& transform = GetTransform();
        glm::vec3 local = transform.LocalPosition();
        if (local.x != at.x || local.y != at.y) transform.SetLocalPosition({at.x, at.y, local.z});
    }
    bool changed = rect != _rect;
    // Stored before the descent, because the children read it through Rect().
    _rect = rect;
    // Children depend on this rectangle and not on where it lies, so a mere move stops here.
    if (!changed && !force) return;
    for (auto& child : Owner().Children())
        if (auto* childRect = child->GetComponent<RectTransform>()) childRect->ApplyTree(false);
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    const Transform& t = GetTransform();
    // Goes round from the minimum corner: (min, min), (max, min), (max, max), (min, max).
    return {t.TransformPoint({_rect.min, 0}), t.TransformPoint({_rect.max.x, _rect.min.y, 0}),
            t.TransformPoint({_rect.max, 0}), t.TransformPoint({_rect.min.x, _rect.max.y, 0})};
}

// Drops the local depth, so ContainsWorld ignores how far a point lies in front of or behind the
// rectangle.
glm::vec2 RectTransform::WorldToLocal(const glm::vec3& world) const {
    return glm::vec2(GetTransform().InverseTransformPoint(world));
}

bool RectTransform::ContainsWorld(const glm::vec3& world) const {
    // A collapsed rectangle (a zero scale) contains nothing.
    glm::vec3 scale = GetTransform().LossyScale();
    if (scale.x == 0 || scale.y == 0) return false;
    return _rect.Contains(WorldToLocal(world));
}

// Gives world x and y bounds on the plane at z outside which ContainsWorld finds nothing, for
// points with coordinates up to reach. The bounds err on the wide side. A minimum above the
// maximum means no point at all, and infinite bounds mean that no useful limit was found.
glm::vec4 RectTransform::PlaneBounds(float z, float reach) const {
    constexpr float Infinite = std::numeric_limits<float>::infinity();
    const glm::vec4 everywhere{-Infinite, -Infinite, Infinite, Infinite};
    if (glm::vec3 scale = GetTransform().LossyScale(); scale.x == 0 || scale.y == 0) return {0, 0, -1, -1};
    // World to local as one affine map (local = a * world + b), composed in double from the root
    // down as InverseTransformPoint steps, level by level: p' = (conj(q) * (p - t)) / s. Beside it,
    // a bound on the size of the terms that the float steps round (|terms| <= size * |world| +
    // sizeOffset), which bounds how far their answer may stray from the map's.
    std::vector<const Transform*> chain;
    for (const SceneObject* o = &Owner(); o; o = o->Parent()) chain.push_back(&o->GetTransform());
    glm::dmat3 a(1), size(1);
    glm::dvec3 b(0), sizeOffset(0);
    // The chain was collected upwards, so it is walked backwards to start at the root.
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
        const Transform& t = **level;
        // The division as the float step makes it: an axis of (nearly) zero scale maps to 0.
        glm::dvec3 inverseScale(SafeDivide(glm::vec3(1), t.LocalScale(), glm::vec3(0)));
        glm::dmat3 step = glm::dmat3(glm::mat3_cast(glm::conjugate(t.LocalRotation())));
        // Multiplying each column by the vector scales the rows, which applies the scale after the
        // rotation.
        for (int column = 0; column < 3; ++column) step[column] *= inverseScale;
        glm::dvec3 position(t.LocalPosition());
        a = step * a;
        b = step * (b - position);
        glm::dmat3 stepSize;
        // Absolute values keep terms of opposite sign from cancelling, since their rounding errors
        // need not cancel.
        for (int column = 0; column < 3; ++column) stepSize[column] = glm::abs(step[column]);
        size = stepSize * size;
        sizeOffset = stepSize * (sizeOffset + glm::abs(position));
    }
    // Rounding over a few dozen float steps strays by far less than this share of the terms.
    constexpr double Slack = 1e-3;
    glm::dvec3 farthest(reach, reach, std::abs(z));
    glm::dvec3 tolerance = Slack * (size * farthest + sizeOffset) + glm::dvec3(1e-9);
    glm::dvec2 lo = glm::dvec2(_rect.min) - glm::dvec2(tolerance), hi = glm::dvec2(_rect.max) + glm::dvec2(tolerance);
    // On the plane: local.xy = m * world.xy + c.
    glm::dvec2 c = glm::dvec2(a[2] * double(z) + b);
    glm::dmat2 m{glm::dvec2(a[0]), glm::dvec2(a[1])};
    double det = glm::determinant(m);
    double norm = glm::length(glm::dvec2(m[0])) * glm::length(glm::dvec2(m[1]));
    // The plane is seen (nearly) edge-on, so the inverse would be useless. Written as a negation
    // so that a NaN also ends here.
    if (!(std::abs(det) > 1e-9 * norm)) return everywhere;
    glm::dmat2 inverse = glm::inverse(m);
    glm::dvec2 min(std::numeric_limits<double>::infinity()), max(-std::numeric_limits<double>::infinity());
    // An affine map turns the rectangle into a parallelogram, so its four corners give the full
    // bounds.
    for (glm::dvec2 corner : {lo, glm::dvec2(hi.x, lo.y), hi, glm::dvec2(lo.x, hi.y)}) {
        glm::dvec2 world = inverse * (corner - c);
        min = glm::min(min, world);
        max = glm::max(max, world);
    }
    // Covers the rounding of the inverse and of the conversion to float, which could otherwise
    // pull an edge inwards.
    glm::dvec2 pad = 1e-6 * (glm::abs(min) + glm::abs(max)) + glm::dvec2(1e-9);
    return {glm::vec2(min - pad), glm::vec2(max + pad)};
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

// A disabled rectangle is left out of its parent's layout group, so the siblings have to be placed
// again.
void RectTransform::OnDisabled() { MarkLayoutDirty(); }

// The table takes the members directly, past the setters, so values written through it reach the
// rectangle at the next Apply.
void RectTransform::Fields(FieldTable<RectTransform>& t) {
    t.Add("anchorMin", &RectTransform::_anchorMin);
    t.Add("anchorMax", &RectTransform::_anchorMax);
    t.Add("anchoredPosition", &RectTransform::_anchoredPosition);
    t.Add("sizeDelta", &RectTransform::_sizeDelta);
    t.Add("pivot", &RectTransform::_pivot);
}

}  // namespace engine
