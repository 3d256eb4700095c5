/*
 * Drifts the water ripples sideways between two border objects, in steps rather than on each
 * frame: Update moves nothing until the step counter hands back a span of seconds.
 */
#include "games/hungry_frogs/water_ripples.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::hungry_frogs {

void WaterRipples::Fields(engine::FieldTable<WaterRipples>& t) {
    t.Add("waterRipples", &WaterRipples::_waterRipples).Required();
    t.Add("waterSpeed", &WaterRipples::_waterSpeed);
    t.Add("leftScreenBorder", &WaterRipples::_leftScreenBorder).Required();
    t.Add("rightScreenBorder", &WaterRipples::_rightScreenBorder).Required();
}

void WaterRipples::Update(const engine::FrameTime& time) {
    const std::optional<float> seconds = _steps.Advance(time.deltaTime, StepsPerSecond);
    if (!seconds) return;
    const float left = _leftScreenBorder->GetTransform().Position().x;
    const float right = _rightScreenBorder->GetTransform().Position().x;
    for (const auto& ripple : _waterRipples) {
        auto& transform = ripple->GetTransform();
        glm::vec3 at = transform.Position();
        // Tested before the move, so a ripple may stand past the border for one step. With borders
        // at -10 and 10 and a move of 0.5, one at 10.2 goes to -9.5.
        if (at.x > right) at.x = left;
        at.x += _waterSpeed * *seconds;
        transform.SetPosition(at);
    }
}

}  // namespace games::hungry_frogs
