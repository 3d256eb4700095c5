/*
 * Sets UI scale at a few fixed moments rather than continuously. A scaler records its canvas's
 * scale factor on creation, then sets the match of the canvas scaler beside it, from a list of
 * aspects or by interpolation. Elements further down the hierarchy wait a frame, climb to the
 * nearest scaler and canvas, and cancel the change using the recorded factor. The transform
 * resizer works apart from these and needs only the screen's size.
 */
#include "ui/layout/canvas_scalers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/canvas.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui::layout {

engine::CanvasScaler& BaseAspectCanvasScaler::CanvasScaler() {
    // The handle caches the lookup; the search runs again whenever the handle yields nothing.
    if (auto* found = _canvasScaler.TryGet()) return *found;
    auto* found = GetComponent<engine::CanvasScaler>();
    if (found == nullptr) throw std::logic_error(Owner().Name() + " has no canvas scaler");
    _canvasScaler = found;
    return *found;
}

void BaseAspectCanvasScaler::OnCreated() {
    Component::OnCreated();
    // Must be read before UpdateCanvasScaler alters the match, since ConstantScaleElement needs
    // the earlier factor. Without a Canvas on this same object it stays 1.
    if (auto* canvas = GetComponent<engine::Canvas>()) OriginalScaleFactor = canvas->ScaleFactor();
    UpdateCanvasScaler();
}

void ExactAspectCanvasScaler::UpdateCanvasScaler() {
    float aspect = foundation::ScreenUtils::Aspect();
    // List order decides when several pairs are close enough. With marge 0.01, a 1920x1080 screen
    // (1.778) accepts a pair of 1.78.
    for (const auto& pair : aspectsMatches)
        if (std::abs(pair.Aspect() - aspect) <= marge) {
            CanvasScaler().matchWidthOrHeight = pair.ScreenMatch();
            return;
        }
}

float InterpolatingAspectsCanvasScaler::Match(const AspectScreenMatchPair& smallest,
                                              const AspectScreenMatchPair& biggest, glm::vec2 screen) {
    float aspect = screen.x / screen.y;
    float t = 0;
    if (screen.x > screen.y) {
        float range = biggest.Aspect() - smallest.Aspect();
        // With the default pairs, 1920x1080 gives (1.778 - 1.33) / 0.84 = 0.53, so the match is
        // 0.53. Equal aspects would divide by zero and yield the smallest pair's match instead.
        t = range != 0 ? (aspect - smallest.Aspect()) / range : 0;
    } else {
        // Square screens come here too. Both differences are negative, so t still grows with the
        // aspect: pairs at 0.46 and 0.75 give a 0.5625 screen about 0.47.
        float range = 1 / biggest.Aspect() - 1 / smallest.Aspect();
        t = range != 0 ? (1 / aspect - 1 / smallest.Aspect()) / range : 0;
    }
    return smallest.ScreenMatch() + std::clamp(t, 0.0f, 1.0f) * (biggest.ScreenMatch() - smallest.ScreenMatch());
}

void InterpolatingAspectsCanvasScaler::UpdateCanvasScaler() {
    CanvasScaler().matchWidthOrHeight =
        Match(smallestMatch, biggestMatch, {foundation::ScreenUtils::Width(), foundation::ScreenUtils::Height()});
}

void ConstantScaleElement::OnStarted() {
    Component::OnStarted();
    foundation::FrameTaskExtensions::Run(ScaleNextFrameAsync());
}

engine::Task<> ConstantScaleElement::ScaleNextFrameAsync() {
    co_await engine::NextFrame();
    BaseAspectCanvasScaler* scaler = nullptr;
    engine::Canvas* canvas = nullptr;
    // The search starts at the parent, and the nearest scaler and nearest canvas may sit on
    // different ancestors.
    for (auto* object = Owner().Parent(); object != nullptr; object = object->Parent()) {
        if (scaler == nullptr) scaler = object->GetComponent<BaseAspectCanvasScaler>();
        if (canvas == nullptr) canvas = object->GetComponent<engine::Canvas>();
    }
    if (scaler == nullptr || canvas == nullptr || canvas->ScaleFactor() == 0) co_return;
    // A factor that went from 1 to 1.25 gives 0.8. This replaces any local scale the object had.
    float s = scaler->OriginalScaleFactor / canvas->ScaleFactor();
    GetTransform().SetLocalScale({s, s, 1});
}

glm::vec3 TransformScaleResizer::ScaleFor(float screenSize) const {
    float t = 0;
    // With the defaults, 1105 pixels is halfway, giving 1.15. Equal reference sizes always give
    // minScale.
    if (maxReferenceSize != minReferenceSize)
        t = std::clamp((screenSize - minReferenceSize) / (maxReferenceSize - minReferenceSize), 0.0f, 1.0f);
    return minScale + t * (maxScale - minScale);
}

void TransformScaleResizer::OnEnabled() {
    Component::OnEnabled();
    float size = axis == ReferenceAxis::Height ? foundation::ScreenUtils::Height() : foundation::ScreenUtils::Width();
    GetTransform().SetLocalScale(ScaleFor(size));
}

void AspectScreenMatchPair::Fields(engine::FieldTable<AspectScreenMatchPair>& t) {
    t.Add("aspect", &AspectScreenMatchPair::aspect);
    t.Add("screenMatch", &AspectScreenMatchPair::screenMatch);
}

void ExactAspectCanvasScaler::Fields(engine::FieldTable<ExactAspectCanvasScaler>& t) {
    t.Add("aspectsMatches", &ExactAspectCanvasScaler::aspectsMatches);
    t.Add("marge", &ExactAspectCanvasScaler::marge);
}

void InterpolatingAspectsCanvasScaler::Fields(engine::FieldTable<InterpolatingAspectsCanvasScaler>& t) {
    t.Add("smallestMatch", &InterpolatingAspectsCanvasScaler::smallestMatch);
    t.Add("biggestMatch", &InterpolatingAspectsCanvasScaler::biggestMatch);
}

void TransformScaleResizer::Fields(engine::FieldTable<TransformScaleResizer>& t) {
    t.Add("axis", &TransformScaleResizer::axis);
    t.Add("minReferenceSize", &TransformScaleResizer::minReferenceSize);
    t.Add("maxReferenceSize", &TransformScaleResizer::maxReferenceSize);
    t.Add("minScale", &TransformScaleResizer::minScale);
    t.Add("maxScale", &TransformScaleResizer::maxScale);
}

}  // namespace ui::layout
