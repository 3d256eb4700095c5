/*
 * Plays the invitation from a coroutine that looks at the timer at short intervals; a touch only
 * moves the timer's starting point and leaves the loop alone. Loops are told apart by number:
 * Start and Stop both raise _run, and a loop whose number no longer matches returns.
 */
#include "games/christmas_sticker_pack/inactivity_voice.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"
#include "services/audio/audio_stream_extensions.hpp"

namespace games::christmas_sticker_pack {

namespace {
double GameTimeNow() { return engine::Scheduler::Current().Time().time; }
}  // namespace

InactivityVoice::InactivityVoice(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                                 std::function<void()> stopAllAudio)
    : engine::ScopedObject(std::move(scope)), _host(std::move(host)), _stopAllAudio(std::move(stopAllAudio)) {}

void InactivityVoice::Start() {
    if (_running) return;
    _running = true;
    _timer.Reset(GameTimeNow());
    // The first start runs loop 1, Stop raises _run to 2, and the next start runs loop 3. Loop 1
    // therefore ends even if the restart comes within its delay.
    foundation::FrameTaskExtensions::Run(PlayInactiveSoundLoopAsync(++_run));
}

void InactivityVoice::Stop() {
    _running = false;
    ++_run;
}

void InactivityVoice::ResetInactiveTime() { _timer.Reset(GameTimeNow()); }

engine::Task<> InactivityVoice::PlayInactiveSoundLoopAsync(int run) {
    while (run == _run) {
        co_await engine::Delay(InactivityTimer::Step);
        // Stop may have come during the delay; without this second look the line could still play
        // after it.
        if (run != _run) co_return;
        if (!_timer.IsDue(GameTimeNow())) continue;
        if (_stopAllAudio) _stopAllAudio();
        _inactiveAudioStream =
            _host->PlayVoice(ChristmasStickerPackAudioEnum::Play_games_every_day_to_get_more_toys_for_my_room);
        co_await services::audio::AudioStreamExtensions::WaitForCompletionAsync(_inactiveAudioStream);
        // Counts from the end of the line. Without this the timer would still be due, and the line
        // would repeat at the next look, 0.02 seconds later.
        _timer.Reset(GameTimeNow());
    }
}

}  // namespace games::christmas_sticker_pack
