#pragma once
// Small layout tools: a rectangle that grows with another within bounds, an element scaled
// between two scales by the screen's aspect ratio, and a label sized to its text.

#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace ui::tools {

// The target has its minimum size while the reference is at most its initial size, and grows by
// targetScaleDelta per unit of reference growth, up to its maximum. Canvas units.
class ResponsiveRect final : public engine::Component {
public:
    engine::Handle<engine::RectTransform> targetRect;
    engine::Handle<engine::RectTransform> referenceRect;
    glm::vec2 targetScaleDelta{1, 1};
    glm::vec2 targetMinSize{0, 0};
    glm::vec2 targetMaxSize{0, 0};
    glm::vec2 referenceInitialSize{0, 0};

    // Lays the reference out first, so that a text just set counts. Nothing when a rectangle is missing.
    void Resize();

protected:
    void OnEnabled() override { Resize(); }
};

struct AspectScalePair {
    float Aspect = 1;  // width / height
    float Scale = 1;
};

// On creation, a uniform scale between the two pairs by where the screen's aspect lies between
// theirs (in landscape by width over height, in portrait by its inverse), clamped to the pairs.
class UIElementInterpolatingAspectScaler final : public engine::Component {
public:
    AspectScalePair smallestScale;
    AspectScalePair biggestScale;
    static float Interpolate(const AspectScalePair& smallest, const AspectScalePair& biggest, float aspect);

protected:
    void OnCreated() override;
};

// A label whose rectangle takes its text's preferred size.
class ScalableLable final : public engine::Component {
public:
    engine::Handle<engine::UiText> text;
    // Called by the owning view after it set the text.
    void AdjustSizes();
};

}  // namespace ui::tools
