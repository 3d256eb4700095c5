/*
 * Drives the monster's skeleton animations and the sounds that go with them. One-shot animations
 * go through PlayAnimation, which first ends the idle cycle and then, when the track completes,
 * hands control to the follow-up: tap, hungry and no return to the idle cycle, while chewing leads
 * to the end-of-level event. The idle cycle is a coroutine that lives as long as the generation
 * number it was started with is current. Initialize has to run before the other calls, since it
 * supplies the audio controller, the language and the list the cycle walks. The menu picture uses
 * a similar counter to drop a delayed greeting.
 */
#include "games/candy_counting/candy_monster.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/candy_counting/candy_counting_enums.hpp"

namespace games::candy_counting {

void CandyMonsterBehaviour::Fields(engine::FieldTable<CandyMonsterBehaviour>& t) {
    t.Add("mouthEntryPoint", &CandyMonsterBehaviour::_mouthEntryPoint).Required();
    t.Add("baseSpineObjectControl", &CandyMonsterBehaviour::_baseSpineObjectControl).Required();
    t.Add("firstIdleAnimationKey", &CandyMonsterBehaviour::_firstIdleAnimationKey).Required();
    t.Add("secondIdleAnimationKey", &CandyMonsterBehaviour::_secondIdleAnimationKey).Required();
    t.Add("thirdIdleAnimationKey", &CandyMonsterBehaviour::_thirdIdleAnimationKey).Required();
    t.Add("tapAnimationKey", &CandyMonsterBehaviour::_tapAnimationKey).Required();
    t.Add("noAnimationKey", &CandyMonsterBehaviour::_noAnimationKey).Required();
    t.Add("yesAnimationKey", &CandyMonsterBehaviour::_yesAnimationKey).Required();
    t.Add("hungryAnimationKey", &CandyMonsterBehaviour::_hungryAnimationKey).Required();
    t.Add("chewingAnimationKey", &CandyMonsterBehaviour::_chewingAnimationKey).Required();
}

void CandyMonsterBehaviour::Initialize(engine::Handle<core::audio::AudioController> audio,
                                       services::localization::Language language) {
    _audioController = std::move(audio);
    _currentLanguage = language;
    // Until this list is filled, IdleCycle finds it empty and ends at once. The shuffle happens
    // once per Initialize, so the rounds of the cycle that follow repeat the same order.
    _shuffledIdleAnimations = {_firstIdleAnimationKey, _secondIdleAnimationKey, _thirdIdleAnimationKey};
    foundation::ListExtensions::Shuffle(_shuffledIdleAnimations);
    // The callbacks hold a handle and ask it for the monster each time, so an event that comes
    // after the monster is gone does nothing.
    engine::Handle<CandyMonsterBehaviour> self(this);
    // The control keeps one handler: both events go through it by name.
    _baseSpineObjectControl->SubscribeToEvent(
        [self](const std::string& name) {
            if (auto* monster = self.TryGet()) monster->OnAnimationEvent(name);
        },
        {LickEvent, SipEvent});
}

// Names other than the two subscribed ones are ignored.
void CandyMonsterBehaviour::OnAnimationEvent(const std::string& name) {
    if (name == LickEvent)
        OnTigerLick();
    else if (name == SipEvent)
        OnTigerEndChewing();
}

void CandyMonsterBehaviour::OnTigerLick() {
    // The lick sound is not kept in _audioStream, so StopChewingSound does not cut it short.
    if (auto* audio = _audioController.TryGet()) audio->PlaySound(CandyCountingAudioEnum::Licks);
}

void CandyMonsterBehaviour::OnTigerEndChewing() { StopChewingSound(); }

void CandyMonsterBehaviour::StopChewingSound() { _audioStream.Stop(); }

// The coroutine is not cancelled here; it finds out when it next compares numbers. A cycle started
// with 4 wakes after this has made the counter 5, sees the difference and returns without playing
// anything.
void CandyMonsterBehaviour::StopIdleCycle() { ++_idleGeneration; }

void CandyMonsterBehaviour::PlayAnimation(const std::string& key, std::function<void()> onAnimationEnded) {
    // This has to come before the new animation: a cycle still waiting in its delay would
    // otherwise wake and replace the animation with the next idle.
    StopIdleCycle();
    auto entry = _baseSpineObjectControl->PlayAnimation(key, false, 0);
    if (onAnimationEnded && entry) {
        // The flag is on the heap because the handler is a copyable function object: its copies
        // share one flag, so the follow-up runs at most once even if Completed is raised again.
        auto done = std::make_shared<bool>(false);
        entry->Completed.Add([onAnimationEnded, done](engine::TrackEntry&) {
            if (*done) return;
            *done = true;
            onAnimationEnded();
        });
    }
    _isClickable = false;
}

void CandyMonsterBehaviour::OnTapDown() {
    if (auto* audio = _audioController.TryGet()) audio->PlaySound(CandyCountingAudioEnum::Monster_Tap);
    engine::Handle<CandyMonsterBehaviour> self(this);
    // PlayAnimation turns clicks off, and the follow-up turns them on again through
    // PlaySetOfIdleAnimations, so the monster reports itself as not clickable while it is still
    // reacting to a tap.
    PlayAnimation(_tapAnimationKey, [self] {
        if (auto* monster = self.TryGet()) monster->PlaySetOfIdleAnimations();
    });
}

void CandyMonsterBehaviour::PlayHungry() {
    engine::Handle<CandyMonsterBehaviour> self(this);
    PlayAnimation(_hungryAnimationKey, [self] {
        if (auto* monster = self.TryGet()) monster->PlaySetOfIdleAnimations();
    });
}

void CandyMonsterBehaviour::PlayNo() {
    engine::Handle<CandyMonsterBehaviour> self(this);
    PlayAnimation(_noAnimationKey, [self] {
        if (auto* monster = self.TryGet()) monster->PlaySetOfIdleAnimations();
    });
}

void CandyMonsterBehaviour::PlayYes() {
    if (auto* audio = _audioController.TryGet())
        audio->PlayLocalizedSound(CandyCountingAudioEnum::hooray, _currentLanguage);
    // With no follow-up, nothing here restarts the idle cycle: the monster stays not clickable
    // until another call, such as PlayChewing, moves it on.
    PlayAnimation(_yesAnimationKey, nullptr);
}

void CandyMonsterBehaviour::PlayChewing() {
    // The earlier sound is stopped before _audioStream takes the new one, and is stopped even when
    // there is no audio controller to play another.
    StopChewingSound();
    if (auto* audio = _audioController.TryGet())
        _audioStream = audio->PlaySound(CandyCountingAudioEnum::Monster_Chewing);
    engine::Handle<CandyMonsterBehaviour> self(this);
    PlayAnimation(_chewingAnimationKey, [self] {
        if (auto* monster = self.TryGet()) monster->FinishEndLevelAnimations();
    });
}

void CandyMonsterBehaviour::FinishEndLevelAnimations() {
    // The sip event may have stopped the sound already; this covers a chewing animation that
    // completes without that event.
    StopChewingSound();
    _onEndAnimationsFinished.Raise();
    // This comes after the event, so the looping idle replaces an animation that a listener
    // started on the monster while the event was being raised.
    PlayIdle();
}

void CandyMonsterBehaviour::PlayIdle() {
    StopIdleCycle();
    _baseSpineObjectControl->PlayAnimation(_firstIdleAnimationKey, true, 0);
}

void CandyMonsterBehaviour::PlaySetOfIdleAnimations() {
    // The counter moves first, so the new cycle gets a number no earlier cycle has. Two calls in a
    // row may start cycles 7 and 8, but 7 stops at its next check and only 8 goes on.
    StopIdleCycle();
    foundation::FrameTaskExtensions::Run(IdleCycle(_idleGeneration));
    _isClickable = true;
}

engine::Task<> CandyMonsterBehaviour::IdleCycle(int generation) {
    while (generation == _idleGeneration && !_shuffledIdleAnimations.empty()) {
        for (const auto& key : _shuffledIdleAnimations) {
            // The check is repeated for each animation because the counter can change during the
            // wait at the end of the previous step; the outer condition alone would let the rest
            // of the round play.
            if (generation != _idleGeneration) co_return;
            auto entry = _baseSpineObjectControl->PlayAnimation(key, false, 0);
            // The wait is timed by the animation's own length, not by its completion event.
            // Lengths of 2, 3 and 1.5 seconds make a round of about 6.5 seconds.
            float duration = entry ? entry->Duration() : 0;
            // An animation of no length would spin the cycle within one frame.
            if (duration > 0)
                co_await engine::Delay(duration);
            else
                co_await engine::NextFrame();
        }
    }
}

glm::vec2 CandyMonsterBehaviour::MouthEntryPosition() const {
    // The z coordinate is dropped.
    return glm::vec2(_mouthEntryPoint->GetTransform().Position());
}

void CandyMonsterBehaviour::OnDestroyed() {
    StopIdleCycle();
    StopChewingSound();
}

// --- the menu picture ---

void MenuCandyMonsterAnimator::Fields(engine::FieldTable<MenuCandyMonsterAnimator>& t) {
    t.Add("skeletonAnimationObject", &MenuCandyMonsterAnimator::_skeletonAnimationObject).Required();
    t.Add("helloAnimationKey", &MenuCandyMonsterAnimator::_helloAnimationKey).Required();
    t.Add("idleAnimationKey", &MenuCandyMonsterAnimator::_idleAnimationKey).Required();
}

// Showing and hiding both raise the counter, so a greeting belongs to one showing. Shown makes it
// 1 and hidden makes it 2; the greeting waiting with 1 then finds 2 and is skipped.
void MenuCandyMonsterAnimator::OnEnabled() { foundation::FrameTaskExtensions::Run(HelloLater(++_shown)); }

void MenuCandyMonsterAnimator::OnDisabled() {
    ++_shown;
    // Going back to idle here means the next showing begins from the idle loop, not from a
    // greeting that was cut off.
    PlayIdle();
}

engine::Task<> MenuCandyMonsterAnimator::HelloLater(int shown) {
    co_await engine::Delay(HelloDelay);
    if (shown == _shown) PlayHello();
}

void MenuCandyMonsterAnimator::PlayHello() {
    auto entry = PlayAnimation(_helloAnimationKey, false, 0);
    // Without a skeleton there is no track to wait for, so no handler is added.
    if (!entry) return;
    engine::Handle<MenuCandyMonsterAnimator> self(this);
    auto done = std::make_shared<bool>(false);
    entry->Completed.Add([self, done](engine::TrackEntry&) {
        if (*done) return;
        *done = true;
        if (auto* animator = self.TryGet()) animator->PlayIdle();
    });
}

void MenuCandyMonsterAnimator::PlayIdle() { PlayAnimation(_idleAnimationKey, true, 0); }

engine::Ref<engine::TrackEntry> MenuCandyMonsterAnimator::PlayAnimation(const std::string& name, bool loop,
                                                                        float eventThreshold) {
    auto* skeleton = _skeletonAnimationObject.TryGet();
    if (!skeleton || !skeleton->HasData()) return {};
    // Everything plays on track 0, so a new animation replaces the current one; this is how the
    // idle loop takes over from the greeting.
    auto entry = skeleton->State().SetAnimation(0, name, loop);
    entry->eventThreshold = eventThreshold;
    return entry;
}

}  // namespace games::candy_counting
