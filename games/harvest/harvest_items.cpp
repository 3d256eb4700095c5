/*
 * Takes crops from pools, hangs them on points of the level, animates what a tap does to them,
 * returns them, and fills the carried basket. ItemFactory draws a type, finds its record, sets up
 * a pooled Item from it and, when the record has a place template, puts the crop into a pooled
 * ItemPlace. The collect coroutines animate the sprite's object, not the crop's own, and keep
 * _isReadyToBeDestroyed false while they run; ReleaseItemsAsync waits on that flag. BasketView
 * works without the pools: it hangs a fill at its pivot and shows the children portion by portion.
 */
#include "games/harvest/harvest_items.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::harvest {

void Item::Fields(engine::FieldTable<Item>& t) {
    t.Add("spriteRenderer", &Item::_spriteRenderer).Required();
    // Not required: Initialize looks for a collider on the crop's own object when this field is
    // empty, and throws if there is none either.
    t.Add("collider", &Item::_collider);
    t.Add("shakeRotationStrength", &Item::_shakeRotationStrength);
}

void Item::InitializeItem() { Owner().SetActive(true); }

// Tweens are registered per object and the flight targets the sprite's object, so both the crop
// and its sprite are named here.
void Item::StopAllAnimations() {
    if (!engine::TweenSystem::Exists()) return;
    engine::TweenSystem::Current().KillTarget(Owner(), true);
    engine::TweenSystem::Current().KillTarget(_spriteRenderer->Owner(), true);
}

void Item::ResetPoolItem() {
    // Comes first because a finished flight can hang the sprite under the basket; the lines below
    // then bring it back under the crop, centred and unturned.
    StopAllAnimations();
    _place = {};
    Owner().SetActive(false);
    auto& sprite = _spriteRenderer->Owner();
    sprite.SetParent(&Owner(), false);
    sprite.GetTransform().SetLocalPosition(glm::vec3(0));
    sprite.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    sprite.SetActive(true);
    _isReadyToBeDestroyed = true;
    // A cached size of zero means Initialize has not recorded the template's size yet, so the
    // first reset leaves sizes alone. Later resets undo the shrinking done by the drop.
    if (_cachedSpriteSize != glm::vec2(0)) _spriteRenderer->style.size = _cachedSpriteSize;
    if (_cachedObjectSize != glm::vec2(0)) sprite.GetTransform().SetLocalScale(glm::vec3(_cachedObjectSize, 0));
}

void Item::Initialize(const ItemData& itemData, engine::Transform& basketPivot, engine::Transform& parent,
                      engine::Transform& aboveBasketPivot) {
    ResetPoolItem();
    if (!_collider) _collider = Owner().GetComponent<engine::Collider>();
    if (!_collider) throw std::invalid_argument(fmt::format("The crop {} has no collider", Owner().Name()));
    // Recorded on the first use only, after the reset and before anything resizes the sprite. A
    // later use keeps these values, so changes do not add up from level to level.
    if (_cachedSpriteSize == glm::vec2(0)) _cachedSpriteSize = _spriteRenderer->style.size.value_or(glm::vec2(1));
    if (_cachedObjectSize == glm::vec2(0)) _cachedObjectSize = glm::vec2(SpriteTransform().LocalScale());
    // Kept as a pointer into the storage, so the record has to outlive the crop's use: Type()
    // still reads it when the crop is released.
    _itemData = &itemData;
    _basketPivot = &basketPivot.Owner();
    _aboveBasketPivot = &aboveBasketPivot.Owner();
    _collider->SetEnabled(true);
    _spriteRenderer->sprite = {};
    _spriteRenderer->picture = itemData.Sprite;
    Owner().SetParent(&parent.Owner(), false);
    GetTransform().SetLocalPosition(glm::vec3(0));
    CalculateSpriteSize();
    Owner().SetActive(true);
}

void Item::CalculateSpriteSize() {
    if (!_spriteRenderer->sprite) return;
    const glm::vec2 bounds = _spriteRenderer->sprite->Size();
    if (bounds.x <= 0 || bounds.y <= 0) return;
    const glm::vec2 box = _cachedSpriteSize;
    const float aspect = bounds.x / bounds.y;
    // The wider shape is limited by the box's width, the taller by its height. In a 1 by 1 box, a
    // 200 by 100 sprite has aspect 2 and becomes 1 by 0.5; a 100 by 200 one has aspect 0.5 and
    // becomes 0.5 by 1.
    _spriteRenderer->style.size =
        aspect > box.x / box.y ? glm::vec2(box.x, box.x / aspect) : glm::vec2(box.y * aspect, box.y);
}

bool Item::IsTappable() const {
    // The flag is false during a flight or a shake. After a right crop has landed the flag is true
    // again, but its collider stays off until the next Initialize, so it cannot be taken twice.
    return Owner().ActiveInHierarchy() && _collider && _collider->Enabled() && _isReadyToBeDestroyed;
}

void Item::SetPlace(ItemPlace* place) { _place = place; }

