#pragma once
// Effects over what a camera drew. `CameraEffectComponent` sits on the camera's object and draws
// the camera's picture through its material; it switches itself off when made, so it costs nothing
// until an effect runs. `ForceWaveEffect` plays a wave that spreads from a point of the screen: its
// ripple material's centre (`rippleCenter`) is that point and its progress (`rippleProgress`) runs
// from 0 to 1 over the effect's time.

#include "engine/render/material.hpp"
#include "engine/scene_render/camera_post_effect.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/tween.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace integrations::camera_effects {

class CameraEffectComponent : public engine::CameraPostEffect {
public:
    // The camera of its object (one is added when the object has none) and the material its
    // picture is drawn through.
    engine::SceneCamera* Camera() const noexcept { return _camera.TryGet(); }
    const engine::Material& EffectMaterial() const noexcept { return _material; }

    void OnRender(engine::Renderer& renderer, const engine::Texture& source, glm::ivec2 targetPixels) override;

protected:
    void OnCreated() override;

    engine::Handle<engine::SceneCamera> _camera;
    engine::Material _material;
};

class ForceWaveEffect final : public CameraEffectComponent {
public:
    static constexpr float DefaultEffectTime = 1;

    // Replaces the camera, the material (its centre and time factor are the effect's) and the time.
    void SetData(engine::SceneCamera* camera, const engine::Material& material, float effectTime);
    // Plays a wave from `viewportPosition` (0..1 across the camera's view, from the bottom left);
    // `onCompleted` runs when it has spread out. Ignored while a wave runs.
    void StartAnimation(glm::vec3 viewportPosition, std::function<void()> onCompleted = {});

    bool IsRunning() const noexcept { return _running; }
    float EffectTime() const noexcept { return _effectTime; }
    glm::vec4 Center() const noexcept { return _center; }
    float TimeFactor() const noexcept { return _material.rippleProgress; }

    // The picture passes through unchanged while no wave runs.
    void OnRender(engine::Renderer& renderer, const engine::Texture& source, glm::ivec2 targetPixels) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    float _effectTime = DefaultEffectTime;
    bool _running = false;
    glm::vec4 _center{0};
    engine::Ref<engine::Tweener> _tween;
};

}  // namespace integrations::camera_effects
