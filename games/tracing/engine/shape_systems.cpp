/*
 * Runs the tracing of shapes stroke by stroke. Touch events subscribed in Initialize lead to the
 * current path, which turns a finger position into a point on the stroke; that point moves the
 * player's pointer and fills the shape. A finished stroke advances the shared path index, and
 * CompletePath then sets up the next stroke or reports the shape as completed. One system handles
 * a single shape, the other a row of shapes taken in order, and the help coroutines walk a hand
 * along the same current path.
 */
#include "games/tracing/engine/shape_systems.hpp"

#include "engine/render/draw_batcher.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/elements/paths/linear_paths.hpp"

namespace games::tracing {

ShapeView& SceneShapeTemplate::Instantiate(engine::SceneObject& parent) const {
    auto& copy = engine::CloneSceneObject(_shape->Owner(), &parent);
    return copy.RequireComponent<ShapeView>();
}

void ShapeSystemBase::Fields(engine::FieldTable<ShapeSystemBase>& t) {
    t.Add("helpHand", &ShapeSystemBase::_helpHand);
    t.Add("playerPointer", &ShapeSystemBase::_playerPointer);
    t.Add("shapeHolder", &ShapeSystemBase::ShapeHolder).Required();
    t.Add("pointerSpeed", &ShapeSystemBase::PointerSpeed);
}

void ShapeSystemBase::Initialize(engine::Ref<TracingTouchController> touchController, engine::Handle<GameHints> hints) {
    // Must run while the old controller is still held, since it is the one to unsubscribe from; it
    // also keeps a repeated Initialize from adding the handlers twice.
    Unsubscribe();
    _touchController = std::move(touchController);
    _hints = std::move(hints);
    if (!_touchController) return;
    _touchController->PointerReleased().Add(this, &ShapeSystemBase::OnPointerReleased);
    _touchController->PointerDragged().Add(this, &ShapeSystemBase::OnPointerDragged);
    _touchController->DragInterrupted().Add(this, &ShapeSystemBase::OnDragInterrupted);
    _touchController->PointerClicked().Add(this, &ShapeSystemBase::OnPointerClicked);
}

void ShapeSystemBase::Unsubscribe() {
    if (_touchController) {
        _touchController->PointerReleased().RemoveAll(this);
        _touchController->PointerDragged().RemoveAll(this);
        _touchController->DragInterrupted().RemoveAll(this);
        _touchController->PointerClicked().RemoveAll(this);
    }
}

void ShapeSystemBase::OnDestroyed() {
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
    // The controller's events were given this object as receiver, so they must let go of it before
    // it is gone.
    Unsubscribe();
}

paths::Path* ShapeSystemBase::CurrentPath() const {
    const auto* data = CurrentPathData();
    return data && data->Path ? &data->Path->Path() : nullptr;
}

// After a shape's last stroke the index equals the number of paths, so this gives null and drags
// are ignored until the index is set back.
const paths::PathData* ShapeSystemBase::CurrentPathData() const {
    auto* shape = CurrentShape();
    if (!shape || _currentPathIndex < 0 || _currentPathIndex >= static_cast<int>(shape->PathsData.size()))
        return nullptr;
    return &shape->PathsData[static_cast<size_t>(_currentPathIndex)];
}

ShapeView& ShapeSystemBase::GetShape(const ShapeTemplate& shape) { return shape.Instantiate(*ShapeHolder); }

void ShapeSystemBase::MoveToPathStart(PointerBehaviour* pointer) {
    auto* path = CurrentPath();
    if (!pointer || !path) return;
    pointer->Move(path->StartPoint(), path->GetNextPoint(path->StartPoint()));
}

void ShapeSystemBase::SetPath() {
    auto* shape = CurrentShape();
    if (!shape || _currentPathIndex >= static_cast<int>(shape->PathsData.size())) return;
    shape->SetPath(_currentPathIndex);
    MoveToPathStart(PlayerPointer());
    MoveToPathStart(HelpHand());
}

void ShapeSystemBase::FillShape(glm::vec2 point) {
    if (auto* shape = CurrentShape()) shape->Fill(point);
}

// The index moves first and is then compared: in a shape of 3 strokes, finishing the third makes
// it 3 and completes the shape. _tracedStrokes is not restarted with each shape, unlike the index.
void ShapeSystemBase::CompletePath() {
    ++_currentPathIndex;
    ++_tracedStrokes;
    if (_touchController) _touchController->Reset();
    auto* shape = CurrentShape();
    if (shape && _currentPathIndex == static_cast<int>(shape->PathsData.size()))
        OnShapeCompleted();
    else
        SetPath();
}

int ShapeSystemBase::StrokesToTrace() const {
    auto* shape = CurrentShape();
    return shape ? static_cast<int>(shape->PathsData.size()) : 0;
}

void ShapeSystemBase::Complete() {
    if (auto* pointer = PlayerPointer()) pointer->ResetPointer();
    if (auto* hand = HelpHand()) hand->ResetPointer();
    if (auto* shape = CurrentShape()) shape->ResetItem();
    _currentPathIndex = 0;
    _tracedStrokes = 0;
    if (_touchController) _touchController->Reset();
}

void ShapeSystemBase::OnPointerDragged(glm::vec2 position, float) {
    auto* path = CurrentPath();
    const auto* data = CurrentPathData();
    if (!path || !data) return;
    // Raised only for the first drag after a release or interruption, both of which clear the
    // flag.
    if (!_isDragStarted) _swipeStarted();
    _isDragStarted = true;
    // The pointer and the fill follow this point on the path, not the raw finger position.
    glm::vec2 point = path->MoveAlongPath(position, data->MaxPathDelta);
    if (auto* pointer = PlayerPointer()) pointer->Move(point, path->GetNextPoint());
    FillShape(point);
    _swipeReactionRequested(position);
    if (path->CurrentDistance > paths::Path::CompletedProgress && !path->IsPathCompleted) {
        // Marked through the local pointer before CompletePath, which moves the index on, so that
        // CurrentPath would then mean another stroke or none.
        path->SetPathCompleted();
        CompletePath();
    }
}

void ShapeSystemBase::OnPointerClicked() {
    auto* path = CurrentPath();
    // Only single-tap strokes answer a click: they are filled at their end point and completed at
    // once, with no progress check.
    if (!path || !dynamic_cast<paths::SingleTapPath*>(path)) return;
    glm::vec2 point = path->EndPoint();
    if (auto* pointer = PlayerPointer()) pointer->Move(point, path->GetNextPoint());
    FillShape(point);
    CompletePath();
}

void ShapeSystemBase::OnPointerReleased() {
    _pointerReleased();
    if (auto* pointer = PlayerPointer()) pointer->StopMove();
    _isDragStarted = false;
}

void ShapeSystemBase::OnDragInterrupted(glm::vec2) {
    _swipeInterrupted();
    if (auto* pointer = PlayerPointer()) pointer->StopMove();
    _isDragStarted = false;
}

engine::Task<> ShapeSystemBase::MovePointerAsync(glm::vec2 target, engine::Handle<PointerBehaviour> pointer,
                                                 float speed, std::function<void(glm::vec2)> onMove,
                                                 engine::CancellationToken token) {
    auto* path = CurrentPath();
    if (!path || !pointer) co_return;
    auto game = engine::TaskScope::CurrentToken();
    float distance = path->GetPointDistance(glm::vec2(pointer->GetTransform().Position()));
    // The end of a stroke that closes on its start (0, O) is its whole length, not the nearest sample.
    float goal = target == path->EndPoint() ? 1.0f : path->GetPointDistance(target);
    // Taken from one frame's duration and kept for the whole walk.
    float step = speed * engine::Scheduler::Current().Time().deltaTime;
    // A paused frame moves nothing: the step is taken from the first frame that runs.
    while (step <= 0 && !game.IsCancelled() && !token.IsCancelled()) {
        co_await engine::NextFrame();
        step = speed * engine::Scheduler::Current().Time().deltaTime;
    }
    // Stops once a step or less remains, without landing on the goal: from 0 to 1 in steps of 0.25
    // the last point is at 0.75.
    while (goal - distance > step && !game.IsCancelled() && !token.IsCancelled()) {
        // Looked up again after every wait, since the stroke may have changed or the pointer gone
        // in the meantime.
        path = CurrentPath();
        if (!path || !pointer) co_return;
        distance += step;
        glm::vec2 point = path->GetPoint(distance);
        pointer->Move(point, path->GetNextPoint(point));
        if (onMove) onMove(point);
        co_await engine::NextFrame();
    }
}

engine::Task<> ShapeSystemBase::PlayHelpAsync(int laps, float time, std::function<void()> onComplete) {
    auto* hand = HelpHand();
    if (!hand) co_return;
    hand->Owner().SetActive(true);
    double start = engine::Scheduler::Current().Time().time;
    // The lower bound of 1 avoids dividing by zero for 0 laps. One lap with time 2 gives 0.5, a
    // whole stroke in two seconds.
    float speed = 1.0f / (time * static_cast<float>(std::max(laps, 1)));
    for (int lap = 0; lap < laps; ++lap) {
        auto* path = CurrentPath();
        if (!path) break;
        co_await MovePointerAsync(path->EndPoint(), engine::Handle<PointerBehaviour>(hand), speed);
    }
    double elapsed = engine::Scheduler::Current().Time().time - start;
    // Fills up the time the walk did not use: a hand starting midway may need 1 of 2 seconds, and
    // the rest is waited out before onComplete.
    if (elapsed < time) co_await engine::Delay(static_cast<float>(time - elapsed));
    if (onComplete) onComplete();
}

engine::Task<> ShapeSystemBase::ShowHelpAsync(int laps, float time) {
    auto* hand = HelpHand();
    auto* pointer = PlayerPointer();
    if (!hand) co_return;
    hand->Owner().SetActive(true);
    // The hand's walk is measured from its own position, so putting it at the player's pointer
    // makes the help begin where the player stopped.
    if (pointer && CurrentPath()) {
        glm::vec2 at(pointer->GetTransform().Position());
        hand->Move(at, CurrentPath()->GetNextPoint(at));
    }
    // The callback runs after waits, when the system may be destroyed; the handle then yields
    // null, where a captured this would dangle.
    engine::Handle<ShapeSystemBase> self(this);
    co_await PlayHelpAsync(laps, time, [self] {
        if (auto* system = self.TryGet()) system->HideHelpAsync().Forget();
    });
}

engine::Task<> ShapeSystemBase::HideHelpAsync() {
    auto* hand = HelpHand();
    if (!hand) co_return;
    hand->Owner().SetActive(false);
    // Parks the hidden hand at the player's pointer.
    if (auto* pointer = PlayerPointer()) hand->GetTransform().SetPosition(pointer->GetTransform().Position());
}

void SingleShapeSystem::CreateShape(const ShapeTemplate& shape, engine::Ref<engine::Sprite> fill) {
    auto& view = GetShape(shape);
    // The current shape and a path index of 0 must both be in place before SetPath, which reads
    // them to choose the stroke.
    _currentShape = &view;
    view.InitializePaths();
    view.InitializeTextures(std::move(fill));
    view.Owner().SetActive(true);
    view.GetTransform().SetLocalPosition(glm::vec3(0));
    _currentPathIndex = 0;
    SetPath();
}

// The view is not yet in _shapes, so the first gets mask channel 0, the next 1, wrapping at
// MaskChannelCount. The size factor multiplies the clone's own scale: 2 with 0.5 ends at 1. The
// view stays inactive until SetActiveShape reaches it.
ShapeView& MultipleShapeSystem::GetShape(const ShapeTemplate& shape, glm::vec2 offset, float sizeModificator,
                                         engine::Ref<engine::Sprite> fill) {
    auto& view = ShapeSystemBase::GetShape(shape);
    auto& transform = view.GetTransform();
    transform.SetLocalPosition({offset, 0});
    transform.SetLocalScale(transform.LocalScale() * sizeModificator);
    view.Owner().SetActive(false);
    // Neighbours reveal through channels of their own.
    view.SetMaskChannel(static_cast<int>(_shapes.size()) % engine::MaskChannelCount);
    view.InitializePaths();
    view.InitializeTextures(std::move(fill));
    return view;
}

// Entries without a template are skipped, so indexes count created shapes. New shapes are appended
// while the index restarts at 0, so Complete has to clear an earlier set first.
void MultipleShapeSystem::CreateShapes(const std::vector<PositionedShapeData>& shapes,
                                       engine::Ref<engine::Sprite> fill) {
    _currentShapeIndex = 0;
    for (const auto& entry : shapes) {
        if (!entry.ShapeView) continue;
        _shapes.emplace_back(&GetShape(*entry.ShapeView, entry.Offset, entry.SizeModificator, fill));
    }
    SetActiveShape(_currentShapeIndex);
}

// An index out of range or a shape already gone leaves the current shape as it was; otherwise
// tracing starts at that shape's first stroke.
void MultipleShapeSystem::SetActiveShape(int index) {
    if (index < 0 || index >= static_cast<int>(_shapes.size()) || !_shapes[static_cast<size_t>(index)]) return;
    _currentShape = _shapes[static_cast<size_t>(index)];
    _currentShape->Owner().SetActive(true);
    _currentPathIndex = 0;
    SetPath();
}

// Sums over all living shapes, so shapes of 2 and 3 strokes give 5.
int MultipleShapeSystem::StrokesToTrace() const {
    int strokes = 0;
    for (const auto& shape : _shapes)
        if (auto* view = shape.TryGet()) strokes += static_cast<int>(view->PathsData.size());
    return strokes;
}

// With two shapes, finishing the first makes the index 1 and activates the second; finishing that
// makes it 2 and raises _shapesCompleted. A finished shape is not hidden here.
void MultipleShapeSystem::OnShapeCompleted() {
    ++_currentShapeIndex;
    if (_currentShapeIndex < static_cast<int>(_shapes.size())) {
        SetActiveShape(_currentShapeIndex);
        if (auto* helpers = _hints.TryGet()) helpers->SetEnabled(true);
        if (_touchController) _touchController->SetEnabled(true);
    } else {
        _shapesCompleted();
    }
}

// Destroys the clones and drops their handles before the base class resets the pointers and
// counters. The shape index is left for CreateShapes to restart.
void MultipleShapeSystem::Complete() {
    for (auto& shape : _shapes)
        if (auto* view = shape.TryGet()) view->Owner().Destroy();
    _shapes.clear();
    _currentShape = {};
    ShapeSystemBase::Complete();
}

}  // namespace games::tracing
