/*
 * Provides two groups that break children into rows, a bounded preferred size and a child
 * shuffler. Both groups do all their placing in the horizontal layout pass: they measure the
 * children, position them on both axes and then resize their own rectangle to fit. The bounded
 * size forwards layout calls to another component and clamps its answer. The shuffler reorders
 * children on each enable, which changes the order a sibling-ordered layout sees.
 */
#include "ui/layout/layout_groups.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>

namespace ui::layout {

namespace {

struct ChildBox {
    engine::RectTransform* rect;
    glm::vec2 size;
};

// Expansion gives a child the group's whole extent on that axis, not a share of it, and padding is
// not subtracted. Otherwise the child's size delta is taken as its size.
std::vector<ChildBox> ChildBoxes(const engine::LayoutGroup& group, bool expandWidth, bool expandHeight) {
    glm::vec2 own = group.Rect().Rect().Size();
    std::vector<ChildBox> boxes;
    for (auto* child : group.RectChildren())
        boxes.push_back(
            {child, {expandWidth ? own.x : child->SizeDelta().x, expandHeight ? own.y : child->SizeDelta().y}});
    return boxes;
}

}  // namespace

void WrappingHorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CountPlacement();
    auto boxes = ChildBoxes(*this, childForceExpandWidth, childForceExpandHeight);
    float width = Rect().Rect().Size().x;
    float available = width - padding.Along(0);

    struct Row {
        size_t first = 0, count = 0;
        float width = 0, height = 0;
    };
    std::vector<Row> rows;
    Row row;
    for (size_t i = 0; i < boxes.size(); ++i) {
        float childWidth = boxes[i].size.x;
        // The count test lets a row's first child in however wide it is, so no empty row arises.
        // With 280 available and spacing 10, two children of 100 take 210; a third would need 320
        // and starts a new row.
        if (row.count > 0 && row.width + childWidth + spacing > available) {
            rows.push_back(row);
            row = Row{i};
        }
        // Spacing is added only between children, so the row width has no trailing gap to disturb
        // centring or right alignment.
        row.width += childWidth + (row.count > 0 ? spacing : 0);
        row.height = std::max(row.height, boxes[i].size.y);
        ++row.count;
    }
    if (row.count > 0) rows.push_back(row);

    // Only the horizontal part of the alignment is used: remainder 1 centres, 2 aligns right and 0
    // left. Rows are always stacked from the top padding.
    int column = int(childAlignment) % 3;
    float y = padding.top;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& current = rows[r];
        // Each row is aligned by its own width. In a group 300 wide with padding 10, a row of 210
        // starts at 45 when centred and at 80 when right-aligned. Centring uses the full width and
        // ignores padding.
        float x = column == 1   ? (width - current.width) / 2
                  : column == 2 ? width - current.width - padding.right
                                : padding.left;
        for (size_t i = current.first; i < current.first + current.count; ++i) {
            SetChildAlongAxis(*boxes[i].rect, 0, x, boxes[i].size.x);
            SetChildAlongAxis(*boxes[i].rect, 1, y, boxes[i].size.y);
            x += boxes[i].size.x + spacing;
        }
        y += current.height + (r + 1 < rows.size() ? verticalSpacing : 0);
    }
    // The height follows from the rows: vertical spacing lies only between them, and a group
    // without children shrinks to its top and bottom padding.
    Rect().SetSize(1, y + padding.bottom);
}

void WrappingAutoCenterHorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CountPlacement();
    auto boxes = ChildBoxes(*this, ChildForceExpandWidth, ChildForceExpandHeight);
    float width = Rect().Rect().Size().x;
    // This may be fractional: 7 children over 3 rows give 2.33, so a counted row closes at its
    // third child. A zero RowsAmount skips the division.
    float perRow = RowsAmount != 0 ? float(boxes.size()) / float(RowsAmount) : 0;
    float cursor = padding.left, x = padding.left, y = 0, lineHeight = 0;
    float virtualCount = 0, virtualWidth = 0, widestRow = 0;
    for (const ChildBox& box : boxes) {
        // Wrapping depends on the width the group had when the pass began, and the trailing
        // spacing must fit as well.
        if (width < cursor + box.size.x + Spacing) {
            y += lineHeight + VerticalSpacing;
            lineHeight = 0;
            cursor = x = padding.left;
        }
        // These counted rows serve only to find the group's width; they are separate from the rows
        // in which children are really placed.
        if (virtualCount < perRow) {
            virtualCount += 1;
            virtualWidth += box.size.x + Spacing;
            if (virtualCount >= perRow) {
                widestRow = std::max(widestRow, virtualWidth);
                virtualCount = virtualWidth = 0;
            }
        }
        // A child that cannot fit even alone keeps its present position and does not add to the
        // line height.
        if (box.size.x + Spacing > width) continue;
        SetChildAlongAxis(*box.rect, 0, x, box.size.x);
        SetChildAlongAxis(*box.rect, 1, y, box.size.y);
        lineHeight = std::max(lineHeight, box.size.y);
        cursor += box.size.x + Spacing;
        x += box.size.x + Spacing;
    }
    Rect().SetSize(1, y + lineHeight + padding.bottom + padding.top);
    // Three children of 100 with spacing 10 count as 330; one more spacing and paddings of 10 make
    // 360. The width changes after placement, so these positions still rest on the old one.
    Rect().SetSize(0, widestRow + Spacing + padding.right + padding.left);
}

