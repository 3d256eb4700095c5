#pragma once
// The two roles in automatic layout. A layout source reports sizes for its rectangle (texts,
// images, layout groups, LayoutElement); a layout controller sets rectangles (layout groups,
// content size fitters). A rebuild asks every source below a rectangle, children first, then lets
// every controller place, parents first; the horizontal pass runs before the vertical one, so
// heights may depend on widths.

#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"

namespace engine {

template <class T>
class FieldTable;

class RectTransform;

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    // Sizes along an axis (0 width, 1 height); negative means "not given".
    virtual float MinSize(int axis) const { return -1; }
    virtual float PreferredSize(int axis) const { return -1; }
    virtual float FlexibleSize(int axis) const { return -1; }
    // The highest priority that gives a value wins.
    virtual int LayoutPriority() const { return 0; }
    virtual bool IgnoreLayout() const { return false; }
};

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// What a rectangle's sources add up to.
class LayoutUtility final {
public:
    static float MinSize(const RectTransform& rect, int axis);
    // At least the minimum.
    static float PreferredSize(const RectTransform& rect, int axis);
    static float FlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

// Sizes given by hand, overriding the other sources of its object (priority 1).
class LayoutElement final : public Component, public LayoutSource {
public:
    static void Fields(FieldTable<LayoutElement>& t);

    bool ignoreLayout = false;
    glm::vec2 minSize{-1};
    glm::vec2 preferredSize{-1};
    glm::vec2 flexibleSize{-1};
    int priority = 1;

    float MinSize(int axis) const override { return minSize[axis]; }
    float PreferredSize(int axis) const override { return preferredSize[axis]; }
    float FlexibleSize(int axis) const override { return flexibleSize[axis]; }
    int LayoutPriority() const override { return priority; }
    bool IgnoreLayout() const override { return ignoreLayout; }
};

PELLO_ENUM(FitMode, int, Unconstrained, MinSize, PreferredSize)

// Sizes its own rectangle to what its sources report.
class ContentSizeFitter final : public Component, public LayoutController {
public:
    static void Fields(FieldTable<ContentSizeFitter>& t);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace engine
