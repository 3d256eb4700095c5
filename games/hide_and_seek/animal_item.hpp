#pragma once
// An animal of the level: pooled by the game and reused across levels. It stands idle in the
// intro, vanishes in a puff, sits behind a hiding object at a small scale, and once found plays its
// action animation, saying its sound when its mouth opens.

#include "engine/core/event.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <functional>

namespace games::hide_and_seek {

class AnimalItem final : public fun::InteractableObject, public foundation::IPoolable, public IClickable {
public:
    static constexpr const char* IdleAnimationName = "idle";
    static constexpr const char* WiningAnimationName = "active animation";
    static constexpr const char* VoiceEventName = "opened mouth";
    static constexpr float IntroVanishSeconds = 0.2f;
    static constexpr float ShowSeconds = 0.5f;
    static constexpr float LandSeconds = 0.35f;

    static void Fields(engine::FieldTable<AnimalItem>& t);

    // IPoolable: the animal is inactive while it waits in its pool.
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    // Deactivates it and lets go of whoever listened to its taps, so that listeners never pile up
    // on an animal that serves level after level.
    void ResetPoolItem() override;
    // Hands the animal back to its pool group.
    void ReturnToPool() { _onReturnToPool.Raise(this); }

    // IClickable: a tap on a found animal raises Clicked.
    bool IsClickable() const override { return Collider().Enabled(); }
    void OnTapDown() override { _clicked.Raise(this); }
    void OnTapUp() override {}
    engine::Event<AnimalItem*>& Clicked() { return _clicked; }

    // Gives the skeleton the animal's data and plays its idle, looping.
    void SetAnimationData(engine::Ref<engine::SkeletonData> data);
    // Shrinks to nothing, calls `onVanished` as its puff starts, and waits the puff's duration.
    engine::Task<> PlayIntroDisappearingAnimationAsync(std::function<void()> onVanished);
    // Fades the animal in from transparent.
    void Show();
    // Drops, when its feet are above `groundY` (world), until they stand on it: a found animal that
    // hid up in a tree or behind a tall object lands where that object stood instead of floating.
    engine::Task<> LandAsync(float groundY);
    // Plays the action animation once from its start, calling `voice` at its "opened mouth" event.
    // A cancellation (the token or the game's) freezes the animation where it is; the task then
    // completes normally. The idle does not resume after it.
    engine::Task<> PlayActionAnimationAsync(std::function<void()> voice, engine::CancellationToken token);

    int SortingOrder() const { return _meshRenderer->SortingOrder(); }
    void SetSortingOrder(int order) { _meshRenderer->SetSortingOrder(order); }
    // For players and tests.
    float AnimationTimeScale() const;
    std::string CurrentAnimation() const;

protected:
    void OnDestroyed() override;

private:
    engine::Task<> WaitAsync(float seconds);
    void KillTweens();

    engine::Handle<engine::SkeletonAnimation> _skeletalAnimation;
    engine::Handle<engine::SkeletonRenderer> _meshRenderer;
    engine::Handle<engine::ParticleSystem> _introDisappearingParticles;
    engine::Ref<engine::Tween> _scaleTween;
    engine::Ref<engine::Tween> _fadeTween;
    engine::Ref<engine::Tween> _landTween;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
    engine::Event<AnimalItem*> _clicked;
};

}  // namespace games::hide_and_seek
