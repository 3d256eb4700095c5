#pragma once
// The ready-made steps of game scenarios: a skeleton animation with a sound, switching an object
// on or off, and a listening turn answered by the character's animations. The steps of one game
// live in that game's folder.

#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/sequence.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/scenario/base_action.hpp"
#include "games/framework/speech/speech_recognition.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <optional>

namespace games {

// Plays a sound on the Effects group, or a localized voice in the action's language; shared by the
// actions that sound. They sound on the scene audio of the action's game (one whose scene has
// none throws naming it); an action run without a game sounds nothing.
class SoundingAction : public BaseAction {
public:
    struct Sound {
        engine::EnumKey Key;
        bool Localized = false;
    };
    // The script's next sound after this action's (a line, an effect): read ahead on the decoder
    // threads as this action plays its own, so that the frame that plays it decodes nothing.
    std::optional<Sound> NextSound;
    // The sound the action plays first, where it is known before the action runs.
    virtual std::optional<Sound> FirstSound() const { return std::nullopt; }

    void SetDependencies(engine::Handle<GamePartHost> host, std::shared_ptr<ISpeechRecognitionController> speech,
                         Language language) override;
    void TerminateExecution() override;

protected:
    // Plays the sound, and reads the next one ahead.
    void PlaySound(engine::EnumKey key, bool localized);
    // Reads a sound ahead on the decoder threads, for a later PlaySound of it.
    void PrefetchSound(engine::EnumKey key, bool localized);
    // Freezes what plays on track 0 of the skeleton.
    static void FreezeTrack(engine::SkeletonAnimation* skeleton);

    std::shared_ptr<services::audio::IAudioController> AudioController;
    HeldSound CurrentAudioStream;
};

class SpineAnimationWithAudioAction final : public SoundingAction {
public:
    // Authored.
    engine::Handle<engine::SkeletonAnimation> Spine;
    std::string AnimationName;
    float MixDuration = 1;
    std::optional<engine::EnumKey> AudioKey;
    bool IsAudioLocalized = false;

    std::optional<Sound> FirstSound() const override;
    // With WaitForInternalCompletion, waits out the animation before the next action.
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;
};

struct AnimationEventAudioKey {
    std::string EventName;
    engine::EnumKey AudioKey;
    bool IsAudioLocalized = false;
};

// Plays an animation whose named events each sound their own key.
class SpineAnimationWithEventAudio final : public SoundingAction {
public:
    // Authored.
    engine::Handle<engine::SkeletonAnimation> Spine;
    std::string AnimationName;
    float MixDuration = 1;
    std::vector<AnimationEventAudioKey> AnimationEventsAudioKeys;

    ~SpineAnimationWithEventAudio() override;
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    void OnEvent(const engine::SkeletonEvent& event);
    void StopListening();

    engine::Ref<engine::TrackEntry> _currentAnimation;
    engine::ListenerId _eventListener = 0;
};

class SetActiveGameObjectAction final : public BaseAction {
public:
    // Authored.
    bool IsActive = true;
    engine::Handle<engine::SceneObject> GameObject;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override {}
};

// A listening turn: the character waits in its negative pose while the child may answer; any
// recognized text, partial ones too, starts its positive animations. Then it stops listening and
// hands over.
class SpeechRecognitionWithAnimationReactionAction final : public SoundingAction {
public:
    // Seconds of game time before listening starts.
    static constexpr float LeadIn = 1.0f;

    // Authored.
    float TimeForSpeechRecognition = 5;
    engine::Handle<engine::SkeletonAnimation> Spine;
    std::vector<std::string> PositiveAnimationNames;
    std::string NegativeAnimationName;

    ~SpeechRecognitionWithAnimationReactionAction() override;
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;
    void Dispose();

private:
    void PlayNextPositiveAnimation();
    void Unsubscribe();
    void SwitchEqualizer(bool on);

    bool _answerWasGiven = false;
    float _currentTime = 0;
    size_t _currentPositiveAnimationIndex = 0;
    engine::Ref<engine::TrackEntry> _currentPositiveAnimation;
    engine::ListenerId _speechListener = 0;
    engine::ListenerId _completionListener = 0;
    bool _listening = false;
};

}  // namespace games
