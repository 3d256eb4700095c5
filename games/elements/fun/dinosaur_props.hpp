#pragma once
// The dinosaur world's props: an egg that breaks, the child in it and its mother.

#include "games/elements/fun/scene_prop.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace games::fun {

class DinoEggFunItem final : public ScenePropBase {
public:
    static constexpr int ClickToBreakCount = 4;
    static void Fields(engine::FieldTable<DinoEggFunItem>& t);
    engine::Event<> EggBroken;

    // Cracks one stage further; the fourth breaks it.
    void Act() override;
    void Activate() override {}
    void Reset() override {}
    int Clicks() const noexcept { return _clicksCount; }

    engine::EnumKey _crackSound;

protected:
    void Update(const engine::FrameTime& time) override;

private:
    int _clicksCount = 0;
    // Seconds until the collider comes back after a stage; negative when none waits.
    float _stageLeft = -1;
};

class DinoChildFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<DinoChildFunItem>& t);
    void Act() override;
    void Activate() override {}
    void Reset() override {}
    // On, it idles and takes taps; it waits switched off until the egg breaks.
    void SetActive(bool active);
};

class DinoMomFunItem final : public ScenePropBase {
public:
    static constexpr std::string_view IdleAnimation = "dino_mom_idle";
    static constexpr std::string_view SmileAnimation = "dino_mom_smile";
    static void Fields(engine::FieldTable<DinoMomFunItem>& t);

    // Swallows the egg, or goes home once it has broken; only at the end of her walk.
    void Act() override;
    // Collider off; the idle cycle starts.
    void Activate() override;
    void Reset() override {}
    void SetEggState(bool broken) { _eggBroken = broken; }

    engine::Handle<engine::SceneObject> _leftStartPosition;
    engine::Handle<engine::SceneObject> _leftEndPosition;

    enum class Stage { Stopped, Waiting, GoingOut, AtTheEnd, GoingBack, Swallowing };
    Stage CurrentStage() const noexcept { return _stage; }

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void StartCycle();
    void StopCycle();
    void GoBack(bool restart);
    void Enter(Stage stage, float seconds);

    bool _eggBroken = false;
    Stage _stage = Stage::Stopped;
    float _stageLeft = 0;
    // At the end point: whether the collider has come on yet (the idle plays first).
    bool _waitingToOpen = false;
    engine::Ref<engine::Tween> _move;
    engine::Handle<engine::TrackEntry> _currentTrackEntry;
};

}  // namespace games::fun
