#pragma once
// Pooled decorations that fly across the screen (bubbles rising, balloons drifting, fireworks
// shooting) and react to a tap: they burst with a particle effect, or play a tap animation, then go
// back to their pool, once per launch. Emitters launch them and place them in the drawing order
// (fun_object_emitters.hpp). They move in the physics step.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/effects/sortable_renderer_object.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Collider;
class Drawable;
class ParticleSystem;
class SkeletonAnimation;
class SpriteMask;
class SpriteRenderer;
class TrackEntry;
struct SkeletonEvent;
template <class T>
class FieldTable;
}  // namespace engine

namespace games::effects {

class IInteractiveFunObject : public foundation::IPoolable, public ISortableRendererObject {
public:
    virtual void SetSpeed(float speed) = 0;
    virtual void SetTargetPosition(glm::vec3 position) = 0;
    virtual void OnLaunched() = 0;
    virtual void OnTapped() = 0;
    // Where a burst is to play.
    virtual engine::Event<glm::vec3>& OnDestroyParticleRequired() = 0;
};

// Moves straight to its target; a tap makes it vanish with a burst.
class BaseInteractiveFunObject : public engine::Component, public IInteractiveFunObject {
public:
    static void Fields(engine::FieldTable<BaseInteractiveFunObject>& t);

    engine::Handle<engine::SceneObject> destroyParticlesPoint;
    engine::Handle<engine::Collider> collider;
    // The first is the reference for sorting; the others keep their offsets from it.
    std::vector<engine::Handle<engine::Drawable>> renderers;
    std::vector<engine::Handle<engine::SpriteMask>> spriteMasks;

    bool IsTapped() const noexcept { return _isTapped; }
    bool IsTargetReached() const noexcept { return _isTargetReached; }
    bool HasMasks() const noexcept { return _hasMasks; }
    float Speed() const noexcept { return _speed; }
    glm::vec3 TargetPosition() const noexcept { return _targetPosition; }

    engine::Transform& PoolTransform() override;
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    engine::Event<glm::vec3>& OnDestroyParticleRequired() override { return _onDestroyParticleRequired; }
    void InitializeItem() override;
    void ResetPoolItem() override;
    void SetSpeed(float speed) override { _speed = speed; }
    void SetTargetPosition(glm::vec3 position) override { _targetPosition = position; }
    void OnLaunched() override;
    void OnTapped() override;
    void SetSortingLayer(int layerId) override;
    void SetSortingOrder(int order) override;

protected:
    virtual void TapReaction();
    // One physics step of movement.
    virtual void Move(float deltaTime);
    // Steps towards the target; false once it is there.
    virtual bool MoveToTarget(float deltaTime);
    void ChangeOrder(int delta);
    // Back to the pool, at most once per launch.
    void ReturnToPool();
    void MoveBodyTo(glm::vec2 position);
    void RequestBurst();

    void FixedStep(const engine::FrameTime& time) override;

    float _speed = 0;
    glm::vec3 _targetPosition{0};
    bool _isTapped = false;
    bool _isTargetReached = false;
    bool _hasMasks = false;
    bool _returned = true;

private:
    engine::Event<foundation::IPoolable*> _onReturnToPool;
    engine::Event<glm::vec3> _onDestroyParticleRequired;
};

// A skeleton with a random skin that idles while it flies and plays a tap animation, slowed, when
// tapped; the animation's named event asks for the burst.
class SpineInteractiveFunObject : public BaseInteractiveFunObject {
public:
    static void Fields(engine::FieldTable<SpineInteractiveFunObject>& t);

    engine::Handle<engine::SkeletonAnimation> animator;
    // Skins never chosen.
    std::vector<std::string> exceptedSkins;
    std::string idleAnimationName;
    std::string tapAnimationName;
    std::string particlesRequiredEventName;
    float tapSpeedDumpCoefficient = 0.4f;

    const std::vector<std::string>& AvailableSkins() const noexcept { return _availableSkins; }

    void InitializeItem() override;
    void OnLaunched() override;

protected:
    void TapReaction() override;
    virtual void ParticlesRequiredHandler(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    void OnDestroyed() override;

private:
    void StopListening();
    std::vector<std::string> _availableSkins;
    engine::ListenerId _eventListener = 0;
    engine::ListenerId _completionListener = 0;
};

// Drifts upwards, swaying, until a step no longer brings it closer to its target.
class Balloon final : public SpineInteractiveFunObject {
public:
    static void Fields(engine::FieldTable<Balloon>& t);
    // The largest sway on each axis, in units a second.
    glm::vec2 noise{0};
    void OnLaunched() override;

protected:
    void Move(float deltaTime) override;

private:
    glm::vec2 _noiseAmplitudes{0};
    glm::vec2 _noisePhases{0};
};

// A rocket on a burning wick that bursts at its skeleton's event.
class Firework final : public SpineInteractiveFunObject {
public:
    static void Fields(engine::FieldTable<Firework>& t);
    engine::Handle<engine::ParticleSystem> wickParticle;
    engine::Handle<engine::AudioSource> wickSoundSource;
    void ResetPoolItem() override;
    void OnLaunched() override;

protected:
    void ParticlesRequiredHandler(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

private:
    void StopWick();
};

struct BubbleColor {
    glm::vec4 BackColor{1};
    glm::vec4 OutlineColor{1};
    glm::vec4 LeftShineColor{1};
    glm::vec4 RightShineColor{1};
    glm::vec4 BottomShineColor{1};
    static void Fields(engine::FieldTable<BubbleColor>& t);
};

// Rises, swaying, until it passes its target's height; a tap bursts it at once.
class Bubble final : public BaseInteractiveFunObject {
public:
    static void Fields(engine::FieldTable<Bubble>& t);

    std::vector<BubbleColor> availableColors;
    engine::Handle<engine::SpriteRenderer> backgroundRenderer;
    engine::Handle<engine::SpriteRenderer> outlineRenderer;
    engine::Handle<engine::SpriteRenderer> bottomShineRenderer;
    std::vector<engine::Handle<engine::SpriteRenderer>> leftShineRenderers;
    std::vector<engine::Handle<engine::SpriteRenderer>> rightShineRenderers;
    float minScale = 0.7f;
    float maxScale = 1;
    glm::vec2 noise{0};

    void OnLaunched() override;
    void SetColor(const BubbleColor& color);

protected:
    bool MoveToTarget(float deltaTime) override;

private:
    glm::vec2 _noiseAmplitudes{0};
    glm::vec2 _noisePhases{0};
};

}  // namespace games::effects
