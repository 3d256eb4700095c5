#pragma once
// Layout groups beyond the engine's rows, columns and grids: rows that wrap onto further rows, and
// a wrapping row that sizes itself for a number of rows; an element that bounds another's
// preferred size; and children put into a random order each time they are shown.

#include "engine/data/field_table.hpp"
#include "engine/ui/layout_group.hpp"

namespace ui::layout {

// Children left to right, wrapping onto a new row when the next would pass the inner width (a
// child wider than that gets a row of its own). A row starts by the horizontal part of the child
// alignment: left padding, centred on the whole width, or against the right padding. The group's
// height becomes its rows plus the vertical padding. All of it in the horizontal input pass.
class WrappingHorizontalLayoutGroup final : public engine::LayoutGroup {
public:
    static void Fields(engine::FieldTable<WrappingHorizontalLayoutGroup>& t);

    float spacing = 0;          // between children in a row
    float verticalSpacing = 0;  // between rows
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};

// A wrapping row that sizes its width for about `RowsAmount` rows: its width becomes the widest
// complete run of children-count / RowsAmount children, so over the next layout passes it settles
// on rows of that many. A child wider than the group is not placed.
class WrappingAutoCenterHorizontalLayoutGroup final : public engine::LayoutGroup {
public:
    static void Fields(engine::FieldTable<WrappingAutoCenterHorizontalLayoutGroup>& t);

    float Spacing = 0;
    float VerticalSpacing = 0;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;
    int RowsAmount = 1;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}
};

// Reports the wrapped element's preferred size raised to the minimum and lowered to the maximum
// (each when 0 or more); no minimum or flexible size of its own. Without a wrapped element it
// reports nothing.
class BoundedPreferredSize final : public engine::Component, public engine::LayoutSource {
public:
    static void Fields(engine::FieldTable<BoundedPreferredSize>& t);

    engine::Handle<engine::Component> layoutElementComponent;  // must be a layout source
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1, maxWidth = -1, maxHeight = -1;
    int layoutPriority = 1;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float PreferredSize(int axis) const override;
    int LayoutPriority() const override { return layoutPriority; }
    bool IgnoreLayout() const override { return ignoreLayout; }

    engine::LayoutSource* Wrapped() const;

protected:
    // A wrapped component that is no layout source is cleared with a warning.
    void OnCreated() override;
};

// Each time it is shown, its children (inactive ones too when includeInactive) go to the end in a
// random order; those left out end up first, in their old order.
class RandomizeChildrenSiblingIndex final : public engine::Component {
public:
    static void Fields(engine::FieldTable<RandomizeChildrenSiblingIndex>& t);
    bool includeInactive = true;

protected:
    void OnEnabled() override;
};

}  // namespace ui::layout
