/*
 * Moves and tilts an object along sine and cosine curves about a recorded rest position. Enable
 * records that position and each Update rewrites the local pose from it, so offsets do not
 * accumulate from frame to frame.
 */
#include "games/elements/fun/water_jiggle.hpp"

#include "engine/scene/transform.hpp"
#include "engine/tasks/scheduler.hpp"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace games::fun {

void WaterJiggle::Fields(engine::FieldTable<WaterJiggle>& t) {
    t.Add("amplitudeX", &WaterJiggle::_amplitudeX);
    t.Add("amplitudeY", &WaterJiggle::_amplitudeY);
    t.Add("frequency", &WaterJiggle::_frequency);
    t.Add("tiltAngle", &WaterJiggle::_tiltAngle);
    t.Add("autoEnable", &WaterJiggle::_autoEnable);
}

void WaterJiggle::SetMotion(float amplitudeX, float amplitudeY, float frequency, float tiltAngle) {
    _amplitudeX = amplitudeX;
    _amplitudeY = amplitudeY;
    _frequency = frequency;
    _tiltAngle = tiltAngle;
}

void WaterJiggle::Enable() {
    _enabled = true;
    // Calling this while already enabled takes the current, displaced position as the new rest.
    _initialPosition = GetTransform().LocalPosition();
}

void WaterJiggle::OnStarted() {
    if (_autoEnable) Enable();
}

void WaterJiggle::Update(const engine::FrameTime& time) {
    if (!_enabled) return;
    // The phase follows the shared clock, not the moment of enabling, so the first update moves
    // the object straight to the curve's current point.
    float phase = static_cast<float>(time.time) * _frequency;
    auto& transform = GetTransform();
    transform.SetLocalPosition({_initialPosition.x + _amplitudeX * std::sin(phase),
                                _initialPosition.y + _amplitudeY * std::cos(phase), _initialPosition.z});
    // Replaces the whole local rotation: tilts about x and y become zero.
    transform.SetLocalRotation(glm::quat(glm::vec3(0, 0, glm::radians(_tiltAngle * std::sin(phase)))));
}

}  // namespace games::fun
