/*
 * Drives the hints with tweens held in members, where a new animation kills the one before it. The
 * finger also renews a cancellation source on each play, so an older coroutine learns that it has
 * been replaced. For the marker, HelpControl places the object and HelpBehaviour times it: Show
 * starts AfterClip, which goes on to the move or the closing callback, and that callback returns
 * to HelpControl::DisActivate, which puts the marker away and tells the owner.
 */
#include "games/elements/fun/hint_helpers.hpp"

#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::fun {

namespace {

// Takes the member by reference and clears it, so a second call does nothing.
void Kill(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween = nullptr;
}

}  // namespace

// --- helper finger ---

void FingerHelperController::Fields(engine::FieldTable<FingerHelperController>& t) {
    t.Add("fingerTransform", &FingerHelperController::fingerTransform).Required();
    t.Add("downScaleValue", &FingerHelperController::downScaleValue);
    t.Add("upScaleValue", &FingerHelperController::upScaleValue);
    t.Add("downDuration", &FingerHelperController::downDuration);
    t.Add("upDuration", &FingerHelperController::upDuration);
    t.Add("downPointDuration", &FingerHelperController::downPointDuration);
    t.Add("upPointDuration", &FingerHelperController::upPointDuration);
}

// The old source is cancelled before emplace replaces it; otherwise the tokens already handed out
// would never report the cancellation.
engine::CancellationToken FingerHelperController::Renew() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.emplace();
    return _cancellationTokenSource->Token();
}

// Sets the start scale itself, so a step cut short does not affect the next one. The wait uses a
// local reference because _tween may be replaced or cleared meanwhile, and no member is touched
// after it.
engine::Task<> FingerHelperController::ScaleStep(glm::vec2 from, glm::vec2 to, float duration,
                                                 engine::CancellationToken token) {
    Kill(_tween);
    auto& transform = fingerTransform->GetTransform();
    transform.SetLocalScale({from, 0});
    auto tween = engine::DoScale(transform, glm::vec3(to, 0), duration);
    _tween = tween;
    co_await tween->AwaitCompletion(token);
}

engine::Task<> FingerHelperController::Press(engine::Handle<FingerHelperController> self, glm::vec2 from, glm::vec2 to,
                                             float duration, engine::CancellationToken token) {
    co_await self->ScaleStep(from, to, duration, token);
}

// With the default durations a pulse takes 0.25 + 0.25 = 0.5 s, so three take 1.5 s. For zero or
// fewer times nothing moves, though the finger has been made active.
engine::Task<> FingerHelperController::Pulse(engine::Handle<FingerHelperController> self, int times,
                                             engine::CancellationToken token) {
    for (int i = 0; i < times && !token.IsCancelled(); ++i) {
        co_await self->ScaleStep(self->upScaleValue, self->downScaleValue, self->downPointDuration, token);
        co_await self->ScaleStep(self->downScaleValue, self->upScaleValue, self->upPointDuration, token);
    }
}

engine::Task<> FingerHelperController::PlayDownAsync() {
    Owner().SetActive(true);
    // Renew runs as an argument, before Press is entered, so the animation under way is cancelled
    // by the call itself.
    return Press(this, upScaleValue, downScaleValue, downDuration, Renew());
}

engine::Task<> FingerHelperController::PlayUpAsync() {
    Owner().SetActive(true);
    return Press(this, downScaleValue, upScaleValue, upDuration, Renew());
}

engine::Task<> FingerHelperController::PlayPointAsync(int times) {
    Owner().SetActive(true);
    return Pulse(this, times, Renew());
}

void FingerHelperController::Hide() {
    Owner().SetActive(false);
    StopAnimation();
}

void FingerHelperController::StopAnimation() {
    // The token is dropped: the call is made to cancel the old one.
    Renew();
    Kill(_tween);
}

void FingerHelperController::OnDestroyed() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    _cancellationTokenSource.reset();
    Kill(_tween);
}

// --- help hand ---

void HelpHand::Fields(engine::FieldTable<HelpHand>& t) {
    t.Add("finger", &HelpHand::finger).Required();
    t.Add("fingerAnimation", &HelpHand::fingerAnimation);
    t.Add("fingerSkeletonAnimation", &HelpHand::fingerSkeletonAnimation);
    t.Add("pivotOffset", &HelpHand::_pivotOffset);
}

// The tween reads its start from the renderer, so a Hide at alpha 0.4 fades from 0.4 to 0 in the
// same 0.15 s. A renderer that is gone reads as 0 and is not written.
void HelpHand::Fade(float to, float duration, std::function<void()> then) {
    Kill(_fingerTween);
    engine::Handle<engine::SkeletonRenderer> renderer = fingerSkeletonAnimation;
    auto tween = engine::Tween::To([renderer] { return renderer.TryGet() ? renderer->tint.a : 0.0f; },
                                   [renderer](float alpha) {
                                       if (auto* live = renderer.TryGet()) live->tint.a = alpha;
                                   },
                                   to, duration);
    tween->SetTarget(engine::Handle<engine::Object>(this));
    tween->OnComplete(std::move(then));
    _fingerTween = tween;
}

