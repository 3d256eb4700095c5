#pragma once
// The bath toys: one floats in the bath each level and acts when tapped, with its sound: a boat
// sails the way it faces and turns about, the duck wobbles, the whale and the helicopter play their
// clip, the submarine dives and comes up elsewhere facing the other way. A toy only entertains.

#include "engine/data/field_table.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/elements/fun/water_jiggle.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/healthy_habits/healthy_habits_enums.hpp"

#include <string>
#include <vector>

namespace games::healthy_habits {

class HealthyHabitsBaseFunItem : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<HealthyHabitsBaseFunItem>& t);

    // Raised at each tap taken.
    engine::Event<> ActingStarted;
    bool IsActing = false;
    bool Mute = false;

    FunItemType Type() const noexcept { return _type; }
    // The game's sounds and buzz.
    void SetHost(GamePartHost& host) { _host = engine::Handle<GamePartHost>(&host); }

    void Act() override;
    void Activate() override;
    void Reset() override;

protected:
    virtual engine::Task<> ActAsync() = 0;
    void PlayToySound(HealthyHabitsAudioEnum key, services::audio::AudioGroupType group) const;
    fun::WaterJiggle* Jiggle() const { return _waterJiggle.TryGet(); }

private:
    engine::Task<> RunActAsync();

    HealthyHabitsAudioEnum _actionAudio = HealthyHabitsAudioEnum::None;
    FunItemType _type = FunItemType::None;
    engine::Handle<fun::WaterJiggle> _waterJiggle;
    bool _waterJiggleStopWhenAct = false;
    engine::Handle<GamePartHost> _host;
};

// A toy whose act is a clip of its skeleton.
class SpineFunItem : public HealthyHabitsBaseFunItem {
public:
    static void Fields(engine::FieldTable<SpineFunItem>& t);

protected:
    engine::Task<> ActAsync() override;
    engine::SkeletonAnimation& Animation() const { return *_animation; }

private:
    engine::Handle<engine::SkeletonAnimation> _animation;
    std::string _animationName;
    bool _isLoop = false;
};

class BoatFunItem final : public SpineFunItem {
public:
    static void Fields(engine::FieldTable<BoatFunItem>& t);
    void Reset() override;

protected:
    engine::Task<> ActAsync() override;
    void OnDestroyed() override;

private:
    float _moveDuration = 1.5f;
    float _moveDistance = 2;
    engine::Ease _moveEase = engine::Ease::InOutSine;
    float _moveDelay = 0.2f;
    engine::Ref<engine::Tween> _moveTween;
};

class DuckFunItem final : public HealthyHabitsBaseFunItem {
public:
    static void Fields(engine::FieldTable<DuckFunItem>& t) { t.Inherit<HealthyHabitsBaseFunItem>(); }
    void Reset() override;

protected:
    engine::Task<> ActAsync() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _scaleTween;
};

class Helicopter final : public SpineFunItem {
public:
    static void Fields(engine::FieldTable<Helicopter>& t);

protected:
    engine::Task<> ActAsync() override;

private:
    float _duration = 2;
};

class SubmarineFunItem final : public HealthyHabitsBaseFunItem {
public:
    static void Fields(engine::FieldTable<SubmarineFunItem>& t);
    void Reset() override;

protected:
    engine::Task<> ActAsync() override;
    void OnDestroyed() override;

private:
    float _moveDuration = 0.6f;
    float _moveYDistance = 0.8f;
    float _moveXDistance = 1.5f;
    float _emergeDelay = 0.4f;
    engine::Ref<engine::Tween> _moveTween;
};

// Puts the dealt toy in the bath at its type's place.
class FunItemPlaceholder final : public engine::Component {
public:
    struct PlacementSettings {
        FunItemType Type = FunItemType::None;
        glm::vec3 LocalPosition{0};
        static void Fields(engine::FieldTable<PlacementSettings>& t);
    };
    static void Fields(engine::FieldTable<FunItemPlaceholder>& t);

    void PlaceFunItem(HealthyHabitsBaseFunItem& item) const;

private:
    engine::Handle<engine::SceneObject> _container;
    std::vector<PlacementSettings> _placementSettings;
};

}  // namespace games::healthy_habits
