#pragma once
// The ready-made steps of game scenarios: a skeleton animation with a sound, switching an object
// on or off, a listening turn answered by the character's animations, and a story slide of the
// short stories game.

#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/sequence.hpp"
#include "games/framework/base_action.hpp"
#include "games/framework/helpers_manager.hpp"
#include "games/framework/speech_recognition.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <optional>

namespace games {

// The fixed sounds of the talking buddy's scenario steps.
PELLO_ENUM(TalkingBuddyAudioEnum, int32_t, Blender_work = 0, Disappear_1 = 1, Disappear_2 = 2, Disposal_garbage_0 = 3,
           Disposal_garbage_1 = 4, Pouring = 5)

// Plays a sound on the Effects group, or a localized voice in the action's language; shared by the
// actions that sound. The audio controller is resolved from the action's container and may be
// absent (silent).
class SoundingAction : public BaseAction {
public:
    void SetDependencies(engine::Ref<engine::Container> container, Language language) override;
    void TerminateExecution() override;

protected:
    void PlaySound(engine::EnumKey key, bool localized);
    // Freezes what plays on track 0 of the skeleton.
    static void FreezeTrack(engine::SkeletonAnimation* skeleton);

    std::shared_ptr<services::audio::IAudioController> AudioController;
    engine::Ref<services::audio::IAudioStream> CurrentAudioStream;
};

class SpineAnimationWithAudioAction final : public SoundingAction {
public:
    // Authored.
    engine::Handle<engine::SkeletonAnimation> Spine;
    std::string AnimationName;
    float MixDuration = 1;
    std::optional<engine::EnumKey> AudioKey;
    bool IsAudioLocalized = false;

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

// Throws an item away: it appears where the hidden one stood, then jumps into its place while it
// shrinks to nothing.
class MoveItemToPlace final : public SoundingAction {
public:
    static constexpr float AppearDelay = 0.1f;
    static constexpr float ShowDelay = 1.5f;
    static constexpr float JumpPower = 6;
    static constexpr float JumpSeconds = 1;
    static constexpr float AfterJumpSeconds = 0.75f;

    // Authored.
    engine::Handle<engine::SceneObject> ItemToHide;
    engine::Handle<engine::SceneObject> ItemToMove;
    engine::Handle<engine::SceneObject> PlaceToMove;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// Fruit goes into the blender: the items appear where the hidden one stood, with a puff of
// particles, then jump in one after the other while they shrink, and their pieces show inside.
class MoveItemToBlenderAction final : public SoundingAction {
public:
    static constexpr float AppearDelay = 0.1f;
    static constexpr float ShowDelay = 1.5f;
    static constexpr float JumpPower = 6;
    static constexpr float JumpSeconds = 1;
    static constexpr float ShrinkSeconds = 1.2f;
    static constexpr float BetweenItems = 0.1f;
    static constexpr float AfterJumpsSeconds = 0.75f;
    static constexpr float PiecesFadeSeconds = 0.5f;

    // Authored.
    engine::Handle<engine::SceneObject> ItemToHide;
    engine::Handle<engine::SceneObject> ItemsToMoveHolder;
    std::vector<engine::Handle<engine::SceneObject>> ItemsToMove;
    engine::Handle<engine::ParticleSystem> Particles;
    engine::Handle<engine::SceneObject> PlaceToMove;
    std::vector<engine::Handle<engine::SpriteRenderer>> ItemsInBlenderToShow;

    // Without its holder, hidden item or particles it completes at once, next action and all.
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// Brings an item to the middle of the screen over a dimmed scene, pulses it and lets it go back.
// The two talking buddy steps that show an item differ in their order and ending only.
class ShowItemInCentreAction : public SoundingAction {
public:
    static constexpr int CentreSortingOrder = 100;
    static constexpr float JumpPower = 3;
    static constexpr float PulseSize = 1.2f;
    static constexpr float PulseCycleSeconds = 0.95f;
    static constexpr float FadeOutSeconds = 2;

    // Authored.
    engine::Handle<engine::SpriteRenderer> SpriteToFade;
    float FadeEndValue = 0.6f;
    float TimeToFade = 0.5f;
    bool ChangeXScale = false;
    float XScaleValue = 1;
    engine::Handle<engine::SceneObject> ItemToChangeScale;

    void TerminateExecution() override;

protected:
    // Runs `build` on a fresh sequence, then awaits it when the action waits, and the next action.
    engine::Task<> RunSequenceAsync();
    virtual void BuildSequence(engine::Sequence& sequence) = 0;

    void AppendToCentre(engine::Sequence& sequence, engine::SpriteRenderer& item, float seconds, float endScale);
    void AppendPulse(engine::Sequence& sequence, engine::SpriteRenderer& item, glm::vec3 startScale);
    void AppendXScale(engine::Sequence& sequence);
    void AppendFadeOutAndRestore(engine::Sequence& sequence, engine::SpriteRenderer& item, int sortingOrder);
    std::function<void()> Sound(TalkingBuddyAudioEnum sound);

