/*
 * Runs the layout passes over a tree of rectangles and answers what size a rectangle asks for. The
 * objects are listed once, parents first; inputs walk the list backwards so that parents can sum
 * up their children, and controllers walk it forwards so that children see the size their parent
 * gave them. The width is finished before heights are asked for, because a height may depend on
 * it. The size queries merge the answers of the layout sources on one object.
 */
#include "engine/ui/layout_rebuilder.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

#include <vector>

namespace engine {
namespace {

void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    // An inactive object, or one without a rectangle, cuts off its whole subtree, even if there
    // are rectangles further down.
    if (!object.ActiveInHierarchy() || !object.GetComponent<RectTransform>()) return;
    out.push_back(&object);
    for (auto& child : object.Children()) Collect(*child, out);
}

// Calls each enabled component that has the interface T. The cast is dynamic because T is a
// separate base beside Component.
template <class T, class F>
void Each(SceneObject& object, F&& call) {
    for (auto& component : object.Components())
        if (component->IsActiveAndEnabled())
            if (auto* typed = dynamic_cast<T*>(component.Raw())) call(*typed);
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    std::vector<SceneObject*> objects;
    Collect(root.Owner(), objects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        Each<LayoutSource>(**it, [](LayoutSource& s) { s.CalculateLayoutInputHorizontal(); });
    for (SceneObject* object : objects)
        Each<LayoutController>(*object, [](LayoutController& c) { c.SetLayoutHorizontal(); });
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        Each<LayoutSource>(**it, [](LayoutSource& s) { s.CalculateLayoutInputVertical(); });
    for (SceneObject* object : objects)
        Each<LayoutController>(*object, [](LayoutController& c) { c.SetLayoutVertical(); });
}

namespace {

// The highest priority wins, and among equals the larger value. Sources with priorities 1 and 0
// that give 50 and 80 yield 50; at equal priority they yield 80. A negative value is skipped
// before its priority counts, so it cannot hide a lower source.
float Pick(const RectTransform& rect, float (LayoutSource::*get)(int) const, int axis, float fallback) {
    float value = fallback;
    int best = -1000000;
    for (auto& component : rect.Owner().Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        auto* source = dynamic_cast<LayoutSource*>(component.Raw());
        if (!source) continue;
        float v = (source->*get)(axis);
        if (v < 0) continue;
        int priority = source->LayoutPriority();
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::MinSize(const RectTransform& rect, int axis) {
    return Pick(rect, &LayoutSource::MinSize, axis, 0);
}

float LayoutUtility::PreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 60 beats a preferred size of 40, so callers can rely on preferred being no less
    // than minimum.
    return std::max(MinSize(rect, axis), Pick(rect, &LayoutSource::PreferredSize, axis, 0));
}

float LayoutUtility::FlexibleSize(const RectTransform& rect, int axis) {
    return Pick(rect, &LayoutSource::FlexibleSize, axis, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (auto& component : rect.Owner().Components())
        if (component->IsActiveAndEnabled())
            if (auto* source = dynamic_cast<LayoutSource*>(component.Raw()); source && source->IgnoreLayout())
                return true;
    return false;
}

// For a layout group on the same object this reads the totals of its last input pass, so that
// axis's input has to come first.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto& rect = Owner().RequireComponent<RectTransform>();
    rect.SetSize(
        axis, mode == FitMode::MinSize ? LayoutUtility::MinSize(rect, axis) : LayoutUtility::PreferredSize(rect, axis));
}

}  // namespace engine
