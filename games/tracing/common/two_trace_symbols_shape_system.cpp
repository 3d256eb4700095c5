/*
 * Leads the player through a list of shapes, one at a time, with the guide as pointer.
 * CreateShapes makes them all and sets the first current; OnShapeCompleted then picks the ending
 * by the number of shapes and the current index. The first of several goes through
 * ShowSecondShapeAsync, which pulses it, moves it to its stored place, advances through
 * CompleteShape and grows the next one in. Later shapes pulse and then reach CompleteShape.
 */
#include "games/tracing/common/two_trace_symbols_shape_system.hpp"

#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

namespace games::tracing {
namespace {

constexpr float PulseScale = 1.2f;
constexpr float PulseCycle = 0.5f;

// The peak is taken from the scale at the moment of the call, so a shape at 0.5 swells to 0.6.
// Called in the middle of another scale tween, it would start from the in-between size.
engine::Ref<engine::Tween> Pulse(engine::Transform& transform, int cycles) {
    glm::vec3 scale = transform.LocalScale();
    return foundation::TweenExtensions::DoPulsation(transform, glm::vec2(scale) * PulseScale, PulseCycle, cycles);
}

}  // namespace

void TwoTraceSymbolsShapeSystem::CreateShapes(const std::vector<PositionedShapeData>& shapes,
                                              engine::Ref<engine::Sprite> fill) {
    auto& player = _playerSystem->GetPlayer();
    _playerPointer = &player;
    player.Owner().SetActive(false);
    _currentShapeIndex = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto& entry = shapes[i];
        if (!entry.ShapeView) continue;
        // The first shape is made at offset zero while its own offset waits in _firstSymbolPos:
        // given (-2, 0), it is traced at (0, 0), and ShowSecondShapeAsync uses (-2, 0) as the
        // target of its move.
        glm::vec2 offset = i == 0 ? glm::vec2(0) : entry.Offset;
        auto& view = GetShape(*entry.ShapeView, offset, entry.SizeModificator, fill);
        view.SetDrawingOrder(static_cast<int>(i));
        _shapes.emplace_back(&view);
        if (i == 0) _firstSymbolPos = entry.Offset;
    }
    SetActiveShape(0);
}

void TwoTraceSymbolsShapeSystem::OnShapeCompleted() {
    if (auto* helpers = _hints.TryGet()) helpers->SetEnabled(false);
    if (_shapes.size() < 2) {
        CompleteShape();
    } else if (_currentShapeIndex == 0) {
        foundation::FrameTaskExtensions::Run(ShowSecondShapeAsync());
    } else {
        foundation::FrameTaskExtensions::Run(PulseAndCompleteAsync());
    }
}

void TwoTraceSymbolsShapeSystem::CompleteShape() {
    MultipleShapeSystem::OnShapeCompleted();
    _wayVisualization->ResetVisualizePath();
}

engine::Task<> TwoTraceSymbolsShapeSystem::PulseAndCompleteAsync() {
    if (auto* shape = CurrentShape()) co_await AwaitTween(Pulse(shape->GetTransform(), 1));
    CompleteShape();
}

engine::Task<> TwoTraceSymbolsShapeSystem::ShowSecondShapeAsync() {
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(false);
    // The overload with an index reports the shape but leaves it current; the step to the next one
    // waits for CompleteShape below.
    MultipleShapeSystem::OnShapeCompleted(_currentShapeIndex);
    engine::Handle<ShapeView> finished = _currentShape;
    if (!finished) co_return;
    co_await AwaitTween(Pulse(finished->GetTransform(), 1));
    auto aside = engine::DoMove(finished->GetTransform(), {_firstSymbolPos, 0}, 0.5f);
    aside->SetEase(engine::Ease::OutCirc);
    co_await AwaitTween(aside);
    CompleteShape();
    // CompleteShape has to run first, because ShowShapeAsync works on whichever shape is current
    // by then.
    co_await ShowShapeAsync();
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(true);
    _wayVisualization->VisualizePath();
    if (auto* helpers = _hints.TryGet()) helpers->SetEnabled(true);
}

engine::Task<> TwoTraceSymbolsShapeSystem::ShowShapeAsync() {
    auto* shape = CurrentShape();
    if (!shape) co_return;
    shape->Owner().SetActive(true);
    glm::vec3 scale = shape->GetTransform().LocalScale();
    // The target scale is read before this line zeroes it, and no await lies between SetActive and
    // here, so the shape is not drawn at full size before it grows.
    shape->GetTransform().SetLocalScale(glm::vec3(0));
    auto grow = engine::DoScale(shape->GetTransform(), scale, 0.5f);
    grow->SetEase(engine::Ease::OutBack);
    co_await AwaitTween(grow);
}

engine::Task<> TwoTraceSymbolsShapeSystem::ScaleUpAsync() {
    auto sequence = engine::New<engine::Sequence>();
    for (auto& shape : _shapes)
        if (auto* view = shape.TryGet()) sequence->Join(Pulse(view->GetTransform(), 1));
    sequence->SetTarget(Owner());
    co_await AwaitTween(sequence);
}

engine::Task<> TwoTraceSymbolsShapeSystem::HideAnimationAsync() {
    auto sequence = engine::New<engine::Sequence>();
    for (auto& shape : _shapes)
        if (auto* view = shape.TryGet()) sequence->Join(engine::DoScale(view->GetTransform(), glm::vec3(0), 0.8f));
    sequence->SetEase(engine::Ease::InCubic).SetTarget(Owner());
    // The particles start before the await, so they play while the shapes shrink and not after.
    if (auto* particles = _traceSymbolsParticlesSystem.TryGet())
        particles->PlayParticle(TracingLettersParticleType::ShapeFire, glm::vec3(0));
    co_await AwaitTween(sequence);
}

glm::vec2 TwoTraceSymbolsShapeSystem::CursorPulseScale(glm::vec2 present) const { return present * PulseScale; }

}  // namespace games::tracing
