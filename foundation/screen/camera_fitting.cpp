/*
 * Fits orthographic cameras to the aspect of what they draw on, and keeps two match values for a
 * canvas scaler. On creation each camera component settles which camera it uses, the one set or
 * the one on its own object, and then calls Recalculate, which computes a size, bounds it and
 * hands it to SetSize. CameraWidthMatch works from a stored base, so it can be run again on each
 * zoom change; CameraHeightAspect multiplies the camera's current size. The Fields functions and
 * RegisterScreenTypes tie these classes to the names used in authored data.
 */
#include "foundation/screen/camera_fitting.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <algorithm>

namespace foundation {
namespace {

// The camera's target: its render texture, else the screen.
float TargetAspect(const engine::SceneCamera& camera) {
    if (camera.target) {
        glm::ivec2 size = camera.target->Size();
        // Converted before dividing: as integers 1920 / 1080 would give 1.
        return static_cast<float>(size.x) / static_cast<float>(size.y);
    }
    return ScreenUtils::Aspect();
}

// The camera refuses sizes at or below zero; such a fit leaves it as it is.
void SetSize(engine::SceneCamera& camera, float size) {
    // The comparison is also false for a NaN, which is then dropped as well.
    if (size > 0) camera.SetOrthographicSize(size);
}

// The result can still be empty when the object has no camera; Recalculate then returns without
// doing anything.
engine::Handle<engine::SceneCamera> OwnCameraIfUnset(engine::Handle<engine::SceneCamera> camera,
                                                     engine::SceneObject& owner) {
    if (camera.IsAlive()) return camera;
    return engine::Handle<engine::SceneCamera>(owner.GetComponent<engine::SceneCamera>());
}

}  // namespace

void CameraWidthMatch::Fields(engine::FieldTable<CameraWidthMatch>& t) {
    // The strings are the authored names: a member can be renamed freely, but changing its string
    // cuts it off from saved values.
    t.Add("camera", &CameraWidthMatch::_camera);
    t.Add("maxOrthographicSize", &CameraWidthMatch::_maxOrthographicSize);
    t.Add("baseOrthographicSize", &CameraWidthMatch::_baseOrthographicSize);
    t.Add("baseAspect", &CameraWidthMatch::_baseAspect);
    t.Add("zoom", &CameraWidthMatch::_zoom);
}

void CameraWidthMatch::OnCreated() {
    _camera = OwnCameraIfUnset(_camera, Owner());
    // An authored zoom does not pass through SetZoom, so it is clamped here, before the first fit
    // uses it.
    _zoom = std::clamp(_zoom, MinZoom, MaxZoom);
    Recalculate();
}

void CameraWidthMatch::SetZoom(float zoom) {
    _zoom = std::clamp(zoom, MinZoom, MaxZoom);
    Recalculate();
}

void CameraWidthMatch::Recalculate() {
    // Looked up on each call, because the camera may have been destroyed since the last one.
    engine::SceneCamera* camera = _camera.TryGet();
    if (!camera) return;
    const float aspect = TargetAspect(*camera);
    // Size and aspect describe one view together, so if either is unset both are taken anew. They
    // are stored, and later calls scale from them.
    if (_baseOrthographicSize <= 0 || _baseAspect <= 0) {
        _baseOrthographicSize = camera->OrthographicSize();
        _baseAspect = aspect;
    }
    // The visible width goes with size times aspect, which this keeps constant. With the defaults,
    // an aspect of 1.5 gives 5.63 * 2.1645 / 1.5, about 8.12; an aspect of 1 gives about 12.19,
    // which the bound cuts to 9.13.
    const float size = _baseOrthographicSize * _zoom * _baseAspect / aspect;
    SetSize(*camera, std::clamp(size, 0.0f, _maxOrthographicSize));
}

void CameraHeightAspect::Fields(engine::FieldTable<CameraHeightAspect>& t) {
    t.Add("camera", &CameraHeightAspect::_camera);
    t.Add("targetAspectRatio", &CameraHeightAspect::_targetAspectRatio);
    t.Add("maxOrthographicSize", &CameraHeightAspect::_maxOrthographicSize);
}

void CameraHeightAspect::OnCreated() {
    _camera = OwnCameraIfUnset(_camera, Owner());
    Recalculate();
}

void CameraHeightAspect::Recalculate() {
    engine::SceneCamera* camera = _camera.TryGet();
    if (!camera) return;
    // Takes the screen's aspect even when the camera draws to a render texture, unlike
    // TargetAspect.
    const float aspect = ScreenUtils::Width() / ScreenUtils::Height();
    // A screen at least as wide as the target needs no growth, and the camera keeps its size.
    if (_targetAspectRatio <= aspect) return;
    // With target 2, aspect 1.6 and size 3 the result is 3 * 2 / 1.6 = 3.75; a second call would
    // start from 3.75.
    SetSize(*camera, std::clamp(camera->OrthographicSize() * _targetAspectRatio / aspect, 0.0f, _maxOrthographicSize));
}

void EditorCanvasScalerSwitcher::Fields(engine::FieldTable<EditorCanvasScalerSwitcher>& t) {
    t.Add("canvasScaler", &EditorCanvasScalerSwitcher::_canvasScaler);
    t.Add("portraitMatch", &EditorCanvasScalerSwitcher::_portraitMatch);
    t.Add("landscapeMatch", &EditorCanvasScalerSwitcher::_landscapeMatch);
}

void EditorCanvasScalerSwitcher::OnCreated() {
    _portraitMatch = std::clamp(_portraitMatch, 0.0f, 1.0f);
    _landscapeMatch = std::clamp(_landscapeMatch, 0.0f, 1.0f);
    // A scaler that was set and is alive wins over the one on the same object.
    if (!_canvasScaler.IsAlive())
        _canvasScaler = engine::Handle<engine::CanvasScaler>(Owner().GetComponent<engine::CanvasScaler>());
}

void RegisterScreenTypes(engine::TypeRegistry& registry) {
    registry.Add<CameraWidthMatch>("CameraWidthMatch");
    registry.Add<CameraHeightAspect>("CameraHeightAspect");
    registry.Add<EditorCanvasScalerSwitcher>("EditorCanvasScalerSwitcher");
}

}  // namespace foundation
