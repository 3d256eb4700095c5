#pragma once
// Plays one clip at a time into a mixer group, with volume, pitch, loop, pause and seeking.
//
// Time runs on the frame clock (see AudioSystem). Assigning a clip starts from clean settings:
// volume 1, pitch 1, no loop; set them after the clip. The group and the mute flag stay.
//
// A clip still decoding on another thread (AudioClip::Decoding) plays on the frame clock from Play
// on, as any other, and is heard from where the clock is when its samples arrive: the line ends,
// and whatever follows its time moves, on the frame it would have. A decode slower than
// LatestStart of the line is waited for, so that no more of the line goes unheard.
//
//     co_await voice.PlayAsync(clip);  // resumes when the clip ends or is stopped

#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/sound/audio_clip.hpp"
#include "engine/sound/audio_mixer.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"

#include <memory>
#include <optional>

namespace engine {

template <class T>
class FieldTable;

class AudioSystem;
class BackendVoice;

class AudioSource final : public Component {
public:
    // Authored: `clip` (a sound of the content), `group`, `volume`, `pitch`, `loop`, `mute` and
    // `playOnStart`, which plays the clip when the source starts.
    static void Fields(FieldTable<AudioSource>& t);

    static constexpr float MinPitch = 0.01f;
    static constexpr float MaxPitch = 8.0f;
    // Seconds of a decoding clip's playback that may pass before its decode is waited for.
    static constexpr double LatestStart = 0.05;

    AudioSource();
    ~AudioSource() override;

    AudioClip* Clip() const noexcept { return _clip.Raw(); }
    // Stops what plays and resets volume, pitch and loop.
    void SetClip(Ref<AudioClip> clip);

    MixerGroup Group() const noexcept { return _group; }
    void SetGroup(MixerGroup group) noexcept { _group = group; }
    // 0 to 1, clamped.
    float Volume() const noexcept { return _volume; }
    void SetVolume(float volume);
    // Playback speed and frequency factor, clamped to [MinPitch, MaxPitch].
    float Pitch() const noexcept { return _pitch; }
    void SetPitch(float pitch);
    bool Loop() const noexcept { return _loop; }
    void SetLoop(bool loop);
    // Silences without changing the volume.
    bool Mute() const noexcept { return _mute; }
    void SetMute(bool mute) noexcept { _mute = mute; }

    // Starts the clip from the position Time() gives (0 unless set while stopped). While playing or
    // paused it restarts from the beginning. Throws without a clip or an AudioSystem.
    void Play();
    // SetClip, then Play.
    void Play(Ref<AudioClip> clip);
    // Plays and resumes the caller when this playback ends, is stopped or is replaced.
    Task<> PlayAsync(Ref<AudioClip> clip);
    // Ends the playback; Time() returns to 0.
    void Stop();
    void Pause();
    // Goes on from where Pause left it, looping as before.
    void UnPause();

    // Playing and not paused (also while a decoding clip is not heard yet).
    bool IsPlaying() const noexcept { return _state == State::Playing; }
    bool IsPaused() const noexcept { return _state == State::Paused; }
    // Completes when the current playback ends or is stopped; at once when nothing plays.
    Task<> WaitForEndAsync() const;

    // Seconds into the clip. Setting it seeks, clamped to the clip's length.
    double Time() const noexcept { return _time; }
    void SetTime(double seconds);
    int64_t TimeSamples() const;

    // The linear gain the mix applies: volume, mute and the mixer group's.
    float EffectiveGain() const;

    // For AudioSystem: one frame of `seconds` real time passes.
    void Advance(double seconds);
    void DetachFromSystem();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    enum class State : uint8_t { Stopped, Playing, Paused };
    void Finish();
    void Connect();
    // Starts the output of a clip that was decoding when played, once its samples are here;
    // `seconds` is the frame's time about to pass.
    void StartHeldVoice(double seconds);

    Ref<AudioClip> _clip;
    AssetRef<AudioClip> _authoredClip;
    bool _playOnStart = false;
    MixerGroup _group = MixerGroup::Master;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    State _state = State::Stopped;
    // Played while its clip was decoding, and not given to the output yet.
    bool _voiceHeld = false;
    double _time = 0;
    int64_t _startFrame = -1;
    float _appliedGain = -1;
    float _appliedPitch = -1;
    AudioSystem* _system = nullptr;
    std::unique_ptr<BackendVoice> _voice;
    std::optional<CompletionSource<>> _ended;
};

}  // namespace engine
