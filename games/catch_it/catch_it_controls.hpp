#pragma once
// Small pieces of the catch-it game: the drag time-out, the game's pooled particle effects by
// kind, and the skeletal controls of the basket and of the characters, which hold the authored
// names of their animations, skins and events and choose the skin for a colour.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "foundation/pools/pools.hpp"
#include "games/catch_it/catch_it_enums.hpp"
#include "games/elements/effects/poolable_particle.hpp"
#include "games/elements/mascot/base_spine_object_control.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::catch_it {

// A cancellable one-shot time-out, in seconds of game time.
class Timer final : public engine::ScopedObject {
public:
    explicit Timer(engine::Ref<engine::TaskScope> scope) : ScopedObject(std::move(scope)) {}

    // Drops a pending time-out, then runs `action` once `seconds` have passed, unless stopped.
    void Start(std::function<void()> action, float seconds);
    void Stop() { Dispose(); }
    void Dispose();
    bool IsRunning() const noexcept { return _pending && !*_pending; }
    bool CanInvoke() const noexcept { return IsRunning(); }

private:
    engine::Task<> WaitAsync(std::shared_ptr<bool> cancelled, std::function<void()> action, float seconds);

    // Set to true when the pending time-out is dropped.
    std::shared_ptr<bool> _pending;
};

struct CatchItParticleTask final : foundation::IPoolTask {
    CatchItParticleType _particleType = CatchItParticleType::Star;
    engine::Handle<effects::PoolableParticle> _particlePrefab;
    int _poolCapacity = 1;

    static void Fields(engine::FieldTable<CatchItParticleTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(_particleType); }
    engine::SceneObject* ItemPrefab() const override;
    int DefaultPoolCapacity() const override { return _poolCapacity; }
};

// What a particle play is told besides its kind and place.
struct ParticlePlay {
    float Delay = 0;
    // Back to the pool once it has played.
    bool OnReturnToPool = true;
    // The transform to attach the particle to, and to place it at.
    std::function<engine::Transform*()> ReParentAct;
    std::function<void(effects::PoolableParticle&)> OnCreate;
    std::function<void()> OnParticleStart;
    std::function<void()> OnParticleEnd;
};

class CatchItParticleSystem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CatchItParticleSystem>& t);

    // Adds a pool group for every task, in order.
    void Initialize();
    // Completes once the particle has started; a kind without a pool group plays nothing.
    engine::Task<> PlayParticleAsync(CatchItParticleType particleType, glm::vec3 particlePosition, ParticlePlay play);

    engine::Handle<foundation::PoolController> _particlesPool;
    std::vector<CatchItParticleTask> _particlePoolTasks;
};

// The basket's skeleton: open, close, tap and the star's send-off, and a skin per colour.
class SpineBasketControl final : public mascot::BaseSpineObjectControl {
public:
    static void Fields(engine::FieldTable<SpineBasketControl>& t);

    // Blue for Blue and for every value without a skin of its own (Default).
    void SetSkin(ColorType color);
    const std::string& SkinName(ColorType color) const;

    std::string OpenName, CloseName, TapName, ActionName;
    std::string _blueSkinName, _greenSkinName, _orangeSkinName, _pinkSkinName, _purpleSkinName, _redSkinName,
        _yellowSkinName;
};

// A character's skeleton: its animations, a skin per colour, the events of the wrong-drop jump,
// and the colour last worn, which judges drops.
class SpinePlayableCharacterControl final : public mascot::BaseSpineObjectControl {
public:
    static void Fields(engine::FieldTable<SpinePlayableCharacterControl>& t);

    // Records the colour and wears its skin; throws std::out_of_range for Default.
    void SetSkin(ColorType colorType);
    catch_it::ColorType ColorType() const noexcept { return _colorType; }

    std::string CorrectAnimationName, InCorrectAnimationName, HoldingAnimationName, RunAnimationName, JumpAnimationName,
        TapAnimationName;
    std::string _blueSkinName, _greenSkinName, _orangeSkinName, _pinkSkinName, _purpleSkinName, _redSkinName,
        _yellowSkinName;
    std::string StartJumpEventName, EndJumpEventName;

private:
    catch_it::ColorType _colorType = ColorType::Default;
};

}  // namespace games::catch_it
