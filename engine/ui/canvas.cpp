/*
 * Fits a root canvas to the screen, lays it out and opens it for drawing. EnterScope keeps that
 * order because the layout works on the rectangle that Fit sets. Nested canvases skip fitting and
 * layout, and at most add a sorting group. Fit records the screen and scale factor, which NeedsFit
 * compares later; ScreenToWorld needs the recorded screen to map pixels through a camera.
 */
#include "engine/ui/canvas.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/layout_rebuilder.hpp"

#include <cmath>

namespace engine {

namespace {

// Screen and reference sides must be above 0, which ScaleFor checks first, since they are divided
// and passed to logarithms.
float FollowingScale(const CanvasScaler& scaler, glm::ivec2 screen) {
    const glm::vec2 reference = scaler.referenceResolution;
    if (scaler.mode == ScaleMode::ScaleWithShorterSide) {
        const float shorter = std::min(reference.x, reference.y);
        const float longer = std::max(reference.x, reference.y);
        // A square screen counts as landscape. 1920 x 1080 with a 1280 x 720 reference gives 1080
        // / 720 = 1.5.
        if (screen.y <= screen.x) return float(screen.y) / shorter;
        // In portrait the turned reference fits whole: a screen less tall than it is wide keeps
        // the longer side's units on its height.
        return std::min(float(screen.x) / shorter, float(screen.y) / longer);
    }
    // In log space, doubling one side and halving the other cancel out. With a 1280 x 720
    // reference and match 0.5, a 2560 x 360 screen gives w = 1 and h = -1, so the factor is 2^0 =
    // 1.
    float w = std::log2(float(screen.x) / reference.x);
    float h = std::log2(float(screen.y) / reference.y);
    float match = std::clamp(scaler.matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(w + (h - w) * match);
}

}  // namespace

float CanvasScaler::ScaleFor(glm::ivec2 screen) const {
    if (mode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float factor = FollowingScale(*this, screen);
    // The cap does not touch ConstantPixelSize, which returned above.
    return largestScale > 0 ? std::min(factor, largestScale) : factor;
}

void Canvas::OnCreated() {
    // Fit and UpdateLayout require a RectTransform on the object.
    if (!GetComponent<RectTransform>()) Owner().AddComponent<RectTransform>();
}

// Looks from the parent upwards and ignores switched-off canvases, so a canvas becomes a root
// while every canvas above it is off.
bool Canvas::IsNested() const {
    for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* outer = o->GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled()) return true;
    return false;
}

void Canvas::Fit(glm::ivec2 screen) {
    if (IsNested()) return;
    auto* scaler = GetComponent<CanvasScaler>();
    float factor = scaler ? scaler->ScaleFor(screen) : 1;
    // Written as a negation so that NaN is caught as well as 0 and negative factors.
    if (!(factor > 0) || !std::isfinite(factor)) factor = 1;
    _scaleFactor = factor;
    _screen = screen;
    Transform& transform = GetTransform();
    glm::vec2 size = glm::vec2(screen) / factor;
    if (mode == CanvasMode::Overlay || !camera) {
        // The pivot is the centre, so the canvas sits at the middle of the screen and world
        // positions equal pixels. Camera mode without a camera lands here too.
        transform.SetPosition({glm::vec2(screen) * 0.5f, 0});
        transform.SetLocalScale({factor, factor, 1});
    } else {
        const SceneCamera& view = camera.Get();
        // A canvas unit covers `factor` pixels, so its world size is that many times a pixel's.
        float unitsPerPixel = view.WorldUnitsPerPixel(screen) * factor;
        glm::vec3 at = view.GetTransform().Position();
        transform.SetPosition({at.x, at.y, at.z + planeDistance});
        transform.SetLocalScale({unitsPerPixel, unitsPerPixel, 1});
    }
    RectTransform& rect = Owner().RequireComponent<RectTransform>();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetRootSize(size);
}

bool Canvas::NeedsFit(glm::ivec2 screen) const {
    if (screen != _screen) return true;
    // A camera canvas is fitted at every draw, so it needs no check for having been moved.
    if (IsNested() || (mode == CanvasMode::Camera && camera)) return false;
    // A scaler whose settings changed since the last fit (an aspect tool set its match).
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->ScaleFor(screen) != _scaleFactor) return true;
    // A hundredth of a pixel: what a parent's transform may add by rounding.
    constexpr float Tolerance = 0.01f;
    // Compares the transform with the place and scale Fit gives an overlay canvas.
    const Transform& transform = GetTransform();
    glm::vec2 offset = glm::vec2(transform.Position()) - glm::vec2(screen) * 0.5f;
    glm::vec2 scale = glm::vec2(transform.LocalScale()) - glm::vec2(_scaleFactor);
    return std::abs(offset.x) > Tolerance || std::abs(offset.y) > Tolerance || std::abs(scale.x) > Tolerance ||
           std::abs(scale.y) > Tolerance;
}

void Canvas::UpdateLayout() {
    // A nested canvas keeps its dirty flag, so it still rebuilds if it later becomes a root.
    if (!_layoutDirty || IsNested()) return;
    ++_rebuilds;
    LayoutRebuilder::Rebuild(Owner().RequireComponent<RectTransform>());
    // What the rebuild itself moved is laid out already.
    _layoutDirty = false;
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 pixels) const {
    if (mode == CanvasMode::Overlay || !camera) return {pixels, GetTransform().Position().z};
    glm::vec3 world = camera->ScreenToWorld(pixels, _screen);
    // The point is put on the canvas's own plane, whatever depth the camera returned.
    world.z = GetTransform().Position().z;
    return world;
}

glm::vec2 ScreenToLocal(const RectTransform& rect, glm::vec2 screen) {
    const Canvas* canvas = rect.Owner().GetComponentInParent<Canvas>();
    glm::vec3 world = canvas ? canvas->ScreenToWorld(screen) : glm::vec3(screen, 0);
    return rect.WorldToLocal(world);
}

bool Canvas::EnterScope(DrawContext& context) {
    // A switched-off canvas draws nothing below it, nested or not.
    if (!IsActiveAndEnabled()) return false;
    if (IsNested()) {
        if (overrideSorting)
            context.group = context.renderer->AddSortingGroup(sort, GetTransform().Position().z, context.group);
        return true;
    }
    bool overlay = mode == CanvasMode::Overlay || !camera;
    // The tree is walked for more than one pass; false leaves out everything below, so a canvas
    // draws only in its own pass and, in camera mode, only for its own camera.
    if (overlay != (context.pass == PassKind::Overlay)) return false;
    if (!overlay && context.camera != camera.TryGet()) return false;
    glm::ivec2 screen = context.system->ScreenSize();
    // A camera may have moved since the last draw, so its canvas is always refitted, and to the
    // pixels of the target being drawn.
    if (overlay ? NeedsFit(screen) : true) Fit(overlay ? screen : context.targetPixels);
    UpdateLayout();
    context.drawing = true;
    // Comes after Fit, which may change the z read here.
    context.group = context.renderer->AddSortingGroup(sort, GetTransform().Position().z, context.group);
    context.sortOverride = &_drawSort;
    return true;
}

void Canvas::Fields(FieldTable<Canvas>& t) {
    t.Add("mode", &Canvas::mode);
    t.Add("camera", &Canvas::camera);
    t.Add("planeDistance", &Canvas::planeDistance);
    t.Add("sort", &Canvas::sort);
    t.Add("overrideSorting", &Canvas::overrideSorting);
}

void CanvasScaler::Fields(FieldTable<CanvasScaler>& t) {
    t.Add("mode", &CanvasScaler::mode);
    t.Add("scaleFactor", &CanvasScaler::scaleFactor);
    t.Add("referenceResolution", &CanvasScaler::referenceResolution);
    t.Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Add("largestScale", &CanvasScaler::largestScale);
}

}  // namespace engine
