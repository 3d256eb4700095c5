#pragma once
// What the child feeds Tibo with: the meal, whose parts are carried one at a time on its carrier
// to his mouth, and the condiments, which shake or squeeze over the meal while held there. Both
// follow the finger held a little above it and go back to their place a second after a release.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_events.hpp"
#include "games/cooking/cooking_enums.hpp"
#include "games/cooking/cooking_rules.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <vector>

namespace games::cooking {

// A thing the child drags to one target area; touching it completes the drag (a bite).
class DraggableMealPart : public engine::Component,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
public:
    static constexpr int DraggingSortingOrder = 90;
    static constexpr float DragTimeOut = 1.0f;  // seconds from a release to the return

    static void Fields(engine::FieldTable<DraggableMealPart>& t);

    void Initialize(engine::SceneCamera& camera, engine::Handle<GamePartHost> host, engine::Collider& targetArea);
    void SetInteractable(bool interactable) { _drag.SetInteractable(interactable); }
    bool IsInteractable() const { return _drag.IsInteractable(); }
    // The bite the drag completed is over: the next drag is taken while parts are left.
    void BiteEnded(bool partsLeft) { _drag.BiteEnded(partsLeft); }
    bool IsDragCompleted() const { return _drag.IsDragCompleted(); }
    // True while a release waits out its grace time.
    bool IsReturnPending() const noexcept { return _pending; }
    glm::vec3 OriginalPosition() const noexcept { return _originalPosition; }

    engine::Event<>& DragStarted() noexcept { return _dragStarted; }
    engine::Event<DraggableMealPart*>& DragEnded() noexcept { return _dragEnded; }
    // The target area was touched; the handlers start what follows.
    engine::Event<>& DragCompleted() noexcept { return _dragCompleted; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnStarted() override;
    void OnDestroyed() override;
    virtual void OnContactEntered(engine::Collider& other);
    virtual void OnContactExited(engine::Collider&) {}
    bool IsTargetArea(const engine::Collider& other) const { return &other == _targetArea.TryGet(); }
    GamePartHost* Host() const { return _host.TryGet(); }
    bool InputLocked() const;

private:
    void Listen();
    void CancelReturn();
    engine::Task<> ReturnAfterTimeOutAsync(int run);

    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::Collider> _collider;
    float _shiftY = 0.5f;
    engine::Handle<engine::Collider> _targetArea;
    engine::Handle<engine::SceneCamera> _camera;
    engine::Handle<GamePartHost> _host;
    glm::vec3 _originalPosition{0};
    int _initialSortingOrder = 0;
    MealDrag _drag;
    int _returnRun = 0;
    bool _pending = false;
    bool _listening = false;
    engine::Event<> _dragStarted;
    engine::Event<DraggableMealPart*> _dragEnded;
    engine::Event<> _dragCompleted;
};

// A condiment: held over the meal it turns upside down and shakes or squeezes with its sound and
// its falling grains or drops, and Tibo's next bite tastes it.
class InteractiveCondiment final : public DraggableMealPart {
public:
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float ShakeSeconds = 0.15f;
    static constexpr float ShakeHeight = 0.5f;
    static constexpr int GrainsPerShake = 5;
    static constexpr float GrainInterval = 0.2f;
    static constexpr float ParticleFadeSeconds = 0.3f;
    static constexpr float SqueezeScale = 0.9f;
    static constexpr float KetchupSqueezeSeconds = 0.2f;
    static constexpr float LemonSqueezeSeconds = 0.3f;
    static constexpr float LemonDropInterval = 0.35f;
    static constexpr float BackSeconds = 0.5f;
    static constexpr float SpreadX = 0.2f;

    static void Fields(engine::FieldTable<InteractiveCondiment>& t);

