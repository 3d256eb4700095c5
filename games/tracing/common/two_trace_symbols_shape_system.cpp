#include "games/tracing/common/two_trace_symbols_shape_system.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game_cancellation.hpp"

namespace games::tracing {
namespace {

constexpr float PulseScale = 1.2f;
constexpr float PulseCycle = 0.5f;

template <class T>
engine::Task<T> Bound(engine::Task<T> task) {
    return GameTaskExtensions::AttachGameCancellation(std::move(task));
}

engine::Task<> AwaitTween(engine::Ref<engine::Tween> tween) {
    co_await tween->AwaitCompletion(GameCancellationTokenSource::Token());
}

engine::Ref<engine::Tween> Pulse(engine::Transform& transform, int cycles) {
    glm::vec3 scale = transform.LocalScale();
    return foundation::TweenExtensions::DoPulsation(transform, glm::vec2(scale) * PulseScale, PulseCycle, cycles);
}

}  // namespace

void TwoTraceSymbolsShapeSystem::Fields(engine::FieldTable<TwoTraceSymbolsShapeSystem>& t) {
    t.Inherit<MultipleShapeSystem>();
    t.Add("wayVisualization", &TwoTraceSymbolsShapeSystem::_wayVisualization).Required();
    t.Add("shapePool", &TwoTraceSymbolsShapeSystem::_shapePool).Required();
}

void TwoTraceSymbolsShapeSystem::Initialize(engine::Ref<TracingTouchController> touchController,
                                            engine::Handle<PlayerSystem> playerSystem,
                                            engine::Handle<TraceSymbolsParticlesSystem> particlesSystem,
                                            engine::Handle<HelpersManager> helpersManager,
                                            engine::EnumKey visualizePathAudioKey, bool isLoopAudio) {
    MultipleShapeSystem::Initialize(std::move(touchController), std::move(helpersManager));
    _traceSymbolsParticlesSystem = std::move(particlesSystem);
    _playerSystem = std::move(playerSystem);
    _shapePool->Initialize();
    _wayVisualization->Initialize(&_shapePool->PoolController(), visualizePathAudioKey, isLoopAudio);
}

void TwoTraceSymbolsShapeSystem::CreateShapes(const std::vector<PositionedShapeData>& shapes,
                                              engine::Ref<engine::Sprite> fill) {
    auto& player = _playerSystem->GetPlayer();
    _playerPointer = &player;
    player.Owner().SetActive(false);
    _currentShapeIndex = 0;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const auto& entry = shapes[i];
        if (!entry.ShapeView) continue;
        glm::vec2 offset = i == 0 ? glm::vec2(0) : entry.Offset;
        auto& view = GetShape(*entry.ShapeView, offset, entry.SizeModificator, fill);
        view.SetDrawingOrder(static_cast<int>(i));
        _shapes.emplace_back(&view);
        if (i == 0) _firstSymbolPos = entry.Offset;
    }
    SetActiveShape(0);
}

void TwoTraceSymbolsShapeSystem::SetPath() {
    MultipleShapeSystem::SetPath();
    if (const auto* data = CurrentPathData())
        _wayVisualization->SetPath(engine::Handle<paths::Path>(&data->Path->Path()), 1);
    else
        _wayVisualization->ResetVisualizePath();
}

void TwoTraceSymbolsShapeSystem::FillShape(glm::vec2 point) {
    if (auto* path = CurrentPath()) _wayVisualization->HidePoint(path->GetPointDistance(point));
    MultipleShapeSystem::FillShape(point);
}

void TwoTraceSymbolsShapeSystem::CompletePath() {
    MultipleShapeSystem::CompletePath();
    auto* shape = CurrentShape();
    if (shape && _currentPathIndex < static_cast<int>(shape->PathsData.size()) && CurrentPathData()) {
        _wayVisualization->VisualizePath();
        foundation::FrameTaskExtensions::Run(Bound(CompletePathAsync()));
    }
}

engine::Task<> TwoTraceSymbolsShapeSystem::CompletePathAsync() {
    if (_touchController) _touchController->SetEnabled(false);
    ++_changingPath;
    struct Done {
        engine::Handle<TwoTraceSymbolsShapeSystem> system;
        ~Done() {
            if (auto* live = system.TryGet()) --live->_changingPath;
        }
    } done{engine::Handle<TwoTraceSymbolsShapeSystem>(this)};
    if (const auto* data = CurrentPathData())
        co_await Bound(_playerSystem->ChangePathAsync(engine::Handle<paths::ShapePath>(data->Path)));
    if (_touchController) _touchController->SetEnabled(true);
}

