#pragma once
// One symbol traced on its own (a digit): the guide is the pointer, the dots of each stroke pop up
// before it is traced, the guide hops from stroke to stroke; the shape grows in, and once traced it
// jumps with a squash and a stretch in a burst of fire.

#include "games/tracing/common/guided_shape_system.hpp"

namespace games::tracing {

class SingleTraceSymbolShapeSystem final : public GuidedShapeSystem<SingleShapeSystem> {
public:
    static constexpr float ShowDuration = 0.5f;
    static constexpr float WinStepDuration = 0.3f;
    static constexpr float WinRest = 0.3f;

    static void Fields(engine::FieldTable<SingleTraceSymbolShapeSystem>& t) {
        t.Inherit<GuidedShapeSystem<SingleShapeSystem>>();
    }

    // The level's guide becomes the pointer, then the shape is made with its first stroke current.
    void CreateShape(const ShapeTemplate& shape, engine::Ref<engine::Sprite> fill) override;
    // The shape's object goes with the rest.
    void Complete() override;

    // The shape grows to its full size.
    engine::Task<> ShowShapeAsync();
    // Squash and stretch with a burst of fire; the shape's scale is kept, it ends at the world origin.
    engine::Task<> WinAnimationAsync();

protected:
    void OnShapeCompleted() override;
    glm::vec2 CursorPulseScale(glm::vec2) const override { return glm::vec2(1.2f); }
};

}  // namespace games::tracing
