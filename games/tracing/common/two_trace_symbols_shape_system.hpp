#pragma once
// A letter level traces the letter twice, first its capital, then its small form: the guide is the
// pointer, the dots of each stroke pop up before it is traced, the guide hops from stroke to stroke,
// the finished capital moves aside and the small letter pops in.

#include "games/tracing/common/guided_shape_system.hpp"

namespace games::tracing {

class TwoTraceSymbolsShapeSystem final : public GuidedShapeSystem<MultipleShapeSystem> {
public:
    static void Fields(engine::FieldTable<TwoTraceSymbolsShapeSystem>& t) {
        t.Inherit<GuidedShapeSystem<MultipleShapeSystem>>();
    }

    void CreateShapes(const std::vector<PositionedShapeData>& shapes, engine::Ref<engine::Sprite> fill) override;

    engine::Task<> ShowShapeAsync();
    engine::Task<> ScaleUpAsync();
    engine::Task<> HideAnimationAsync();

protected:
    void OnShapeCompleted() override;
    glm::vec2 CursorPulseScale(glm::vec2 present) const override;

private:
    engine::Task<> ShowSecondShapeAsync();
    engine::Task<> PulseAndCompleteAsync();
    void CompleteShape();

    glm::vec2 _firstSymbolPos{0};
};

}  // namespace games::tracing
