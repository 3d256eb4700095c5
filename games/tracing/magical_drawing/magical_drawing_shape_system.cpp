/*
 * Runs one shape from its entrance to its exit as coroutines over tweens. A tap and the tutorial
 * share one painting move, PaintToAsync, which takes the pointer along the current stroke and
 * fills the shape behind it. The tap's way through it also sets _gliding and turns the touch
 * controller off until the move is over. Running tweens are kept in members so that a later call
 * can kill them. A coroutine that goes on after a wait first checks that it was not cancelled or
 * its system lost.
 */
#include "games/tracing/magical_drawing/magical_drawing_shape_system.hpp"

#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::tracing {

void MagicalDrawingSingleShapeSystem::Fields(engine::FieldTable<MagicalDrawingSingleShapeSystem>& t) {
    t.Inherit<SingleShapeSystem>();
    t.Add("pointerShowTime", &MagicalDrawingSingleShapeSystem::_pointerShowTime);
    t.Add("pointerStartRotations", &MagicalDrawingSingleShapeSystem::_pointerStartRotations);
}

void MagicalDrawingSingleShapeSystem::Initialize(engine::Ref<TracingTouchController> touchController,
                                                 engine::Handle<GameHints> hints) {
    // The handler leaves the controller held so far before the base call receives the new one, so
    // a repeated Initialize does not leave this system listening twice.
    if (_touchController) _touchController->ShapeClicked().RemoveAll(this);
    SingleShapeSystem::Initialize(std::move(touchController), std::move(hints));
    if (_touchController) _touchController->ShapeClicked().Add(this, &MagicalDrawingSingleShapeSystem::OnShapeClicked);
}

void MagicalDrawingSingleShapeSystem::OnDestroyed() {
    SingleShapeSystem::OnDestroyed();
    foundation::TweenExtensions::KillIfPlaying(_cursorSequence, false);
    foundation::TweenExtensions::KillIfPlaying(_shapeSequence, false);
    if (_touchController) _touchController->ShapeClicked().RemoveAll(this);
}

void MagicalDrawingSingleShapeSystem::Complete() {
    // The base completion runs while the shape is still current; only then is the view reset and
    // let go.
    SingleShapeSystem::Complete();
    if (auto* shape = CurrentShape()) {
        // EndShapeCoroutineAsync leaves the view at scale zero, so without this it would stay
        // invisible when next activated.
        shape->GetTransform().SetLocalScale(glm::vec3(1));
        shape->Owner().SetActive(false);
    }
    _currentShape = {};
}

engine::Task<> MagicalDrawingSingleShapeSystem::StartShapeSequenceAsync() {
    foundation::TweenExtensions::KillIfPlaying(_animationSequence, false);
    auto* shape = CurrentShape();
    if (!shape) co_return;
    shape->Owner().SetActive(true);
    // One token serves both waits and the check between them.
    auto game = engine::TaskScope::CurrentToken();
    auto& view = shape->GetTransform();
    view.SetLocalScale(glm::vec3(0));
    auto show = engine::New<engine::Sequence>();
    show->Append(engine::DoScale(view, glm::vec3(1), ShapeShowTime));
    show->Append(
        foundation::TweenExtensions::DoPulsation(view, glm::vec2(ShapePulseScale), ShapePulseTime, ShapePulses));
    show->SetTarget(shape->Owner());
    _shapeSequence = show;
    co_await show->AwaitCompletion(game);
    // Cancelled during the entrance: the pointer is not brought in.
    if (game.IsCancelled()) co_return;

    auto* pointer = PlayerPointer();
    if (!pointer) co_return;
    auto& transform = pointer->GetTransform();
    transform.SetLocalScale(glm::vec3(0));
    pointer->Owner().SetActive(true);
    float angle = foundation::TweenExtensions::WorldAngleZ(transform);
    auto appear = engine::New<engine::Sequence>();
    // A whole number of turns ends in the direction it began. With one rotation and a pointer
    // standing at 90 degrees the target is 90 - 360 = -270, the same heading, so the pointer spins
    // and still lands as it was placed.
    appear->Append(foundation::TweenExtensions::DORotateZ(
        transform, angle - 360.0f * static_cast<float>(_pointerStartRotations), _pointerShowTime));
    // Joined and not appended: the growth runs alongside the turn, over the same time.
    appear->Join(engine::DoScale(transform, glm::vec3(1), _pointerShowTime));
    appear->SetTarget(pointer->Owner());
    _animationSequence = appear;
    co_await appear->AwaitCompletion(game);
}

engine::Task<> MagicalDrawingSingleShapeSystem::EndShapeCoroutineAsync() {
    auto game = engine::TaskScope::CurrentToken();
    // With no pointer the shape still shrinks, without the wait for the hiding.
    if (auto* pointer = PlayerPointer()) {
        auto hide = engine::New<engine::Sequence>();
        hide->Append(engine::DoScale(pointer->GetTransform(), glm::vec3(0), PointerHideTime));
        hide->SetTarget(pointer->Owner());
        _animationSequence = hide;
        co_await hide->AwaitCompletion(game);
        if (game.IsCancelled()) co_return;
    }
    // Looked up only after the wait, as the current shape may have been cleared in the meantime.
    auto* shape = CurrentShape();
    if (!shape) co_return;
    auto shrink = engine::DoScale(shape->GetTransform(), glm::vec3(0), ShapeShowTime);
    _shapeSequence = shrink;
    co_await shrink->AwaitCompletion(game);
}

