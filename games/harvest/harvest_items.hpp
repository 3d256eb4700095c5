#pragma once
// The crops Tibo walks past, what they grow on, the factory that takes both from pools and puts
// them on a part's points, and the basket that fills up portion by portion. A right crop flies up
// over the basket and drops into it; a wrong one shakes where it grows.

#include "engine/core/event.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "foundation/pools/pools.hpp"
#include "games/harvest/harvest_data.hpp"
#include "games/harvest/item_type_generator.hpp"

#include <map>
#include <memory>
#include <vector>

namespace games::harvest {

class ItemPlace;

class Item final : public engine::Component, public foundation::IPoolable {
public:
    static constexpr float MoveToBasketDuration = 1.0f;
    static constexpr float DropDuration = 0.5f;
    static constexpr float ItemFlyToBasketScaler = 0.1f;
    static constexpr float ShakeSeconds = 1.0f;
    // How high above the straight line the flight to the basket arcs, in world units.
    static constexpr float FlightArc = 2.0f;

    static void Fields(engine::FieldTable<Item>& t);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

    void Initialize(const ItemData& itemData, engine::Transform& basketPivot, engine::Transform& parent,
                    engine::Transform& aboveBasketPivot);
    // Flies the picture over the basket and drops it in; the crop can no longer be tapped.
    engine::Task<> CollectCorrectAsync();
    // Shakes the picture; the crop can be tapped again after.
    engine::Task<> CollectWrongAsync();
    void SetPlace(ItemPlace* place);
    ItemPlace* Place() const { return _place.TryGet(); }
    // Fits the record's picture into the template's box, keeping its proportions.
    void CalculateSpriteSize();
    void StopAllAnimations();

    ItemType Type() const { return _itemData ? _itemData->Type : ItemType::None; }
    FruitAndVegetableAudioEnum AudioType() const {
        return _itemData ? _itemData->AudioType : FruitAndVegetableAudioEnum::None;
    }
    bool IsReadyToBeDestroyed() const noexcept { return _isReadyToBeDestroyed; }
    // Still on its point and not yet collected: a tap takes it.
    bool IsTappable() const;
    engine::Transform& SpriteTransform() const { return _spriteRenderer->GetTransform(); }
    engine::Collider& Collider() const { return *_collider; }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::Collider> _collider;
    glm::vec3 _shakeRotationStrength{0, 0, 10};

    const ItemData* _itemData = nullptr;
    engine::Handle<engine::SceneObject> _basketPivot;
    engine::Handle<engine::SceneObject> _aboveBasketPivot;
    glm::vec2 _cachedSpriteSize{0};
    glm::vec2 _cachedObjectSize{0};
    bool _isReadyToBeDestroyed = true;
    engine::Handle<ItemPlace> _place;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// What a crop grows on or in (a bush, a vine): it holds the crop at its pivot.
class ItemPlace final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<ItemPlace>& t);

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override {}
    void ResetPoolItem() override;

    engine::Transform& PivotPoint() const { return _pivotPoint ? _pivotPoint->GetTransform() : GetTransform(); }
    // Puts the object at the pivot, unturned; at scale 1 unless it keeps its own.
    void SetItem(engine::SceneObject& item, bool keepOriginalSize);

private:
    engine::Handle<engine::SceneObject> _pivotPoint;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// The basket Tibo carries: the level's fill (a copy of the crop's basket view) sits in it, each
// child one portion, shown as the crops land.
class BasketView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<BasketView>& t);

    // Where flying crops end.
    engine::Transform& FlyItemTo() const { return _itemsPivot->PivotPoint(); }
    // Hides the last level's fill, shows the basket and hangs it at Tibo's pivot with the new fill,
    // every portion hidden. Throws std::invalid_argument for a missing fill or pivot.
    void Initialize(engine::SceneObject* itemsInBasket, int requiredItemsCount, engine::Transform* tiboItemPivot);
    // Shows the portion of the crop collected after `currentItemNumber` others.
    void AddNewItemToBasket(int currentItemNumber);
    // Into the combine: re-hung at the transform, keeping its place, then moved onto it.
    engine::Task<> MoveAsync(engine::Handle<engine::SceneObject> combineBasketTransform, float duration);
    int ShownPortions() const;
    engine::SceneObject* Fill() const { return _itemsInBasketParent.TryGet(); }

private:
    engine::Handle<ItemPlace> _itemsPivot;
    engine::Handle<engine::SceneObject> _itemsInBasketParent;
    std::vector<engine::Handle<engine::SceneObject>> _itemPartsInBasket;
    int _requiredItemsCount = ItemToCollectCount;
};

// Takes crops and their places from pools and puts them on points, and gives them back once no
// flight holds them.
class ItemFactory final : public engine::ScopedObject {
public:
    // `scope`: the game's, in which the releases run.
    ItemFactory(engine::Ref<engine::TaskScope> scope, const ItemStorage& storage, engine::Transform& basketPivot,
                Item& baseCollectable, ItemTypeGenerator& itemGenerator, engine::Transform& aboveBasketPivot,
                engine::SceneObject& parent);
    ~ItemFactory() override;

    // A crop of a type drawn from `availableTypes` on the pivot, in its place when it has one.
    // Throws what the draw and the lookup throw.
    Item& CreateItem(ItemType availableTypes, engine::Transform& pivot);
    // Waits for each crop's flight to end, then returns it and its place to their pools.
    engine::Task<> ReleaseItemsAsync(std::vector<engine::Handle<Item>> items);
    // Returns crops and places at once, finishing their flights (the level is left).
    void ReleaseItemsNow(const std::vector<engine::Handle<Item>>& items);

private:
    void ReleaseItem(Item& item);
    foundation::PoolFactory& PlacePool(const ItemData& data);

    const ItemStorage* _storage;
    engine::Handle<engine::SceneObject> _basketPivot;
    engine::Handle<engine::SceneObject> _aboveBasketPivot;
    ItemTypeGenerator* _itemGenerator;
    engine::Handle<engine::SceneObject> _itemParent;
    std::unique_ptr<foundation::PoolFactory> _itemPool;
    std::map<ItemType, std::unique_ptr<foundation::PoolFactory>> _placePools;
};

}  // namespace games::harvest
