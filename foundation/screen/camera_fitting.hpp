#pragma once
// Components that fit an orthographic scene camera to the screen's aspect, and the layout aid that
// holds a canvas scaler's width-height match for each orientation.

#include "engine/scene/component.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {
class TypeRegistry;
template <class T>
class FieldTable;
}  // namespace engine

namespace foundation {

// Keeps the world width seen at the base aspect (times the zoom): narrower screens show more
// height, up to the bound. Fits at creation and on every zoom change. Needs a camera: the one set,
// else the one on its object.
class CameraWidthMatch final : public engine::Component {
public:
    static constexpr float MinZoom = 0.1f, MaxZoom = 5;
    static void Fields(engine::FieldTable<CameraWidthMatch>& t);

    engine::SceneCamera* Camera() const { return _camera.TryGet(); }
    void SetCamera(engine::SceneCamera* camera) { _camera = engine::Handle<engine::SceneCamera>(camera); }
    float Zoom() const noexcept { return _zoom; }
    // Clamped to MinZoom..MaxZoom, then fits again.
    void SetZoom(float zoom);
    // A base size or aspect at or below zero is taken from the camera and the screen as they are.
    void Recalculate();

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SceneCamera> _camera;
    float _maxOrthographicSize = 9.13f;
    float _baseOrthographicSize = 5.63f;
    float _baseAspect = 2.1645f;
    float _zoom = 1;
};

// On a screen narrower than the target aspect, grows the camera's height by the shortfall, up to a
// bound. Fits once, at creation: each call multiplies again.
class CameraHeightAspect final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CameraHeightAspect>& t);

    void SetCamera(engine::SceneCamera* camera) { _camera = engine::Handle<engine::SceneCamera>(camera); }
    void Recalculate();

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SceneCamera> _camera;
    float _targetAspectRatio = 2;
    float _maxOrthographicSize = 5;
};

// The canvas scaler's match for portrait and for landscape layouts, kept beside the scaler for
// whoever edits the layout; the running app leaves the scaler as authored.
class EditorCanvasScalerSwitcher final : public engine::Component {
public:
    static void Fields(engine::FieldTable<EditorCanvasScalerSwitcher>& t);

    engine::CanvasScaler* CanvasScaler() const { return _canvasScaler.TryGet(); }
    float PortraitMatch() const noexcept { return _portraitMatch; }
    float LandscapeMatch() const noexcept { return _landscapeMatch; }

protected:
    // Values outside 0..1 are clamped, as the layout editor's range allows no others.
    void OnCreated() override;

private:
    engine::Handle<engine::CanvasScaler> _canvasScaler;
    float _portraitMatch = 0.5f;
    float _landscapeMatch = 0;
};

// The screen module's components, by their authored names.
void RegisterScreenTypes(engine::TypeRegistry& registry);

}  // namespace foundation
