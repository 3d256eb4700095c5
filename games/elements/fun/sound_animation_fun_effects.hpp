#pragma once
// Fun effects that sound, animate a skeleton, emit particles, vibrate the device, or play other
// effects by how often their launch has fired. The services come through Construct when the fun
// element injects its steps: the scene's audio controller, the game's language (for voice lines),
// the vibration service, or the container itself.
//
// A sound entry marked localized plays as a voice line in the game's language; any other on the
// effects group. Waiting for a sound ends when its stream finishes (at once for the empty stream).

#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/fun/fun_effect.hpp"
#include "games/framework/game/held_sound.hpp"
#include "services/audio/audio_stream.hpp"
#include "services/localization/localization_system.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core::vibration {
class IVibration;
}
namespace engine {
class ParticleSystem;
}

namespace games::fun {

// One sound of a list: its key and whether it is a voice line.
struct FunAudioData {
    engine::EnumKey AudioKey;
    bool IsLocalized = false;
    static void Fields(engine::FieldTable<FunAudioData>& t);
    friend bool operator==(const FunAudioData&, const FunAudioData&) = default;
};

// The part shared by the effects that play sound entries through the scene's audio controller.
class AudioFunEffect : public BaseFunEffect {
public:
    void Construct(std::shared_ptr<services::audio::IAudioController> audioController,
                   std::shared_ptr<services::localization::IGameLanguageProvider> gameLanguageProvider);
    void InjectFrom(engine::Container& container) override;
    // Base stop, then the last stream stops with its completion callbacks.
    void Stop() override;

protected:
    // Plays the key (as a voice line in the game's language when localized) and keeps its stream.
    engine::Ref<services::audio::IAudioStream> PlayEntry(const engine::EnumKey& key, bool localized);
    // Ends when the kept stream has finished, or cancelled with the own token.
    engine::Task<> WaitForStream();

    std::shared_ptr<services::audio::IAudioController> _audioController;
    std::shared_ptr<services::localization::IGameLanguageProvider> _gameLanguageProvider;
    HeldSound _audioStream;
};

// Plays the next entry at each play (around the list), or the whole list in order with
// `playAllAudioInOrder`. An entry whose sound was cut short plays again next time.
class PlayAudioInOrder final : public AudioFunEffect {
public:
    static void Fields(engine::FieldTable<PlayAudioInOrder>& t);
    engine::Task<> PlayAsync() override;

    std::vector<FunAudioData> AudioData;
    bool PlayAllAudioInOrder = false;
    int CurrentIndex() const noexcept { return _currentIndex; }

private:
    static engine::Task<> Play(std::shared_ptr<PlayAudioInOrder> self);
    int _currentIndex = 0;
};

// Each play the next entry of a shuffled deal: every entry once before any repeats.
class PlayRandomAudioFunEffect final : public AudioFunEffect {
public:
    static void Fields(engine::FieldTable<PlayRandomAudioFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Initialize() override;

    std::vector<FunAudioData> AudioData;

private:
    static engine::Task<> Play(std::shared_ptr<PlayRandomAudioFunEffect> self);
    std::optional<foundation::RandomList<FunAudioData>> _randomAudioData;
};

// Plays an animation on track 0 until its first pass completes; then, if asked, loops the idle one.
class PlaySpineAnimationFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<PlaySpineAnimationFunEffect>& t);
    engine::Task<> PlayAsync() override;

    engine::Handle<engine::SkeletonAnimation> Spine;
    bool LoopAnimation = false;
    bool PlayIdleAnimationOnEnd = false;
    std::string IdleAnimation;
    std::string AnimationToPlay;

private:
    static engine::Task<> Play(std::shared_ptr<PlaySpineAnimationFunEffect> self);
};

struct SpineAnimationData {
    engine::Handle<engine::SkeletonAnimation> Spine;
    bool LoopAnimation = false;
    bool PlayIdleAnimationOnEnd = false;
    bool PlaySoundOnStart = false;
    std::string IdleAnimation;
    engine::EnumKey SoundOnStartKey;
    bool IsLocalized = false;
    std::string AnimationToPlay;
    static void Fields(engine::FieldTable<SpineAnimationData>& t);
    friend bool operator==(const SpineAnimationData& a, const SpineAnimationData& b) {
        return a.Spine == b.Spine && a.AnimationToPlay == b.AnimationToPlay;
    }
};

// Each play the next record of a shuffled deal: its animation, with its sound when it has one.
class PlayRandomSpineAnimationFunEffect final : public AudioFunEffect {
public:
    static void Fields(engine::FieldTable<PlayRandomSpineAnimationFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Initialize() override;
    // Base disposal; the stream stops with its callbacks and is let go.
    void Dispose() override;

    std::vector<SpineAnimationData> AnimationData;

private:
    static engine::Task<> Play(std::shared_ptr<PlayRandomSpineAnimationFunEffect> self);
    std::optional<foundation::RandomList<SpineAnimationData>> _randomListAnimationData;
};

// Plays random idle animations one after another on a skeleton. With `stopOnNonIdleAnimation` the
// loop does not start over something else playing, and ends when an animation that is no idle one
// completes or is interrupted there; otherwise only disposal ends it. Stop does not. The entry the
// loop replaces when it starts (finished already) does not count as interrupting it.
class PlayRandomIdleSpineAnimationsFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<PlayRandomIdleSpineAnimationsFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Initialize() override;
    void Dispose() override;

