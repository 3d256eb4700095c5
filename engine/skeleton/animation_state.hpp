#pragma once
// Plays animations of a skeleton on up to six tracks. Each track has a current entry, which may
// mix in from the entry it replaced, and a queue. Tracks apply in index order, each over the pose
// the tracks below left, weighted by the entry's alpha.
//
// Callbacks, raised per entry and per state: Started; Interrupted and Ended when an entry is
// replaced or cleared (a replaced entry ends before the new one starts and never completes);
// Completed each time an entry reaches the end of its animation (every loop); EventFired for the
// named events of the animation as its time passes them (while mixing in, past its eventThreshold).

#include "engine/core/event.hpp"
#include "engine/skeleton/skeleton.hpp"

#include <deque>
#include <map>

namespace engine {

struct SkeletonEvent {
    const EventData* data;
    float time;
    int intValue;
    float floatValue;
    std::string stringValue;
};

class TrackEntry final : public Object {
public:
    const AnimationData* Animation() const noexcept { return _animation; }  // null for an empty animation
    std::string AnimationName() const { return _animation ? _animation->name : std::string(); }
    int TrackIndex() const noexcept { return _track; }

    bool loop = false;
    float alpha = 1;
    float mixDuration = 0;
    float timeScale = 1;
    // Held at full weight while the next entry mixes in over it (keys the next one lacks stay).
    bool holdPrevious = false;
    // While the entry mixes in, an event of its animation fires only where the mix (0 to 1 over
    // mixDuration) had reached this; events passed earlier in the mix are skipped.
    float eventThreshold = 0;

    float TrackTime() const noexcept { return _trackTime; }
    void SetTrackTime(float seconds) noexcept { _trackTime = _lastTime = seconds; }
    float Duration() const noexcept { return _animation ? _animation->duration : 0; }
    // The time within the animation: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    bool IsComplete() const noexcept { return _trackTime >= Duration(); }
    bool HasEnded() const noexcept { return _ended; }
    TrackEntry* MixingFrom() const noexcept { return _mixingFrom.Raw(); }

    Event<TrackEntry&> Started;
    Event<TrackEntry&> Interrupted;
    Event<TrackEntry&> Ended;
    Event<TrackEntry&> Completed;
    Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    friend class AnimationState;
    const AnimationData* _animation = nullptr;
    int _track = 0;
    float _trackTime = 0;
    float _lastTime = -1;  // time already processed for events and completion
    float _delay = 0;      // for queued entries: seconds of the previous entry's time before starting
    float _mixTime = 0;
    bool _started = false;
    bool _ended = false;
    Ref<TrackEntry> _mixingFrom;
};

class AnimationState final : public Object {
public:
    static constexpr int MaxTracks = 6;

    explicit AnimationState(Ref<SkeletonData> data);
    // After the skeleton's data was swapped: entries are cleared (they end).
    void SetData(Ref<SkeletonData> data);

    // Replaces the track's entry; the old one is interrupted and ends, mixing out over the
    // entry's mixDuration (from the mix table at first). Throws for an unknown animation or track.
    Ref<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    // Queues an entry to start `delay` seconds after the current one starts, or, with a delay of 0
    // or less, that many seconds before the current one ends (less its mix). An empty track
    // starts it at once.
    Ref<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay);
    // An entry without animation: mixing to it fades the track out.
    Ref<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    Ref<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* Current(int track) const;

    float defaultMix = 0.2f;
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float Mix(std::string_view from, std::string_view to) const;
    float timeScale = 1;

    // Advances time and raises the callbacks that fall in it.
    void Update(float seconds);
    // Poses the skeleton: bones from the setup pose and slots from their rest (Skeleton::SetSlotsToRest),
    // then each track over the result. Call UpdateWorldTransform after.
    void Apply(Skeleton& skeleton);

    Event<TrackEntry&> Started;
    Event<TrackEntry&> Interrupted;
    Event<TrackEntry&> Ended;
    Event<TrackEntry&> Completed;
    Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    enum class Kind { Start, Interrupt, End, Complete, Fire };
    struct Pending {
        Kind kind;
        Ref<TrackEntry> entry;
        SkeletonEvent event;
    };
    struct Track {
        Ref<TrackEntry> current;
        std::deque<Ref<TrackEntry>> queue;
    };

    Ref<TrackEntry> MakeEntry(int track, const AnimationData* animation, bool loop);
    const AnimationData& RequireAnimation(std::string_view name) const;
    void CheckTrack(int track) const;
    void Switch(int track, Ref<TrackEntry> next, bool interrupt);
    void EndEntry(TrackEntry& entry, bool interrupted);
    void CollectTimeEvents(TrackEntry& entry);
    void Queue(Kind kind, const Ref<TrackEntry>& entry, SkeletonEvent event = {});
    void Drain();
    void ApplyEntry(Skeleton& skeleton, TrackEntry& entry);

    Ref<SkeletonData> _data;
    std::array<Track, MaxTracks> _tracks;
    std::map<std::pair<std::string, std::string>, float, std::less<>> _mixes;
    std::vector<Pending> _pending;
    bool _draining = false;
};

}  // namespace engine
