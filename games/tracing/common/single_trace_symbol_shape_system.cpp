/*
 * Runs one symbol from creation to removal. CreateShape takes the level's guide from the player
 * system, so a guide type must be obtainable by then; ShowShapeAsync grows the shape in, the base
 * class handles the tracing, WinAnimationAsync celebrates, and Complete destroys the shape's
 * object. The animations hold the shape by handle, because it can go while they wait.
 */
#include "games/tracing/common/single_trace_symbol_shape_system.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

namespace games::tracing {
namespace {

struct WinStep {
    glm::vec3 scale;
    glm::vec3 position;
};

// Each step lasts WinStepDuration, so the four take 1.2 seconds, and WinRest brings the whole jump
// to 1.5. The last step returns to unit scale at the origin.
constexpr WinStep WinSteps[] = {
    {{1.2f, 0.85f, 1}, glm::vec3(-0.32f)},
    {{0.85f, 1.1f, 1}, glm::vec3(1)},
    {{1.1f, 0.85f, 1}, glm::vec3(-0.42f)},
    {{1, 1, 1}, glm::vec3(0)},
};

}  // namespace

void SingleTraceSymbolShapeSystem::CreateShape(const ShapeTemplate& shape, engine::Ref<engine::Sprite> fill) {
    _playerPointer = &_playerSystem->GetPlayer();
    GuidedShapeSystem::CreateShape(shape, std::move(fill));
}

void SingleTraceSymbolShapeSystem::Complete() {
    // Taken before the base call, so the object can still be destroyed whatever that call does to
    // _currentShape.
    engine::Handle<ShapeView> shape = _currentShape;
    GuidedShapeSystem::Complete();
    if (auto* view = shape.TryGet()) view->Owner().Destroy();
    _currentShape = {};
}

void SingleTraceSymbolShapeSystem::OnShapeCompleted() {
    GuidedShapeSystem::OnShapeCompleted();
    _wayVisualization->ResetVisualizePath();
}

engine::Task<> SingleTraceSymbolShapeSystem::ShowShapeAsync() {
    auto* shape = CurrentShape();
    if (!shape) co_return;
    auto grow = engine::DoScale(shape->GetTransform(), glm::vec3(1), ShowDuration);
    grow->SetEase(engine::Ease::OutBack);
    co_await AwaitTween(grow);
}

engine::Task<> SingleTraceSymbolShapeSystem::WinAnimationAsync() {
    engine::Handle<ShapeView> shape = _currentShape;
    if (!shape) co_return;
    auto& transform = shape->GetTransform();
    glm::vec3 scale = transform.LocalScale();
    auto sequence = engine::New<engine::Sequence>();
    for (const auto& step : WinSteps) {
        sequence->Append(engine::DoScale(transform, step.scale, WinStepDuration));
        // Join starts the move together with the scaling just appended; Append would play them one
        // after the other.
        sequence->Join(engine::DoMove(transform, step.position, WinStepDuration));
    }
    sequence->SetTarget(shape->Owner());
    if (auto* particles = _traceSymbolsParticlesSystem.TryGet())
        particles->PlayParticle(TracingLettersParticleType::ShapeFire, transform.Position());
    co_await AwaitTween(sequence);
    co_await engine::Delay(WinRest);
    // The steps end at scale 1, so a shape that stood at 0.9 gets its 0.9 back here.
    if (auto* live = shape.TryGet()) live->GetTransform().SetLocalScale(scale);
}

}  // namespace games::tracing
