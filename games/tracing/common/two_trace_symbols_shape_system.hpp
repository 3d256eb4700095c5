#pragma once
// A letter level traces the letter twice, first its capital, then its small form: the guide is the
// pointer, the dots of each stroke pop up before it is traced, the guide hops from stroke to stroke,
// the finished capital moves aside and the small letter pops in.

#include "games/tracing/common/tracing_players.hpp"
#include "games/tracing/engine/shape_systems.hpp"

namespace games::tracing {

class TwoTraceSymbolsShapeSystem final : public MultipleShapeSystem {
public:
    static void Fields(engine::FieldTable<TwoTraceSymbolsShapeSystem>& t);

    void Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<PlayerSystem> playerSystem,
                    engine::Handle<TraceSymbolsParticlesSystem> particlesSystem,
                    engine::Handle<HelpersManager> helpersManager, engine::EnumKey visualizePathAudioKey,
                    bool isLoopAudio);
    using MultipleShapeSystem::Initialize;
    void CreateShapes(const std::vector<PositionedShapeData>& shapes, engine::Ref<engine::Sprite> fill) override;
    void SetPath() override;
    void FillShape(glm::vec2 point) override;
    void CompletePath() override;

    engine::Task<> ShowPlayerAsync();
    engine::Task<> ShowShapeAsync();
    engine::Task<> PlayerOutAsync();
    engine::Task<> ScaleUpAsync();
    engine::Task<> HideAnimationAsync();
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowCursorHelpAsync();
    engine::Task<> HideCursorHelpAsync();
    engine::Task<> CompletePathAsync();

    WayVisualization& Dots() const { return *_wayVisualization; }
    // The guide is hopping to the next stroke; touches wait for it.
    bool IsChangingPath() const noexcept { return _changingPath > 0; }

    engine::Handle<WayVisualization> _wayVisualization;
    engine::Handle<ShapePoolController> _shapePool;

protected:
    void OnShapeCompleted() override;
    void OnDestroyed() override;

private:
    engine::Task<> ShowSecondShapeAsync();
    engine::Task<> PulseAndCompleteAsync();
    void CompleteShape();

    glm::vec2 _firstSymbolPos{0};
    engine::Handle<TraceSymbolsParticlesSystem> _traceSymbolsParticlesSystem;
    engine::Handle<PlayerSystem> _playerSystem;
    engine::Ref<engine::Sequence> _cursorAnimationSequence;
    int _changingPath = 0;
};

}  // namespace games::tracing