    CondimentType Type() const noexcept { return _condimentType; }
    bool IsActing() const noexcept { return _acting; }
    // Stops acting and goes back to its place.
    engine::Task<> ResetViewAsync();
    engine::Event<CondimentType>& CondimentApplied() noexcept { return _condimentApplied; }

protected:
    void OnContactEntered(engine::Collider& other) override;
    void OnContactExited(engine::Collider& other) override;

private:
    engine::Task<> StartAnimationAsync(int run);
    engine::Task<> PlayShakingAnimationAsync();
    engine::Task<> PlayKetchupSqueezingAnimationAsync();
    engine::Task<> PlayLemonSqueezingAnimationAsync();
    // The next grain or drop, placed under the condiment and let go into the world.
    engine::SpriteRenderer* NextParticle(float x, float scale);
    engine::Ref<engine::Tween> Fall(engine::SpriteRenderer& particle, float delay, float fadeSeconds);
    void Stop();

    CondimentType _condimentType = CondimentType::Pepper;
    engine::Handle<engine::SceneObject> _target;
    std::vector<engine::Handle<engine::SpriteRenderer>> _condimentParticles;
    float _particleFallShiftY = 2;
    float _particleStartPositionShiftY = -1;
    float _particleFallSpeed = 0.5f;  // seconds of a fall
    size_t _currentParticleIndex = 0;
    // Each stay over the meal has its number; the loop of an earlier one stops.
    int _animationRun = 0;
    bool _acting = false;
    engine::Event<CondimentType> _condimentApplied;
};

// A part of the meal: where it rests in the meal, and how it sits on the carrier.
class PartOfMealView final : public engine::Component {
public:
    static constexpr int CarriedSortingOrder = 100;

    static void Fields(engine::FieldTable<PartOfMealView>& t);

    void Record();
    void SetDraggingView();
    void ResetView();

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    glm::vec3 _mealPartOffset{0};
    float _mealPartRotation = 0;
    glm::vec3 _originalPosition{0};
    int _originalSortingOrder = 0;
};

// The meal: its parts are taken in order on the carrier to Tibo's mouth, a bite a part.
class MealController final : public engine::Component {
public:
    static constexpr float ReturnSeconds = 0.25f;
    static constexpr float BiteMoveSeconds = 0.25f;
    static constexpr float BitePause = 0.1f;
    static constexpr float BiteShrinkSeconds = 0.25f;

    static void Fields(engine::FieldTable<MealController>& t);

    void Initialize(engine::Handle<GamePartHost> host, engine::Collider& eatingArea, engine::SceneCamera& camera,
                    glm::vec3 mouthPosition);

    glm::vec3 DragStartPosition() const noexcept { return _originalDragStartPosition; }
    // The part the next bite takes; null once all are eaten.
    engine::Transform* TutorialMealPart() const;
    engine::Transform& DragPart() const { return _drag->GetTransform(); }
    DraggableMealPart& Carrier() const { return *_drag; }
    int PartsLeft() const noexcept { return static_cast<int>(_mealParts.size()) - _currentPartIndex; }

    engine::Event<>& FoodRaised() noexcept { return _foodRaised; }
    engine::Event<>& FoodDropped() noexcept { return _foodDropped; }
    // The share of the meal eaten, exactly 1 at the last part.
    engine::Event<float>& Eaten() noexcept { return _eaten; }

protected:
    void OnDestroyed() override;

private:
    void OnDragStarted();
    void OnDragEnded(DraggableMealPart*);
    engine::Task<> BiteAsync();
    PartOfMealView* Current() const;

    engine::Handle<engine::SceneObject> _defaultParent;
    engine::Handle<DraggableMealPart> _drag;
    std::vector<engine::Handle<PartOfMealView>> _mealParts;
    engine::Handle<GamePartHost> _host;
    glm::vec3 _mouthPosition{0};
    glm::vec3 _originalLocalDragPosition{0};
    glm::vec3 _originalDragStartPosition{0};
    int _currentPartIndex = 0;
    engine::Event<> _foodRaised;
    engine::Event<> _foodDropped;
    engine::Event<float> _eaten;
};

}  // namespace games::cooking
