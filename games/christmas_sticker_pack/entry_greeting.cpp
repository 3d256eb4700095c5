/*
 * Runs the greeting as one sequence of awaits between suspending the participants' effects and
 * giving them back. The rules choose the scene from the three entry values, and the scene decides
 * on the bar and the intro. A failed intro still reaches the end of the sequence, while a
 * cancelled one does not.
 */
#include "games/christmas_sticker_pack/entry_greeting.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"

namespace games::christmas_sticker_pack {

EntryGreeting::EntryGreeting(engine::Ref<engine::TaskScope> scope, ITiboIntros& tibo, IStickerBarController& bar,
                             std::vector<IEffectsActionSuspension*> participants, InactivityVoice& inactivity)
    : engine::ScopedObject(std::move(scope)),
      _tibo(tibo),
      _bar(bar),
      _participants(std::move(participants)),
      _inactivity(inactivity) {}

engine::Task<> EntryGreeting::PlayEntrySceneAsync(int rewardCount, bool isPresentShowed, bool isDailyLimitReached) {
    ToggleEffectActionSuspension(true);
    std::exception_ptr failure;
    try {
        co_await PlayEntryTiboSceneAsync(rewardCount, isPresentShowed, isDailyLimitReached);
    } catch (const engine::TaskCancelledError&) {
        // Cancellation passes straight through: the effects stay suspended and the inactivity
        // count is not started.
        throw;
    } catch (...) {
        // Held only to be logged below, so an intro that fails cannot leave the game muted.
        failure = std::current_exception();
    }
    if (failure) foundation::DevLog::LogException("ChristmasStickerPack", failure);
    ToggleEffectActionSuspension(false);
    _inactivity.Start();
}

engine::Task<> EntryGreeting::PlayEntryTiboSceneAsync(int rewardCount, bool isPresentShowed, bool isDailyLimitReached) {
    const auto scene = ChooseEntryScene(rewardCount, isPresentShowed, isDailyLimitReached);
    // BarActive is optional: without a value the bar stays as it is.
    if (scene.BarActive) _bar.SetActive(*scene.BarActive);
    if (scene.Intro != EntryIntro::None) co_await _tibo.PlayIntroAsync(scene.Intro);
    // This pause comes even when the scene has no intro.
    co_await engine::Delay(AfterIntroSeconds);
}

void EntryGreeting::ToggleEffectActionSuspension(bool isSuspended) {
    for (auto* participant : _participants) participant->SetSuspended(isSuspended);
    _isEffectActionsSuspended = isSuspended;
}

}  // namespace games::christmas_sticker_pack
