/*
 * Plays a skeleton's animations on a scene object and lets other objects follow its bones.
 * Animation time and its callbacks advance in every Update that has a skeleton, but posing waits
 * until the stepper yields a step, at a rate that Pose picks from how fast the visible attachments
 * last moved. A changed entry on a track asks for a pose at once. SetData makes the skeleton and
 * the state together, called from outside or by OnCreated from the authored fields. BoneFollower
 * reads the world transforms that the last pose left.
 */
#include "engine/skeleton/skeleton_animation.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/completion_source.hpp"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <limits>

namespace engine {

void SkeletonAnimation::SetData(Ref<SkeletonData> data) {
    // Entries end before the skeleton is swapped, so none of them is applied to bones and slots of
    // other data.
    if (_state) _state->ClearTracks();
    if (_skeleton)
        _skeleton->SetData(data);
    else
        _skeleton = New<Skeleton>(data);
    if (_state)
        _state->SetData(data);
    else
        _state = New<AnimationState>(data);
    Refresh();
    // A skeleton made anew is posed at its first update, whatever beat that falls between.
    _poses.StepNext();
}

// Skeleton and state come into being together in SetData, so this and State() throw under the same
// condition.
Skeleton& SkeletonAnimation::GetSkeleton() const {
    if (!_skeleton) throw std::logic_error(fmt::format("{} has no skeleton data", Owner().Path()));
    return *_skeleton;
}

AnimationState& SkeletonAnimation::State() const {
    if (!_state) throw std::logic_error(fmt::format("{} has no skeleton data", Owner().Path()));
    return *_state;
}

// Apply only writes local poses, so the world transforms must be computed after it. The entries
// are recorded for EntriesChanged to compare with.
void SkeletonAnimation::Refresh() {
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
    for (int track = 0; track < AnimationState::MaxTracks; ++track)
        _posedEntries[size_t(track)] = _state->Current(track);
}

bool SkeletonAnimation::EntriesChanged() const {
    // Compares the entries themselves, not their animations, so replacing an entry with a new one
    // of the same animation counts as a change.
    for (int track = 0; track < AnimationState::MaxTracks; ++track)
        if (_state->Current(track) != _posedEntries[size_t(track)]) return true;
    return false;
}

void SkeletonAnimation::Update(const FrameTime& time) {
    if (!_skeleton) return;
    // Time and callbacks use scaled time and run even when no pose is due; the pose steps below
    // are paced by unscaled time.
    _state->Update(time.deltaTime * timeScale);
    if (EntriesChanged()) _poses.StepNext();
    float rate = _poseRate;
    // A rate of 0 means every frame, so it needs its own test: compared as a number it would look
    // slower than the resting rate and escape the cap.
    if ((rate == 0 || rate > RestingPoseRate) && Resting()) rate = RestingPoseRate;
    if (std::optional<float> seconds = _poses.Advance(time.unscaledDeltaTime, rate)) Pose(*seconds);
}

// True while the tracks play just what was authored, looping and with no mix under way. With two
// authored animations, tracks 0 and 1 must play them and the remaining tracks must be empty.
bool SkeletonAnimation::Resting() const {
    if (!_authoredLoop || _authoredAnimations.empty()) return false;
    for (int track = 0; track < AnimationState::MaxTracks; ++track) {
        const TrackEntry* entry = _state->Current(track);
        if (size_t(track) >= _authoredAnimations.size()) {
            if (entry) return false;
            continue;
        }
        if (!entry || !entry->loop || entry->MixingFrom() || !entry->Animation() ||
            entry->Animation()->name != _authoredAnimations[size_t(track)])
            return false;
    }
    return true;
}

void SkeletonAnimation::Pose(float seconds) {
    Refresh();
    const glm::vec3 scale = glm::abs(GetTransform().LossyScale());
    // Uses the larger of the two scales, so a stretched object is judged by its faster axis.
    const float pixels = std::max(scale.x, scale.y) * _pixelsPerUnit;
    const std::vector<Slot>& slots = _skeleton->Slots();
    // A first pose, or slots swapped with the data, has nothing to compare with: every frame.
    bool comparable = seconds > 0 && _posedSlots.size() == slots.size();
    float farthest = 0;
    // Resized only after the sizes were compared above, or a changed slot count would go
    // unnoticed.
    _posedSlots.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        PosedSlot& posed = _posedSlots[i];
        const Attachment* shown = slot.color.a > 0 ? slot.attachment : nullptr;
        std::array<glm::vec2, 4> corners = shown ? _skeleton->AttachmentCorners(slot) : std::array<glm::vec2, 4>{};
        for (glm::vec2& corner : corners) corner *= pixels;
        // Only an attachment also shown in the last pose is measured; one that just appeared or
        // was exchanged has no earlier corners of its own.
        if (shown && shown == posed.attachment)
            for (size_t c = 0; c < corners.size(); ++c)
                farthest = std::max(farthest, glm::distance(corners[c], posed.corners[c]));
        posed = {shown, corners};
    }
    // Pixels per second of the fastest corner: 3 pixels over 0.1 seconds is 30. Infinity falls
    // through both limits to 0, and a zero interval is never divided by.
    float speed = comparable ? farthest / seconds : std::numeric_limits<float>::infinity();
    _poseRate = speed < SlowDriftSpeed ? SlowDriftSteps : speed < DriftSpeed ? DriftSteps : 0.0f;
}

