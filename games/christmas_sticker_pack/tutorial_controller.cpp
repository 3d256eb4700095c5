/*
 * Runs a lesson in two parts, the first ended by a tap and the second by a sticker made from the
 * bar. TryToPlayTutorialAsync starts the tapping hand and a timer under one cancellation source,
 * and a click on the present cancels both. Once the tapping is over, the hiding of the present
 * starts MoveStickerToBarAsync, which flies the sticker into the bar and then repeats the hand's
 * gesture until _isDone is set. The controller decides when things happen, while the hand view
 * owns the hand's own tweens.
 */
#include "games/christmas_sticker_pack/tutorial_controller.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/christmas_sticker_pack/sticker_pack_rules.hpp"

namespace games::christmas_sticker_pack {

// --- HelperHandView

void HelperHandView::Fields(engine::FieldTable<HelperHandView>& t) {
    t.Add("handImage", &HelperHandView::_handImage).Required();
    t.Add("delayToShowHandInPresentTapAnimation", &HelperHandView::_delayToShowHandInPresentTapAnimation);
    t.Add("tapOnTo", &HelperHandView::_tapOnTo).Required();
    t.Add("positionToImitateMovementWithSticker", &HelperHandView::_positionToImitateMovementWithSticker).Required();
    t.Add("moveDuration", &HelperHandView::_moveDuration);
}

void HelperHandView::Show() { Owner().SetActive(true); }
void HelperHandView::Hide() { Owner().SetActive(false); }

void HelperHandView::SetHandImagePosition(float x, float y) { _handImage->GetTransform().SetPosition({x, y, 0}); }

glm::vec3 HelperHandView::HandPosition() const { return _handImage->GetTransform().Position(); }

// Both hand animations store their tweens in the one _sequence, so each calls this before building
// its own; otherwise two sequences would pull the same transform.
void HelperHandView::KillSequence() {
    if (_sequence) _sequence->Kill();
    _sequence.Reset();
}

// The fader is optional and may already be inactive; in both cases there is nothing to fade.
void HelperHandView::HideFader() {
    if (_tutorialFader && _tutorialFader->Owner().ActiveSelf()) _tutorialFader->Hide();
}

engine::Task<> HelperHandView::ShowHelperHandTapOnPresentAsync(float maxDuration, engine::CancellationToken token) {
    auto& hand = _handImage->GetTransform();
    // At zero scale the hand stays out of sight while the fader comes in.
    hand.SetLocalScale(glm::vec3(0));
    if (_tutorialFader) {
        co_await _tutorialFader->ShowAsync(FaderSeconds, FaderAlpha);
        if (_camera) _tutorialFader->PlaceCircleAtWorldPoint(_tapOnTo->GetTransform().Position(), *_camera);
    }
    // The fade above is awaited without the token, so a cancellation during it is noticed here,
    // before any tween of the hand is made.
    if (token.IsCancelled()) co_return;
    KillSequence();
    _sequence = engine::New<engine::Sequence>();
    if (_tutorialFader) _sequence->Append(_tutorialFader->OpenCircle(0.5f)->SetEase(engine::Ease::OutBack));
    auto grow = engine::DoScale(hand, glm::vec3(1), 0.5f);
    grow->SetEase(engine::Ease::OutBack);
    // With no fader there is no circle tween to run beside, so the growth opens the sequence
    // itself. Either way the move below joins the same first half second.
    if (_tutorialFader)
        _sequence->Join(grow);
    else
        _sequence->Append(grow);
    _sequence->Join(engine::DoMove(hand, _tapOnTo->GetTransform().Position(), 0.5f)->SetEase(engine::Ease::InOutSine));
    // The callbacks hold a handle rather than a reference, so they can check that the hand still
    // exists when they run.
    engine::Handle<engine::SceneObject> handObject = _handImage;
    const int taps = PresentTapCount(maxDuration, _delayToShowHandInPresentTapAnimation);
    for (int tap = 0; tap < taps; ++tap) {
        // One tap is 0.5 s of growth and 0.5 s back, then the hand is hidden for the delay. With
        // the default delay of 2 a tap takes 3 s in all.
        _sequence->Append(engine::DoScale(hand, glm::vec3(1.2f, 1.2f, 1), 0.5f)
                              ->SetEase(engine::Ease::OutQuad)
                              .SetLoops(2, engine::LoopType::Yoyo));
        _sequence->AppendCallback([handObject] {
            if (auto* object = handObject.TryGet()) object->SetActive(false);
        });
        _sequence->AppendInterval(_delayToShowHandInPresentTapAnimation);
        _sequence->AppendCallback([handObject] {
            if (auto* object = handObject.TryGet()) object->SetActive(true);
        });
    }
    _sequence->SetTarget(*this);
    // The wait below watches this copy, because _sequence may be reset or replaced by KillSequence
    // while the coroutine is suspended.
    auto sequence = _sequence;
    // A cancellation (the present opened) ends the taps at once and is no failure.
    co_await engine::Until([sequence, token] { return !sequence->IsActive() || token.IsCancelled(); });
    // Still active here means the token ended the wait, not the last tap.
    if (sequence->IsActive()) sequence->Kill();
    // The kill may fall in a pause, when the hand is hidden and the callback that shows it again
    // will no longer run.
    _handImage->SetActive(true);
}

// The gesture starts wherever the caller last put the hand with SetHandImagePosition. Growth and
// move follow one another, 0.3 s and then _moveDuration, so 1.3 s by default.
engine::Task<> HelperHandView::ImitateMoveWithStickerAsync() {
    auto& hand = _handImage->GetTransform();
    _handImage->SetActive(true);
    hand.SetLocalScale(glm::vec3(0));
    KillSequence();
    _sequence = engine::New<engine::Sequence>();
    _sequence->Append(engine::DoScale(hand, glm::vec3(1), 0.3f)->SetEase(engine::Ease::OutBack));
    _sequence->Append(
        engine::DoMove(hand, _positionToImitateMovementWithSticker->GetTransform().Position(), _moveDuration)
            ->SetEase(engine::Ease::InOutSine));
    _sequence->SetTarget(*this);
    auto sequence = _sequence;
    co_await engine::TweenEnded(sequence);
}

void HelperHandView::OnDestroyed() { KillSequence(); }

// --- TutorialController

TutorialController::TutorialController(engine::Ref<engine::TaskScope> scope, PresentController& present,
                                       PresentView& presentView, ITutorialBar& bar, HelperHandView& hand)
    : engine::ScopedObject(std::move(scope)),
      _present(present),
      _presentView(presentView),
      _bar(bar),
      _hand(hand),
      _isHelperPlayedPrefs(HelperPlayedKey, false) {}

TutorialController::~TutorialController() { Dispose(); }

engine::Task<> TutorialController::TryToPlayTutorialAsync() {
    if (_isHelperPlayedPrefs.Value()) {
        _hand.Hide();
        co_return;
    }
    // Kept before it plays: a tutorial cut short is not played again.
    _isHelperPlayedPrefs.SetValue(true);
    _isPlaying = true;
    // A fresh source whose token goes to both the timer and the hand, so one Cancel ends the two
    // together.
    _presentPart.emplace();
    _hand.Show();
    _bar.HideSticker(0);
    // Added before the first wait, so a click while the room is still dimming counts too.
    _present.PresentClicked.Add(this, &TutorialController::OnPresentClicked);
    // Started without being awaited, since it has to run beside the hand's taps.
    foundation::FrameTaskExtensions::Run(PresentPartTimerAsync(_presentPart->Token()));
    co_await _hand.ShowHelperHandTapOnPresentAsync(PresentPartDuration, _presentPart->Token());
    // Added only after the tapping has ended, so the sticker's flight cannot begin while the tap
    // animation still drives the hand.
    _present.PresentHide.Add(this, &TutorialController::OnPresentHide);
}

engine::Task<> TutorialController::PresentPartTimerAsync(engine::CancellationToken token) {
    const double until = engine::Scheduler::Current().Time().time + PresentPartDuration;
    co_await engine::Until(
        [token, until] { return token.IsCancelled() || engine::Scheduler::Current().Time().time >= until; });
    // The wait ends on a cancellation or after 15 s; only the second case opens the present for
    // the child.
    if (!token.IsCancelled()) _present.Open();
}

void TutorialController::OnPresentClicked() {
    // The handler removes itself first, so it answers one click per lesson.
    _present.PresentClicked.RemoveAll(this);
    // The room lights up again for the sticker coming out of the box.
    _hand.HideFader();
    // Ends the hand's taps and keeps the timer from opening a present that was already clicked.
    if (_presentPart && !_presentPart->IsCancelled()) _presentPart->Cancel();
}

void TutorialController::OnPresentHide() {
    _present.PresentHide.RemoveAll(this);
    foundation::FrameTaskExtensions::Run(MoveStickerToBarAsync());
}

// Sets the flag that the gesture loop tests and hides the hand at once. The loop itself ends
// later, after the gesture and pause it is in.
void TutorialController::OnCreateGameSticker(const RewardRef&, glm::vec2) {
    _bar.CreateGameStickerEvent().RemoveAll(this);
    _isDone = true;
    _hand.Hide();
}

engine::Task<> TutorialController::MoveStickerToBarAsync() {
    // Listening starts before the flight, so a sticker made early sets _isDone and the gesture
    // loop is skipped altogether.
    _bar.CreateGameStickerEvent().Add(this, &TutorialController::OnCreateGameSticker);
    auto& sticker = _presentView.OpenedSticker();
    sticker.SetParent(&_hand.Owner(), true);
    sticker.SetActive(true);
    co_await engine::Delay(BeforeFlight);
    const auto target = _bar.InitialPosition();
    auto& flying = sticker.GetTransform();
    if (_sequence) _sequence->Kill();
    _sequence = engine::New<engine::Sequence>();
    _sequence->Append(engine::DoMove(flying, {target, 0}, FlightSeconds)->SetEase(engine::Ease::InOutSine));
    _sequence->Join(engine::DoScale(flying, glm::vec3(0.7f, 0.7f, 1), FlightSeconds)->SetEase(engine::Ease::InOutSine));
    engine::Handle<engine::SceneObject> flown(&sticker);
    ITutorialBar* bar = &_bar;
    // The bar's sticker, hidden since the lesson began, appears in the same callback that hides
    // the flown one, so the two change places without a gap.
    _sequence->AppendCallback([bar, flown] {
        bar->ShowSticker(0);
        if (auto* object = flown.TryGet()) object->SetActive(false);
    });
    // Keeps the sequence running a little after landing. The first gesture thus comes 0.5 + 1 +
    // 0.5 = 2 s after this coroutine starts.
    _sequence->AppendInterval(AfterFlight);
    auto sequence = _sequence;
    co_await engine::TweenEnded(sequence);
    _isDemonstrating = true;
    while (!_isDone) {
        // Read again on each round, so the gesture starts from the place the bar reports now.
        const auto at = _bar.InitialPosition();
        _hand.SetHandImagePosition(at.x, at.y);
        _hand.Show();
        co_await _hand.ImitateMoveWithStickerAsync();
        _hand.Hide();
        co_await engine::Delay(BetweenGestures);
    }
    _isDemonstrating = false;
    _isPlaying = false;
}

// Called by the destructor and open to other callers, so it has to bear repeating: the sequence is
// reset after the kill, and a null one is skipped.
void TutorialController::Dispose() {
    if (_sequence) _sequence->Kill();
    _sequence.Reset();
    _present.PresentClicked.RemoveAll(this);
    _present.PresentHide.RemoveAll(this);
}

}  // namespace games::christmas_sticker_pack