    void OnAnimationCompleted(engine::TrackEntry& entry);
    void OnAnimationInterrupted(engine::TrackEntry& entry);
    void DetermineCanPlay(const engine::TrackEntry& entry);
    bool CanPlay() const noexcept { return _canPlay; }

    engine::Handle<engine::SkeletonAnimation> Spine;
    std::vector<std::string> IdleAnimations;
    bool StopOnNonIdleAnimation = true;

private:
    static engine::Task<> Play(std::shared_ptr<PlayRandomIdleSpineAnimationsFunEffect> self);
    void PlayNextIdle();
    void Unsubscribe();
    bool _canPlay = false;
    std::optional<foundation::RandomList<std::string>> _randomAnimations;
    engine::Handle<engine::TrackEntry> _replacedEntry;
    std::optional<engine::ListenerId> _interruptedListener;
    std::optional<engine::ListenerId> _completedListener;
};

// The sounds of one animation event: in turn, or dealt at random.
struct EventToSoundMap {
    std::string EventName;
    std::vector<engine::EnumKey> AudioKeys;
    bool UseRandom = false;
    static void Fields(engine::FieldTable<EventToSoundMap>& t);
    // Throws std::logic_error when the map has no key.
    engine::EnumKey GetAudioKey();

private:
    std::optional<foundation::RandomList<engine::EnumKey>> _randomAudioKeys;
    int _sequentialIndex = 0;
};

// Sounds the events of one animation of a skeleton; its play does nothing itself.
class PlaySoundOnSpineEventFunEffect final : public AudioFunEffect {
public:
    static void Fields(engine::FieldTable<PlaySoundOnSpineEventFunEffect>& t);
    void Initialize() override;
    void Dispose() override;
    void OnTrackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);

    engine::Handle<engine::SkeletonAnimation> Spine;
    std::string Animation;
    std::vector<EventToSoundMap> SoundMap;

private:
    void Unsubscribe();
    std::optional<engine::ListenerId> _eventListener;
};

// Starts a particle system with its children, waits its duration (scaled game time), then stops
// their emission; what was emitted lives out.
class PlayParticlesFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<PlayParticlesFunEffect>& t);
    engine::Task<> PlayAsync() override;
    void Stop() override;

    engine::Handle<engine::ParticleSystem> Particle;
    float Duration = 1;

private:
    static engine::Task<> Play(std::shared_ptr<PlayParticlesFunEffect> self);
    void StopEmission();
};

PELLO_ENUM(VibrationType, int32_t, None = 0, Interaction = 1, Error = 2)

// One vibration of the kind set; fails with "Vibration type is not set" for None, and at once as
// cancelled once the game has been left.
class VibrationFunEffect final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<VibrationFunEffect>& t);
    void Construct(std::shared_ptr<core::vibration::IVibration> vibration);
    void InjectFrom(engine::Container& container) override;
    engine::Task<> PlayAsync() override;

    VibrationType Type = VibrationType::None;

private:
    static engine::Task<> Play(std::shared_ptr<VibrationFunEffect> self);
    std::shared_ptr<core::vibration::IVibration> _vibration;
};

// Counts its plays: before the target count it plays the not-reached list, at the target the
// reached list (once, for good), after it nothing. The nested effects are injected and initialised
// with the element's own.
class PlayFunEffectAfterTriggerCountReached final : public BaseFunEffect {
public:
    static void Fields(engine::FieldTable<PlayFunEffectAfterTriggerCountReached>& t);
    void Construct(engine::Handle<engine::Container> container);
    void InjectFrom(engine::Container& container) override;
    void Initialize() override;
    engine::Task<> PlayAsync() override;
    // Base disposal, then every nested effect's.
    void Dispose() override;

    int TriggerTargetCount = 1;
    std::vector<std::shared_ptr<BaseFunEffect>> TargetReachedEffect;
    std::vector<std::shared_ptr<BaseFunEffect>> TargetNotReachedEffect;

    // Starts every effect's play in list order and ends when all have ended.
    static engine::Task<> AwaitEffects(std::vector<std::shared_ptr<BaseFunEffect>> effects);
    static std::vector<engine::Task<>> ConvertToTasksList(const std::vector<std::shared_ptr<BaseFunEffect>>& effects);

private:
    static engine::Task<> Play(std::shared_ptr<PlayFunEffectAfterTriggerCountReached> self);
    int _triggerCount = 0;
};

}  // namespace games::fun
