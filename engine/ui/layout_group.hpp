#pragma once
// Places the children of its rectangle. Subclasses compute their sizes in the input passes
// (CalculateLayoutInput*, reporting through SetLayoutInputForAxis) and place children in the set
// passes (SetLayout*, through SetChildAlongAxis). Positions along y are measured down from the
// top, inside the padding.

#include "engine/data/enum_table.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

#include <vector>

namespace engine {

template <class T>
class FieldTable;

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    float Along(int axis) const noexcept { return axis == 0 ? left + right : top + bottom; }

    static void Fields(FieldTable<Padding>& t);
};

// Where children sit in spare room: columns 0..2 left to right, rows 0..2 top to bottom.
PELLO_ENUM(ChildAlignment, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
           LowerCenter, LowerRight)

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    static void Fields(FieldTable<LayoutGroup>& t);

    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float MinSize(int axis) const override { return _totalMin[axis]; }
    float PreferredSize(int axis) const override { return _totalPreferred[axis]; }
    float FlexibleSize(int axis) const override { return _totalFlexible[axis]; }

    // The children laid out: active, with a rectangle, not ignoring layout; in child order.
    const std::vector<RectTransform*>& RectChildren() const noexcept { return _children; }
    RectTransform& Rect() const;
    // How often this group placed its children (set passes), for tests and profiling.
    int PlaceCount() const noexcept { return _placeCount; }

protected:
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Places a child at `pos` from the start edge (left, or top) with `size`; or keeps its size.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // The same for a child drawn at `scale` along the axis: it takes size times scale of room.
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scale);
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scale);
    // The start of content `requiredSpace` long on an axis, by the alignment and padding.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    void CountPlacement() noexcept { ++_placeCount; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::vector<RectTransform*> _children;
    glm::vec2 _totalMin{0}, _totalPreferred{0}, _totalFlexible{0};
    int _placeCount = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    static void Fields(FieldTable<HorizontalOrVerticalLayoutGroup>& t);

    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // Children take the room of their size times their local scale.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    // Places the children along the group's axis from the last to the first, so that a row reads
    // from the other side; the children keep their order in the tree.
    bool reverseArrangement = false;

    void SetReverseArrangement(bool reversed);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void ChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
    float ChildScale(const RectTransform& child, int axis) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Fields(FieldTable<HorizontalLayoutGroup>& t);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    static void Fields(FieldTable<VerticalLayoutGroup>& t);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Cells of one size in rows, `columns` wide (0: as many as fit).
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Fields(FieldTable<GridLayoutGroup>& t);

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0};
    int columns = 0;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

private:
    int Columns() const;
    void Place(int axis);
};

}  // namespace engine
