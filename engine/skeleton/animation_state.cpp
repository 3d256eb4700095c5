/*
 * Plays skeletal animations on a fixed number of tracks and blends them into a skeleton's pose. A
 * track has a current entry and a queue of waiting ones, and the current entry can hold the entry
 * it is mixing from. Update moves the clocks, starts queued entries and collects events; Apply
 * reads those clocks to write the pose and moves none of them. Events go into one pending list,
 * which Drain raises after the tracks have been changed, so listeners can call back into the
 * state.
 */
#include "engine/skeleton/animation_state.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// A time step never fires more than this many loops of one animation.
constexpr int MaxLoopsPerUpdate = 1000;

// Scans for the last key at or before `time`, so keys must be in ascending order. Keys at 0, 1 and
// 2 give index 1 for time 1; a time before the first key also gives 0, which callers have to
// handle themselves.
template <class V>
size_t Segment(const std::vector<Key<V>>& keys, float time) {
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    return i;
}

// Needs at least one key. The first value holds before the first key and the last value after the
// last; between keys at 1 and 3, time 2 feeds 0.5 to the first key's curve.
template <class V>
V Sample(const std::vector<Key<V>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    size_t i = Segment(keys, time);
    if (i + 1 >= keys.size()) return keys.back().value;
    float span = keys[i + 1].time - keys[i].time;
    float t = span <= 0 ? 1 : keys[i].curve.Apply((time - keys[i].time) / span);
    return glm::mix(keys[i].value, keys[i + 1].value, t);
}

// Turns the short way round: std::remainder brings the difference into -180..180, so 350 to 10 is
// a turn of +20 and its midpoint is 360, not 180. The result is not wrapped.
float MixAngle(float from, float to, float t) { return from + std::remainder(to - from, 360.0f) * t; }

// A null animation is accepted and has no timelines; that is how empty entries look here.
const BoneTimeline* FindBoneTimeline(const AnimationData* animation, int bone, BoneProperty property) {
    if (!animation) return nullptr;
    for (auto& timeline : animation->bones)
        if (timeline.bone == bone && timeline.property == property) return &timeline;
    return nullptr;
}

template <class Timeline>
const Timeline* FindSlotTimeline(const std::vector<Timeline>& timelines, int slot) {
    for (auto& timeline : timelines)
        if (timeline.slot == slot) return &timeline;
    return nullptr;
}

// The pose a bone timeline asks for at `time`, from the setup pose.
glm::vec3 BoneValue(const BoneTimeline& timeline, const BoneData& setup, float time) {
    glm::vec2 key = Sample(timeline.keys, time);
    switch (timeline.property) {
        case BoneProperty::Rotate:
            // Rotation and translation keys are offsets from the setup pose, scale keys are
            // factors: setup rotation 30 with key 15 gives 45, setup scale 2 with key 1.5 gives 3.
            return {setup.rotation + key.x, 0, 0};
        case BoneProperty::Translate:
            return {setup.position + key, 0};
        case BoneProperty::Scale:
            return {setup.scale * key, 0};
    }
    return {};
}

// Packs any property into a vec3, with rotation in x, so that one blending path serves all three.
// BoneValue and SetValue use the same layout.
glm::vec3 CurrentValue(const Bone& bone, BoneProperty property) {
    switch (property) {
        case BoneProperty::Rotate:
            return {bone.rotation, 0, 0};
        case BoneProperty::Translate:
            return {bone.position, 0};
        case BoneProperty::Scale:
            return {bone.scale, 0};
    }
    return {};
}

glm::vec3 MixBone(BoneProperty property, glm::vec3 a, glm::vec3 b, float t) {
    if (property == BoneProperty::Rotate) return {MixAngle(a.x, b.x, t), 0, 0};
    return glm::mix(a, b, t);
}

void SetValue(Bone& bone, BoneProperty property, glm::vec3 value) {
    switch (property) {
        case BoneProperty::Rotate:
            bone.rotation = value.x;
            break;
        case BoneProperty::Translate:
            bone.position = glm::vec2(value);
            break;
        case BoneProperty::Scale:
            bone.scale = glm::vec2(value);
            break;
    }
}

// No value means the timeline has nothing to say yet and the slot stays as it is. That differs
// from a key holding an empty name, which removes the attachment.
std::optional<std::string> AttachmentAt(const SlotAttachmentTimeline& timeline, float time) {
    if (timeline.keys.empty() || time < timeline.keys.front().time) return std::nullopt;
    return timeline.keys[Segment(timeline.keys, time)].value;
}

}  // namespace