    engine::Ref<engine::Sequence> AnimationSequence;
};

class MoveItemToCenterOfScreenWithFadeAction final : public ShowItemInCentreAction {
public:
    // Authored.
    engine::Handle<engine::SpriteRenderer> Item;
    float TimeToMove = 1;
    float ItemEndScale = 2;

    engine::Task<> ExecuteAsync() override { return RunSequenceAsync(); }

protected:
    void BuildSequence(engine::Sequence& sequence) override;
};

class ShowClothesAction final : public ShowItemInCentreAction {
public:
    static constexpr float LeaveShrinkSeconds = 1.5f;
    static constexpr float LeaveJumpSeconds = 1;

    // Authored.
    engine::Handle<engine::SpriteRenderer> Clothes;
    engine::Handle<engine::SceneObject> Hanger;
    engine::Handle<engine::SceneObject> PlaceToMoveAfterCenter;
    float TimeToMoveToCenter = 1;
    float ItemInCenterScale = 2;

    engine::Task<> ExecuteAsync() override { return RunSequenceAsync(); }

protected:
    void BuildSequence(engine::Sequence& sequence) override;
};

struct BoughtItemDataHolder {
    engine::Handle<engine::SpriteRenderer> ItemSprite;
    engine::EnumKey CountAudioKey;
    engine::Handle<engine::SceneObject> StartPosition;
    float StartScale = 1;
};

// The shopping is shown: the scene dims, the items pop up one after the other, each grows as its
// count is said, and then they all vanish and the scene brightens again.
class ShowBoughtItemsAction final : public SoundingAction {
public:
    static constexpr int ItemSortingOrder = 150;

    // Authored.
    std::vector<BoughtItemDataHolder> BoughtItems;
    engine::Handle<engine::SpriteRenderer> SpriteFader;
    float FadeEndValue = 0.6f;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// The blender makes juice: its cap closes, it whirs, the glass appears and it pours. Every step is
// waited for.
class BlenderStartWorkingAction final : public SoundingAction {
public:
    static constexpr float ScaleSeconds = 0.6f;
    static constexpr const char* WorkAnimation = "blender_work";
    static constexpr const char* PourAnimation = "blender_pours";

    // Authored.
    engine::Handle<engine::SceneObject> BlenderSprite;
    engine::Handle<engine::SkeletonAnimation> BlenderSpine;
    engine::Handle<engine::SceneObject> Cap;
    engine::Handle<engine::SceneObject> Glass;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Task<> ScaleInAsync(engine::Handle<engine::SceneObject> item);
    engine::Task<> AnimateAsync(std::string animation, TalkingBuddyAudioEnum sound);

    engine::Ref<engine::Sequence> _animationSequence;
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
    // Resolves the game's speech controller instead of the audio controller.
    void SetDependencies(engine::Ref<engine::Container> container, Language language) override;
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;
    void Dispose();

    bool AnswerWasGiven() const noexcept { return _answerWasGiven; }

private:
    void PlayNextPositiveAnimation();
    void Unsubscribe();
    void SwitchEqualizer(bool on);

    std::shared_ptr<ISpeechRecognitionController> _speechRecognitionController;
    bool _answerWasGiven = false;
    float _currentTime = 0;
    size_t _currentPositiveAnimationIndex = 0;
    engine::Ref<engine::TrackEntry> _currentPositiveAnimation;
    engine::ListenerId _speechListener = 0;
    engine::ListenerId _completionListener = 0;
    bool _listening = false;
};

// A slide of a story: what the short stories game shows one after the other.
class IStorySlide {
public:
    virtual ~IStorySlide() = default;
    virtual void Initialize(const std::shared_ptr<const void>& slideData, engine::Ref<HelpersManager> helpersManager,
                            bool isFirstLevelInSession, Language language,
                            const engine::Ref<engine::Container>& container) = 0;
    // Tested every frame: the child has seen the slide through.
    virtual bool IsSlideDone() const = 0;
};

class ShortStoryAction final : public BaseAction {
public:
    ShortStoryAction(std::shared_ptr<IStorySlide> storySlide, std::shared_ptr<const void> storySlideData,
                     engine::Ref<HelpersManager> helpersManager, bool isFirstLevelInSession,
                     bool waitForInternalCompletion, Language language, bool needNextAction,
                     engine::Ref<BaseAction> nextAction);

    engine::Task<> ExecuteAsync() override;

private:
    std::shared_ptr<IStorySlide> _storySlide;
    std::shared_ptr<const void> _storySlideData;
    engine::Ref<HelpersManager> _helpersManager;
    bool _isFirstLevelInSession;
    Language _language;
};

}  // namespace games
