/*
 * Plays Tibo's clips for the two kinds of scene and the sounds that go with them. Both controllers
 * play on track 0, so a new clip replaces the running one, and one-shot clips return to idle
 * through listeners on their track entry. Sounds come from skeleton events, mapped from their
 * names, or from timed tasks. Both controllers listen to the skeleton for as long as they live and
 * play through the host while it exists.
 */
#include "games/cooking/cooking_mascot.hpp"

#include "engine/skeleton/animation_state.hpp"
#include "engine/tasks/waits.hpp"
#include "games/cooking/cooking_mascot_clips.hpp"

#include <memory>
#include <utility>

namespace games::cooking {

namespace {

constexpr float ChewSoundDelay = 1.15f;

// A listener that runs once, whichever of an entry's ends comes first.
struct EntryEnd {
    // Shared by the listeners of one entry: once set, by completion or interruption, the entry may
    // no longer start the idle clip.
    bool done = false;
};

}  // namespace

// The base is built before the members, so the host is still filled when its task scope is taken
// and is moved from only afterwards.
TiboCookingAnimationController::TiboCookingAnimationController(engine::SkeletonAnimation& tibo,
                                                               engine::Handle<GamePartHost> host, bool standingFood)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())),
      _tibo(&tibo),
      _host(std::move(host)),
      _standingFood(standingFood) {
    tibo.State().EventFired.Add(this, &TiboCookingAnimationController::OnEvent);
}

TiboCookingAnimationController::~TiboCookingAnimationController() {
    // The listener must go with the controller, or the skeleton would later call into a destroyed
    // object. The skeleton may have gone first, hence the check.
    if (_tibo) _tibo->State().EventFired.RemoveAll(this);
}

void TiboCookingAnimationController::Play(std::string_view clip, bool loop) {
    _tibo->State().SetAnimation(0, clip, loop);
}

void TiboCookingAnimationController::PlayTiboAnimationAndBackToIdle(std::string_view clip) {
    auto entry = _tibo->State().SetAnimation(0, clip, false);
    auto end = std::make_shared<EntryEnd>();
    entry->Completed.Add(this, [this, end](engine::TrackEntry&) {
        // exchange returns the old value: false on the first completion, which goes on to idle,
        // and true after an interruption, which stops here. Otherwise idle could replace the clip
        // that did the interrupting.
        if (std::exchange(end->done, true)) return;
        Play(clips::CookingIdle, true);
    });
    entry->Interrupted.Add(this, [end](engine::TrackEntry&) { end->done = true; });
}

void TiboCookingAnimationController::PlayTiboCorrectProductAnimation() {
    PlayTiboAnimationAndBackToIdle(clips::CookingYes);
}

const TiboCookingAnimation& TiboCookingAnimationController::PlayTiboWrongProductAnimation(engine::Random& random) {
    const auto& moves = _standingFood ? StandingFoodRejections() : FallingFoodRejections();
    const auto& move = moves[static_cast<size_t>(random.Range(0, static_cast<int>(moves.size())))];
    PlayTiboAnimationAndBackToIdle(move.AnimationName);
    // The squat's sound is started by a timer here, beside those that OnEvent plays from the
    // skeleton's events.
    if (move.AnimationType == CookingAnimationTypes::Squats) SquatSoundAsync().Forget();
    return move;
}

engine::Task<> TiboCookingAnimationController::SquatSoundAsync() {
    co_await engine::Delay(SquatSoundDelay);
    // The host may have gone during the wait, so it is checked again.
    if (_host) _host->PlayEffect(CookingAudioEnum::Disposal_garbage_1);
}

void TiboCookingAnimationController::OnEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    if (!event.data || !_host) return;
    // The same event name can be asked for under either food mode, so the mode is passed along;
    // None means the event is silent.
    const auto sound = CookingEventSound(event.data->name, _standingFood);
    if (sound != CookingAudioEnum::None) _host->PlayEffect(sound);
}

TiboEatingAnimationController::TiboEatingAnimationController(engine::SkeletonAnimation& tibo,
                                                             engine::Handle<GamePartHost> host)
    : ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())), _tibo(&tibo), _host(std::move(host)) {
    tibo.State().EventFired.Add(this, &TiboEatingAnimationController::OnEvent);
}

TiboEatingAnimationController::~TiboEatingAnimationController() {
    if (_tibo) _tibo->State().EventFired.RemoveAll(this);
}

void TiboEatingAnimationController::PlayIdleAnimation() { _tibo->State().SetAnimation(0, clips::EatingIdle, true); }

// Loops, so the mouth stays open until another clip is set on the track.
void TiboEatingAnimationController::PlayOpenMouthAnimation() { _tibo->State().SetAnimation(0, clips::OpenMouth, true); }

void TiboEatingAnimationController::PlaySneezingAnimation() {
    auto entry = _tibo->State().SetAnimation(0, clips::Sneezes, false);
    auto end = std::make_shared<EntryEnd>();
    entry->Completed.Add(this, [this, end](engine::TrackEntry&) {
        if (!std::exchange(end->done, true)) PlayIdleAnimation();
    });
    entry->Interrupted.Add(this, [end](engine::TrackEntry&) { end->done = true; });
}

void TiboEatingAnimationController::PlayChewingAnimation(std::function<void()> onComplete) {
    auto entry = _tibo->State().SetAnimation(0, _taste.TakeChewingAnimation(), false);
    ChewSoundAsync().Forget();
    // Both listeners share this turn, which takes over the callback and outlives this call. Idle
    // follows only when its Completed returns true, so the turn decides whether Tibo goes back to
    // rest.
    auto turn = std::make_shared<ChewingTurn>(std::move(onComplete));
    entry->Completed.Add(this, [this, turn](engine::TrackEntry&) {
        if (turn->HasRun()) return;
        if (turn->Completed()) PlayIdleAnimation();
    });
    entry->Interrupted.Add(this, [turn](engine::TrackEntry&) { turn->Interrupted(); });
}

engine::Task<> TiboEatingAnimationController::ChewSoundAsync() {
    // Counted from the start of the clip, so the chewing is heard 1.15 seconds into it.
    co_await engine::Delay(ChewSoundDelay);
    if (_host) _host->PlayEffect(CookingAudioEnum::Chew);
}

void TiboEatingAnimationController::OnEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    if (!event.data || !_host) return;
    const auto sound = EatingEventSound(event.data->name);
    if (sound != CookingAudioEnum::None) _host->PlayEffect(sound);
}

}  // namespace games::cooking
