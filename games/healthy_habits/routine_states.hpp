/*
 * Declares one state class per routine step, each tying a draggable item and a target in the scene
 * to the machine's activate, finish and deactivate cycle. Touch events come in through the private
 * handlers, and the four steps that measure progress also override Update to follow it frame by
 * frame. When a step is done, ProcessFinishAsync plays its closing part, and the machine activates
 * the next step only after this one has been deactivated. The handles start empty and the
 * accessors dereference them unchecked, so they must be bound before anyone asks for an item or a
 * position.
 */
#pragma once
// The six steps of the bedtime routine: soaping Tibo until every patch of foam is full, washing the
// foam off under the shower, brushing his yellow teeth, rinsing with a glass of water, drying his
// hair and putting on his pyjamas. Each shows its item, waits for the child, plays its closing
// steps and finishes; the machine then hands over to the next.

#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/healthy_habits/routine_items.hpp"
#include "games/healthy_habits/routine_machine.hpp"

#include <vector>

namespace games::healthy_habits {

// One touch is enough to start a patch, which then fills by itself, so the soap can move on at
// once. The step still waits for the slowest patch: with all but the last one full, the progress
// bar stays below 1.
class SoapUpState final : public ProgressGameState {
public:
    static void Fields(engine::FieldTable<SoapUpState>& t);

    // Member initializers run only at construction, while the machine resets and restarts the same
    // state objects. Whatever a run changes therefore has to be restored here. The machine resets
    // all its states before it activates the first again.
    void ResetState() override;
    // Read from the transform on each call, so the answer follows the soap while it is dragged and
    // is not its resting place.
    glm::vec3 InteractableItemPosition() const override { return _soap->GetTransform().Position(); }
    glm::vec3 TargetItemPosition() const override { return _targetItem->GetTransform().Position(); }
    engine::Transform& InteractableItem() const override { return _soap->GetTransform(); }
    HealthyHabitsAudioEnum HelpAudioKey() const override {
        return HealthyHabitsAudioEnum::Grab_the_soap_and_wash_your_friend;
    }

    Soap& Item() const { return *_soap; }
    const std::vector<engine::Handle<FoamController>>& Foam() const { return _foamControllers; }
    bool IsProgressReached() const noexcept { return _progressReached; }
    // His laughter loop is on.
    bool IsLaughing() const noexcept { return _laughing; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    engine::Task<> DeactivateImplementationAsync() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    // Calls with true and false must pair up, because the same object can be activated again in a
    // later run and a handler added twice would be called twice.
    void Subscribe(bool subscribe);
    void StopLaughter();
    void OnSoapDragStarted();
    // Comes late by design of the touches: a lifted finger ends the drag only after a grace
    // second. Lifted for 0.5 s and put back on the item, it continues the same drag with no new
    // start; 0.9 s after a final release the drag still stands, and by 1.1 s it has ended.
    void OnSoapDragFinished();
    void OnSoapInteractedFoam(bool interacted);
    // The soap may leave the foam while this task waits, so contact has to be judged again after a
    // wait. Laughter must not begin once the soap is off, even if the touch did start a patch.
    engine::Task<> ProcessSoapInteractedFoamAsync(bool interacted);
    engine::Task<> ProcessFinishAsync();
    void StopSoapingSounds();

    std::vector<engine::Handle<FoamController>> _foamControllers;
    engine::Handle<Soap> _soap;
    engine::Handle<engine::SceneObject> _targetItem;
    bool _progressReached = false;
    HeldSound _soapInteractionAudio;
    HeldSound _tiboLaughAudio;
    bool _laughing = false;
};

class ShowerState final : public ProgressGameState {
public:
    static void Fields(engine::FieldTable<ShowerState>& t);

    void ResetState() override;
    glm::vec3 InteractableItemPosition() const override { return _shower->GetTransform().Position(); }
    glm::vec3 TargetItemPosition() const override { return _targetItem->GetTransform().Position(); }
    engine::Transform& InteractableItem() const override { return _shower->GetTransform(); }
    HealthyHabitsAudioEnum HelpAudioKey() const override {
        return HealthyHabitsAudioEnum::Use_the_shower_to_wash_them_away;
    }

