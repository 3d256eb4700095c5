#pragma once
// The field or garden Tibo walks through: an endless strip of parts laid end to end from a short
// cycle of templates, each part with points where crops grow and triggers Tibo walks into. A new
// part is laid ahead at each exit trigger and the oldest is taken away; once the harvest is in,
// the cycle ends with the final part, which holds the combine.

#include "engine/scene/component.hpp"
#include "foundation/pools/pools.hpp"
#include "games/harvest/crop_plan.hpp"
#include "games/harvest/harvest_items.hpp"
#include "games/harvest/part_cycle.hpp"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace games::harvest {

// What a trigger laid along the walk asks for; the walker's checker reads it.
class ActionTrigger final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ActionTrigger>& t);
    harvest::ActionType Action() const noexcept { return _actionType; }

private:
    harvest::ActionType _actionType = harvest::ActionType::None;
};

// One group of a part's crop points and the crops they allow.
struct CollectablePositions {
    std::vector<engine::Handle<engine::SceneObject>> CollectablePoints;
    ItemType Types = ItemType::None;
    static void Fields(engine::FieldTable<CollectablePositions>& t);
};

class EnvironmentPart final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<EnvironmentPart>& t);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override { Owner().SetActive(true); }
    void ResetPoolItem() override { Owner().SetActive(false); }

    const std::vector<CollectablePositions>& Positions() const noexcept { return _collectablePositions; }
    // The final part's place for the combine; none on a regular part.
    engine::SceneObject* CombinePosition() const { return _combinePosition.TryGet(); }
    // The crops on the part now: the first active crop on or under each point, in order.
    std::vector<engine::Handle<Item>> GetAllItems() const;

private:
    std::vector<CollectablePositions> _collectablePositions;
    engine::Handle<engine::SceneObject> _combinePosition;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

class EnvironmentController final : public engine::Component {
public:
    static constexpr int InitialSpawnPartNumber = 2;

    static void Fields(engine::FieldTable<EnvironmentController>& t);

    // Makes a pool for each template and the final part; throws std::invalid_argument for fewer
    // than two templates.
    void Initialize(ItemFactory& itemFactory);
    // Active, the first two parts laid from the origin, each with the asked crop once.
    void PrepareForUse(ItemType askedItem);
    // The next part ahead, and the oldest taken away (none once the final part is laid).
    void CreateNextPart();
    // The rest of the cycle and then the final part come with the exit triggers that follow;
    // `finalPartSpawned` runs when the final part is laid.
    void UnlockFinalPart(std::function<void()> finalPartSpawned);
    // Inactive, every part on its way back to its pool.
    void Reset();
    void SetActive(bool active) { Owner().SetActive(active); }

    engine::Transform& InitialTiboPosition() const { return _initialTiboPosition->GetTransform(); }
    const std::vector<engine::Handle<Item>>& Items() const noexcept { return _items; }
    engine::Transform* FinalPartCombineTransform() const {
        return _finalPartCombine ? &_finalPartCombine->GetTransform() : nullptr;
    }
    harvest::EnvironmentType Type() const noexcept { return _type; }
    const PartCycle<engine::Handle<EnvironmentPart>>& Cycle() const { return *_cycle; }

private:
    void SpawnNewPart(ItemType askedItem);
    void SpawnPart(int index, ItemType askedItem);
    void SpawnItemsOnPart(EnvironmentPart& part, ItemType askedItem);
    engine::Task<> RemovePartAsync(engine::Handle<EnvironmentPart> part, int index);

    harvest::EnvironmentType _type = harvest::EnvironmentType::None;
    std::vector<engine::Handle<engine::SceneObject>> _environmentParts;
    engine::Handle<engine::SceneObject> _finalPart;
    engine::Handle<engine::SceneObject> _initialTiboPosition;

    ItemFactory* _itemFactory = nullptr;
    std::vector<std::unique_ptr<foundation::PoolFactory>> _pools;
    std::optional<PartCycle<engine::Handle<EnvironmentPart>>> _cycle;
    glm::vec3 _partPositionsDelta{0};
    glm::vec3 _partPosition{0};
    std::function<void()> _finalPartSpawned;
    std::vector<engine::Handle<Item>> _items;
    engine::Handle<engine::SceneObject> _finalPartCombine;
};

// One environment of each type, copied from its template once per scene.
struct EnvironmentData {
    harvest::EnvironmentType Type = harvest::EnvironmentType::None;
    engine::Handle<EnvironmentController> Controller;
    static void Fields(engine::FieldTable<EnvironmentData>& t);
};

class EnvironmentFactory final {
public:
    // Copies and initialises every environment at once, under `parent`; throws
    // std::invalid_argument for a type listed twice.
    EnvironmentFactory(const std::vector<EnvironmentData>& storage, ItemFactory& itemFactory,
                       engine::SceneObject& parent);
    // Throws std::invalid_argument naming a type without an environment.
    EnvironmentController& GetEnvironment(harvest::EnvironmentType type, ItemType askedItem);
    void ReturnEnvironment(EnvironmentController& environment) { environment.SetActive(false); }

private:
    std::map<harvest::EnvironmentType, engine::Handle<EnvironmentController>> _environments;
};

}  // namespace games::harvest
