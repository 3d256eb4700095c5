#pragma once
// Plays one composite pose of a character: several base animations at once, one a track, with
// items shown in slots, controller bones pulled towards points and an extra skin worn. A derived
// scenario turns the composite's name into its recipe (MixAnimation); this base plays the recipe,
// blends it with what the skeleton showed before, decides when the composite is over and then
// undoes its side effects (skin, items, pulls, pending delayed calls). The tracks stay as set.

#include "engine/data/enum_key.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/mascot/control_override_data.hpp"
#include "games/elements/mascot/skin_control.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace games::mascot {

// The engine's tracks replace the pose below them, weighted by their alpha.
PELLO_ENUM(MixBlend, int32_t, Replace)

// One request to play a composite.
struct MixedSkeletonAnimationScenarioData {
    MixedSkeletonAnimationScenarioData(engine::Handle<engine::SkeletonAnimation> skeletonAnimation,
                                       std::string animationName, bool waitForEnd, float duration,
                                       std::string transitionAnimationName, bool immediateTransition,
                                       bool holdPreviousAnimation)
        : SkeletonAnimation(std::move(skeletonAnimation)),
          AnimationName(std::move(animationName)),
          TransitionAnimationName(std::move(transitionAnimationName)),
          WaitForEnd(waitForEnd),
          Duration(duration),
          ImmediateTransition(immediateTransition),
          HoldPreviousAnimation(holdPreviousAnimation) {}

    engine::Handle<engine::SkeletonAnimation> SkeletonAnimation;
    std::string AnimationName;
    // The composite to go on with when this one completes (empty: none).
    std::string TransitionAnimationName;
    // The composite ends when its primary track's animation completes.
    bool WaitForEnd = false;
    // Seconds: above 0 the composite ends this long after its start (unless it waits for its
    // primary track) and its tracks play once; 0 or less: no timed end, and the tracks loop.
    float Duration = -1;
    bool ImmediateTransition = false;
    bool HoldPreviousAnimation = false;
};

class MixedSkeletonAnimationScenario : public engine::Object {
public:
    struct AnimationTrackData {
        engine::EnumKey AnimationName;  // the clip of the member's name
        float Alpha = 1;
        MixBlend Blend = MixBlend::Replace;
    };

    explicit MixedSkeletonAnimationScenario(MixedSkeletonAnimationScenarioData data);
    ~MixedSkeletonAnimationScenario() override;

    // Builds the recipe of the request's composite and plays it. `completeAction` runs when the
    // composite completes (at once for one that does not wait for its end); never after an
    // interruption or TerminateScenario. Lookup failures of the recipe propagate.
    void StartScenario(std::function<void()> completeAction = {});
    // Ends the playback, clears every track and drops the completion action uncalled.
    void TerminateScenario();

    engine::SkeletonAnimation& SkeletonAnimation() const { return *_data.SkeletonAnimation; }
    const MixedSkeletonAnimationScenarioData& Data() const noexcept { return _data; }
    // Whether a playback is under way (between a start and its end).
    bool IsPlaying() const noexcept { return _playing; }

    const std::optional<SkinControl>& Skin() const noexcept { return _skinControl; }

protected:
    // Base animations that, when they are the one replaced on a track, keep that track from
    // holding the previous animation.
    virtual const std::vector<std::string>& AnimationsToAvoidHoldPrevious() const = 0;
    // Ends the playback and reports completion; derived scenarios may go on with `nextAnimationName`.
    virtual void Complete(const std::string& nextAnimationName);
    // Fills the recipe of `animationName` through the builders below.
    virtual void MixAnimation(const std::string& animationName) {}

    // Recipe builders.
    void AppendAnimation(AnimationTrackData track);
    // Recording a pair again replaces its delay.
    void ShowAttachment(const std::string& slot, const std::string& attachment, float delay);
    // Acts now (or after `delay` seconds), not at play time. Alpha 0 also empties the slot.
    void ChangeSlotVisibility(const std::string& slot, float alpha, float delay);
    void HideSlot(const std::string& slot, float delay) { ChangeSlotVisibility(slot, 0, delay); }
    void SetSkin(const std::string& skinName, float delay);
    void SetPrimaryAnimationTrack(int trackId) { _primaryAnimationTrackId = trackId; }
    void InitBone(SkeletonControllerType type, glm::vec3 boneLocalPosition, float fadeInDuration, float fadeOutDuration,
                  engine::Ease fadeInEase, engine::Ease fadeOutEase);

private:
    void Play();
    void ApplySlotVisibility(const std::string& slot, float alpha);
    void ShowNow(const std::string& slot, const std::string& attachment);
    void CombineSkin();
    void AttachHandlers(engine::TrackEntry& entry, bool withCompletion);
    void RemoveHandlers();
    void OnPrimaryCompleted();
    void OnPrimaryInterrupted();
    void EndPlayback();
    void KillPendingCalls();
    engine::Ref<engine::Tween> DelayedCall(float seconds, std::function<void()> call);

    MixedSkeletonAnimationScenarioData _data;
    std::vector<AnimationTrackData> _animationTracks;
    int _primaryAnimationTrackId = 0;
    std::optional<SkinControl> _skinControl;
    float _skinCombineDelay = 0;
    std::map<SkeletonControllerType, ControlOverrideData> _boneControls;
    // In the order recorded.
    std::vector<std::pair<std::pair<std::string, std::string>, float>> _attachmentsToShow;
    std::vector<std::pair<std::string, std::string>> _shownAttachments;
    std::function<void()> _onComplete;
    // Delayed item and slot changes of this playback.
    std::vector<engine::Handle<engine::Tween>> _attachmentActivators;
    // The timed end and the delayed skin: they belong to the playback too, and die with it.
    std::vector<engine::Handle<engine::Tween>> _playbackCalls;
    engine::Handle<engine::TrackEntry> _handledEntry;
    std::vector<engine::ListenerId> _handlers;
    bool _playing = false;
};

}  // namespace games::mascot