// Track time keeps growing past the end, since completions and queue delays are measured on it;
// only the time used for sampling is bounded. With duration 2, track time 5 samples at 1 when
// looping and at 2 otherwise.
float TrackEntry::AnimationTime() const {
    float duration = Duration();
    if (duration <= 0) return 0;
    if (loop) return std::fmod(_trackTime, duration);
    return std::min(_trackTime, duration);
}

AnimationState::AnimationState(Ref<SkeletonData> data) : _data(std::move(data)) {
    if (!_data) throw std::invalid_argument("an animation state needs skeleton data");
}

void AnimationState::SetData(Ref<SkeletonData> data) {
    if (!data) throw std::invalid_argument("an animation state needs skeleton data");
    // Entries hold bare pointers to animations inside the old data, so the tracks are emptied
    // while `_data` still refers to it.
    ClearTracks();
    _data = std::move(data);
}

void AnimationState::CheckTrack(int track) const {
    if (track < 0 || track >= MaxTracks)
        throw std::out_of_range(fmt::format("track {} is outside 0..{}", track, MaxTracks - 1));
}

const AnimationData& AnimationState::RequireAnimation(std::string_view name) const {
    if (auto* animation = _data->FindAnimation(name)) return *animation;
    throw std::invalid_argument(fmt::format("skeleton '{}' has no animation '{}'", _data->name, name));
}

// The pair is ordered: a mix set from one animation to another does not apply the other way round,
// where Mix falls back to `defaultMix`.
void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    _mixes[{std::string(from), std::string(to)}] = seconds;
}

float AnimationState::Mix(std::string_view from, std::string_view to) const {
    auto found = _mixes.find(std::pair<std::string, std::string>(from, to));
    return found != _mixes.end() ? found->second : defaultMix;
}

Ref<TrackEntry> AnimationState::MakeEntry(int track, const AnimationData* animation, bool loop) {
    auto entry = New<TrackEntry>();
    entry->_track = track;
    entry->_animation = animation;
    entry->loop = loop;
    auto& t = _tracks[static_cast<size_t>(track)];
    // The mix time is looked up against the entry that will precede this one, the queue's tail or
    // else the current entry. SetAnimation therefore clears the queue before calling this, and the
    // Add methods push only afterwards. The first entry on a track gets no mix.
    TrackEntry* last = !t.queue.empty() ? t.queue.back().Raw() : t.current.Raw();
    entry->mixDuration = last ? Mix(last->AnimationName(), entry->AnimationName()) : 0;
    return entry;
}

Ref<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    CheckTrack(track);
    // The lookup throws before the queue is touched, so an unknown name leaves the track as it
    // was.
    const AnimationData& data = RequireAnimation(animation);
    auto& t = _tracks[static_cast<size_t>(track)];
    t.queue.clear();
    auto entry = MakeEntry(track, &data, loop);
    Switch(track, entry, true);
    Drain();
    return entry;
}

// An entry without an animation brings no timelines, so during the mix the outgoing entry's values
// fade to whatever lies below this track, unless that entry has `holdPrevious` set.
Ref<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    CheckTrack(track);
    _tracks[static_cast<size_t>(track)].queue.clear();
    auto entry = MakeEntry(track, nullptr, false);
    entry->mixDuration = mixDuration;
    Switch(track, entry, true);
    Drain();
    return entry;
}

Ref<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
    CheckTrack(track);
    const AnimationData& data = RequireAnimation(animation);
    auto entry = MakeEntry(track, &data, loop);
    auto& t = _tracks[static_cast<size_t>(track)];
    TrackEntry* last = !t.queue.empty() ? t.queue.back().Raw() : t.current.Raw();
    if (!last && delay <= 0) {
        Switch(track, entry, false);
        Drain();
        return entry;
    }
    // A delay of zero or less counts from the end of the preceding entry, less the mix: duration
    // 2, mix 0.5 and delay 0 give 1.5, so the mix finishes as that entry's first pass ends. A
    // positive delay is kept and compared with that entry's track time.
    entry->_delay = delay <= 0 && last ? std::max(0.0f, last->Duration() + delay - entry->mixDuration) : delay;
    t.queue.push_back(entry);
    return entry;
}

Ref<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    CheckTrack(track);
    auto& t = _tracks[static_cast<size_t>(track)];
    TrackEntry* last = !t.queue.empty() ? t.queue.back().Raw() : t.current.Raw();
    auto entry = MakeEntry(track, nullptr, false);
    entry->mixDuration = mixDuration;
    // The caller's mix time replaces the one from the table here too. Unlike AddAnimation, this
    // queues the entry even on an idle track, where Update starts it.
    entry->_delay = delay <= 0 && last ? std::max(0.0f, last->Duration() + delay - mixDuration) : std::max(0.0f, delay);
    t.queue.push_back(entry);
    return entry;
}

