#pragma once
// The combine at the end of the walk and the meals it makes: the full basket goes in, the child
// presses the combine's button, the crops turn into a juice or a plate, and Tibo drinks or eats it.

#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/harvest/harvest_data.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace games::harvest {

class TiboHarvestBehaviour;

// Calls back once when a skeleton fires the named event, then listens no more.
class SpineEventHandler final {
public:
    SpineEventHandler(engine::SkeletonAnimation& skeleton, std::string eventName, std::function<void()> action);
    ~SpineEventHandler();
    SpineEventHandler(const SpineEventHandler&) = delete;
    SpineEventHandler& operator=(const SpineEventHandler&) = delete;
    void Dispose();

private:
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    std::string _eventName;
    std::function<void()> _action;
    std::optional<engine::ListenerId> _listener;
};

class MealView : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<MealView>& t) {}

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override { Owner().SetActive(true); }
    void ResetPoolItem() override {}

    // Shown at the combine's pivot.
    virtual void Initialize(const ItemData& itemData, engine::Transform& itemPivot);
    virtual void ResetView(engine::Transform& mealParent);
    virtual engine::Task<> ConsumeAsync(engine::Handle<TiboHarvestBehaviour> tibo,
                                        engine::Handle<GamePartHost> host) = 0;

    harvest::MealType Type() const noexcept { return _mealType; }
    bool IsConsumed() const noexcept { return _consumed; }

protected:
    const ItemData* _itemData = nullptr;
    harvest::MealType _mealType = harvest::MealType::None;
    bool _consumed = false;

private:
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// A glass of juice of the crop's colour that Tibo takes and drinks.
class JuiceMealView final : public MealView {
public:
    static constexpr float TakeSeconds = 0.8f;
    static constexpr float DrinkSeconds = 1.6f;

    static void Fields(engine::FieldTable<JuiceMealView>& t);
    // Throws std::invalid_argument for a meal that is no juice.
    void Initialize(const ItemData& itemData, engine::Transform& itemPivot) override;
    void ResetView(engine::Transform& mealParent) override;
    engine::Task<> ConsumeAsync(engine::Handle<TiboHarvestBehaviour> tibo, engine::Handle<GamePartHost> host) override;

private:
    engine::Handle<engine::SpriteRenderer> _juice;
    // The juice's colour by its skin's name ("orange", "red", "violet").
    engine::OrderedMap<std::string, glm::vec4> _skins;
    glm::vec3 _juiceScale{1};
    bool _scaleCached = false;
};

// A plate whose pieces fly one after another into Tibo's open mouth.
class PlateMealView final : public MealView {
public:
    static constexpr const char* OpenMouthEvent = "open_mouth";
    static constexpr const char* TiboFrozeEvent = "tibo_froze";
    static constexpr float PieceGap = 0.3f;
    static constexpr float PieceFlightSeconds = 0.8f;
    static constexpr float PieceScale = 0.7f;

    static void Fields(engine::FieldTable<PlateMealView>& t);
    void Initialize(const ItemData& itemData, engine::Transform& itemPivot) override;
    void ResetView(engine::Transform& mealParent) override;
    engine::Task<> ConsumeAsync(engine::Handle<TiboHarvestBehaviour> tibo, engine::Handle<GamePartHost> host) override;

private:
    engine::Task<> PlayFlyPartsAnimationAsync();
    static engine::Task<> PartAnimationAsync(std::vector<glm::vec3> path, engine::Handle<engine::SceneObject> part);

    std::vector<engine::Handle<engine::SceneObject>> _parts;
    std::vector<glm::vec3> _pathOffsets{{-2, 2, 0}, {-2.5f, 1.7f, 0}, {-2.2f, 1.4f, 0}};
    std::vector<glm::vec3> _cachedPartPositions;
    std::vector<glm::vec3> _cachedPartScales;
    std::unique_ptr<SpineEventHandler> _openMouthEvent;
    std::unique_ptr<SpineEventHandler> _tiboFreeze;
    engine::Handle<TiboHarvestBehaviour> _tibo;
    engine::Handle<GamePartHost> _host;
    bool _piecesLanded = false;
};

class MealFactory final {
public:
    MealFactory(const MealStorage& mealStorage, engine::SceneObject& parent);
    ~MealFactory();
    // Throws what the meal storage throws for a meal without a record.
    MealView& CreateMeal(const ItemData& itemData, engine::Transform& itemPivot);
    void Release(MealView* meal);

private:
    const MealStorage* _mealStorage;
    engine::Handle<engine::SceneObject> _mealParent;
    std::map<harvest::MealType, std::unique_ptr<foundation::PoolFactory>> _pools;
};

class CombineView final : public engine::Component {
public:
    static constexpr const char* IdleAnimation = "idle";
    static constexpr const char* AcceptAnimation = "combine_accept_item-anim";
    static constexpr const char* TransformAnimation = "combine_transform_item_to_meal-anim";
    static constexpr const char* BellEvent = "bell";
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 0.8f;
    static constexpr float ButtonBackSeconds = 1.0f;
    static constexpr float DoorSeconds = 1.0f;

    static void Fields(engine::FieldTable<CombineView>& t);

    void Initialize(MealFactory& factory, GamePartHost& host);
    // On the final part's place, idle, ready for a basket.
    void SetUp(engine::Transform& parent);
    // Takes the basket, waits for the button and makes the crop's meal; `hideBasket` runs once the
    // basket is in, `buttonPressed` once the child pressed.
    engine::Task<engine::Handle<MealView>> TransformItemToMealAsync(ItemData itemData, std::function<void()> hideBasket,
                                                                    std::function<void()> buttonPressed);
    void Reset();
    // The button's tap: the machine starts while the button waits for it.
    void ProcessMeal();
    engine::Task<> PlayAndWaitAsync(std::string animation);
    glm::vec3 GetFinalPlacementDoorPosition(harvest::MealType mealType) const;

    engine::Transform& ItemPivot() const { return _itemPivot->GetTransform(); }
    engine::Transform& CombineButton() const { return _combineButton->GetTransform(); }
    bool IsWaitingForButton() const noexcept { return _buttonInteractable; }

protected:
    void OnDestroyed() override;

private:
    void OnClick(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);

    engine::Handle<engine::SkeletonAnimation> _animator;
    engine::Handle<engine::SceneObject> _combineButton;
    engine::Handle<engine::ParticleSystem> _bubblesParticle;
    engine::Handle<engine::SceneObject> _placementDoor;
    engine::Handle<engine::SceneObject> _juiceDoorPosition;
    engine::Handle<engine::SceneObject> _plateDoorPosition;
    engine::Handle<engine::SceneObject> _itemPivot;

    MealFactory* _factory = nullptr;
    engine::Handle<engine::Object> _hostObject;
    GamePartHost* _host = nullptr;
    std::shared_ptr<IGamePlayInput> _input;
    std::optional<engine::ListenerId> _clickListener;
    std::optional<engine::ListenerId> _bellListener;
    bool _processMealInProgress = false;
    bool _buttonInteractable = false;
    glm::vec3 _cachedButtonSize{1};
    glm::vec3 _doorStart{0};
    engine::Ref<engine::Tween> _pulsation;
    engine::Handle<MealView> _meal;
};

}  // namespace games::harvest
