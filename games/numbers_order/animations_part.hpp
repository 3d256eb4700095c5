#pragma once
// The numbers order reward: when every number sits on its cloud, the clouds fly together and
// vanish into one big smiling cloud, a hand shows that it can be touched and dragged, and the
// cloud, touched or left alone, laughs, rains and shrinks away; after the rain the sky clears,
// the rainbow unfolds and the sun comes out. The skip button ends the scene at once in that
// final state.

#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <vector>

namespace ui::tools {
class StateButton;
}

namespace games::numbers_order {

// The big cloud: a touch starts its laughing shower, a drag carries it, and it shrinks away when
// the finger lifts after a drag, after the shower, or 10 s after a touched shower began.
class SmilingCloudBehaviour final : public engine::Component {
public:
    static constexpr const char* FirstCloudIdleAnimation = "cloud_idle_1";
    static constexpr const char* SecondCloudIdleAnimation = "cloud_idle_2";
    static constexpr const char* CloudTransformAnimation = "cloud_transform";
    static constexpr float UntouchedCountdown = 3;
    static constexpr float TouchedLimit = 10;
    static constexpr float DisappearDelay = 0.5f;
    static constexpr float DisappearSeconds = 0.4f;

    static void Fields(engine::FieldTable<SmilingCloudBehaviour>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    void Reset();
    void StartAnimationCountdown();
    void SkipAnimation();

    void OnFingerDown();
    void OnFingerUp();
    void OnDrag(glm::vec3 offset);

    engine::Event<>& AnimationCompleted() noexcept { return _animationCompleted; }
    bool HasDisappeared() const noexcept { return _cloudDisappear; }
    engine::SkeletonAnimation& Skeleton() const { return *_skeletonAnimation; }
    engine::BoxCollider2D& Collider() const { return *_boxCollider; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> UntouchedCountdownAsync();
    engine::Task<> TouchedShowerAsync();
    engine::Task<> TouchedLimitAsync();
    void StartTouchedLimit();
    engine::Task<> DisappearAsync();
    void EndCloud();
    void PlayWithoutBlending(const char* animation, bool loop);
    void PlayShowerSounds(bool loop);
    void StopSounds();
    static void Stop(engine::Task<>& routine);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Handle<engine::BoxCollider2D> _boxCollider;
    engine::Handle<GamePartHost> _host;
    bool _isCloudMoved = false;
    bool _isCloudAnimationStarted = false;
    bool _cloudDisappear = false;
    // Set while the touched shower is under way; a second touch stops the shower but leaves it set.
    bool _touchedShowerHandle = false;
    engine::Task<> _touchedShower;
    engine::Task<> _untouchedCountdown;
    engine::Task<> _touchedLimit;
    engine::Task<> _disappear;
    HeldSound _laughSound;
    HeldSound _cloudShowerSound;
    glm::vec3 _startPosition{0};
    glm::vec3 _startScale{1};
    glm::vec3 _skeletonStartScale{1};
    engine::Event<> _animationCompleted;
};

class AnimationsPart final : public engine::Component {
public:
    static constexpr const char* SunIdleAnimation = "sun_idle";
    static constexpr float StartDelay = 2;
    static constexpr float GatherSeconds = 1;
    static constexpr float CloudsShrinkSeconds = 0.45f;
    static constexpr float JoinAfterArrival = 0.5f;
    static constexpr float BigCloudGrowSeconds = 0.5f;
    static constexpr float HandPulse = 1.3f;
    static constexpr float HandPulseSeconds = 1;
    static constexpr int HandPulses = 2;
    static constexpr float HandMoveSeconds = 1.5f;
    static constexpr glm::vec3 HandDragTarget{3.5f, 3.5f, 0};
    static constexpr float ClearSkySeconds = 1;
    static constexpr float EndDelay = 0.5f;
    static constexpr float SkipShrinkSeconds = 0.5f;

    static void Fields(engine::FieldTable<AnimationsPart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    void StartAnimation();
    void Reset();
    // The skip button's answer.
    void OnSkipAnimationClicked();

    engine::Event<>& AnimationCompleted() noexcept { return _animationCompleted; }
    SmilingCloudBehaviour& Cloud() const { return *_cloud; }
    bool IsRunning() const noexcept { return _sceneRoutine.IsValid() && !_sceneRoutine.IsDone(); }
    engine::SceneObject& SkipButtonObject() const;
    bool IsSkyClear() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> SceneRoutineAsync();
    engine::Task<> CloudsMergeAsync();
    engine::Task<> HandHintAsync();
    engine::Task<> ClearSkyAsync();
    void ShowClearSky();
    void HideSkipButton();
    void OnCloudCompleted();
    void Subscribe();
    void Unsubscribe();
    void KillHandHint();

    std::vector<engine::Handle<engine::SceneObject>> _cloudsWithNumbers;
    engine::Handle<SmilingCloudBehaviour> _cloud;
    engine::Handle<engine::SkeletonAnimation> _sun;
    // The sun's scale when it shows: its skeleton is in drawing units.
    float _sunScale = 1;
    engine::Handle<engine::SceneObject> _greenBird;
    engine::Handle<engine::SceneObject> _yellowBird;
    engine::Handle<engine::SceneObject> _pinkBird;
    std::vector<engine::Handle<engine::SceneObject>> _rainbow;
    engine::Handle<engine::SceneObject> _cloudsGatherPoint;
    engine::Handle<engine::SpriteRenderer> _skyBgRenderer;
    glm::vec4 _graySkyColor{0.78f, 0.82f, 0.88f, 1};
    glm::vec4 _lightSkyColor{1, 1, 1, 1};
    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<engine::ParticleSystem> _skyJoinParticles;
    engine::Handle<ui::tools::StateButton> _skipButton;

    glm::vec3 _yellowBirdStartPosition{0};
    glm::vec3 _greenBirdStartPosition{0};
    glm::vec3 _pinkBirdStartPosition{0};
    std::vector<HeldSound> _animationSounds;
    engine::Handle<GamePartHost> _host;
    engine::CompletionSource<> _cloudAnimationCompletionSource;
    engine::Ref<engine::Tween> _helperSequence;
    engine::Task<> _sceneRoutine;
    bool _inputLockedByScene = false;
    bool _subscribed = false;
    std::vector<engine::ListenerId> _inputListeners;
    engine::ListenerId _cloudListener = 0;
    engine::ListenerId _skipListener = 0;
    engine::Event<> _animationCompleted;
};

}  // namespace games::numbers_order