// Cuts without a mix: the next Apply shows only what the other tracks and the setup pose give. The
// track is already empty when the listeners run.
void AnimationState::ClearTrack(int track) {
    CheckTrack(track);
    auto& t = _tracks[static_cast<size_t>(track)];
    t.queue.clear();
    if (auto current = std::move(t.current)) {
        t.current.Reset();
        EndEntry(*current, true);
    }
    Drain();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < MaxTracks; ++track) ClearTrack(track);
}

TrackEntry* AnimationState::Current(int track) const {
    CheckTrack(track);
    return _tracks[static_cast<size_t>(track)].current.Raw();
}

// Raises the outgoing entry's events ahead of the new one's Start. The outgoing entry is marked
// ended yet can live on in `_mixingFrom`, where it still supplies a pose but no more time events.
// An outgoing empty entry has no pose to mix from, so the new one takes over at once.
void AnimationState::Switch(int track, Ref<TrackEntry> next, bool interrupt) {
    auto& t = _tracks[static_cast<size_t>(track)];
    Ref<TrackEntry> previous = std::move(t.current);
    if (previous) {
        EndEntry(*previous, interrupt);
        previous->_mixingFrom.Reset();  // mix from one entry at a time
        if (next->mixDuration > 0 && previous->_animation) next->_mixingFrom = previous;
    }
    next->_mixTime = 0;
    next->_started = true;
    t.current = next;
    Queue(Kind::Start, next);
}

// The flag makes this harmless to repeat: an entry gets its End event once, preceded by Interrupt
// if it was cut off.
void AnimationState::EndEntry(TrackEntry& entry, bool interrupted) {
    if (entry._ended) return;
    entry._ended = true;
    Ref<TrackEntry> ref(&entry);
    if (interrupted) Queue(Kind::Interrupt, ref);
    Queue(Kind::End, ref);
}

void AnimationState::Update(float seconds) {
    float delta = seconds * timeScale;
    for (int track = 0; track < MaxTracks; ++track) {
        auto& t = _tracks[static_cast<size_t>(track)];
        if (!t.current) {
            if (t.queue.empty()) continue;
            // On an idle track the front entry's delay is counted down; behind a playing entry it
            // is left alone and compared with that entry's track time.
            t.queue.front()->_delay -= delta;
            if (t.queue.front()->_delay > 0) continue;
            auto next = t.queue.front();
            t.queue.pop_front();
            Switch(track, next, false);
            CollectTimeEvents(*next);
            continue;
        }
        Ref<TrackEntry> current = t.current;
        current->_trackTime += delta * current->timeScale;
        if (auto* from = current->_mixingFrom.Raw()) {
            // The outgoing entry keeps moving during the mix at its own speed, while the mix clock
            // follows the state's time.
            from->_trackTime += delta * from->timeScale;
            current->_mixTime += delta;
        }
        // This has to come before the two steps below: dropping `_mixingFrom` would lose the mix
        // that the event threshold is tested against, and switching would end the entry and
        // silence its last events.
        CollectTimeEvents(*current);
        if (current->_mixingFrom && current->_mixTime >= current->mixDuration) current->_mixingFrom.Reset();
        if (!t.queue.empty() && current->_trackTime >= t.queue.front()->_delay) {
            // The time past the switch point is handed on, so the start does not depend on frame
            // length: delay 1.5 reached at 1.6 starts the next entry 0.1 in, times its own time
            // scale.
            float overshoot = current->_trackTime - t.queue.front()->_delay;
            auto next = t.queue.front();
            t.queue.pop_front();
            Switch(track, next, false);
            next->_trackTime = overshoot * next->timeScale;
            CollectTimeEvents(*next);
        }
    }
    Drain();
}