// Finishes at the end of the first pass even when looping, because Completed is raised on every
// loop. The name is taken by value so the coroutine owns it.
Task<> SkeletonAnimation::PlayAsync(int track, std::string animation, bool loop) {
    co_await WaitForEntry(State().SetAnimation(track, animation, loop));
}

glm::vec3 SkeletonAnimation::SkeletonToWorld(glm::vec2 point) const {
    return GetTransform().TransformPoint(glm::vec3(point, 0));
}

Task<> WaitForEntry(Ref<TrackEntry> entry) {
    if (entry->HasEnded()) co_return;
    // The entry's listeners hold the source, and only a handle to the entry is kept here: when the
    // entry goes (its skeleton was destroyed), the source goes with it and this wait is cancelled.
    CompletionSource<> done;
    // Removes the listeners when the coroutine goes, whether it finished or was dropped, provided
    // the entry still exists. Completed and Ended may both arrive, hence TrySetResult.
    struct Listening {
        Handle<TrackEntry> entry;
        ListenerId completed, ended;
        ~Listening() {
            if (auto* e = entry.TryGet()) {
                e->Completed.Remove(completed);
                e->Ended.Remove(ended);
            }
        }
    } listening{Handle<TrackEntry>(entry), entry->Completed.Add([done](TrackEntry&) mutable { done.TrySetResult(); }),
                entry->Ended.Add([done](TrackEntry&) mutable { done.TrySetResult(); })};
    // Taken before `done` is replaced below, so the wait is on the source that the listeners hold.
    Task<> ended = done.GetTask();
    // The parameter lives as long as the coroutine; keeping it would keep the entry alive, and its
    // loss could not cancel the wait.
    entry.Reset();
    done = CompletionSource<>();  // only the listeners keep the real source
    co_await ended;
}

void BoneFollower::LateUpdate(const FrameTime&) {
    auto* target = skeleton.TryGet();
    // Without a skeleton or its data the follower stays where it is; a wrong bone name throws
    // instead.
    if (!target || !target->HasData()) return;
    Bone* followed = target->GetSkeleton().FindBone(bone);
    if (!followed)
        throw std::invalid_argument(
            fmt::format("{} follows a bone '{}' that the skeleton lacks", Owner().Path(), bone));
    GetTransform().SetPosition(target->SkeletonToWorld(followed->WorldPosition()));
    if (followRotation)
        GetTransform().SetRotation(target->GetTransform().Rotation() *
                                   glm::angleAxis(glm::radians(followed->WorldRotation()), glm::vec3(0, 0, 1)));
}

void SkeletonAnimation::OnCreated() {
    // A skeleton that was already set takes precedence over the authored one.
    if (_authoredData && !_skeleton) SetData(ObjectOf(_authoredData));
    if (!_authoredSkins.empty() || !_authoredAnimations.empty()) {
        if (!_skeleton)
            throw std::invalid_argument(
                fmt::format("the skeleton animation on {} names skins or animations but no skeleton", Owner().Path()));
    }
    if (_authoredSkins.size() == 1) {
        _skeleton->SetSkin(_authoredSkins.front());
    } else if (_authoredSkins.size() > 1) {
        // Skins "a" and "b" become one named "a+b", with b winning where both have the same
        // attachment for a slot.
        _skeleton->SetSkin(_skeleton->MergeSkins(_authoredSkins, fmt::format("{}", fmt::join(_authoredSkins, "+"))));
    }
    // The position in the list is the track, so later animations apply over earlier ones.
    for (size_t track = 0; track < _authoredAnimations.size(); ++track)
        _state->SetAnimation(static_cast<int>(track), _authoredAnimations[track], _authoredLoop);
    // SetData posed the skeleton before the skins and animations were set; this shows them from
    // the start and records their entries as already posed.
    if (_skeleton) Refresh();
}

void SkeletonAnimation::Fields(FieldTable<SkeletonAnimation>& t) {
    t.Add("skeleton", &SkeletonAnimation::_authoredData);
    t.Add("skins", &SkeletonAnimation::_authoredSkins);
    t.Add("animations", &SkeletonAnimation::_authoredAnimations);
    t.Add("loop", &SkeletonAnimation::_authoredLoop);
    t.Add("timeScale", &SkeletonAnimation::timeScale);
}

// followRotation may be left out; the other two are required, as LateUpdate has nothing to follow
// without them.
void BoneFollower::Fields(FieldTable<BoneFollower>& t) {
    t.Add("skeleton", &BoneFollower::skeleton).Required();
    t.Add("bone", &BoneFollower::bone).Required();
    t.Add("followRotation", &BoneFollower::followRotation);
}

}  // namespace engine
