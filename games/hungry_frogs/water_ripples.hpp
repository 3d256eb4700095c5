#pragma once
// Ripples drifting to the right across a pond: one that passes the right border comes back at the
// left one, keeping its height. A ripple drifts slowly: stepped 30 times a second it looks the same
// as at every frame, on the beats the pond's beetles step on.

#include "engine/data/field_table.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace games::hungry_frogs {

class WaterRipples final : public engine::Component {
public:
    static constexpr float StepsPerSecond = 30;

    static void Fields(engine::FieldTable<WaterRipples>& t);

protected:
    void Update(const engine::FrameTime& time) override;

private:
    std::vector<engine::Handle<engine::SceneObject>> _waterRipples;
    float _waterSpeed = 1;  // world units a second
    engine::Handle<engine::SceneObject> _leftScreenBorder;
    engine::Handle<engine::SceneObject> _rightScreenBorder;
    engine::StepRate _steps;
};

}  // namespace games::hungry_frogs