void HelpHand::Show(glm::vec2 position) {
    // While the hand is open another Show is ignored, even for a new position.
    if (_isOpen) return;
    _isOpen = true;
    finger->SetActive(true);
    auto& transform = finger->GetTransform();
    // Puts the fingertip on the point: with the default offset, (5, 3) places the object at (2.9,
    // 1.63).
    transform.SetPosition({position - _pivotOffset, 0});
    transform.SetLocalScale(glm::vec3(1));
    if (auto* renderer = fingerSkeletonAnimation.TryGet()) renderer->tint.a = 0;
    Fade(1, 0.3f, [this] {
        if (auto* clips = fingerAnimation.TryGet()) clips->Play(clips->Controller().defaultState);
    });
}

void HelpHand::Hide() {
    if (!_isOpen) return;
    // The hand counts as closed from here on, though the finger stays active until the fade ends.
    _isOpen = false;
    if (auto* clips = fingerAnimation.TryGet()) clips->SetEnabled(false);
    Fade(0, 0.15f, [this] {
        if (auto* clips = fingerAnimation.TryGet()) clips->SetEnabled(true);
        if (auto* live = finger.TryGet()) live->SetActive(false);
    });
}

// The fades' completion callbacks hold a bare this, so a fade is not left running past the
// component's active life.
void HelpHand::OnDisabled() { Kill(_fingerTween); }

// --- help marker ---

void HelpDataHolder::Fields(engine::FieldTable<HelpDataHolder>& t) {
    t.Add("helpPreset", &HelpDataHolder::HelpPreset);
    t.Add("highlightPreset", &HelpDataHolder::HighlightPreset);
    t.Add("duration", &HelpDataHolder::Duration);
    t.Add("delayShowHelp", &HelpDataHolder::DelayShowHelp);
    t.Add("misTapCount", &HelpDataHolder::MisTapCount);
    t.Add("inCorrectChoose", &HelpDataHolder::InCorrectChoose);
    t.Add("pivotOffset", &HelpDataHolder::PivotOffset);
    t.Add("clickListener", &HelpDataHolder::ClickListener);
}

void HelpBehaviour::Fields(engine::FieldTable<HelpBehaviour>& t) {
    t.Add("animation", &HelpBehaviour::animation);
    t.Add("clipName", &HelpBehaviour::clipName);
    t.Add("collider", &HelpBehaviour::collider);
}

void HelpBehaviour::Initialize(bool isClickProvider, engine::SceneObject* highlight) {
    _highlightInstance = highlight;
    _isUseHighlight = highlight != nullptr;
    if (auto* live = collider.TryGet()) live->SetEnabled(isClickProvider);
}

void HelpBehaviour::ShowHighlight(glm::vec2 position) {
    if (!_isUseHighlight) return;
    if (auto* highlight = _highlightInstance.TryGet()) {
        highlight->GetTransform().SetPosition({position, 0});
        highlight->SetActive(true);
    }
}

// The token does not cut the clip or the delay short; it is checked once they are over. A run
// replaced by a newer Show therefore wakes up, finds its token cancelled and leaves. The check
// stands right before the call because `then` captures a bare pointer to the behaviour.
engine::Task<> HelpBehaviour::AfterClip(engine::Handle<HelpBehaviour> self, float extra, std::function<void()> then,
                                        engine::CancellationToken token) {
    if (auto* clips = self->animation.TryGet()) co_await clips->PlayAsync(self->clipName);
    if (extra > 0) co_await engine::Delay(extra);
    if (token.IsCancelled() || !self) co_return;
    then();
}

void HelpBehaviour::Show(float duration, glm::vec2 from, glm::vec2 to, glm::vec2 highlightPosition,
                         std::function<void()> onStopShow) {
    // Comes first, because it hides the highlight and cancels the run before; after ShowHighlight
    // it would undo this call's own work.
    DisActivate();
    _duration = duration;
    _startPosition = from;
    _targetPosition = to;
    _onStopShow = std::move(onStopShow);
    GetTransform().SetPosition({from, 0});
    ShowHighlight(highlightPosition);
    _pending.emplace();
    auto token = _pending->Token();
    foundation::FrameTaskExtensions::Run(AfterClip(
        this, 0,
        [this] {
            // The move starts only after the clip, so the whole show lasts the clip's length plus
            // _duration.
            _move = engine::DoMove(GetTransform(), {_targetPosition, 0}, _duration);
            _move->OnComplete([this] {
                DisActivateHighlight();
                // HelpControl's callback comes back into DisActivate, which clears _move while its
                // completion is still running, so this stays the last step.
                if (_onStopShow) _onStopShow();
            });
        },
        token));
}

// Does not set the marker's position, which the caller has done already, and leaves the highlight
// on until DisActivate.
void HelpBehaviour::Show(glm::vec2 highlightPosition, std::function<void()> onStopShow) {
    DisActivate();
    _onStopShow = std::move(onStopShow);
    ShowHighlight(highlightPosition);
    _pending.emplace();
    foundation::FrameTaskExtensions::Run(AfterClip(
        this, 0.3f,
        [this] {
            if (_onStopShow) _onStopShow();
        },
        _pending->Token()));
}

