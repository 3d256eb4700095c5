#pragma once
// Two animation companions of game scenes.
//
// FakeLipSync moves a character's mouth while a voice line plays, without phoneme data: the mouth
// is a set of frame objects, one shown at a time, switched at random intervals of a few hundredths
// of a second with a preference for natural moves (hold, close, jump, step to the neighbouring
// shape). When asked, it reads the playing clip's samples and closes the mouth during silence.
//
// AnimationEventMusicPlayer plays the sound mapped to the key of an animation clip's `PlayMusic`
// event.

#include "engine/animator/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class SceneObject;
template <class T>
class FieldTable;
}  // namespace engine

namespace games::fun {

class FakeLipSync final : public engine::Component {
public:
    // While `State` is the idle frame, the frames listed are never chosen.
    struct StateSkipFrames {
        int State = 0;
        std::vector<int> SkipFrames;
        static void Fields(engine::FieldTable<StateSkipFrames>& t);
    };

    static void Fields(engine::FieldTable<FakeLipSync>& t);

    // One object per mouth shape; the index is the frame index.
    std::vector<engine::Handle<engine::SceneObject>> mouthFrames;
    std::vector<StateSkipFrames> stateSkipConfig;
    float minFrameTime = 0.05f;
    float maxFrameTime = 0.12f;
    float repeatChance = 0.25f;
    float idleChance = 0.5f;
    float randomIndexChance = 0.15f;
    float changeDirectionChance = 0;
    bool useSilenceFromClip = false;
    // Mean absolute sample value below which the clip counts as silent.
    float silenceThreshold = 0.002f;
    int sampleWindow = 256;

    // The number of frames less one; 0 without frames.
    int MaxIndex() const noexcept;
    int IdleFrameIndex() const noexcept { return _idleFrameIndex; }
    // Clamped to the frames; shows the idle frame at once when nothing plays.
    void SetIdleFrameIndex(int index);
    bool IsPlaying() const noexcept { return _isPlaying; }

    // Moves the mouth for the stream's length. A null stream throws std::invalid_argument.
    engine::Task<> PlayAsync(const engine::Ref<services::audio::IAudioStream>& stream,
                             engine::CancellationToken external = {});
    // Moves the mouth for `seconds`, then shows the idle frame. Stops a playback that runs; ends
    // quietly when `external` is cancelled or the component is disabled or destroyed.
    engine::Task<> PlayForSecondsAsync(float seconds, engine::CancellationToken external = {});
    void Stop();

    // Shows exactly the frame at the index, clamped to the frames.
    void SetFrame(int index);
    void ShowIdle() { SetFrame(_idleFrameIndex); }

    // The frame that follows `previous` in a playback.
    int GetNextRandomFrame(int previous);
    void SetRandom(engine::Random random) { _random = random; }

protected:
    void OnCreated() override { ShowIdle(); }
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override;

private:
    bool IsSkipped(int index) const;
    // Whether the held clip is silent around `progress` (0 to 1) of its length.
    bool IsSilentAt(float progress);
    engine::Task<> Start(float seconds, engine::CancellationToken external, engine::Ref<engine::AudioClip> silenceClip);
    // Ends the playback of generation `run` if it is still the current one.
    void EndPlayback(uint64_t run);
    static engine::Task<> Run(engine::Handle<FakeLipSync> self, float seconds, uint64_t run,
                              engine::CancellationToken token);

    int _idleFrameIndex = 0;
    bool _isPlaying = false;
    uint64_t _run = 0;
    engine::CancellationSource _destroyed;
    std::optional<engine::CancellationSource> _lipSyncCts;
    engine::Ref<engine::AudioClip> _currentSilenceClip;
    std::vector<float> _sampleBuffer;
    engine::Random _random = engine::Random::Derived();
};

class AnimationEventMusicPlayer final : public engine::Component, public engine::IAnimationEventReceiver {
public:
    struct AudioKeyData {
        std::string Key;
        engine::EnumKey AudioKey;
        static void Fields(engine::FieldTable<AudioKeyData>& t);
    };

    static void Fields(engine::FieldTable<AnimationEventMusicPlayer>& t);

    std::vector<AudioKeyData> audioKeyData;

    void Initialize(std::shared_ptr<services::audio::IAudioController> audioController);
    // Plays the sound of the first entry whose key equals `key` exactly, on the effects group.
    // An unknown key throws std::invalid_argument; before Initialize, std::logic_error.
    void PlayMusic(const std::string& key);

    bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

private:
    std::shared_ptr<services::audio::IAudioController> _audioController;
};

}  // namespace games::fun