    Shower& Item() const { return *_shower; }
    // The order of the patches matters to the playthrough test, which holds the water midway
    // between entries 0 and 2 and expects to reach foam there.
    const std::vector<engine::Handle<FoamController>>& Foam() const { return _foamControllers; }
    bool IsProgressReached() const noexcept { return _progressReached; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    // Patches under the water are washed one at a time with a delay between them. If the game's
    // tasks end after the first, the count stays at 1 even four delays later.
    engine::Task<> DeactivateImplementationAsync() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void Subscribe(bool subscribe);
    void OnShowerDragStarted();
    void OnShowerDragFinished();
    engine::Task<> ProcessFinishAsync();

    std::vector<engine::Handle<FoamController>> _foamControllers;
    engine::Handle<Shower> _shower;
    engine::Handle<engine::SceneObject> _targetItem;
    foundation::RandomList<HealthyHabitsAudioEnum> _deactivationVoiceovers{
        {HealthyHabitsAudioEnum::Do_you_like_taking_baths, HealthyHabitsAudioEnum::Do_you_like_bubbles,
         HealthyHabitsAudioEnum::Are_the_bubbles_gone}};
    int _previousActivatedFoamsCount = 0;
    bool _progressReached = false;
    // Kept as a member so that a later call can still reach the tween an earlier one started.
    engine::Ref<engine::Tween> _progressTween;
    HeldSound _showerInteractionAudio;
    HeldSound _tiboLaughAudio;
};

// Progress here is measured in time and not in full patches. TimePassed and GoalTime together tell
// what is left: with the default goal of 4 and 1 passed, 3 remain.
class BrushingTeethState final : public ProgressGameState {
public:
    static void Fields(engine::FieldTable<BrushingTeethState>& t);

    void ResetState() override;
    glm::vec3 InteractableItemPosition() const override { return _toothBrush->GetTransform().Position(); }
    glm::vec3 TargetItemPosition() const override { return _targetItem->GetTransform().Position(); }
    engine::Transform& InteractableItem() const override { return _toothBrush->GetTransform(); }
    HealthyHabitsAudioEnum HelpAudioKey() const override { return HealthyHabitsAudioEnum::Grab_the_toothbrush; }

    Toothbrush& Item() const { return *_toothBrush; }
    const std::vector<engine::Handle<FoamController>>& Foam() const { return _foamControllers; }
    bool IsProgressReached() const noexcept { return _progressReached; }
    float TimePassed() const noexcept { return _timePassed; }
    float GoalTime() const noexcept { return _interactionGoalTime; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    engine::Task<> DeactivateImplementationAsync() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void Subscribe(bool subscribe);
    void OnDragStarted();
    void ToothBrushDragFinished();
    // Tells only whether the brush is in contact. Elapsed time reaches the step through Update
    // alone, so contact has to be remembered between the two.
    void OnToothBrushInteractedFoam(bool interacted);
    engine::Task<> ProcessFinishAsync();

    std::vector<engine::Handle<FoamController>> _foamControllers;
    engine::Handle<Toothbrush> _toothBrush;
    float _interactionGoalTime = 4;
    engine::Handle<engine::SceneObject> _targetItem;
    bool _progressReached = false;
    bool _interactStarted = false;
    bool _interacted = false;
    float _timePassed = 0;
    HeldSound _brushingAudio;
};

class GlassOfWaterState final : public GameState {
public:
    static void Fields(engine::FieldTable<GlassOfWaterState>& t);

    void ResetState() override;
    glm::vec3 InteractableItemPosition() const override { return _glassOfWater->GetTransform().Position(); }
    glm::vec3 TargetItemPosition() const override { return _targetItem->GetTransform().Position(); }
    engine::Transform& InteractableItem() const override { return _glassOfWater->GetTransform(); }
    HealthyHabitsAudioEnum HelpAudioKey() const override {
        return HealthyHabitsAudioEnum::Take_the_glass_to_wash_it_all_away;
    }

    GlassOfWater& Item() const { return *_glassOfWater; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    engine::Task<> DeactivateImplementationAsync() override;
    void OnDestroyed() override;

private:
    void Subscribe(bool subscribe);
    void OnGlassDragStarted();
    engine::Task<> ProcessGlassDragStartedAsync();
    void OnGlassDragFinished();
    // The glass reports delivery at every drag step while the finger is near the mouth, so this
    // can be called repeatedly. With the mouth at y = 1 and a radius of 0.5, a finger at 1.51
    // gives nothing, 1.5 gives the first call and the next move inside gives another.
    void OnGlassInteracted();
    engine::Task<> ProcessFinishAsync();

    engine::Handle<GlassOfWater> _glassOfWater;
    // Held apart from _targetItem, which alone answers TargetItemPosition, so rebinding one leaves
    // the other as it was.
    engine::Handle<engine::SceneObject> _tiboMouthCollider;
    engine::Handle<engine::SceneObject> _targetItem;
    foundation::RandomList<HealthyHabitsAudioEnum> _deactivationVoiceovers{
        {HealthyHabitsAudioEnum::Do_you_like_brushing_your_teeth, HealthyHabitsAudioEnum::Are_your_friends_teeth_clean,
         HealthyHabitsAudioEnum::Did_we_brush_all_the_teeth}};
};

class HairDryingState final : public ProgressGameState {
public:
    static void Fields(engine::FieldTable<HairDryingState>& t);

