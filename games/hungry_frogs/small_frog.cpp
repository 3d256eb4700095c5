/*
 * Runs one small frog through a round: it shows a letter, chains its idles, judges the cards fed
 * to it, counts the right ones and announces its jump off the pad through an event. Two flags
 * steer the skeleton's track: _stopIdleAnimation holds the idles back while the mouth opens or a
 * card is eaten, and _stopAllAnimations marks a frog that is leaving or gone. SetLetter closes the
 * collider and the reaction coroutines open it again unless the quota is full, which is what
 * TakesCard reads. Initialize has to come before the first card, because the reactions sound
 * through the host, and Reset readies the frog for another SetData.
 */
#include "games/hungry_frogs/small_frog.hpp"

#include "core/common/text_case.hpp"
#include "engine/data/utf8.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::hungry_frogs {

void SmallFrogBehaviour::Fields(engine::FieldTable<SmallFrogBehaviour>& t) {
    t.Add("spine", &SmallFrogBehaviour::_spine).Required();
    t.Add("text", &SmallFrogBehaviour::_text).Required();
    t.Add("collider", &SmallFrogBehaviour::_collider).Required();
    t.Add("mousePosition", &SmallFrogBehaviour::_mousePosition).Required();
    t.Add("lillyPad", &SmallFrogBehaviour::_lillyPad).Required();
    t.Add("lillyScale", &SmallFrogBehaviour::_lillyScale);
}

void SmallFrogBehaviour::OnStarted() {
    engine::Handle<SmallFrogBehaviour> self(this);
    // The listener holds a handle and checks it on each event, so an event that arrives after the
    // frog is gone does nothing.
    _spineEvents = _spine->State().EventFired.Add([self](engine::TrackEntry& entry, const engine::SkeletonEvent& e) {
        if (self.IsAlive()) self->OnSpineEvent(entry, e);
    });
}

void SmallFrogBehaviour::OnDestroyed() {
    DetachIdleHandler();
    if (_spine && _spineEvents) _spine->State().EventFired.Remove(_spineEvents);
}

// The label is the only place the letter is kept, so changing its text also changes which cards
// the frog accepts.
const std::string& SmallFrogBehaviour::CorrectLetter() const { return _text->Label().Text(); }

// Before the first SetData both amounts are 0, and 0 < 0 keeps the frog out of play. The last
// right card ends play at the moment it is counted, ahead of the jump.
bool SmallFrogBehaviour::IsInPlay() const {
    return Owner().ActiveInHierarchy() && !_stopAllAnimations && _correctAnswersAmount < _correctAnswersToFinish;
}

bool SmallFrogBehaviour::TakesCard() const { return IsInPlay() && _collider->Enabled(); }

void SmallFrogBehaviour::SetData(const std::string& letter, int frogIndex, int correctAnswersToFinish) {
    // The length is counted in characters, not bytes, so an accented letter of two bytes passes. A
    // refused letter leaves the old label and quota as they were.
    if (engine::Utf8::Length(letter) != 1) {
        foundation::DevLog::LogError(foundation::LogTags::Game(),
                                     "Letter is null or empty or has more than 1 character");
        return;
    }
    _correctAnswersToFinish = correctAnswersToFinish;
    // Frogs with different indices start on different idles: of the three names, frog 0 takes the
    // first and frog 1 the second, and the remainder brings frog 3 back to the first.
    _idleAnimationIndex = frogIndex % static_cast<int>(_idleAnimations.size());
    // The letter grows from the zero scale that Reset gave it.
    engine::DoScale(_text->GetTransform(), glm::vec3(1), LetterGrowSeconds);
    _text->Label().SetText(letter);
    PlayIdleAnimations();
}

// Case is ignored, so a card with "b" suits a frog showing "B".
bool SmallFrogBehaviour::CheckIsCorrectLetter(const std::string& letter) const {
    return core::ToLower(CorrectLetter()) == core::ToLower(letter);
}