engine::Task<> Item::CollectCorrectAsync() {
    _isReadyToBeDestroyed = false;
    _collider->SetEnabled(false);
    auto& sprite = _spriteRenderer->Owner();
    engine::TweenSystem::Current().KillTarget(sprite, true);
    // Re-hung with its world position kept, so the local position read next is the offset from the
    // point above the basket, and local zero is that point.
    sprite.SetParent(&_aboveBasketPivot.Get(), true);
    const glm::vec3 p = sprite.GetTransform().LocalPosition();
    const glm::vec3 scale = sprite.GetTransform().LocalScale();
    engine::Handle<engine::SceneObject> spriteObject(&sprite);
    engine::Handle<engine::SceneObject> basket = _basketPivot;

    auto flight = engine::New<engine::Sequence>();
    // The curve passes through a raised midpoint: from an offset of (4, -2, 0) it goes by (2, 1,
    // 0), since -2 / 2 + 2 is 1, and ends at (0, 0, 0).
    auto path =
        engine::DoLocalPath(sprite.GetTransform(), {glm::vec3(p.x / 2, p.y / 2 + FlightArc, p.z / 2), glm::vec3(0)},
                            MoveToBasketDuration, engine::PathType::CatmullRom);
    path->SetEase(engine::Ease::OutSine);
    // Changes the parent between the two legs, so that local zero in the drop below means the
    // basket's pivot. The handles let the callback do nothing if the sprite or the basket is gone.
    path->OnComplete([spriteObject, basket] {
        if (spriteObject && basket) spriteObject->SetParent(basket.TryGet(), true);
    });
    flight->Append(path);
    flight->Append(
        engine::DoLocalMove(sprite.GetTransform(), glm::vec3(0), DropDuration)->SetEase(engine::Ease::Linear));
    // Shrinks during the drop, not after it: the whole flight takes 1 + 0.5 seconds, and the
    // sprite ends at a tenth of its scale.
    flight->Join(engine::DoScale(sprite.GetTransform(), scale * ItemFlyToBasketScaler, DropDuration)
                     ->SetEase(engine::Ease::OutSine));
    flight->SetTarget(sprite);
    co_await *flight;
    if (spriteObject) spriteObject->SetActive(false);
    // Lets ReleaseItemsAsync go on; until here the crop must not go back to the pool.
    _isReadyToBeDestroyed = true;
}

engine::Task<> Item::CollectWrongAsync() {
    _isReadyToBeDestroyed = false;
    _collider->SetEnabled(false);
    auto& sprite = _spriteRenderer->Owner();
    engine::TweenSystem::Current().KillTarget(sprite, true);
    auto shake = engine::DoShakeRotation(sprite.GetTransform(), _shakeRotationStrength, ShakeSeconds, 10, 90);
    shake->SetEase(engine::Ease::InOutSine);
    co_await *shake;
    // Sets the sprite upright whatever angle the shake ended on, before the crop takes taps again.
    sprite.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    _collider->SetEnabled(true);
    _isReadyToBeDestroyed = true;
}

void ItemPlace::Fields(engine::FieldTable<ItemPlace>& t) { t.Add("pivotPoint", &ItemPlace::_pivotPoint); }

void ItemPlace::ResetPoolItem() { Owner().SetActive(false); }

// The scale is read before the parent changes, so that keepOriginalSize restores the one the
// object came with. The basket's fill keeps its own; crops on a place get scale 1.
void ItemPlace::SetItem(engine::SceneObject& item, bool keepOriginalSize) {
    const glm::vec3 scale = item.GetTransform().LocalScale();
    item.SetParent(&PivotPoint().Owner(), false);
    item.GetTransform().SetLocalPosition(glm::vec3(0));
    item.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    item.GetTransform().SetLocalScale(keepOriginalSize ? scale : glm::vec3(1));
}

void BasketView::Fields(engine::FieldTable<BasketView>& t) { t.Add("itemsPivot", &BasketView::_itemsPivot).Required(); }

void BasketView::Initialize(engine::SceneObject* itemsInBasket, int requiredItemsCount,
                            engine::Transform* tiboItemPivot) {
    // Both arguments are checked before anything changes, so a throw leaves the last level's fill
    // in place.
    if (!itemsInBasket) throw std::invalid_argument("itemsInBasket");
    if (!tiboItemPivot) throw std::invalid_argument("tiboItemPivot");
    if (_itemsInBasketParent) {
        _itemsInBasketParent->SetActive(false);
        for (const auto& part : _itemPartsInBasket)
            if (part) part->SetActive(false);
        _itemsInBasketParent->Destroy();
    }
    Owner().SetActive(true);
    _requiredItemsCount = requiredItemsCount;
    _itemsInBasketParent = itemsInBasket;
    _itemsPivot->SetItem(*itemsInBasket, true);
    itemsInBasket->SetActive(true);
    _itemPartsInBasket.clear();
    Owner().SetParent(&tiboItemPivot->Owner(), false);
    GetTransform().SetLocalPosition(glm::vec3(0));
    GetTransform().SetLocalScale(glm::vec3(1));
    // The order of the children is the order of the portions: AddNewItemToBasket indexes this
    // list.
    for (const auto& child : itemsInBasket->Children()) {
        child->SetActive(false);
        _itemPartsInBasket.emplace_back(child.Raw());
    }
}

