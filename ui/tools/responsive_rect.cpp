/*
 * Sizes elements from another rectangle, from the screen's aspect ratio or from a label's text.
 * The two rectangle tools force a layout on the spot, so the sizes they work with don't wait for a
 * later pass; the aspect scaler sets a local scale once.
 */
#include "ui/tools/responsive_rect.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <algorithm>

namespace ui::tools {

void ResponsiveRect::Resize() {
    auto* target = targetRect.TryGet();
    auto* reference = referenceRect.TryGet();
    if (target == nullptr || reference == nullptr) return;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*reference);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*target);
    glm::vec2 growth = glm::max(reference->Rect().Size() - referenceInitialSize, glm::vec2(0));
    // Each axis on its own: with a minimum of 100, a maximum of 200 and a delta of 0.5, a growth
    // of 60 gives 130 and one of 300 stops at 200. The minimum is applied last, so it wins over a
    // smaller maximum.
    glm::vec2 size = glm::max(glm::min(targetMinSize + growth * targetScaleDelta, targetMaxSize), targetMinSize);
    target->SetSize(0, size.x);
    target->SetSize(1, size.y);
}

float UIElementInterpolatingAspectScaler::Interpolate(const AspectScalePair& smallest, const AspectScalePair& biggest,
                                                      float aspect) {
    float t = 0;
    if (aspect > 1) {
        float span = biggest.Aspect - smallest.Aspect;
        t = span != 0 ? (aspect - smallest.Aspect) / span : 0;
    } else {
        // Inverses are blended here: between aspects 0.5 and 0.8, a screen of 0.625 gives (1.6 -
        // 2) / (1.25 - 2), about 0.53.
        float span = 1 / biggest.Aspect - 1 / smallest.Aspect;
        t = span != 0 ? (1 / aspect - 1 / smallest.Aspect) / span : 0;
    }
    return smallest.Scale + std::clamp(t, 0.0f, 1.0f) * (biggest.Scale - smallest.Scale);
}

void UIElementInterpolatingAspectScaler::OnCreated() {
    Component::OnCreated();
    float scale = Interpolate(smallestScale, biggestScale, foundation::ScreenUtils::Aspect());
    Owner().GetTransform().SetLocalScale(glm::vec3(scale));
}

void ScalableLable::AdjustSizes() {
    auto* label = text.TryGet();
    if (label == nullptr) return;
    auto& textRect = label->Owner().RequireComponent<engine::RectTransform>();
    // The width goes first, because the preferred height of wrapping text can depend on it.
    textRect.SetSize(0, label->PreferredSize(0));
    textRect.SetSize(1, label->PreferredSize(1));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(textRect);
    if (auto* own = Owner().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

}  // namespace ui::tools
