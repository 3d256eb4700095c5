/*
 * Works out the sizes that rows, columns and grids ask for, then places their children. The
 * horizontal input pass gathers the child list that the other passes reuse, so it has to run
 * first. On each axis the input comes before the set, because row and column placement reads back
 * the totals the input stored in the base class. The vertical input has to follow the horizontal
 * set, since a grid without a fixed column count derives its rows from the width it was given.
 * Placement ends in one function that pins a child to the start edge and writes its size and
 * position.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list holds plain pointers into the scene and is refreshed only here, so a child added or
    // removed later counts from the next horizontal input.
    _children.clear();
    for (auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        // A child skipped here takes no room in the totals and is not moved by the set passes
        // either.
        if (!rect || !rect->IsActiveAndEnabled() || LayoutUtility::IgnoresLayout(*rect)) continue;
        _children.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Turns the nine alignments into a share of the spare room: 0 at the start, 0.5 centred, 1 at the
// end. LowerCenter is 7, so x gets 7 % 3 = 1, which is 0.5, and y gets 7 / 3 = 2, which is 1. This
// relies on the enum's order, three to a row.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = int(childAlignment);
    return axis == 0 ? float(index % 3) * 0.5f : float(index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + padding.Along(axis);
    float available = Rect().Rect().Size()[axis];
    // With 200 available, 10 of padding on both sides and content of 80, the surplus is 100, and
    // centred content starts at 10 + 50 = 60. Content that is too long gives a negative surplus,
    // so unless aligned to the start it begins before the padding.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scale) {
    SetChildAlongAxisWithScale(child, axis, pos, child.SizeDelta()[axis], scale);
}

// The other placing overloads end here. Both anchors are put on the start edge first, so that the
// size delta is the size itself and no longer depends on the parent's. The other axis keeps its
// anchors, size and position.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scale) {
    glm::vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    anchorMin[axis] = anchorMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(anchorMin, anchorMax);
    glm::vec2 delta = child.SizeDelta();
    delta[axis] = size;
    child.SetSizeDelta(delta);
    glm::vec2 at = child.AnchoredPosition();
    float room = size * scale;
    // The anchored position is that of the pivot, and y grows upwards while pos is measured down
    // from the top. For pos 10, size 40, scale 1 and pivot 0.5, x becomes 10 + 20 = 30 and y
    // becomes -10 - 20 = -30.
    at[axis] = axis == 0 ? pos + room * child.Pivot().x : -pos - room * (1 - child.Pivot().y);
    child.SetAnchoredPosition(at);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.SizeDelta()[axis]);
}

void LayoutGroup::OnEnabled() { Owner().RequireComponent<RectTransform>().MarkLayoutDirty(); }
// Asks for the rectangle without requiring one, so a group on an object that has none has nothing
// to mark.
void LayoutGroup::OnDisabled() {
    if (auto* rect = GetComponent<RectTransform>()) rect->MarkLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min,
                                                 float& preferred, float& flexible) const {
    if (!control) {
        // A child whose size the group does not control counts with the size it has, as both
        // minimum and preferred.
        min = preferred = child.SizeDelta()[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::MinSize(child, axis);
        preferred = LayoutUtility::PreferredSize(child, axis);
        flexible = LayoutUtility::FlexibleSize(child, axis);
    }
    // Forced expansion gives a child at least one share of the surplus, even one that asks for
    // none; a larger request stands.
    if (expand) flexible = std::max(flexible, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform& child, int axis) const {
    bool scaled = axis == 0 ? childScaleWidth : childScaleHeight;
    return scaled ? child.GetTransform().LocalScale()[axis] : 1.0f;
}

// Adds sizes up along the group's own axis, and takes the largest child across it. Padding is
// included in the minimum and preferred totals but not in the flexible one. Sizes are scaled here
// because the totals stand for room taken, not for the children's own sizes.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = padding.Along(axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True for the width of a column and the height of a row.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        float min, preferred, flexible;
        ChildSizes(*children[i], axis, control, expand, min, preferred, flexible);
        float scale = ChildScale(*children[i], axis);
        min *= scale;
        preferred *= scale;
        flexible *= scale;
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, one too many. Three children of 50 with spacing 5 and
    // padding 20 give 20 + 165 - 5 = 180. An empty group had no gap added, so it stays at its
    // padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps the difference that SetChildrenAlongAxis divides by from going negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals CalcAlongAxis stored for the same axis. It counts one placement per axis, so a
// rebuild of both axes adds two.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    CountPlacement();
    float size = Rect().Rect().Size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    if (alongOtherAxis) {
        float inner = size - padding.Along(axis);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, control, expand, min, preferred, flexible);
            float scale = ChildScale(*child, axis);
            // A flexible child fills the inner length, another stops at its preferred size. With
            // inner 180, minimum 30 and preferred 100, they get 180 and 100.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = StartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxisWithScale(*child, axis, start, required, scale);
            } else {
                // An uncontrolled child keeps its size and is aligned within the cell it would
                // have filled.
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment * scale;
                SetChildAlongAxisWithScale(*child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexMultiplier = 0;
    // The surplus goes either to alignment or to growth. Without flexible children the content
    // shifts as one block, and its padding is taken off first because StartOffset adds it again.
    // Otherwise it is split by shares: a surplus of 120 over a flexible total of 3 adds 40 per
    // share.
    float surplus = size - PreferredSize(axis);
    if (surplus > 0) {
        if (FlexibleSize(axis) == 0)
            pos = StartOffset(axis, PreferredSize(axis) - padding.Along(axis));
        else if (FlexibleSize(axis) > 0)
            itemFlexMultiplier = surplus / FlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink together towards their minimum. For totals 100
    // and 200 and a size of 150 the factor is 0.5, so a child with minimum 20 and preferred 60
    // gets 40. Equal totals are left out, as they would divide by zero.
    if (MinSize(axis) != PreferredSize(axis))
        minMaxLerp = std::clamp((size - MinSize(axis)) / (PreferredSize(axis) - MinSize(axis)), 0.0f, 1.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        // Only the order of picking is reversed; pos still runs from the start edge, so padding
        // and alignment keep their sides.
        RectTransform* child = children[reverseArrangement ? children.size() - 1 - i : i];
        float min, preferred, flexible;
        ChildSizes(*child, axis, control, expand, min, preferred, flexible);
        float scale = ChildScale(*child, axis);
        float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexMultiplier;
        if (control) {
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell * scale, scale);
        }
        // childSize is unscaled, whereas the room it takes is scaled, matching the totals.
        pos += childSize * scale + spacing;
    }
}

// Marks the layout dirty on a real change, which writing the field alone does not do. Without an
// owner there is no rectangle to mark, so only the value is stored.
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool reversed) {
    if (reverseArrangement == reversed) return;
    reverseArrangement = reversed;
    if (HasOwner()) Rect().MarkLayoutDirty();
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }

int GridLayoutGroup::Columns() const {
    if (columns > 0) return columns;
    float width = Rect().Rect().Size().x - padding.Along(0);
    // n cells need n - 1 gaps, so one gap is added to the width before dividing. A width of 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps rounding from
    // losing a column that fits exactly.
    int fit = int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int cols = columns > 0 ? columns : 1;
    float min = padding.Along(0) + cols * cellSize.x + float(cols - 1) * spacing.x;
    // Without a fixed count the preferred shape is about square: 10 children ask for 4 columns,
    // while the minimum is a single one. The width is not known yet in this pass, so Columns() is
    // not used.
    int preferredCols = columns > 0 ? columns : int(std::ceil(std::sqrt(float(RectChildren().size()))));
    preferredCols = std::max(preferredCols, 1);
    float preferred = padding.Along(0) + preferredCols * cellSize.x + float(preferredCols - 1) * spacing.x;
    // The negative flexible size means no opinion: LayoutUtility passes over it, so another source
    // on the object can decide.
    SetLayoutInputForAxis(min, std::max(min, preferred), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int cols = Columns();
    // Rounds up, so 7 children in 3 columns make (7 + 2) / 3 = 3 rows. No children make 0 rows,
    // and the max below then keeps the spacing from counting negative.
    int rows = int((RectChildren().size() + size_t(cols) - 1) / size_t(cols));
    float height = padding.Along(1) + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::Place(int axis) {
    CountPlacement();
    int cols = Columns();
    const auto& children = RectChildren();
    int rows = int((children.size() + size_t(cols) - 1) / size_t(cols));
    // Aligns by the columns really filled: 2 children in a grid of 5 columns are centred as a
    // block of two.
    int usedCols = std::min<int>(cols, int(children.size()));
    glm::vec2 required{float(usedCols) * cellSize.x + float(std::max(usedCols - 1, 0)) * spacing.x,
                       float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
    float start = StartOffset(axis, required[axis]);
    for (size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row. With 4 columns, child 5 lands in column 1 of row 1, both counted
        // from 0.
        int cell = axis == 0 ? int(i) % cols : int(i) / cols;
        SetChildAlongAxis(*children[i], axis, start + float(cell) * (cellSize[axis] + spacing[axis]), cellSize[axis]);
    }
}

}  // namespace engine

namespace engine {

RectTransform& LayoutGroup::Rect() const { return Owner().RequireComponent<RectTransform>(); }

void Padding::Fields(FieldTable<Padding>& t) {
    t.Add("left", &Padding::left);
    t.Add("right", &Padding::right);
    t.Add("top", &Padding::top);
    t.Add("bottom", &Padding::bottom);
}

void LayoutGroup::Fields(FieldTable<LayoutGroup>& t) {
    t.Add("padding", &LayoutGroup::padding);
    t.Add("childAlignment", &LayoutGroup::childAlignment);
}

// The table takes the members themselves, so a value written through it does not pass through
// SetReverseArrangement.
void HorizontalOrVerticalLayoutGroup::Fields(FieldTable<HorizontalOrVerticalLayoutGroup>& t) {
    t.Inherit<LayoutGroup>();
    t.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    t.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    t.Add("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth);
    t.Add("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight);
    t.Add("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

void HorizontalLayoutGroup::Fields(FieldTable<HorizontalLayoutGroup>& t) {
    t.Inherit<HorizontalOrVerticalLayoutGroup>();
}

void VerticalLayoutGroup::Fields(FieldTable<VerticalLayoutGroup>& t) { t.Inherit<HorizontalOrVerticalLayoutGroup>(); }

void GridLayoutGroup::Fields(FieldTable<GridLayoutGroup>& t) {
    t.Inherit<LayoutGroup>();
    t.Add("cellSize", &GridLayoutGroup::cellSize);
    t.Add("spacing", &GridLayoutGroup::spacing);
    t.Add("columns", &GridLayoutGroup::columns);
}

void LayoutElement::Fields(FieldTable<LayoutElement>& t) {
    t.Add("ignoreLayout", &LayoutElement::ignoreLayout);
    t.Add("minSize", &LayoutElement::minSize);
    t.Add("preferredSize", &LayoutElement::preferredSize);
    t.Add("flexibleSize", &LayoutElement::flexibleSize);
    t.Add("priority", &LayoutElement::priority);
}

// Fit, which reads these two modes, is defined in layout_rebuilder.cpp.
void ContentSizeFitter::Fields(FieldTable<ContentSizeFitter>& t) {
    t.Add("horizontalFit", &ContentSizeFitter::horizontalFit);
    t.Add("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
