#pragma once
// The workshop's bell, which rises when a choice has been made and confirms it when tapped, and
// the game's three pooled particle effects: stars at the bell, stars at the bench toy, a burst
// where a toy lands on the tree.

#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/effects/poolable_particle.hpp"
#include "games/elf_workshop/elf_workshop_enums.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <functional>
#include <vector>

namespace games::elf_workshop {

class ChristmasBellButton final : public engine::Component, public IClickable {
public:
    static void Fields(engine::FieldTable<ChristmasBellButton>& t);

    // Rises from its hidden place and swings, then takes taps and runs `completion`; while it is
    // up or rising, nothing happens and the completion does not run.
    void Show(std::function<void()> completion = {});
    // Sinks and goes, then runs `completion` (at once when it is gone already).
    void Hide(std::function<void()> completion);
    // Gone at once, at its hidden place.
    void Hide();
    void SetClickable(bool clickable);

    bool IsClickable() const override { return _isClickable; }
    bool IsShown() const noexcept { return _isShown; }
    void OnTapDown() override { _onSelected.Raise(); }
    void OnTapUp() override {}
    engine::Event<>& OnSelected() { return _onSelected; }

private:
    void StopTweens();
    void Swing(bool on);

    engine::Handle<engine::Collider> _collider2D;
    engine::Handle<engine::SceneObject> _swinging;
    glm::vec3 _hidePosition{0, -6, 0};
    glm::vec3 _shownPosition{0};
    float _shownDuration = 0.4f;
    float _hideDuration = 0.3f;
    // The swing of the bell while it is up: degrees each way, seconds a swing.
    float _swingDegrees = 12;
    float _swingSeconds = 0.6f;
    bool _isClickable = false;
    bool _isShown = false;
    engine::Ref<engine::Tween> _swing;
    engine::Event<> _onSelected;
};

struct ChristmasParticleTask final : foundation::IPoolTask {
    ChristmasParticleType ParticleType = ChristmasParticleType::BellStars;
    engine::Handle<effects::PoolableParticle> ParticleTemplate;
    int PoolCapacity = 2;

    static void Fields(engine::FieldTable<ChristmasParticleTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(ParticleType); }
    engine::SceneObject* ItemPrefab() const override { return ParticleTemplate ? &ParticleTemplate->Owner() : nullptr; }
    int DefaultPoolCapacity() const override { return PoolCapacity; }
};

class ChristmasParticleSystem final : public engine::Component {
public:
    using Reparent = std::function<engine::Transform*()>;
    using ParticleAction = std::function<void(effects::PoolableParticle&)>;

    static void Fields(engine::FieldTable<ChristmasParticleSystem>& t);

    void Initialize();
    // After `delay` seconds a particle of the type plays at `position` (or at what `reparent`
    // returns, under it); back in its pool it is put away at the origin and `ended` runs.
    void PlayParticle(ChristmasParticleType type, glm::vec3 position, float delay = 0, bool returnToPool = true,
                      Reparent reparent = {}, ParticleAction created = {}, std::function<void()> started = {},
                      std::function<void()> ended = {});

private:
    void Play(ChristmasParticleType type, glm::vec3 position, bool returnToPool, const Reparent& reparent,
              const ParticleAction& created, const std::function<void()>& started, std::function<void()> ended);

    engine::Handle<foundation::PoolController> _particlesPool;
    std::vector<ChristmasParticleTask> _particlePoolTasks;
};

}  // namespace games::elf_workshop
