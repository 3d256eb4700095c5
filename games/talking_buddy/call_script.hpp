#pragma once
// A talking buddy call as authored: the call's scene carries a TalkingBuddyCall on its root, whose
// steps (what the character says and shows, when it listens) become the scenario the game runs,
// and a HatsController over the character's hats.

#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/scenario/game_scenario_controller.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::talking_buddy {

// One step of a call: the action it makes, whether the runner waits for it, and its lead-in.
class CallStep {
public:
    CallStep() = default;
    CallStep(const CallStep&) = delete;
    CallStep& operator=(const CallStep&) = delete;
    virtual ~CallStep() = default;
    static void Fields(engine::FieldTable<CallStep>& t);

    // The runner awaits the step before the next.
    bool Wait = true;
    // Seconds of game time before the step.
    float Delay = 0;
    // The step's run waits for its own animations and sounds.
    bool WaitForInternalCompletion = true;

    ActionData Build() const;

protected:
    virtual engine::Ref<BaseAction> MakeAction() const = 0;
};

// The character says a voice line while its talking animation plays.
class TalkStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<TalkStep>& t);
    engine::Handle<engine::SkeletonAnimation> Spine;
    engine::EnumKey AudioKey;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// The character listens; any answer starts its positive animations.
class ListenStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<ListenStep>& t);
    engine::Handle<engine::SkeletonAnimation> Spine;
    float Seconds = 5;
    std::vector<std::string> PositiveAnimations;
    std::string NegativeAnimation;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// An animation of a character or a prop, with an optional sound.
class AnimateStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<AnimateStep>& t);
    engine::Handle<engine::SkeletonAnimation> Spine;
    std::string Animation;
    float MixDuration = 0.2f;
    std::optional<engine::EnumKey> AudioKey;
    bool Localized = false;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

class SetActiveStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<SetActiveStep>& t);
    engine::Handle<engine::SceneObject> Object;
    bool Active = true;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// An item comes to the middle of the dimmed screen, pulses and goes back.
class ShowItemStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<ShowItemStep>& t);
    engine::Handle<engine::SpriteRenderer> Item;
    engine::Handle<engine::SpriteRenderer> Fader;
    float FadeEndValue = 0.6f;
    float ItemEndScale = 2;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// Clothes come off their hanger to the middle, pulse and go onto the character.
class ShowClothesStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<ShowClothesStep>& t);
    engine::Handle<engine::SpriteRenderer> Clothes;
    engine::Handle<engine::SceneObject> Hanger;
    engine::Handle<engine::SceneObject> PlaceAfterCentre;
    engine::Handle<engine::SpriteRenderer> Fader;
    float FadeEndValue = 0.6f;
    float ItemInCenterScale = 2;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// Fruit jumps into the blender.
class ToBlenderStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<ToBlenderStep>& t);
    engine::Handle<engine::SceneObject> ItemToHide;
    engine::Handle<engine::SceneObject> ItemsHolder;
    std::vector<engine::Handle<engine::SceneObject>> Items;
    engine::Handle<engine::ParticleSystem> Particles;
    engine::Handle<engine::SceneObject> Place;
    std::vector<engine::Handle<engine::SpriteRenderer>> PiecesInBlender;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// The blender makes the juice.
class BlenderStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<BlenderStep>& t);
    engine::Handle<engine::SceneObject> Blender;
    engine::Handle<engine::SkeletonAnimation> BlenderSpine;
    engine::Handle<engine::SceneObject> Cap;
    engine::Handle<engine::SceneObject> Glass;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

struct BoughtItem {
    engine::Handle<engine::SpriteRenderer> Sprite;
    engine::EnumKey CountAudioKey;
    engine::Handle<engine::SceneObject> StartPosition;
    float StartScale = 1;
    static void Fields(engine::FieldTable<BoughtItem>& t);
};

// The shopping is shown item by item as the character counts.
class BoughtItemsStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<BoughtItemsStep>& t);
    std::vector<BoughtItem> Items;
    engine::Handle<engine::SpriteRenderer> Fader;
    float FadeEndValue = 0.6f;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// Something is thrown away: it jumps from where it stood into its place.
class ThrowAwayStep final : public CallStep {
public:
    static void Fields(engine::FieldTable<ThrowAwayStep>& t);
    engine::Handle<engine::SceneObject> ItemToHide;
    engine::Handle<engine::SceneObject> ItemToMove;
    engine::Handle<engine::SceneObject> Place;

protected:
    engine::Ref<BaseAction> MakeAction() const override;
};

// The root of a call's scene: its steps, in order, make the call's scenario.
class TalkingBuddyCall final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TalkingBuddyCall>& t);

    // A fresh scenario of new actions, one group per step.
    ScenarioData Scenario() const;
    const std::vector<std::shared_ptr<CallStep>>& Steps() const noexcept { return _steps; }

private:
    std::vector<std::shared_ptr<CallStep>> _steps;
};

// The character's hats, shown one at a time in a random order and then none, round after round.
class HatsController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HatsController>& t);

    void ShowNextHat();
    // The hat showing, or null.
    engine::SceneObject* ShownHat() const;
    const std::vector<engine::Handle<engine::SceneObject>>& Hats() const noexcept { return _hats; }

protected:
    void OnStarted() override;

private:
    std::vector<engine::Handle<engine::SceneObject>> _hats;
    std::optional<foundation::RandomList<engine::SceneObject*>> _randomHats;
    int _hatIndex = 0;
};

}  // namespace games::talking_buddy