    void ResetState() override;
    glm::vec3 InteractableItemPosition() const override { return _hairDryer->GetTransform().Position(); }
    glm::vec3 TargetItemPosition() const override { return _targetItem->GetTransform().Position(); }
    engine::Transform& InteractableItem() const override { return _hairDryer->GetTransform(); }
    HealthyHabitsAudioEnum HelpAudioKey() const override { return HealthyHabitsAudioEnum::Pick_up_the_hair_dryer; }

    HairDryer& Item() const { return *_hairDryer; }
    bool IsProgressReached() const noexcept { return _progressReached; }
    HairAnimationState Side() const noexcept { return _currentState; }
    float TimePassed() const noexcept { return _timePassed; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    engine::Task<> DeactivateImplementationAsync() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void Subscribe(bool subscribe);
    void OnHairDryerDragStarted();
    void OnHairDryerDragFinished();
    // The stream is taken by value because a coroutine keeps its parameters in its own frame. The
    // reference thus lasts across every suspension, even after the caller's own is gone.
    engine::Task<> DryingSoundAsync(engine::Ref<services::audio::IAudioStream> start);
    engine::Task<> ProcessFinishAsync();

    engine::Handle<HairDryer> _hairDryer;
    float _interactionGoalTime = 4;
    engine::Handle<engine::SceneObject> _targetItem;
    foundation::RandomList<HealthyHabitsAudioEnum> _deactivationVoiceovers{
        {HealthyHabitsAudioEnum::Do_you_use_a_hair_dryer, HealthyHabitsAudioEnum::Is_your_buddys_hair_dry,
         HealthyHabitsAudioEnum::Is_your_buddy_ready_to_get_dressed}};
    // The side can flip from one frame to the next, since the dryer keeps to two separate arcs.
    // With arcs of 30 degrees, a finger above the centre puts it at 30 degrees when slightly right
    // and at 150 when slightly left, with nothing between.
    HairAnimationState _currentState = HairAnimationState::None;
    bool _progressReached = false;
    float _timePassed = 0;
    HeldSound _hairDryingAudio;
};

// As the last step it has no successor: once it is deactivated the machine raises Finished a
// single time, is no longer started, and still returns this state as the current one.
class PajamasState final : public GameState {
public:
    static void Fields(engine::FieldTable<PajamasState>& t);

    void ResetState() override;
    glm::vec3 InteractableItemPosition() const override { return _pajamas->GetTransform().Position(); }
    // The collider on Tibo serves as the target too, so moving it also moves the position reported
    // here.
    glm::vec3 TargetItemPosition() const override { return _tiboCollider->GetTransform().Position(); }
    engine::Transform& InteractableItem() const override { return _pajamas->GetTransform(); }
    HealthyHabitsAudioEnum HelpAudioKey() const override { return HealthyHabitsAudioEnum::Lets_put_on_the_pajamas; }

    Pajamas& Item() const { return *_pajamas; }

protected:
    engine::Task<> ActivateImplementationAsync() override;
    engine::Task<> DeactivateImplementationAsync() override;
    void OnDestroyed() override;

private:
    void Subscribe(bool subscribe);
    void OnPajamasDragStarted();
    void OnPajamasDragFinished();
    void OnPajamasInteracted();
    engine::Task<> ProcessFinishAsync();

    engine::Handle<Pajamas> _pajamas;
    engine::Handle<engine::SceneObject> _tiboCollider;
    foundation::RandomList<HealthyHabitsAudioEnum> _deactivationVoiceovers{
        {HealthyHabitsAudioEnum::Is_your_little_cutie_ready_for_bed,
         HealthyHabitsAudioEnum::Do_you_have_your_favorite_pajamas,
         HealthyHabitsAudioEnum::Do_you_like_your_friends_pajamas}};
    // Marks that the closing part has begun, since touch events can still arrive while
    // ProcessFinishAsync is waiting.
    bool _finishing = false;
};

}  // namespace games::healthy_habits
