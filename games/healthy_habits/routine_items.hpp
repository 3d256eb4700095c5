#pragma once
// What the child handles in the bedtime routine, and the foam it makes and washes away: a foam
// patch (a particle system whose particle count is the foam's fill), the detector that tells an
// item which patches it touches, and the items of the steps: the toothbrush, the soap, the shower,
// the hair dryer, the glass of water and the pyjamas. Each is carried by the routine's touches,
// which hold it one unit left of the finger.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "games/elements/drag/draggable.hpp"
#include "games/elements/fun/interactable_object.hpp"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace games::healthy_habits {

// One patch of foam. Its fill is the particle count over the system's most; a patch set to stop
// freezes once full, and its count stays at the most.
class FoamController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<FoamController>& t);

    bool IsWashedOff = false;
    bool IsStarted() const;
    bool IsFinish() const;
    float Progress() const;
    bool IsPassive() const noexcept { return _isPassive; }
    engine::ParticleSystem& Particles() const { return *_particleSystem; }

    // The foam grows.
    void Generate();
    // The bubbles drift away and die out.
    void PlayWashOff();
    // The bubbles fade out where they are.
    void Hide();
    // Clears the foam at once.
    void Stop();
    void StopEmission();

protected:
    void Update(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::ParticleSystem> _particleSystem;
    bool _isAutoEmissionStop = false;
    bool _isPassive = false;
};

// The part of an item that touches foam: tells of each patch whose collider its trigger meets and
// leaves.
class FoamDetectionController final : public fun::InteractableObject {
public:
    static void Fields(engine::FieldTable<FoamDetectionController>& t) { t.Inherit<fun::InteractableObject>(); }

    engine::Event<FoamController&> Interacted;
    engine::Event<FoamController&> InteractionBroke;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnTriggerEntered(engine::Collider& other);
    void OnTriggerExited(engine::Collider& other);
};

// A carried item with a look at rest and a look in use.
class TwoStatesSwitchableItem : public drag::Draggable {
public:
    static void Fields(engine::FieldTable<TwoStatesSwitchableItem>& t);

    virtual void ShowIdleState();
    virtual void ShowActiveState();
    bool IsActiveStateShown() const;

private:
    engine::Handle<engine::SceneObject> _idleState;
    engine::Handle<engine::SceneObject> _activeObject;
};

// The toothbrush: paste on it until it first touches foam; every patch it touches while held foams.
class Toothbrush final : public TwoStatesSwitchableItem {
public:
    static void Fields(engine::FieldTable<Toothbrush>& t);

    // True as it begins to touch foam, false as it leaves the last patch.
    engine::Event<bool> FoamInteracted;
    void ShowPaste();
    bool IsInteracted() const noexcept { return _isInteracted; }
    bool IsPasteShown() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void StartDrag() override;
    void EndDrag() override;

private:
    void OnFoamInteracted(FoamController& foam);
    void OnFoamInteractionBroke(FoamController& foam);

    engine::Handle<FoamDetectionController> _foamDetectionController;
    engine::Handle<engine::SceneObject> _toothPaste;
    bool _isInteracted = false;
    std::vector<engine::Handle<FoamController>> _triggeredColliders;
};

// The soap: a patch it touches while held starts foaming and fills by itself. Carried by a hint, it
// touches nothing.
class Soap final : public drag::Draggable {
public:
    static void Fields(engine::FieldTable<Soap>& t);

    // True as it starts foam on a fresh patch, false as it leaves the last patch it touched.
    engine::Event<bool> FoamInteracted;
    bool IsInteracted() const noexcept { return _interacted; }
    // Whether it touches any patch now.
    bool IsTouchingFoam() const { return !_triggeredColliders.empty(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void StartDrag() override;
    void EndDrag() override;

private:
    void OnFoamInteracted(FoamController& foam);
    void OnFoamInteractionBroke(FoamController& foam);

    engine::Handle<FoamDetectionController> _foamDetectionController;
    bool _interacted = false;
    std::vector<engine::Handle<FoamController>> _triggeredColliders;
};

// The shower head: water runs while it is held, and the patches under it are washed off one at a
// time, the highest first, one every delay.
class Shower final : public TwoStatesSwitchableItem {
public:
    static void Fields(engine::FieldTable<Shower>& t);

    void ShowIdleState() override;
    void ShowActiveState() override;
    bool IsFoamProcessing() const noexcept { return _isFoamProcessing; }
    bool IsInteracted() const noexcept { return _interacted; }
    bool IsWaterRunning() const;
    float FoamActivationDelay() const noexcept { return _foamActivationDelay; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void StartDrag() override;
    void EndDrag() override;

private:
    void OnFoamInteracted(FoamController& foam);
    void OnFoamInteractionBroke(FoamController& foam);
    engine::Task<> ProcessFoamsAsync();

    engine::Handle<FoamDetectionController> _foamDetectionController;
    engine::Handle<engine::ParticleSystem> _waterParticleSystem;
    float _foamActivationDelay = 0.5f;
    std::vector<engine::Handle<FoamController>> _interactedFoamControllers;
    bool _isFoamProcessing = false;
    bool _interacted = false;
};

// The hair dryer: held on two side arcs around a centre, never nearer than a radius, always
// pointing at the centre, mirrored on the left.
class HairDryer final : public drag::Draggable {
public:
    static void Fields(engine::FieldTable<HairDryer>& t);

    // The centre and the arcs, as the scene sets them.
    void SetArcs(engine::SceneObject& centre, float angleLimit, float radius) {
        _targetTransform = engine::Handle<engine::SceneObject>(&centre);
        _angleLimit = angleLimit;
        _radius = radius;
    }
    // The point of the arcs nearest to `point`, `distance` from the centre.
    glm::vec3 FindNearestPoint(glm::vec3 point, float distance) const;
    glm::vec3 Centre() const;

protected:
    void StartDrag() override;
    void Drag(glm::vec3 position) override;
    void EndDrag() override;

private:
    engine::Handle<engine::SceneObject> _targetTransform;
    float _angleLimit = 35;
    float _radius = 2;
    glm::quat _defaultRotation{1, 0, 0, 0};
    glm::vec3 _defaultScale{1};
};

// The glass of water: delivered when the finger holding it comes within a radius of the mouth.
class GlassOfWater final : public drag::Draggable {
public:
    static void Fields(engine::FieldTable<GlassOfWater>& t);

    engine::Event<> Interacted;
    // The mouth and the radius, as the scene sets them.
    void SetMouth(engine::SceneObject& mouth, float radius) {
        _targetTransform = engine::Handle<engine::SceneObject>(&mouth);
        _interactRadius = radius;
    }
    glm::vec3 Target() const;
    float InteractRadius() const noexcept { return _interactRadius; }

protected:
    void Drag(glm::vec3 position) override;

private:
    engine::Handle<engine::SceneObject> _targetTransform;
    float _interactRadius = 1;
};

// The pyjamas: put on as their collider meets one tagged "CorrectObject".
class Pajamas final : public TwoStatesSwitchableItem {
public:
    static constexpr std::string_view CorrectObjectTag = "CorrectObject";
    static void Fields(engine::FieldTable<Pajamas>& t) { t.Inherit<TwoStatesSwitchableItem>(); }

    engine::Event<> Interacted;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void StartDrag() override;
    void EndDrag() override;

private:
    void OnTriggerEntered(engine::Collider& other);
};

}  // namespace games::healthy_habits