void BasketView::AddNewItemToBasket(int currentItemNumber) {
    const int index =
        BasketPortionIndex(currentItemNumber, _requiredItemsCount, static_cast<int>(_itemPartsInBasket.size()));
    // A negative index shows nothing. The upper bound is not checked here, so BasketPortionIndex
    // has to stay below the portion count it is given.
    if (index >= 0 && _itemPartsInBasket[index]) _itemPartsInBasket[index]->SetActive(true);
}

int BasketView::ShownPortions() const {
    int shown = 0;
    for (const auto& part : _itemPartsInBasket)
        if (part && part->ActiveSelf()) ++shown;
    return shown;
}

engine::Task<> BasketView::MoveAsync(engine::Handle<engine::SceneObject> combineBasketTransform, float duration) {
    Owner().SetParent(combineBasketTransform.TryGet(), true);
    auto move = engine::DoLocalMove(GetTransform(), glm::vec3(0), duration);
    move->SetEase(engine::Ease::InOutSine);
    co_await *move;
}

// The storage and the generator are held as plain pointers and must outlive the factory; the
// pivots and the parent are held by handle.
ItemFactory::ItemFactory(engine::Ref<engine::TaskScope> scope, const ItemStorage& storage,
                         engine::Transform& basketPivot, Item& baseCollectable, ItemTypeGenerator& itemGenerator,
                         engine::Transform& aboveBasketPivot, engine::SceneObject& parent)
    : ScopedObject(std::move(scope)),
      _storage(&storage),
      _basketPivot(&basketPivot.Owner()),
      _aboveBasketPivot(&aboveBasketPivot.Owner()),
      _itemGenerator(&itemGenerator),
      _itemParent(&parent.GetScene().CreateObject("Collectables", &parent)) {
    _itemPool = std::make_unique<foundation::PoolFactory>(baseCollectable.Owner(), 0, *_itemParent);
}

ItemFactory::~ItemFactory() = default;

Item& ItemFactory::CreateItem(ItemType availableTypes, engine::Transform& pivot) {
    const ItemType type = _itemGenerator->GetRandomItemType(availableTypes);
    const ItemData* data = nullptr;
    for (const auto& record : _storage->ItemsData)
        if (record.Type == type) {
            data = &record;
            break;
        }
    // Thrown before a crop is taken from the pool, so a type without a record uses none up.
    if (!data) throw std::invalid_argument(fmt::format("Item data for {} not found.", engine::EnumName(type)));
    auto& item = dynamic_cast<Item&>(_itemPool->GetFreeObject());
    item.Initialize(*data, _basketPivot->GetTransform(), pivot, _aboveBasketPivot->GetTransform());
    // Without a place the crop stays directly on the pivot, where Initialize hung it.
    if (!data->PlaceTemplate) return item;
    auto* place = dynamic_cast<ItemPlace*>(&PlacePool(*data).GetFreeObject());
    if (!place)
        throw std::logic_error(fmt::format("Failed to get ItemPlace from pool for type {}", engine::EnumName(type)));
    // ResetPoolItem switches a place off and its InitializeItem does nothing, so it is switched on
    // here.
    place->Owner().SetActive(true);
    place->Owner().SetParent(&pivot.Owner(), false);
    place->GetTransform().SetLocalPosition(glm::vec3(0));
    place->SetItem(item.Owner(), false);
    item.SetPlace(place);
    return item;
}

foundation::PoolFactory& ItemFactory::PlacePool(const ItemData& data) {
    // The lookup adds an empty entry for a new type, which is filled at once: each type gets its
    // pool on first need, built from the template of the record passed then.
    auto& pool = _placePools[data.Type];
    if (!pool) pool = std::make_unique<foundation::PoolFactory>(data.PlaceTemplate.Get(), 0, *_itemParent);
    return *pool;
}

void ItemFactory::ReleaseItem(Item& item) {
    // The place goes back first, while the crop still knows it and its type; resetting the crop
    // clears its link to the place.
    if (auto* place = item.Place()) {
        auto found = _placePools.find(item.Type());
        if (found != _placePools.end()) found->second->ReturnObject(*place);
    }
    item.Owner().SetParent(_itemParent.TryGet(), false);
    _itemPool->ReturnObject(item);
}

// The list is taken by value because the coroutine needs it across its waits. Crops are handled in
// order, so one that has landed still waits for an unfinished one ahead of it.
engine::Task<> ItemFactory::ReleaseItemsAsync(std::vector<engine::Handle<Item>> items) {
    for (const auto& item : items) {
        if (!item) continue;
        co_await engine::Until([item] { return !item || item->IsReadyToBeDestroyed(); });
        // Checked again because the wait also ends when the crop is destroyed.
        if (item) ReleaseItem(item.Get());
    }
}

void ItemFactory::ReleaseItemsNow(const std::vector<engine::Handle<Item>>& items) {
    for (const auto& item : items)
        if (item) {
            item->StopAllAnimations();
            ReleaseItem(item.Get());
        }
}

}  // namespace games::harvest