void MagicalDrawingSingleShapeSystem::OnShapeClicked(glm::vec2 position) {
    auto* path = CurrentPath();
    // A tap during a glide is dropped, so a second glide cannot start over the first.
    if (!path || _gliding) return;
    // Any place ahead of the progress is taken; past four fifths the stroke's end.
    glm::vec2 point = path->MoveThroughPath(position, 1);
    // Not awaited: the click handler returns while the glide runs on over later frames.
    foundation::FrameTaskExtensions::Run(MovePlayerPointerAsync(point));
}

engine::Task<> MagicalDrawingSingleShapeSystem::PaintToAsync(glm::vec2 target) {
    engine::Handle<PointerBehaviour> pointer(PlayerPointer());
    // The system may be destroyed during the move, so the step callback and the code after the
    // wait test this handle before they use any member.
    engine::Handle<MagicalDrawingSingleShapeSystem> self(this);
    co_await MovePointerAsync(target, pointer, PointerSpeed, [self](glm::vec2 point) {
        if (auto* system = self.TryGet()) system->FillShape(point);
    });
    if (!self || engine::TaskScope::CurrentToken().IsCancelled()) co_return;
    // The last step up to the target, which the move leaves within one frame's step.
    if (auto* path = CurrentPath(); path && pointer) pointer->Move(target, path->GetNextPoint(target));
    // Paints the remainder too, which the step callback may not have reached.
    FillShape(target);
}

engine::Task<> MagicalDrawingSingleShapeSystem::MovePlayerPointerAsync(glm::vec2 point) {
    // The flag and the controller are set before the first wait, so a tap that follows at once
    // already finds the glide under way.
    _gliding = true;
    if (_touchController) _touchController->SetEnabled(false);
    _tapReactionRequested();
    engine::Handle<MagicalDrawingSingleShapeSystem> self(this);
    co_await PaintToAsync(point);
    // Left while gliding: the controller stays off until the game ends.
    if (!self || engine::TaskScope::CurrentToken().IsCancelled()) co_return;
    _gliding = false;
    // A tap at the middle leaves CurrentDistance near 0.5 and the stroke open. One that is carried
    // to the stroke's end passes 0.9 and completes it, as a drag to the end would.
    if (auto* path = CurrentPath(); path && path->CurrentDistance > GlideCompletes) CompletePath();
    // Turned on last, so the next touch meets whatever stroke CompletePath has left current.
    if (_touchController) _touchController->SetEnabled(true);
}

engine::Task<> MagicalDrawingSingleShapeSystem::ShowTutorialAsync() {
    auto game = engine::TaskScope::CurrentToken();
    engine::Handle<MagicalDrawingSingleShapeSystem> self(this);
    // With three strokes i takes 0 and 1 and the third is left to the child; with one stroke
    // nothing is drawn. The size becomes an int before the subtraction, so an empty shape gives -1
    // and not a huge unsigned number. The shape is asked for again each round, since it may go
    // during a wait.
    for (int i = 0; self && CurrentShape() && i < static_cast<int>(CurrentShape()->PathsData.size()) - 1; ++i) {
        auto* path = CurrentPath();
        if (!path) break;
        // The hand runs beside the painting; only the painting is waited for.
        foundation::FrameTaskExtensions::Run(PlayHelpAsync(1, 1));
        co_await PaintToAsync(path->EndPoint());
        if (!self || game.IsCancelled()) co_return;
        // Moves on to the next stroke, which CurrentPath returns in the next round.
        CompletePath();
    }
    if (!self) co_return;
    co_await HideHelpAsync();
}

engine::Task<> MagicalDrawingSingleShapeSystem::ShowPointHelpAsync() {
    // A shape without marker dots, or no shape at all, fails the cast and the hint ends at once.
    if (auto* view = dynamic_cast<ShapeViewWithPointsPath*>(CurrentShape())) co_await view->PlayPathAsync();
}

engine::Task<> MagicalDrawingSingleShapeSystem::HidePointHelpAsync() {
    // The dots stop in their own time; the caller does not wait for them.
    if (auto* view = dynamic_cast<ShapeViewWithPointsPath*>(CurrentShape())) view->StopPathAsync().Forget();
    co_return;
}

engine::Task<> MagicalDrawingSingleShapeSystem::ShowCursorHelpAsync() {
    auto* pointer = PlayerPointer();
    if (!pointer) co_return;
    // Two pulses at once would both write the pointer's scale.
    foundation::TweenExtensions::KillIfPlaying(_cursorSequence, false);
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(foundation::TweenExtensions::DoPulsation(pointer->GetTransform(), glm::vec2(ShapePulseScale),
                                                              CursorPulseTime, CursorPulses));
    // A slow pulse: it steps as it would on its own, outside a sequence.
    sequence->SetStepRate(engine::TweenSystem::IdleLoopSteps);
    sequence->SetTarget(pointer->Owner());
    _cursorSequence = sequence;
    co_await *sequence;
}

engine::Task<> MagicalDrawingSingleShapeSystem::HideCursorHelpAsync() {
    foundation::TweenExtensions::KillIfPlaying(_cursorSequence, false);
    _cursorSequence = {};
    // A pulse killed midway can leave the pointer enlarged, so its size is put back by hand.
    if (auto* pointer = PlayerPointer()) pointer->GetTransform().SetLocalScale(glm::vec3(1));
    co_return;
}

}  // namespace games::tracing