void SmallFrogBehaviour::OpenMouth(const std::string& cardLetter) {
    if (_stopAllAnimations || !CheckIsCorrectLetter(cardLetter)) return;
    // The idle's completion listener may still be attached; with this flag up, PlayIdleAnimations
    // returns at once and leaves the open mouth alone.
    _stopIdleAnimation = true;
    Play(OpenAnimation);
}

void SmallFrogBehaviour::CloseMouth(const std::string& cardLetter) {
    if (_stopAllAnimations || !CheckIsCorrectLetter(cardLetter)) return;
    _stopIdleAnimation = false;
    auto entry = Play(CloseAnimation);
    engine::Handle<SmallFrogBehaviour> self(this);
    // Idling resumes only after the mouth has closed. If a card is fed in the meantime,
    // SetLetter's coroutine has raised the stop flag again and this call changes nothing.
    entry->Completed.Add([self](engine::TrackEntry&) {
        if (self.IsAlive()) self->PlayIdleAnimations();
    });
}

void SmallFrogBehaviour::SetLetter(SpeechCard& card) {
    // Both colliders go off before the reaction starts, so the frog is closed to a second card
    // until the coroutine is done with this one.
    _collider->SetEnabled(false);
    card.SetColliderActive(false);
    if (CheckIsCorrectLetter(card.CurrentLetter())) {
        foundation::FrameTaskExtensions::Run(PlayCorrectAnimationAsync(&card));
    } else {
        _wrongCardPlaced.Raise();
        foundation::FrameTaskExtensions::Run(PlayNegativeAnimationAsync(&card));
    }
}

// Moves and shrinks the card into the mouth while the given reaction plays. The two tweens run
// together, so the wait lasts as long as the longer one: 0.6 seconds of shrinking against 0.5 of
// moving.
engine::Task<> SmallFrogBehaviour::SwallowAsync(engine::Handle<SpeechCard> card, std::string animation) {
    auto& transform = card->GetTransform();
    auto eat = engine::New<engine::Sequence>();
    eat->Append(engine::DoMove(transform, MouthPosition(), EatMoveSeconds))
        .Join(engine::DoScale(transform, glm::vec3(0), EatShrinkSeconds));
    eat->SetTarget(card->Owner());
    // The reaction starts 0.21 seconds into its animation, skipping its opening.
    Play(animation)->SetTrackTime(ReactionAnimationStart);
    co_await *eat;
}

engine::Task<> SmallFrogBehaviour::PlayCorrectAnimationAsync(engine::Handle<SpeechCard> card) {
    _host->PlayEffect(HungryFrogsAudioEnum::Licking_1);
    _host->Vibrate();
    _stopIdleAnimation = true;
    _host->PlayEffect(HungryFrogsAudioEnum::Tap_13);
    co_await SwallowAsync(card, CorrectAnimation);
    // The card may have been destroyed during the wait, so its handle is tested again; the frog's
    // count goes up either way.
    if (card) card->ChangeInteractionStatus(SpeechCardPlayerInteractionStatus::Drop);
    ++_correctAnswersAmount;
    // A frog that has eaten its quota takes no more cards on its way out.
    if (_correctAnswersAmount < _correctAnswersToFinish) {
        _collider->SetEnabled(true);
        _stopIdleAnimation = false;
        PlayIdleAnimations();
        co_return;
    }
    co_await engine::Delay(LeaveDelaySeconds);
    PlayEndAnimation();
}

engine::Task<> SmallFrogBehaviour::PlayNegativeAnimationAsync(engine::Handle<SpeechCard> card) {
    _host->VibrateError();
    _stopIdleAnimation = true;
    _host->PlayEffect(HungryFrogsAudioEnum::Mistake_7);
    co_await SwallowAsync(card, ErrorAnimation);
    // The frog stays closed for another 0.9 seconds after the card is swallowed, and the idles
    // wait as long.
    co_await engine::Delay(WrongRecoverSeconds);
    _collider->SetEnabled(true);
    _stopIdleAnimation = false;
    PlayIdleAnimations();
}

