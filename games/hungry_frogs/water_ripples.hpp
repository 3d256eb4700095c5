#pragma once
// Ripples drifting to the right across a pond: one that passes the right border comes back at the
// left one, keeping its height.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace games::hungry_frogs {

class WaterRipples final : public engine::Component {
public:
    static void Fields(engine::FieldTable<WaterRipples>& t);

protected:
    void Update(const engine::FrameTime& time) override;

private:
    std::vector<engine::Handle<engine::SceneObject>> _waterRipples;
    float _waterSpeed = 1;  // world units a second
    engine::Handle<engine::SceneObject> _leftScreenBorder;
    engine::Handle<engine::SceneObject> _rightScreenBorder;
};

}  // namespace games::hungry_frogs
