#pragma once
// A skeleton on a scene object: poses it from its animation state at the rate its motion needs, and
// lets scripts await what they start. Skeleton units are the object's local units.

#include "engine/data/asset_ref.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/tasks/task.hpp"

namespace engine {

template <class T>
class FieldTable;

class SkeletonAnimation final : public Component {
public:
    // Authored: `skeleton` (a rig of the content), `skins` (one, or several merged in order),
    // `animations` (one a track, from track 0) played with `loop`, and `timeScale`.
    static void Fields(FieldTable<SkeletonAnimation>& t);

    // Swaps the skeleton's data; everything playing ends.
    void SetData(Ref<SkeletonData> data);
    bool HasData() const noexcept { return static_cast<bool>(_skeleton); }
    Skeleton& GetSkeleton() const;
    AnimationState& State() const;

    float timeScale = 1;
    // The authored animation of track 0, the pose the skeleton rests in; empty when none is authored.
    std::string StartingAnimation() const {
        return _authoredAnimations.empty() ? std::string() : _authoredAnimations[0];
    }
    // Poses at once, without waiting for the next frame (after changing animations by hand).
    void Refresh();

    // The state advances every frame, its events on time, but a pose that moves slowly (an idle
    // breathing) is shown at fewer steps a second, which look the same: 30 while the fastest corner
    // of what it shows moves under DriftSpeed pixels of the screen a second (2 a step), 15 under
    // SlowDriftSpeed (1 a step), and every frame above; an entry started or ended on a track is
    // posed in its frame. An attachment that turns into another (a blink) is no motion. The slow
    // rate's beats are every other beat of the other's, so that a slow pose falls in a frame that
    // something at 30 a second draws anyway: at 20 a second, the two took 40 frames a second
    // between them.
    static constexpr float DriftSpeed = 60;
    static constexpr float SlowDriftSpeed = 15;
    static constexpr float DriftSteps = 30;
    static constexpr float SlowDriftSteps = 15;
    // While it rests in the animations authored for it, each looping on its track (Tibo waving
    // beside a game), a skeleton is an idle motion and poses at most this many times a second, as an
    // endless tween loop steps: a wave's arm swung faster than DriftSpeed looks the same so. What is
    // played on it from then on (a walk, a cheer), and its rest while it mixes back in after that,
    // poses at every frame again as it moves.
    static constexpr float RestingPoseRate = 30;
    // Told by what draws the skeleton: how many pixels of its target a world unit covers there
    // (100 until then, as in a scene's world; 1 on an overlay canvas).
    void SetPixelsPerUnit(float pixels) noexcept { _pixelsPerUnit = pixels; }
    // Poses a second the last pose's motion asked for; 0 for every frame.
    float PoseRate() const noexcept { return _poseRate; }

    // Plays an animation on a track and resumes when it completes once, or when it is replaced or
    // cleared first.
    Task<> PlayAsync(int track, std::string animation, bool loop = false);

    // A skeleton-space point in world space.
    glm::vec3 SkeletonToWorld(glm::vec2 point) const;

protected:
    void OnCreated() override;
    void Update(const FrameTime& time) override;

private:
    AssetRef<SkeletonData> _authoredData;
    std::vector<std::string> _authoredSkins;
    std::vector<std::string> _authoredAnimations;
    bool _authoredLoop = true;
    Ref<Skeleton> _skeleton;
    Ref<AnimationState> _state;

    void Pose(float seconds);
    bool EntriesChanged() const;
    // Every track plays the animation authored for it, looping, mixed in whole, and no other track plays.
    bool Resting() const;
    // Where each slot's attachment lay at the last pose, in pixels.
    struct PosedSlot {
        const Attachment* attachment = nullptr;
        std::array<glm::vec2, 4> corners{};
    };
    std::vector<PosedSlot> _posedSlots;
    std::array<const TrackEntry*, AnimationState::MaxTracks> _posedEntries{};
    StepRate _poses;
    float _poseRate = 0;
    float _pixelsPerUnit = 100;
};

// Resumes when the entry completes (once) or ends, whichever comes first; at once if it already ended.
Task<> WaitForEntry(Ref<TrackEntry> entry);

// Keeps its object on a bone of a skeleton, optionally turning with it.
class BoneFollower final : public Component {
public:
    static void Fields(FieldTable<BoneFollower>& t);

    Handle<SkeletonAnimation> skeleton;
    std::string bone;
    bool followRotation = false;

protected:
    void LateUpdate(const FrameTime& time) override;
};

}  // namespace engine