void SmallFrogBehaviour::PlayEndAnimation() {
    engine::DoScale(_lillyPad->GetTransform(), glm::vec3(0), LilyShrinkSeconds)->SetEase(engine::Ease::InQuint);
    _collider->SetEnabled(false);
    _text->Owner().SetActive(false);
    // Set before the jump so that OpenMouth, CloseMouth and the idles can't replace it on the same
    // track. It stays set until Reset.
    _stopAllAnimations = true;
    DetachIdleHandler();
    auto entry = Play(JumpAnimation);
    engine::Handle<SmallFrogBehaviour> self(this);
    // FrogHiding is raised when the jump ends, not when it starts, so listeners count frogs that
    // have finished leaving.
    entry->Completed.Add([self](engine::TrackEntry&) {
        if (self.IsAlive()) self->_frogHiding.Raise(self.TryGet());
    });
}

void SmallFrogBehaviour::ReturnFed() {
    engine::DoScale(_lillyPad->GetTransform(), _lillyScale, ReturnSeconds)->SetEase(engine::Ease::OutBack);
    _text->Owner().SetActive(true);
    _text->GetTransform().SetLocalScale(glm::vec3(0));
    engine::DoScale(_text->GetTransform(), glm::vec3(1), LetterGrowSeconds);
    DetachIdleHandler();
    // A mix duration of 0 cuts straight to the pose instead of blending from the end of the jump.
    // The idle is queued behind it as a loop, without the listener chain, since _stopAllAnimations
    // is still set.
    _spine->State().SetAnimation(0, CorrectAnimation, false)->mixDuration = 0;
    _spine->State().AddAnimation(0, _idleAnimations.front(), true, 0);
}

void SmallFrogBehaviour::Reset() {
    _lillyPad->GetTransform().SetLocalScale(_lillyScale);
    _stopIdleAnimation = false;
    _stopAllAnimations = false;
    DetachIdleHandler();
    // Plays one idle without a listener, so the chain doesn't start until SetData calls
    // PlayIdleAnimations.
    _spine->State().SetAnimation(0, _idleAnimations.front(), false)->mixDuration = 0;
    _collider->SetEnabled(true);
    _text->Owner().SetActive(true);
    // The letter is hidden by scale while its object stays active, ready for SetData to grow it.
    _text->GetTransform().SetLocalScale(glm::vec3(0));
    _correctAnswersAmount = 0;
}

// Plays one idle and calls itself when that completes, which makes an endless chain until a stop
// flag is up. The old listener is detached first, so that two chains never run side by side.
void SmallFrogBehaviour::PlayIdleAnimations() {
    if (_stopIdleAnimation || _stopAllAnimations) return;
    DetachIdleHandler();
    _idleAnimation = Play(_idleAnimations[static_cast<size_t>(_idleAnimationIndex)]);
    engine::Handle<SmallFrogBehaviour> self(this);
    _idleAnimationCompleteHandler = _idleAnimation->Completed.Add([self](engine::TrackEntry&) {
        if (self.IsAlive()) self->PlayIdleAnimations();
    });
    // Steps to the next name and wraps: after index 2 comes (2 + 1) % 3 = 0.
    _idleAnimationIndex = (_idleAnimationIndex + 1) % static_cast<int>(_idleAnimations.size());
}

// Can be called with no idle attached; a handler id of 0 means there is no listener.
void SmallFrogBehaviour::DetachIdleHandler() {
    if (_idleAnimation && _idleAnimationCompleteHandler)
        _idleAnimation->Completed.Remove(_idleAnimationCompleteHandler);
    _idleAnimationCompleteHandler = 0;
    _idleAnimation = {};
}

engine::Ref<engine::TrackEntry> SmallFrogBehaviour::Play(const std::string& animation) {
    return _spine->State().SetAnimation(0, animation, false);
}

void SmallFrogBehaviour::OnSpineEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // An event can fire before Initialize has given the frog its host, and is then dropped.
    if (!event.data || !_host) return;
    if (event.data->name == "dive")
        _host->PlayEffect(HungryFrogsAudioEnum::Diving_in_water);
    else if (event.data->name == "error")
        _host->PlayEffect(HungryFrogsAudioEnum::Mistake_2);
    else if (event.data->name == "ribbit")
        _host->PlayEffect(_ribbitSounds.Get());
}

}  // namespace games::hungry_frogs
