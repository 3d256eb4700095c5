/*
 * Plays a character's animations with their sounds, moves his mouth and shows a thought cloud.
 * Taps, greetings and idle moves all come down to PlayBindAsync, which puts the body on track 0
 * and replaces the sound in _audioStream, while TalkAsync moves the mouth on a track of its own. A
 * greeting stops the idle loop, plays its binds one after another and then starts the loop again.
 * After each wait the code checks again what may have changed meanwhile: the handles, the token,
 * the animation now playing or the count in _talk.
 */
#include "games/christmas_sticker_pack/tibo_controller.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "services/audio/audio_stream_extensions.hpp"

#include <stdexcept>

namespace games::christmas_sticker_pack {

// --- CloudAnimationController

void CloudAnimationController::Fields(engine::FieldTable<CloudAnimationController>& t) {
    t.Add("presentView", &CloudAnimationController::_presentView).Required();
}

// Changes the alpha alone and keeps each picture's colour; pictures whose handle is empty are
// passed over.
void CloudAnimationController::SetAlpha(float alpha) {
    for (auto& picture : _presentView)
        if (auto* renderer = picture.TryGet()) {
            auto colour = renderer->Color();
            colour.a = alpha;
            renderer->SetColor(colour);
        }
}

void CloudAnimationController::OnStarted() {
    SetAlpha(0);
    GetTransform().SetLocalScale(glm::vec3(0));
}

// Show and Hide both call this first, so that two sequences never pull the same scale in different
// directions.
void CloudAnimationController::Kill() {
    if (_sequence) _sequence->Kill();
    _sequence.Reset();
}

void CloudAnimationController::Show() {
    Kill();
    // Set as the animation begins, so IsShown tells which way the cloud is heading and not whether
    // it has arrived.
    _shown = true;
    _sequence = engine::New<engine::Sequence>();
    _sequence->Append(engine::DoScale(GetTransform(), glm::vec3(1), ShowSeconds)->SetEase(engine::Ease::InOutSine));
    bool first = true;
    for (auto& picture : _presentView) {
        auto* renderer = picture.TryGet();
        if (!renderer) continue;
        auto fade = engine::DoFade(*renderer, 1, ShowSeconds);
        fade->SetEase(engine::Ease::InOutSine);
        // The first fade is appended after the growth and the others join it, so all pictures fade
        // together: growth from 0 to 0.5 s, fades from 0.5 to 1 s.
        if (first)
            _sequence->Append(fade);
        else
            _sequence->Join(fade);
        // Cleared only once a picture is really there. Otherwise an empty first handle would leave
        // the next fade to join the growth instead of following it.
        first = false;
    }
    _sequence->SetTarget(*this);
}

void CloudAnimationController::Hide() {
    Kill();
    _shown = false;
    _sequence = engine::New<engine::Sequence>();
    _sequence->Append(engine::DoScale(GetTransform(), glm::vec3(0), HideSeconds)->SetEase(engine::Ease::InOutSine));
    _sequence->SetTarget(*this);
}

void CloudAnimationController::OnDestroyed() { Kill(); }

// --- TiboController

void TiboController::AnimationBind::Fields(engine::FieldTable<AnimationBind>& t) {
    t.Add("state", &AnimationBind::State);
    t.Add("audioEnum", &AnimationBind::AudioEnum);
    t.Add("isLocalized", &AnimationBind::IsLocalized);
    t.Add("useLipSync", &AnimationBind::UseLipSync);
    t.Add("isLoop", &AnimationBind::IsLoop);
}

// Only the cloud is required. The skeleton and the tap and idle lists are tested before use, so
// without them there is simply nothing to play.
void TiboController::Fields(engine::FieldTable<TiboController>& t) {
    t.Add("tiboAnimation", &TiboController::_tiboAnimation);
    t.Add("tiboFakeLipSync", &TiboController::_tiboFakeLipSync);
    t.Add("introNoNewStickers", &TiboController::_introNoNewStickers);
    t.Add("introWithNewStickers", &TiboController::_introWithNewStickers);
    t.Add("stickerAddedBind", &TiboController::_stickerAddedBind);
    t.Add("tapBinds", &TiboController::_tapBinds);
    t.Add("idleBinds", &TiboController::_idleBinds);
    t.Add("introWithDefaultStickers", &TiboController::_introWithDefaultStickers);
    t.Add("introWhenUserGotNewSticker", &TiboController::_introWhenUserGotNewSticker);
    t.Add("introWithNonDefaultStickerAndUserCanGetNewStickerToday",
          &TiboController::_introWithNonDefaultStickerAndUserCanGetNewStickerToday);
    t.Add("introWithNonDefaultStickerAndUserCannotGetNewStickerToday",
          &TiboController::_introWithNonDefaultStickerAndUserCannotGetNewStickerToday);
    t.Add("cloudAnimationController", &TiboController::_cloudAnimationController).Required();
    t.Add("minIdleDelay", &TiboController::_minIdleDelay);
    t.Add("maxIdleDelay", &TiboController::_maxIdleDelay);
    t.Add("restState", &TiboController::_restState);
}

double TiboController::Now() { return engine::Scheduler::Current().Time().time; }

// Idle delays count from this time; left at 0, the first one could already be over when the loop
// starts.
void TiboController::OnCreated() { _lastInteractionTime = Now(); }

void TiboController::ResetLastInteractionTime() { _lastInteractionTime = Now(); }

// Empty when there is no skeleton data or nothing plays on track 0, so callers must not take an
// empty name for a match.
std::string TiboController::CurrentState() const {
    if (!_tiboAnimation || !_tiboAnimation->HasData()) return {};
    auto* entry = _tiboAnimation->State().Current(0);
    return entry ? entry->AnimationName() : std::string();
}

bool TiboController::IsTalking() const {
    if (!_tiboAnimation || !_tiboAnimation->HasData()) return false;
    auto* entry = _tiboAnimation->State().Current(MouthTrack);
    return entry && entry->AnimationName() == TalkAnimation;
}

void TiboController::StartBind(const AnimationBind& bind) {
    _lastInteractionTime = Now();
    // Not awaited by the caller. PlayBindAsync takes the bind by value, so the running task has
    // its own copy.
    foundation::FrameTaskExtensions::Run(PlayBindAsync(bind));
}

void TiboController::PlayTapped() {
    _lastInteractionTime = Now();
    // The tap has already counted as an interaction, even with no reaction to play; an empty list
    // has no index to draw.
    if (_tapBinds.empty()) return;
    StartBind(_tapBinds[static_cast<size_t>(foundation::PelloRandom::Range(static_cast<int32_t>(_tapBinds.size())))]);
}

void TiboController::PlayStickerAddedToScene() { StartBind(_stickerAddedBind); }
void TiboController::PlayIntroNoNewStickers() { StartBind(_introNoNewStickers); }
void TiboController::PlayIntroWithNewStickers() { StartBind(_introWithNewStickers); }

engine::Task<> TiboController::PlayAnimationStateAsync(std::string stateName, bool loop) {
    if (!_tiboAnimation || !_tiboAnimation->HasData() || stateName.empty()) co_return;
    // A name missing from the skeleton is an error in the data and throws, unlike a missing
    // skeleton or an empty name, which play nothing.
    if (!_tiboAnimation->GetSkeleton().Data().FindAnimation(stateName))
        throw std::invalid_argument("Tibo has no animation " + stateName);
    engine::Handle<engine::SkeletonAnimation> animation = _tiboAnimation;
    // Another bind may take over track 0 during this wait. If a tap has put a different animation
    // there, the name no longer matches and the rest state must not cut it off.
    co_await animation->PlayAsync(0, stateName, loop);
    // Done and not replaced: he stands at rest until the next bind.
    if (!loop && animation && !_restState.empty() && CurrentState() == stateName)
        animation->State().SetAnimation(0, _restState, true);
}

void TiboController::StopMouth() {
    // Makes every TalkAsync still waiting out of date, so that it will not clear a mouth that
    // belongs to a later line.
    ++_talk;
    if (_tiboAnimation && _tiboAnimation->HasData()) _tiboAnimation->State().ClearTrack(MouthTrack);
}

// The mouth talks on its own track for as long as the line plays, and rests once it ends.
engine::Task<> TiboController::TalkAsync(engine::Ref<services::audio::IAudioStream> stream) {
    // The number marks this line as the latest. From 0, a first bind stops the mouth (1) and talks
    // as 2, a second makes it 3 and talks as 4; when the first line ends, 2 is not 4 and the mouth
    // keeps moving for the second.
    const int talk = ++_talk;
    if (!_tiboAnimation || !_tiboAnimation->HasData()) co_return;
    _tiboAnimation->State().SetAnimation(MouthTrack, TalkAnimation, true);
    co_await services::audio::AudioStreamExtensions::WaitForCompletionAsync(stream);
    if (talk == _talk && _tiboAnimation && _tiboAnimation->HasData()) _tiboAnimation->State().ClearTrack(MouthTrack);
}

engine::Task<> TiboController::PlayBindAsync(AnimationBind bind) {
    // A bind without an animation does nothing at all: the current sound and mouth go on.
    if (bind.State.empty()) co_return;
    const bool lipSync = _tiboFakeLipSync && bind.UseLipSync;
    StopMouth();
    auto animation = PlayAnimationStateAsync(bind.State, bind.IsLoop);
    // A bind without a sound returns before _audioStream is touched, so an earlier sound may play
    // on, though the mouth has been stopped.
    if (bind.AudioEnum == ChristmasStickerPackAudioEnum::None) {
        co_await animation;
        co_return;
    }
    if (_audioStream && _audioStream->IsValid()) _audioStream->Stop(true);
    // Emptied so that without a host the old, stopped stream is not taken for the sound of this
    // bind.
    _audioStream = {};
    if (_host) _audioStream = bind.IsLocalized ? _host->PlayVoice(bind.AudioEnum) : _host->PlayEffect(bind.AudioEnum);
    if (lipSync) {
        if (!_audioStream) throw std::logic_error("Tibo's line has no sound to move his mouth with");
        foundation::FrameTaskExtensions::Run(TalkAsync(_audioStream));
    }
    auto line = services::audio::AudioStreamExtensions::WaitForCompletionAsync(_audioStream);
    // The bind is over only when both the animation and the sound are done, whichever takes
    // longer.
    co_await animation;
    co_await line;
}

void TiboController::StopAudio() {
    // A tap reaction is known by the animation on track 0, so another bind that uses the same
    // animation keeps its voice too.
    const auto current = CurrentState();
    for (const auto& bind : _tapBinds)
        if (!current.empty() && bind.State == current) return;
    StopMouth();
    if (_audioStream && _audioStream->IsValid()) _audioStream->Stop(true);
}

engine::Task<> TiboController::PlayIntroAsync(std::vector<AnimationBind> binds, bool withCloud) {
    // An idle move would replace the greeting's animation and sound, so the loop rests until all
    // the binds are done.
    StopIdleLoop();
    for (size_t i = 0; i < binds.size(); ++i) {
        // Only the last bind gets the cloud: of three, the one with i = 2.
        const bool cloud = withCloud && i + 1 == binds.size() && _cloudAnimationController;
        if (cloud) _cloudAnimationController->Show();
        co_await PlayBindAsync(binds[i]);
        // The handle is tested again because the cloud may have been destroyed while the bind
        // played.
        if (cloud && _cloudAnimationController) _cloudAnimationController->Hide();
    }
    // Forced, so the first idle move does not wait out a delay. With no binds the greeting comes
    // straight here.
    StartIdleLoop(true);
}

engine::Task<> TiboController::PlayIntroWithDefaultStickerAsync() {
    return PlayIntroAsync(_introWithDefaultStickers, true);
}
engine::Task<> TiboController::PlayIntroWithUserGotNewStickerAsync() {
    return PlayIntroAsync(_introWhenUserGotNewSticker, false);
}
engine::Task<> TiboController::PlayIntroWithNonDefaultStickerAndUserCanGetNewStickerTodayAsync() {
    return PlayIntroAsync(_introWithNonDefaultStickerAndUserCanGetNewStickerToday, true);
}
engine::Task<> TiboController::PlayIntroWithNonDefaultStickerAndUserCannotGetNewStickerTodayAsync() {
    return PlayIntroAsync(_introWithNonDefaultStickerAndUserCannotGetNewStickerToday, false);
}

engine::Task<> TiboController::PlayIntroAsync(EntryIntro intro) {
    switch (intro) {
        case EntryIntro::WithDefaultSticker:
            return PlayIntroWithDefaultStickerAsync();
        case EntryIntro::WithUserGotNewSticker:
            return PlayIntroWithUserGotNewStickerAsync();
        case EntryIntro::NonDefaultStickerCanGetNewStickerToday:
            return PlayIntroWithNonDefaultStickerAndUserCanGetNewStickerTodayAsync();
        case EntryIntro::NonDefaultStickerCannotGetNewStickerToday:
            return PlayIntroWithNonDefaultStickerAndUserCannotGetNewStickerTodayAsync();
        // Nothing plays and the idle loop is neither stopped nor started, unlike in the other
        // cases.
        case EntryIntro::None:
            break;
    }
    return engine::Task<>::Completed();
}

void TiboController::StartIdleLoop(bool forcePlay) {
    // Ends an earlier loop first, so that no more than one is choosing idle moves.
    StopIdleLoop();
    _idleCts.emplace();
    foundation::FrameTaskExtensions::Run(IdleLoopAsync(_idleCts->Token(), forcePlay));
}

// Ends the loop, not the move it has started: that runs as a task of its own and plays on.
void TiboController::StopIdleLoop() {
    if (!_idleCts) return;
    if (!_idleCts->IsCancelled()) _idleCts->Cancel();
    _idleCts.reset();
}

engine::Task<> TiboController::IdleLoopAsync(engine::CancellationToken token, bool forcePlay) {
    if (_idleBinds.empty()) co_return;
    // Either StopIdleLoop or the destruction of the component ends the loop.
    auto linked = engine::CancellationSource::Linked({token, _destroyed.Token()});
    const auto cancelled = linked.Token();
    while (!cancelled.IsCancelled()) {
        // With a last interaction at 100 and a draw of 7 between 5 and 10, the move is due at 107.
        // A forced first round skips the wait.
        const double target = _lastInteractionTime + foundation::PelloRandom::Range(_minIdleDelay, _maxIdleDelay);
        while (Now() < target && !cancelled.IsCancelled() && !forcePlay) co_await engine::NextFrame();
        if (cancelled.IsCancelled()) co_return;
        // PlayBindAsync would cut off a sound still playing, so the loop lets it finish, and then
        // checks whether it was cancelled meanwhile.
        if (_audioStream && _audioStream->IsValid()) {
            co_await services::audio::AudioStreamExtensions::WaitForCompletionAsync(_audioStream);
            if (cancelled.IsCancelled()) co_return;
        }
        // The next delay counts from the start of this move: one begun at 107 puts the next
        // between 112 and 117, or later if a sound is still playing.
        _lastInteractionTime = Now();
        const auto& bind =
            _idleBinds[static_cast<size_t>(foundation::PelloRandom::Range(static_cast<int32_t>(_idleBinds.size())))];
        // Not awaited, so the loop goes on to time the next move while this one plays.
        foundation::FrameTaskExtensions::Run(PlayBindAsync(bind));
        forcePlay = false;
    }
}

// The sound is not stopped here, and enabling the component again does not bring the loop back;
// that takes another StartIdleLoop.
void TiboController::OnDisabled() {
    StopIdleLoop();
    StopMouth();
}

void TiboController::OnDestroyed() {
    _destroyed.Cancel();
    StopIdleLoop();
}

}  // namespace games::christmas_sticker_pack