void AnimationState::CollectTimeEvents(TrackEntry& entry) {
    if (entry._ended) return;
    Ref<TrackEntry> ref(&entry);
    float last = entry._lastTime, now = entry._trackTime;
    // The next call picks up where this one stops. While `_lastTime` is negative nothing has been
    // collected yet, and the start is inclusive so that a key at time 0 fires.
    entry._lastTime = now;
    float duration = entry.Duration();
    // The mix at a track time this update passed: the mix clock runs on the state's time, the
    // track on the entry's own time scale.
    bool mixingIn = entry._mixingFrom && entry.mixDuration > 0 && entry.eventThreshold > 0;
    // Works back from the present: at track time 1.0 and time scale 2, an event at 0.8 was 0.1
    // seconds ago, so a mix clock of 0.3 out of 0.4 gives 0.5.
    auto mixAt = [&](float trackTime) {
        float since = entry.timeScale > 0 ? (now - trackTime) / entry.timeScale : 0;
        return std::clamp((entry._mixTime - since) / entry.mixDuration, 0.0f, 1.0f);
    };
    // `from` and `to` are times within the animation, which starts at `cycleStart` of track time.
    auto fire = [&](float from, float to, bool includeFrom, float cycleStart) {
        if (!entry._animation) return;
        for (auto& key : entry._animation->events) {
            // The start is normally excluded and the end included, so a key exactly where one
            // update stops does not fire again in the next.
            bool after = includeFrom ? key.time >= from : key.time > from;
            if (after && key.time <= to && (!mixingIn || mixAt(cycleStart + key.time) >= entry.eventThreshold)) {
                const EventData& data = _data->events[static_cast<size_t>(key.event)];
                // Values missing from the key fall back to those of the event's definition.
                Queue(Kind::Fire, ref,
                      {&data, key.time, key.intValue.value_or(data.intValue), key.floatValue.value_or(data.floatValue),
                       key.stringValue.value_or(data.stringValue)});
            }
        }
    };
    // An animation without length fires no events and completes once, on the first collection.
    if (duration <= 0) {
        if (last < 0) Queue(Kind::Complete, ref);
        return;
    }
    if (!entry.loop) {
        // The end was already reached in an earlier call, so the completion is not repeated.
        if (last >= duration) return;
        fire(std::max(last, 0.0f), std::min(now, duration), last < 0, 0);
        if (now >= duration) Queue(Kind::Complete, ref);
        return;
    }
    // Looping: each cycle passed fires its events, then a completion.
    float start = std::max(last, 0.0f);
    bool includeStart = last < 0;
    // With duration 1, going from 0.8 to 2.3 fires the keys after 0.8 up to 1, completes, fires a
    // whole cycle including its key at 0, completes again, then fires the keys up to 0.3.
    int cycle = static_cast<int>(std::floor(start / duration));
    for (int loops = 0; loops < MaxLoopsPerUpdate; ++loops) {
        float cycleStart = static_cast<float>(cycle) * duration;
        float cycleEnd = cycleStart + duration;
        float to = std::min(now, cycleEnd) - cycleStart;
        fire(start - cycleStart, to, includeStart, cycleStart);
        if (now < cycleEnd) break;
        Queue(Kind::Complete, ref);
        ++cycle;
        start = cycleEnd;
        includeStart = true;
        if (now == cycleEnd) break;
    }
}

void AnimationState::Queue(Kind kind, const Ref<TrackEntry>& entry, SkeletonEvent event) {
    // Time passes only for live entries, so an entry that was replaced never completes or fires.
    if ((kind == Kind::Complete || kind == Kind::Fire) && entry->_ended) return;
    _pending.push_back({kind, entry, std::move(event)});
}

void AnimationState::Drain() {
    // A listener that changes a track gets here again; returning at once leaves its events to the
    // outer loop, which rereads the list's size on each turn.
    if (_draining) return;
    _draining = true;
    // A listener may release the last outside reference to this state, so one is held until the
    // loop is done.
    Ref<AnimationState> keep(this);
    // Listeners may start or clear animations; what they cause is raised after, in order.
    for (size_t i = 0; i < _pending.size(); ++i) {
        // Copied, because a listener can append to `_pending` and move its storage.
        Pending item = _pending[i];
        TrackEntry& entry = *item.entry;
        switch (item.kind) {
            case Kind::Start:
                entry.Started.Raise(entry), Started.Raise(entry);
                break;
            case Kind::Interrupt:
                entry.Interrupted.Raise(entry), Interrupted.Raise(entry);
                break;
            case Kind::End:
                entry.Ended.Raise(entry), Ended.Raise(entry);
                break;
            case Kind::Complete:
                entry.Completed.Raise(entry), Completed.Raise(entry);
                break;
            case Kind::Fire:
                entry.EventFired.Raise(entry, item.event), EventFired.Raise(entry, item.event);
                break;
        }
    }
    _pending.clear();
    _draining = false;
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Timelines address bones and slots by index, so both sides must share the very same data
    // object.
    if (skeleton.DataRef().Raw() != _data.Raw())
        throw std::logic_error("the animation state and the skeleton use different data");
    // Starting from rest each time makes the pose depend on the tracks alone, not on the last
    // frame. Tracks are then applied in rising order, each blending over the result of those
    // before it.
    skeleton.SetBonesToSetupPose();
    skeleton.SetSlotsToRest();
    for (auto& t : _tracks)
        if (t.current) ApplyEntry(skeleton, *t.current);
}

