/*
 * Draws a camera's picture through a material and animates that material for a spreading wave.
 * `StartAnimation` enables the component and starts a tween that writes the ripple's progress;
 * each render reads it back. The `_running` flag ties these together: it refuses a second start,
 * chooses between plain and rippled drawing, and tells a finished wave from an interrupted one.
 */
#include "integrations/camera_effects/camera_effects.hpp"

#include "engine/scene/scene_object.hpp"

namespace integrations::camera_effects {

void CameraEffectComponent::OnCreated() {
    engine::SceneCamera* camera = GetComponent<engine::SceneCamera>();
    if (!camera) camera = &Owner().AddComponent<engine::SceneCamera>();
    _camera = engine::Handle<engine::SceneCamera>(camera);
    SetEnabled(false);
}

void CameraEffectComponent::OnRender(engine::Renderer& renderer, const engine::Texture& source,
                                     glm::ivec2 targetPixels) {
    DrawPicture(renderer, source, targetPixels, _material);
}

void ForceWaveEffect::OnCreated() {
    _material = engine::Material::Ripple({0.5f, 0.5f}, 0, 1);
    CameraEffectComponent::OnCreated();
}

// Given in mid-wave, the new material takes over the progress from the running tween but keeps its
// own centre, since the centre is written only at a start.
void ForceWaveEffect::SetData(engine::SceneCamera* camera, const engine::Material& material, float effectTime) {
    _camera = engine::Handle<engine::SceneCamera>(camera);
    _material = material;
    _effectTime = effectTime;
}

void ForceWaveEffect::StartAnimation(glm::vec3 viewportPosition, std::function<void()> onCompleted) {
    if (_running) return;
    SetEnabled(true);
    _running = true;
    _center = glm::vec4(viewportPosition, 0);
    _material.rippleCenter = glm::vec2(_center);
    _material.rippleProgress = 0;
    // The tween's callbacks hold a handle and not `this`, so they do nothing once the effect is
    // gone.
    engine::Handle<ForceWaveEffect> self(this);
    _tween = engine::Tween::To([self] { return self ? self->_material.rippleProgress : 1.0f; },
                               [self](float value) {
                                   if (self) self->_material.rippleProgress = value;
                               },
                               1.0f, _effectTime);
    _tween->SetTarget(*this);
    _tween->OnComplete([self, onCompleted = std::move(onCompleted)] {
        // The callback may destroy the effect, hence the check after it. `_running` is still true
        // here, so a start made from inside the callback is ignored.
        if (onCompleted) onCompleted();
        if (!self) return;
        // Cleared before disabling, so that `OnDisabled` returns early and does not treat a
        // finished wave as interrupted.
        self->_running = false;
        self->SetEnabled(false);
    });
}

void ForceWaveEffect::OnDisabled() {
    // Switched off from outside in mid-wave: the wave is dropped, and the next one may start.
    if (!_running) return;
    _running = false;
    if (auto tween = std::move(_tween)) tween->Kill();
}

void ForceWaveEffect::OnRender(engine::Renderer& renderer, const engine::Texture& source, glm::ivec2 targetPixels) {
    if (!_running) {
        DrawPicture(renderer, source, targetPixels);
        return;
    }
    // Taken anew at each draw because the target may change size; 320 by 240 gives 1.33.
    _material.rippleAspect = float(targetPixels.x) / float(targetPixels.y);
    DrawPicture(renderer, source, targetPixels, _material);
}

}  // namespace integrations::camera_effects
