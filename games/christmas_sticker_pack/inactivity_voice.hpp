#pragma once
// Tibo's invitation to play more games, after fifteen seconds of game time without a touch. The
// count starts again after each touch and once the line has ended; the line stops every other
// voice first. It runs in the game's task scope, so leaving the game ends it.

#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/christmas_sticker_pack/inactivity_timer.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "services/audio/audio_stream.hpp"

#include <functional>

namespace games::christmas_sticker_pack {

class InactivityVoice final : public engine::ScopedObject {
public:
    // `stopAllAudio` stops Tibo's and the bar's voices before the line.
    InactivityVoice(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                    std::function<void()> stopAllAudio);

    // Starts counting from now; a second start leaves the running count alone.
    void Start();
    // Ends the count; a line already playing plays on.
    void Stop();
    void ResetInactiveTime();
    // The line now or last playing, or none.
    const engine::Ref<services::audio::IAudioStream>& Stream() const noexcept { return _inactiveAudioStream; }

private:
    engine::Task<> PlayInactiveSoundLoopAsync(int run);

    engine::Handle<GamePartHost> _host;
    std::function<void()> _stopAllAudio;
    InactivityTimer _timer;
    engine::Ref<services::audio::IAudioStream> _inactiveAudioStream;
    // Each start's number; a loop of an earlier start ends at its next look.
    int _run = 0;
    bool _running = false;
};

}  // namespace games::christmas_sticker_pack
