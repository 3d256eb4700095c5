#pragma once
// What makes the harvest walk go: Tibo with his basket and his animations, the movers that push
// him, the camera and their companions along, the tap input that finds the tapped crop, and the
// checker that reports the triggers Tibo walks into.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/harvest/harvest_enums.hpp"
#include "games/harvest/harvest_items.hpp"

#include <memory>
#include <vector>

namespace games::harvest {

class TiboHarvestBehaviour final : public engine::Component {
public:
    static constexpr int WalkingHeadOrder = 55;
    static constexpr int CombineHeadOrder = 70;

    struct AnimationSequence {
        TiboAnimation Animation = TiboAnimation::None;
        bool IsLoop = false;
    };

    static void Fields(engine::FieldTable<TiboHarvestBehaviour>& t);

    // At the start position, every animation stopped, his head over the basket.
    void Initialize(engine::Transform& startPosition);
    // Plays on track 0; a looping one completes at once, another when it has played through, or
    // quietly as soon as another animation starts.
    engine::Task<> PlayAnimationAsync(TiboAnimation animation, bool loop);
    // Plays each in turn, skipping None; only the last may loop (std::invalid_argument otherwise).
    // Ends when another animation starts.
    engine::Task<> PlayAnimationSequenceAsync(std::vector<AnimationSequence> sequence);
    // The sequence again and again until StopLoopedAnimation or another animation starts.
    engine::Task<> PlayLoopedAnimationSequenceAsync(std::vector<AnimationSequence> sequence);
    void StopAnimation() { ++_animationVersion; }
    void StopLoopedAnimation() { ++_loopVersion; }
    // Every track cleared and the skeleton back in its set-up pose.
    void ClearAnimation();
    void UpdateHeadSortingOrder() { SetHeadOrder(CombineHeadOrder); }
    void SetAnimationTimeScale(float scale);
    TiboAnimation CurrentAnimation() const;

    engine::SkeletonAnimation& SkeletonComponent() const { return *_skeletonAnimation; }
    engine::Transform& BasketPivot() const { return _basketPivot->GetTransform(); }
    engine::Transform& GlassPivot() const { return _glassPivot->GetTransform(); }
    engine::Transform& Mouth() const { return _mouth->GetTransform(); }

private:
    void SetHeadOrder(int order);
    // False when another animation took over before the end.
    engine::Task<bool> PlayAsync(TiboAnimation animation, bool loop);
    engine::Task<bool> PlaySequenceAsync(std::vector<AnimationSequence> sequence);

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Handle<engine::SkeletonRenderer> _headRenderer;
    engine::Handle<engine::SceneObject> _basketPivot;
    engine::Handle<engine::SceneObject> _glassPivot;
    engine::Handle<engine::SceneObject> _mouth;
    // Each new animation, and each stop, moves these on: a wait of an older one ends.
    uint64_t _animationVersion = 0;
    uint64_t _loopVersion = 0;
};

// Moves one object along a direction at the speed it is given each frame.
class ObjectMover final {
public:
    // Throws std::invalid_argument naming "objectToMove" for a missing object.
    ObjectMover(glm::vec3 moveDirection, engine::SceneObject* objectToMove);
    void Update(float deltaTime, float speed);
    void Dispose() { _objectToMove = {}; }
    bool HasObject() const { return _objectToMove.IsAlive(); }
    engine::SceneObject* Object() const { return _objectToMove.TryGet(); }

private:
    glm::vec3 _moveDirection;
    engine::Handle<engine::SceneObject> _objectToMove;
};

// The game's taps: a tap on a crop raises ItemClicked with it, and every tap Clicked. While
// locked, crops take no taps.
class HarvestInputController final {
public:
    explicit HarvestInputController(std::shared_ptr<IGamePlayInput> gamePlayInput);
    ~HarvestInputController();
    HarvestInputController(const HarvestInputController&) = delete;
    HarvestInputController& operator=(const HarvestInputController&) = delete;

    bool IsLocked() const noexcept { return _isLocked; }
    void SetIsLocked(bool locked) noexcept { _isLocked = locked; }
    void Subscribe();
    void UnSubscribe();

    engine::Event<Item*>& ItemClicked() { return _itemClicked; }
    engine::Event<>& Clicked() { return _clicked; }

private:
    void ProcessClick(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    std::optional<engine::ListenerId> _listener;
    bool _isLocked = true;
    engine::Event<Item*> _itemClicked;
    engine::Event<> _clicked;
};

// Moves with Tibo and reports the action triggers his trigger collider meets.
class ActionCheckerController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ActionCheckerController>& t);
    void Initialize(engine::Transform& startPosition);

    engine::Event<>& ExitTrigger() { return _exitTrigger; }
    engine::Event<>& StopTiboTrigger() { return _stopTiboTrigger; }
    engine::Event<>& StopCameraTrigger() { return _stopCameraTrigger; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTriggerEntered(engine::Collider& other);

    engine::Handle<engine::Collider> _collider;
    std::optional<engine::ListenerId> _listener;
    engine::Event<> _exitTrigger;
    engine::Event<> _stopTiboTrigger;
    engine::Event<> _stopCameraTrigger;
};

}  // namespace games::harvest