void HelpBehaviour::DisActivateHighlight() {
    if (!_isUseHighlight) return;
    if (auto* highlight = _highlightInstance.TryGet()) highlight->SetActive(false);
}

// Does not run _onStopShow, so both Show overloads can begin with it without reporting an end.
void HelpBehaviour::DisActivate() {
    DisActivateHighlight();
    if (_pending) _pending->Cancel();
    _pending.reset();
    Kill(_move);
}

void HelpBehaviour::OnDestroyed() {
    DisActivate();
    OnFingerDown.Clear();
    OnFingerUp.Clear();
    OnSingleClick.Clear();
}

HelpControl::HelpControl(HelpDataHolder data,
                         const std::function<engine::SceneObject&(const std::string&)>& instantiate)
    : _data(std::move(data)) {
    auto& marker = instantiate(_data.HelpPreset);
    auto* behaviour = marker.GetComponent<HelpBehaviour>();
    if (behaviour == nullptr)
        throw std::invalid_argument("the help marker " + _data.HelpPreset + " has no HelpBehaviour");
    _behaviour = behaviour;
    engine::SceneObject* highlight = nullptr;
    // With no highlight preset the pointer stays null, and the behaviour then skips its highlight
    // calls.
    if (!_data.HighlightPreset.empty()) {
        highlight = &instantiate(_data.HighlightPreset);
        highlight->SetActive(false);
    }
    behaviour->Initialize(_data.ClickListener, highlight);
    if (_data.ClickListener) {
        // The listeners capture this control, so each is kept with its event for Dispose to
        // remove.
        _forwarded.emplace_back(&behaviour->OnFingerDown,
                                behaviour->OnFingerDown.Add([this] { OnFingerDown.Raise(); }));
        _forwarded.emplace_back(&behaviour->OnFingerUp, behaviour->OnFingerUp.Add([this] { OnFingerUp.Raise(); }));
        _forwarded.emplace_back(&behaviour->OnSingleClick,
                                behaviour->OnSingleClick.Add([this] { OnSingleClick.Raise(); }));
    }
}

void HelpControl::Dispose() {
    // The stored event pointers lead into the behaviour, so they are followed only while it lives.
    // Clearing the list lets the destructor call Dispose again after the owner has.
    if (_behaviour)
        for (auto& [event, id] : _forwarded) event->Remove(id);
    _forwarded.clear();
}

// Replaces the previous callback without running it, so a Show over a running one does not report
// the first as ended. A null parent leaves the marker where it hangs.
void HelpControl::Attach(engine::SceneObject* parent, std::function<void()> onStopShow) {
    _parentObject = parent;
    _onStopShow = std::move(onStopShow);
    if (parent != nullptr) Marker().SetParent(parent, true);
}

void HelpControl::Show(glm::vec2 from, glm::vec2 to, glm::vec2 highlightPosition, engine::SceneObject* parent,
                       std::function<void()> onStopShow) {
    Attach(parent, std::move(onStopShow));
    Marker().SetActive(true);
    // The offset scales with the marker: (1, 2) at scale 0.5 becomes (0.5, 1). The highlight
    // position is not shifted.
    const glm::vec2 shift = _data.PivotOffset * _changedScale;
    _behaviour->Show(_data.Duration, from + shift, to + shift, highlightPosition, [this] { DisActivate(); });
}

// Starts no clip or timer, so onStopShow waits for a call to DisActivate.
void HelpControl::Show(glm::vec2 position, engine::SceneObject* parent, std::function<void()> onStopShow) {
    Attach(parent, std::move(onStopShow));
    Marker().GetTransform().SetPosition({position + _data.PivotOffset * _changedScale, 0});
    Marker().SetActive(true);
}

void HelpControl::Show(glm::vec2 position, glm::vec2 highlightPosition, engine::SceneObject* parent,
                       std::function<void()> onStopShow) {
    Attach(parent, std::move(onStopShow));
    Marker().GetTransform().SetPosition({position + _data.PivotOffset, 0});
    Marker().SetActive(true);
    _behaviour->Show(highlightPosition, [this] { DisActivate(); });
}

void HelpControl::SetPosition(glm::vec2 position) {
    if (!_behaviour || !Marker().ActiveSelf()) return;
    Marker().GetTransform().SetPosition({position + _data.PivotOffset * _changedScale, 0});
}

// The scale is remembered even when the marker is gone. It does not move a marker already placed;
// the scaled offset applies at the next placement.
void HelpControl::SetScale(float scale) {
    _changedScale = scale;
    if (_behaviour) Marker().GetTransform().SetLocalScale({scale, scale, 0});
}

void HelpControl::DisActivate() {
    if (!_behaviour) return;
    _behaviour->DisActivate();
    Marker().SetActive(false);
    if (_parentObject) Marker().SetParent(nullptr, true);
    // Runs last, with the marker already inactive, and also when the owner closes the marker
    // before its clip or move has ended.
    if (_onStopShow) _onStopShow();
}

}  // namespace games::fun