void TwoTraceSymbolsShapeSystem::OnShapeCompleted() {
    if (auto* helpers = _helpersManager.TryGet()) helpers->SetEnabled(false);
    if (_shapes.size() < 2) {
        CompleteShape();
    } else if (_currentShapeIndex == 0) {
        foundation::FrameTaskExtensions::Run(Bound(ShowSecondShapeAsync()));
    } else {
        foundation::FrameTaskExtensions::Run(Bound(PulseAndCompleteAsync()));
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
    MultipleShapeSystem::OnShapeCompleted(_currentShapeIndex);
    engine::Handle<ShapeView> finished = _currentShape;
    if (!finished) co_return;
    co_await AwaitTween(Pulse(finished->GetTransform(), 1));
    auto aside = engine::DoMove(finished->GetTransform(), {_firstSymbolPos, 0}, 0.5f);
    aside->SetEase(engine::Ease::OutCirc);
    co_await AwaitTween(aside);
    CompleteShape();
    co_await ShowShapeAsync();
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(true);
    _wayVisualization->VisualizePath();
    if (auto* helpers = _helpersManager.TryGet()) helpers->SetEnabled(true);
}

engine::Task<> TwoTraceSymbolsShapeSystem::ShowPlayerAsync() {
    if (auto* path = CurrentPath()) co_await Bound(_playerSystem->PlayerInAnimationAsync(path));
    _wayVisualization->VisualizePath();
}

engine::Task<> TwoTraceSymbolsShapeSystem::ShowShapeAsync() {
    auto* shape = CurrentShape();
    if (!shape) co_return;
    shape->Owner().SetActive(true);
    glm::vec3 scale = shape->GetTransform().LocalScale();
    shape->GetTransform().SetLocalScale(glm::vec3(0));
    auto grow = engine::DoScale(shape->GetTransform(), scale, 0.5f);
    grow->SetEase(engine::Ease::OutBack);
    co_await AwaitTween(grow);
}

engine::Task<> TwoTraceSymbolsShapeSystem::PlayerOutAsync() {
    if (auto* path = CurrentPath() ? CurrentPath() : nullptr)
        co_await _playerSystem->OutAnimationAsync(path);
    else if (!_shapes.empty() && _shapes.back() && !_shapes.back()->PathsData.empty())
        co_await _playerSystem->OutAnimationAsync(&_shapes.back()->PathsData.back().Path->Path());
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
    if (auto* particles = _traceSymbolsParticlesSystem.TryGet())
        particles->PlayParticle(TracingLettersParticleType::ShapeFire, glm::vec3(0));
    co_await AwaitTween(sequence);
}

engine::Task<> TwoTraceSymbolsShapeSystem::ShowTutorialAsync() {
    foundation::FrameTaskExtensions::Run(Bound(PlayHelpAsync(1, 2)));
    if (auto* path = CurrentPath()) {
        engine::Handle<TwoTraceSymbolsShapeSystem> self(this);
        co_await Bound(MovePointerAsync(path->EndPoint(), _playerPointer, 0.45f, [self](glm::vec2 point) {
            if (auto* system = self.TryGet()) system->FillShape(point);
        }));
    }
    co_await HideHelpAsync();
    if (auto* path = CurrentPath()) {
        // The guide stands at the end: the demonstrated stroke is painted to its end and done.
        FillShape(path->EndPoint());
        path->SetPathCompleted();
        CompletePath();
    }
}

engine::Task<> TwoTraceSymbolsShapeSystem::ShowCursorHelpAsync() {
    auto* pointer = PlayerPointer();
    if (!pointer) co_return;
    auto* view = pointer->View() ? pointer->View() : &pointer->Owner();
    foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(Pulse(view->GetTransform(), 4));
    sequence->SetTarget(Owner());
    _cursorAnimationSequence = sequence;
    co_await AwaitTween(sequence);
}

engine::Task<> TwoTraceSymbolsShapeSystem::HideCursorHelpAsync() {
    foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
    _cursorAnimationSequence = {};
    if (auto* pointer = PlayerPointer()) {
        auto* view = pointer->View() ? pointer->View() : &pointer->Owner();
        view->GetTransform().SetLocalScale(glm::vec3(1));
    }
    co_return;
}

void TwoTraceSymbolsShapeSystem::OnDestroyed() {
    MultipleShapeSystem::OnDestroyed();
    foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
}

}  // namespace games::tracing
