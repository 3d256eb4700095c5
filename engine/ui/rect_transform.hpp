#pragma once
// An anchored rectangle on a UI object. Its anchors are fractions of the parent's rectangle; the
// rectangle's size is the anchors' span plus `SizeDelta`, and its pivot sits `AnchoredPosition`
// from the anchors' reference point. It writes its pivot's place into the object's Transform
// (x and y; z is left alone) whenever it or its parent's rectangle changes, so positions are
// always current. Units are those of the canvas: reference pixels.

#include "engine/scene/component.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

template <class T>
class FieldTable;

struct UiRect {
    glm::vec2 min{0};  // local units, around the pivot
    glm::vec2 max{0};
    glm::vec2 Size() const noexcept { return max - min; }
    glm::vec2 Center() const noexcept { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const noexcept { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform final : public Component {
public:
    static void Fields(FieldTable<RectTransform>& t);

    glm::vec2 AnchorMin() const noexcept { return _anchorMin; }
    glm::vec2 AnchorMax() const noexcept { return _anchorMax; }
    glm::vec2 AnchoredPosition() const noexcept { return _anchoredPosition; }
    glm::vec2 SizeDelta() const noexcept { return _sizeDelta; }
    glm::vec2 Pivot() const noexcept { return _pivot; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);
    void SetPivot(glm::vec2 pivot);
    // Stretches over the whole parent with the given insets (left, bottom) and (right, top).
    void Stretch(glm::vec2 minInset = {0, 0}, glm::vec2 maxInset = {0, 0});
    // Sets the size along an axis (0 x, 1 y) whatever the anchors.
    void SetSize(int axis, float size);

    // The rectangle in this object's local units, around its pivot.
    const UiRect& Rect() const noexcept { return _rect; }
    // The rectangle's corners in world space: bottom left, bottom right, top right, top left.
    std::array<glm::vec3, 4> WorldCorners() const;
    // A world point in this rectangle's local units (zero scale axes give 0, never NaN).
    glm::vec2 WorldToLocal(const glm::vec3& world) const;
    bool ContainsWorld(const glm::vec3& world) const;
    // A box (min x, min y, max x, max y) on the world plane at `z` outside which ContainsWorld
    // answers false for every point of the plane no farther than `reach` from the origin along x
    // and y: for ruling out most of a grid of points at once. It is a little wider than the
    // rectangle's shadow on the plane, never narrower; unbounded when the rectangle stands edge-on
    // to the plane, empty (min above max) when it is collapsed.
    glm::vec4 PlaneBounds(float z, float reach) const;

    // The parent object's rectangle, if it has one.
    RectTransform* ParentRect() const;
    // Recomputes this rectangle from the parent's and passes changes down. Called by the setters.
    void Apply();
    // For the canvas, whose rectangle is the screen's: a fixed size, not derived from a parent.
    void SetRootSize(glm::vec2 size);

    // Tells layout that this rectangle's sizes may have changed: its canvas rebuilds before drawing.
    void MarkLayoutDirty();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Children came, went or changed places: layouts place them again.
    void OnChildrenChanged() override { MarkLayoutDirty(); }

private:
    void ApplyTree(bool force);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _anchoredPosition{0};
    glm::vec2 _sizeDelta{100, 100};
    glm::vec2 _pivot{0.5f};
    UiRect _rect{{-50, -50}, {50, 50}};
    bool _isRoot = false;
};

}  // namespace engine
