#pragma once
// The UI's fit to screens of every aspect ratio and size: the aspect scalers set how the engine's
// canvas scaler weighs the reference width against the reference height, once, on creation; a
// constant-scale element keeps the size it had before that; a transform resizer scales an object
// by the screen's height or width. Aspects are width / height; sizes are screen pixels.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class CanvasScaler;
}

namespace ui::layout {

struct AspectScreenMatchPair {
    static void Fields(engine::FieldTable<AspectScreenMatchPair>& t);
    float aspect = 1;       // width / height
    float screenMatch = 0;  // 0 matches the reference width, 1 the reference height
    float Aspect() const noexcept { return aspect; }
    float ScreenMatch() const noexcept { return screenMatch; }
};

class BaseAspectCanvasScaler : public engine::Component {
public:
    // The canvas's scale factor when this was created, before any change of the match.
    float OriginalScaleFactor = 1;
    // The scaler on the same object; throws std::logic_error without one.
    engine::CanvasScaler& CanvasScaler();
    // Sets the match for the screen now; creation does it once.
    virtual void UpdateCanvasScaler() = 0;

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::CanvasScaler> _canvasScaler;
};

// The first pair within `marge` of the screen's aspect sets the match; none leaves it as authored.
class ExactAspectCanvasScaler final : public BaseAspectCanvasScaler {
public:
    static void Fields(engine::FieldTable<ExactAspectCanvasScaler>& t);
    std::vector<AspectScreenMatchPair> aspectsMatches;
    float marge = 0.01f;

    void UpdateCanvasScaler() override;
};

// The match runs from the narrowest pair's to the widest pair's as the aspect does, clamped; in
// portrait by height / width.
class InterpolatingAspectsCanvasScaler final : public BaseAspectCanvasScaler {
public:
    static void Fields(engine::FieldTable<InterpolatingAspectsCanvasScaler>& t);
    AspectScreenMatchPair smallestMatch{1.33f, 0};
    AspectScreenMatchPair biggestMatch{2.17f, 1};
    static float Match(const AspectScreenMatchPair& smallest, const AspectScreenMatchPair& biggest, glm::vec2 screen);

    void UpdateCanvasScaler() override;
};

// One frame after it starts, scales itself by the canvas's original over its current scale factor,
// so that it keeps the size it had before the aspect scaler above it changed the match.
class ConstantScaleElement final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ConstantScaleElement>&) {}

protected:
    void OnStarted() override;

private:
    engine::Task<> ScaleNextFrameAsync();
};

PELLO_ENUM(ReferenceAxis, int, Width, Height)

// Each time it is shown: minScale up to minReferenceSize pixels of the screen along the axis,
// maxScale from maxReferenceSize, in between by proportion.
class TransformScaleResizer final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TransformScaleResizer>& t);
    ReferenceAxis axis = ReferenceAxis::Height;
    float minReferenceSize = 844;
    float maxReferenceSize = 1366;
    glm::vec3 minScale{1, 1, 1};
    glm::vec3 maxScale{1.3f, 1.3f, 1.3f};

    glm::vec3 ScaleFor(float screenSize) const;

protected:
    void OnEnabled() override;
};

}  // namespace ui::layout
