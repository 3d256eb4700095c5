/*
 * Runs the tracing of a row of letters up to the point where one is finished, and leaves the step
 * to the next letter to the derived system. Initialize comes first, since the guide, the dots and
 * the pool are used from then on. FillShape removes dots as the finger passes, CompletePath starts
 * the guide's hop between strokes, and BurstLetterAsync and GuideOutAsync are building blocks that
 * a derived system awaits.
 */
#include "games/tracing/common/word_shape_system.hpp"

#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

namespace games::tracing {

void WordShapeSystem::Fields(engine::FieldTable<WordShapeSystem>& t) {
    t.Inherit<MultipleShapeSystem>();
    t.Add("camera", &WordShapeSystem::_camera);
    t.Add("endShapeParticles", &WordShapeSystem::_endShapeParticles);
    // The two required objects are used below without a check; the camera and the particles may be
    // absent, so code that uses them has to test the handle.
    t.Add("wayVisualization", &WordShapeSystem::_wayVisualization).Required();
    t.Add("shapePool", &WordShapeSystem::_shapePool).Required();
}

void WordShapeSystem::Initialize(engine::Ref<TracingTouchController> touchController,
                                 engine::Handle<PlayerSystem> playerSystem, engine::Handle<GameHints> hints,
                                 engine::EnumKey visualizePathAudioKey, bool isLoopAudio) {
    MultipleShapeSystem::Initialize(std::move(touchController), std::move(hints));
    _playerSystem = std::move(playerSystem);
    _shapePool->Initialize();
    _wayVisualization->Initialize(&_shapePool->PoolController(), visualizePathAudioKey, isLoopAudio);
}

void WordShapeSystem::TakeGuide() {
    auto& player = _playerSystem->GetPlayer();
    _playerPointer = &player;
    player.Owner().SetActive(false);
}

void WordShapeSystem::SetActiveShape(int index) {
    MultipleShapeSystem::SetActiveShape(index);
    // The first letter gets no particles, as TakeGuide leaves the guide hidden until it flies in.
    if (index != 0 && _playerSystem) _playerSystem->PlayShowParticles();
}

void WordShapeSystem::FillShape(glm::vec2 point) {
    // The dot goes before the base class handles the point, so the distance is measured on the
    // stroke that was current when the touch came.
    if (auto* path = CurrentPath()) _wayVisualization->HidePoint(path->GetPointDistance(point));
    MultipleShapeSystem::FillShape(point);
}

void WordShapeSystem::CompletePath() {
    int shape = _currentShapeIndex;
    MultipleShapeSystem::CompletePath();
    auto* current = CurrentShape();
    // The guide hops only inside one letter. With three strokes, a path index of 1 or 2 starts a
    // hop, while 3 means the letter is done; the index saved before the base call catches a change
    // of letter.
    if (shape == _currentShapeIndex && current && _currentPathIndex < static_cast<int>(current->PathsData.size()))
        foundation::FrameTaskExtensions::Run(CompletePathAsync());
}

engine::Task<> WordShapeSystem::CompletePathAsync() {
    if (_touchController) _touchController->SetEnabled(false);
    ++_changingPath;
    // Lowers the counter however the coroutine ends, even if it is destroyed while waiting, and
    // the handle covers a system that is already gone. Being a counter, it keeps IsChangingPath
    // true until the last of several overlapping hops is over.
    struct Done {
        engine::Handle<WordShapeSystem> system;
        ~Done() {
            if (auto* live = system.TryGet()) --live->_changingPath;
        }
    } done{engine::Handle<WordShapeSystem>(this)};
    if (const auto* data = CurrentPathData())
        co_await _playerSystem->ChangePathAsync(engine::Handle<paths::ShapePath>(data->Path));
    _playerSystem->PlayShowParticles();
    _wayVisualization->VisualizePath();
    if (_touchController) _touchController->SetEnabled(true);
}

void WordShapeSystem::OnShapeCompleted() { MultipleShapeSystem::OnShapeCompleted(_currentShapeIndex); }

void WordShapeSystem::ScaleUpLetter(int letterIndex, float time) {
    if (letterIndex < 0 || letterIndex >= static_cast<int>(_shapes.size())) return;
    auto* view = _shapes[static_cast<size_t>(letterIndex)].TryGet();
    if (!view) return;
    auto& transform = view->GetTransform();
    foundation::TweenExtensions::DoPulsation(transform, glm::vec2(transform.LocalScale()) * _letterPulseScale, time, 1);
}

engine::Task<> WordShapeSystem::BurstLetterAsync(float time) {
    engine::Handle<WordShapeSystem> self(this);
    ScaleUpLetter(_currentShapeIndex, time);
    // The wait follows the given time and not the tween, so it lasts as long even when there is no
    // letter to pulse. The system may be destroyed meanwhile, hence the check after it.
    co_await engine::Delay(time);
    if (!self) co_return;
    if (auto* helpers = _hints.TryGet()) helpers->SetEnabled(false);
    if (_touchController) _touchController->SetEnabled(false);
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(false);
    _wayVisualization->ResetVisualizePath();
    if (auto* particles = _endShapeParticles.TryGet()) {
        if (auto* letter = CurrentShape()) particles->GetTransform().SetPosition(letter->GetTransform().Position());
        particles->Owner().SetActive(true);
        particles->Play();
    }
    _particlesPlayed();
}

engine::Task<> WordShapeSystem::GuideOutAsync() {
    paths::Path* path = CurrentPath();
    // With no current stroke, as after the last letter, the guide leaves from the last stroke of
    // the last letter. If that is missing too, it is hidden without a flight.
    if (!path && !_shapes.empty() && _shapes.back() && !_shapes.back()->PathsData.empty())
        path = &_shapes.back()->PathsData.back().Path->Path();
    if (path) co_await _playerSystem->OutAnimationAsync(path);
    if (auto* pointer = PlayerPointer()) pointer->Owner().SetActive(false);
}

engine::Task<> WordShapeSystem::ShowCursorHelpAsync() {
    co_await AwaitTween(PulseGuide(PlayerPointer(), _cursorAnimationSequence, Owner()));
}

engine::Task<> WordShapeSystem::HideCursorHelpAsync() {
    StopGuidePulse(PlayerPointer(), _cursorAnimationSequence);
    // Nothing is awaited here; the bare co_return makes the body a coroutine, as its return type
    // needs.
    co_return;
}

void WordShapeSystem::Complete() {
    MultipleShapeSystem::Complete();
    if (auto* holder = ShapeHolder.TryGet()) {
        auto& transform = holder->GetTransform();
        // A derived system may have moved and shrunk the holder, as EndWordAsync does, so the next
        // word would otherwise start small and off its place. The quaternion lists w first and is
        // the identity.
        transform.SetLocalPosition(glm::vec3(0));
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        transform.SetLocalScale(glm::vec3(1));
    }
}

void WordShapeSystem::OnDestroyed() {
    MultipleShapeSystem::OnDestroyed();
    foundation::TweenExtensions::KillIfPlaying(_cursorAnimationSequence, false);
}

}  // namespace games::tracing