engine::LayoutSource* BoundedPreferredSize::Wrapped() const {
    // Gives null both for an empty handle and for a component that is not a layout source, so
    // callers need a single test.
    return dynamic_cast<engine::LayoutSource*>(layoutElementComponent.TryGet());
}

void BoundedPreferredSize::OnCreated() {
    Component::OnCreated();
    // Tells a wrong component from an unset one: only the former is logged and cleared.
    if (layoutElementComponent.TryGet() != nullptr && Wrapped() == nullptr) {
        foundation::DevLog::LogWarning("BoundedPreferredSize on " + Owner().Name() +
                                       ": the wrapped component is no layout element");
        layoutElementComponent = nullptr;
    }
}

void BoundedPreferredSize::CalculateLayoutInputHorizontal() {
    // The handle may point at this very component; the comparison prevents endless recursion here
    // and in the two methods below.
    if (auto* wrapped = Wrapped(); wrapped && wrapped != this) wrapped->CalculateLayoutInputHorizontal();
}

void BoundedPreferredSize::CalculateLayoutInputVertical() {
    if (auto* wrapped = Wrapped(); wrapped && wrapped != this) wrapped->CalculateLayoutInputVertical();
}

float BoundedPreferredSize::PreferredSize(int axis) const {
    auto* wrapped = Wrapped();
    if (wrapped == nullptr || wrapped == this) return -1;
    float size = wrapped->PreferredSize(axis);
    float min = axis == 0 ? minWidth : minHeight;
    float max = axis == 0 ? maxWidth : maxHeight;
    // A negative limit is switched off, while 0 is a real limit. The maximum is applied last and
    // so wins a conflict: size 50 with minimum 100 and maximum 80 gives 80.
    if (min >= 0) size = std::max(size, min);
    if (max >= 0) size = std::min(size, max);
    return size;
}

void RandomizeChildrenSiblingIndex::OnEnabled() {
    Component::OnEnabled();
    if (Owner().ChildCount() < 2) return;
    std::vector<engine::SceneObject*> children;
    for (auto& child : Owner().Children())
        if (includeInactive || child->ActiveSelf()) children.push_back(child.Raw());
    // Besides saving work, this keeps size() - 1 below from wrapping around when no child
    // qualifies.
    if (children.size() < 2) return;
    auto& random = engine::Random::Shared();
    // A Fisher-Yates shuffle: each position from the last down to the second swaps with a random
    // one at or before it. Range's upper bound has to be exclusive for the index to stay valid.
    for (size_t i = children.size() - 1; i >= 1; --i)
        std::swap(children[i], children[size_t(random.Range(0, int(i) + 1))]);
    // Sending each to the end in turn produces the shuffled order. Inactive children that were
    // left out therefore finish ahead of the shuffled ones, in their former order.
    for (auto* child : children) child->SetAsLastSibling();
}

void WrappingHorizontalLayoutGroup::Fields(engine::FieldTable<WrappingHorizontalLayoutGroup>& t) {
    t.Inherit<engine::LayoutGroup>();
    t.Add("spacing", &WrappingHorizontalLayoutGroup::spacing);
    t.Add("verticalSpacing", &WrappingHorizontalLayoutGroup::verticalSpacing);
    t.Add("childForceExpandWidth", &WrappingHorizontalLayoutGroup::childForceExpandWidth);
    t.Add("childForceExpandHeight", &WrappingHorizontalLayoutGroup::childForceExpandHeight);
}

void WrappingAutoCenterHorizontalLayoutGroup::Fields(engine::FieldTable<WrappingAutoCenterHorizontalLayoutGroup>& t) {
    t.Inherit<engine::LayoutGroup>();
    t.Add("Spacing", &WrappingAutoCenterHorizontalLayoutGroup::Spacing);
    t.Add("VerticalSpacing", &WrappingAutoCenterHorizontalLayoutGroup::VerticalSpacing);
    t.Add("ChildForceExpandWidth", &WrappingAutoCenterHorizontalLayoutGroup::ChildForceExpandWidth);
    t.Add("ChildForceExpandHeight", &WrappingAutoCenterHorizontalLayoutGroup::ChildForceExpandHeight);
    t.Add("RowsAmount", &WrappingAutoCenterHorizontalLayoutGroup::RowsAmount);
}

void BoundedPreferredSize::Fields(engine::FieldTable<BoundedPreferredSize>& t) {
    t.Add("layoutElementComponent", &BoundedPreferredSize::layoutElementComponent);
    t.Add("ignoreLayout", &BoundedPreferredSize::ignoreLayout);
    t.Add("minWidth", &BoundedPreferredSize::minWidth);
    t.Add("minHeight", &BoundedPreferredSize::minHeight);
    t.Add("maxWidth", &BoundedPreferredSize::maxWidth);
    t.Add("maxHeight", &BoundedPreferredSize::maxHeight);
    t.Add("layoutPriority", &BoundedPreferredSize::layoutPriority);
}

void RandomizeChildrenSiblingIndex::Fields(engine::FieldTable<RandomizeChildrenSiblingIndex>& t) {
    t.Add("includeInactive", &RandomizeChildrenSiblingIndex::includeInactive);
}

}  // namespace ui::layout
