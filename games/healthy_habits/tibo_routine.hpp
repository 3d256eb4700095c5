#pragma once
// Tibo in the bedtime routine: his clips on his first track, played once (awaited) or looping, his
// skin without and with his pyjamas, and the sounds of his clips, each starting with its clip or at
// one of its events and stopping when an entry ends.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/healthy_habits/healthy_habits_enums.hpp"

#include <string>
#include <vector>

namespace games::healthy_habits {

class TiboControllerHealthyHabits final : public engine::Component {
public:
    // A sound of one of his clips: at its start (no event) or at its named event.
    struct AnimationData {
        std::string AnimationName;
        std::string AnimationEvent;
        HealthyHabitsAudioEnum AudioKey = HealthyHabitsAudioEnum::None;
        static void Fields(engine::FieldTable<AnimationData>& t);
    };

    static void Fields(engine::FieldTable<TiboControllerHealthyHabits>& t);

    // The game's sounds; without them his clips play silent.
    void SetHost(GamePartHost& host) { _host = engine::Handle<GamePartHost>(&host); }

    void SetSkinWithoutClothes();
    void SetSkinWithClothes();
    // The idle loop, after the current clip's end when `wait`, else at once.
    void PlayIdleAnimation(bool wait);
    engine::Task<> PlaySurpriseAnimationAsync();
    engine::Task<> PlayLaughAnimationAsync(bool wait, bool loop);
    engine::Task<> PlayBubblesAnimationAsync();
    // Ends once the dirty-teeth idle loop is set.
    engine::Task<> PlayShowYellowTeethAnimationAsync();
    engine::Task<> PlayHideYellowTeethAnimationAsync();
    engine::Task<> PlayGlassAnimationAsync();
    void PlayDropsIdleAnimation();
    void PlayStraighteningAnimation();
    void PlayHairDryingLeftAnimation();
    void PlayHairDryingRightAnimation();
    engine::Task<> PlayYawnsAnimationAsync();

    // For the player and tests: the clip on his first track, and whether he wears his pyjamas.
    std::string CurrentAnimation() const;
    bool IsDressed() const noexcept { return _dressed; }
    const std::string& IdleAnimationName() const noexcept { return _idleAnimationName; }
    const std::vector<AnimationData>& AnimationsData() const noexcept { return _animationsData; }
    engine::SkeletonAnimation& Animation() const;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::TrackEntry> PlayAnimationByName(const std::string& name, bool loop);
    engine::Task<> PlayAnimationAsync(std::string name, bool wait, bool loop);
    engine::Task<> PlayAnimationWithIdleAsync(std::string name);
    void SetSkin(const std::string& skin, bool dressed);
    void OnEntryStarted(engine::TrackEntry& entry);
    void OnEntryEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    void OnEntryEnded(engine::TrackEntry& entry);
    void PlayAnimationSound(engine::TrackEntry& entry, std::string_view eventName);

    mutable engine::Handle<engine::SkeletonAnimation> _animation;
    engine::Handle<GamePartHost> _host;
    std::vector<AnimationData> _animationsData;
    std::string _idleAnimationName;
    std::string _laughAnimationName;
    std::string _bubblesAnimationName;
    std::string _yellowTeethShowAnimationName;
    std::string _yellowTeethIdleAnimationName;
    std::string _yellowTeethHideAnimationName;
    std::string _glassAnimationName;
    std::string _hairDryerLeftAnimationName;
    std::string _hairDryerRightAnimationName;
    std::string _dropsIdleAnimationName;
    std::string _hairStraighteningAnimationName;
    std::string _yawnsAnimationName;
    std::string _surpriseAnimationName;
    std::string _skinWithoutClothes;
    std::string _skinWithClothes;
    engine::Ref<services::audio::IAudioStream> _currentAudio;
    std::vector<engine::ListenerId> _listeners;
    bool _dressed = false;
};

}  // namespace games::healthy_habits
