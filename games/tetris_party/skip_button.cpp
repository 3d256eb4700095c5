/*
 * Shows and hides the skip button and draws the eye to it while it stays on screen. Enable grows
 * the button, then PlayAction waits and plays a pulse or a shake, whose end calls PlayAction
 * again, so the cycle feeds itself. Disable and OnDestroyed break it by cancelling the token the
 * wait was given. Reset brings the button back to rest between the movements.
 */
#include "games/tetris_party/skip_button.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::tetris_party {

void SkipButtonBehaviour::Fields(engine::FieldTable<SkipButtonBehaviour>& t) {
    t.Add("button", &SkipButtonBehaviour::_button).Required();
    t.Add("repeatTime", &SkipButtonBehaviour::_repeatTime);
    t.Add("scaleModificator", &SkipButtonBehaviour::_scaleModificator);
    t.Add("scaleDuration", &SkipButtonBehaviour::_scaleDuration);
    t.Add("punchModificator", &SkipButtonBehaviour::_punchModificator);
    t.Add("punchDuration", &SkipButtonBehaviour::_punchDuration);
}

void SkipButtonBehaviour::OnStarted() {
    auto* button = Button();
    if (!button) return;
    button->Clicked.Add(this, [this] { Clicked(); });
}

void SkipButtonBehaviour::OnDestroyed() { CancelToken(); }

bool SkipButtonBehaviour::IsShown() const {
    auto* button = Button();
    return button && button->Owner().ActiveInHierarchy();
}

// Does nothing if the button already shows. It takes no taps until fully grown, and only then does
// the attention cycle start.
void SkipButtonBehaviour::Enable(float enableDuration) {
    auto* button = Button();
    if (!button || button->Owner().ActiveInHierarchy()) return;
    button->SetInteractable(false);
    button->Owner().SetActive(true);
    auto& transform = button->Owner().GetTransform();
    transform.SetLocalScale(glm::vec3(0));
    engine::Handle<SkipButtonBehaviour> self(this);
    engine::DoScale(transform, 1.0f, enableDuration)
        ->SetEase(engine::EaseFunction(engine::Ease::InOutQuad))
        .OnComplete([self] {
            auto* skip = self.TryGet();
            if (!skip || !skip->Button()) return;
            skip->Button()->SetInteractable(true);
            skip->PlayAction();
        });
}

void SkipButtonBehaviour::Disable(float disableDuration) {
    auto* button = Button();
    if (!button || !button->Owner().ActiveInHierarchy()) return;
    button->SetInteractable(false);
    CancelToken();
    engine::Handle<SkipButtonBehaviour> self(this);
    engine::DoScale(button->Owner().GetTransform(), 0.0f, disableDuration)
        ->SetEase(engine::EaseFunction(engine::Ease::InOutQuad))
        .OnComplete([self] {
            auto* skip = self.TryGet();
            if (!skip || !skip->Button()) return;
            // Hidden before Reset sets the scale back to 1, so the button does not flash up at
            // full size after shrinking.
            skip->Button()->Owner().SetActive(false);
            skip->Button()->SetInteractable(true);
            skip->Reset();
            // A pulse or shake that finished during the shrinking has called PlayAction and
            // started a new wait under a new token. The cancel at the start of Disable could not
            // reach that one, so it is cancelled here.
            skip->CancelToken();
        });
}

// Cancels the earlier wait first, so that no two cycles run side by side.
void SkipButtonBehaviour::PlayAction() {
    CancelToken();
    foundation::FrameTaskExtensions::Run(PlayActionAsync(_cancellationTokenSource.Token()));
}

engine::Task<> SkipButtonBehaviour::PlayActionAsync(engine::CancellationToken token) {
    co_await engine::Delay(_repeatTime);
    // The delay is not cut short by a cancel, so the token is checked after it. It is checked
    // first because it is the coroutine's own copy, while IsShown reads the component, which may
    // be gone by then.
    if (token.IsCancelled() || !IsShown()) co_return;
    if (_actions.Get() == Attention::Pulse)
        PlaySizeChange();
    else
        PlayShake();
}

// Reset comes before TakePlace, so the place remembered is the resting one and not a point in the
// middle of a shake.
void SkipButtonBehaviour::PlaySizeChange() {
    Reset();
    auto* button = Button();
    if (!button) return;
    TakePlace();
    auto& transform = button->Owner().GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(engine::DoScale(transform, glm::vec3(_scaleModificator), _scaleDuration));
    sequence->Append(engine::DoScale(transform, glm::vec3(1), _scaleDuration));
    engine::Handle<SkipButtonBehaviour> self(this);
    // One loop is up and down again, so the pulse lasts six times the scale duration: at 0.2
    // seconds, 1.2 in all. It ends at scale 1, and the next wait begins.
    sequence->SetLoops(3, engine::LoopType::Yoyo).OnComplete([self] {
        if (auto* skip = self.TryGet()) skip->PlayAction();
    });
    _tween = sequence;
}

void SkipButtonBehaviour::PlayShake() {
    Reset();
    auto* button = Button();
    if (!button) return;
    TakePlace();
    auto sequence = engine::New<engine::Sequence>();
    // Punches along x only, so the button shakes sideways.
    sequence->Append(
        engine::DoPunchPosition(button->Owner().GetTransform(), {_punchModificator, 0, 0}, _punchDuration, 10, 1));
    engine::Handle<SkipButtonBehaviour> self(this);
    sequence->SetLoops(3, engine::LoopType::Yoyo).OnComplete([self] {
        if (auto* skip = self.TryGet()) skip->PlayAction();
    });
    _tween = sequence;
}

void SkipButtonBehaviour::Reset() {
    if (_tween) _tween->Kill(false);
    _tween = {};
    auto* button = Button();
    if (!button) return;
    auto& transform = button->Owner().GetTransform();
    // Position and rotation are put back only if TakePlace stored them; otherwise the button would
    // jump to values never taken. Clearing the flag keeps an old place from being used again after
    // the button has moved.
    if (_placeTaken) {
        transform.SetLocalPosition(_originalPos);
        transform.SetLocalRotation(_originalRotation);
        _placeTaken = false;
    }
    transform.SetLocalScale(glm::vec3(1));
}

// The caller must have checked that the button exists.
void SkipButtonBehaviour::TakePlace() {
    auto& transform = Button()->Owner().GetTransform();
    _originalPos = transform.LocalPosition();
    _originalRotation = transform.LocalRotation();
    _placeTaken = true;
}

void SkipButtonBehaviour::CancelToken() {
    _cancellationTokenSource.Cancel();
    // A cancelled source stays cancelled, so a fresh one is needed or the next PlayAction would
    // stop straight after its wait.
    _cancellationTokenSource = engine::CancellationSource();
}

}  // namespace games::tetris_party