void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& entry) {
    const TrackEntry* from = entry._mixingFrom.Raw();
    float mix = !from || entry.mixDuration <= 0 ? 1.0f : std::clamp(entry._mixTime / entry.mixDuration, 0.0f, 1.0f);
    float alpha = entry.alpha;
    const AnimationData* to = entry._animation;
    const AnimationData* previous = from ? from->_animation : nullptr;
    float time = entry.AnimationTime();
    float fromTime = from ? from->AnimationTime() : 0;
    auto& bones = skeleton.Bones();

    // First mixes the outgoing value with the incoming one, then blends the result over what is
    // below by the entry's alpha. With 0 below, outgoing 10, incoming 20, mix 0.25 and alpha 0.5,
    // the mix gives 12.5 and the bone gets 6.25.
    auto applyBone = [&](int boneIndex, BoneProperty property, const BoneTimeline* mine, const BoneTimeline* theirs) {
        Bone& bone = bones[static_cast<size_t>(boneIndex)];
        glm::vec3 below = CurrentValue(bone, property);
        glm::vec3 target = mine ? BoneValue(*mine, *bone.data, time) : below;
        glm::vec3 mixed = target;
        if (theirs) {
            glm::vec3 old = BoneValue(*theirs, *bone.data, fromTime);
            // A property only the outgoing entry animates fades towards the value below, or with
            // `holdPrevious` stays at full strength until the mix ends.
            mixed = !mine && from->holdPrevious ? old : MixBone(property, old, target, mix);
        }
        SetValue(bone, property, MixBone(property, below, mixed, alpha));
    };
    if (to)
        for (auto& timeline : to->bones)
            applyBone(timeline.bone, timeline.property, &timeline,
                      from ? FindBoneTimeline(previous, timeline.bone, timeline.property) : nullptr);
    // Only properties the incoming animation lacks are handled here. Writing a shared one again
    // would take the first result for the value below and blend twice.
    if (previous)
        for (auto& timeline : previous->bones)
            if (!FindBoneTimeline(to, timeline.bone, timeline.property))
                applyBone(timeline.bone, timeline.property, nullptr, &timeline);

    auto& slots = skeleton.Slots();
    // Follows the same rules as the bones, with colours mixed per component.
    auto applyColor = [&](int slotIndex, const SlotColorTimeline* mine, const SlotColorTimeline* theirs) {
        Slot& slot = slots[static_cast<size_t>(slotIndex)];
        glm::vec4 below = slot.color;
        glm::vec4 target = mine ? Sample(mine->keys, time) : below;
        glm::vec4 mixed = target;
        if (theirs) {
            glm::vec4 old = Sample(theirs->keys, fromTime);
            mixed = !mine && from->holdPrevious ? old : glm::mix(old, target, mix);
        }
        slot.color = glm::mix(below, mixed, alpha);
    };
    if (to)
        for (auto& timeline : to->colors)
            applyColor(timeline.slot, &timeline,
                       previous ? FindSlotTimeline(previous->colors, timeline.slot) : nullptr);
    if (previous)
        for (auto& timeline : previous->colors)
            if (!to || !FindSlotTimeline(to->colors, timeline.slot)) applyColor(timeline.slot, nullptr, &timeline);

    // Attachments switch, they do not blend: the incoming entry's win from halfway through the mix.
    auto applyAttachment = [&](const SlotAttachmentTimeline& timeline, float at) {
        // A switch cannot be weighted, so an entry below half alpha leaves attachments alone.
        if (alpha < 0.5f) return;
        if (auto name = AttachmentAt(timeline, at)) {
            auto& slot = slots[static_cast<size_t>(timeline.slot)];
            slot.attachmentName = *name;
            slot.attachment = name->empty() ? nullptr : skeleton.FindAttachment(timeline.slot, *name);
        }
    };
    if (previous && mix < 0.5f)
        for (auto& timeline : previous->attachments) applyAttachment(timeline, fromTime);
    // In the first half of a mix, the incoming timelines apply only to slots the outgoing
    // animation has no attachment timeline for.
    if (to)
        for (auto& timeline : to->attachments)
            if (mix >= 0.5f || !previous || !FindSlotTimeline(previous->attachments, timeline.slot))
                applyAttachment(timeline, time);
}

}  // namespace engine
