#pragma once
// Bobs and tilts an object as if it floated on water, while enabled: with t the scaled time since
// the application started, the local position is rest + (ax sin(t f), ay cos(t f)) and the tilt
// about z is tiltAngle sin(t f) degrees. Enabling records the rest position where the object is.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/vec3.hpp>

namespace games::fun {

class WaterJiggle final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WaterJiggle>& t);

    // Units: world units, radians per second and degrees.
    void SetMotion(float amplitudeX, float amplitudeY, float frequency, float tiltAngle);
    void Enable();
    // Stops where the object is.
    void Disable() noexcept { _enabled = false; }
    bool IsEnabled() const noexcept { return _enabled; }

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;

private:
    float _amplitudeX = 0;
    float _amplitudeY = 0;
    float _frequency = 0;
    float _tiltAngle = 0;
    bool _autoEnable = false;
    glm::vec3 _initialPosition{0};
    bool _enabled = false;
};

}  // namespace games::fun
