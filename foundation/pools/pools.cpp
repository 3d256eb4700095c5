/*
 * Keeps groups of cloned scene items for reuse. PoolController finds a PoolFactory by key; the
 * factory clones its template, listens to the clone's return event and keeps two lists, one of all
 * its items and one of the free ones. An item leaves the free list in GetFreeObject and comes back
 * through that event, which calls ReturnObject. The scene owns the item objects, while the factory
 * holds plain pointers to them, so its subscriptions carry handles that tell whether an item still
 * lives.
 */
#include "foundation/pools/pools.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <stdexcept>

namespace foundation {

// The text names the group objects and appears in error messages. A null template gives an empty
// string.
std::string PoolKeyText(const PoolKey& key) {
    if (const auto* member = std::get_if<engine::EnumKey>(&key)) return member->ToString();
    const auto* prefab = std::get<const engine::SceneObject*>(key);
    return prefab ? prefab->Name() : std::string();
}

engine::SceneObject& detail::CloneKeepingWorldPlacement(engine::SceneObject& origin, engine::SceneObject* parent,
                                                        const engine::TypeRegistry* registry) {
    // The placement is read from the origin and set after cloning, because the new parent's own
    // placement would otherwise shift the copy.
    const glm::vec3 position = origin.GetTransform().Position();
    const glm::quat rotation = origin.GetTransform().Rotation();
    auto& copy = engine::CloneSceneObject(origin, parent, registry);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    return copy;
}

PoolFactory::PoolFactory(engine::SceneObject& itemPrefab, int defaultCapacity, engine::SceneObject& groupContainer,
                         const engine::TypeRegistry* registry)
    : _itemPrefab(&itemPrefab), _groupContainer(&groupContainer), _registry(registry) {
    // Checked before anything is cloned; CreateItem later uses the component without a null check.
    if (!itemPrefab.GetComponent<IPoolable>())
        throw std::invalid_argument(
            fmt::format("Item prefab {} has no attached IPoolable component", itemPrefab.Name()));
    // A negative capacity counts as zero. Cast directly, -1 would become a huge size_t.
    const auto capacity = static_cast<size_t>(std::max(defaultCapacity, 0));
    _allObjects.reserve(capacity);
    _notInUseObjects.reserve(capacity);
    for (size_t i = 0; i < capacity; ++i) AddObject(CreateItem());
}

// The listeners capture this factory, so they are removed from items that outlive it. The loop
// ends because RemoveObject takes the front pointer off the list.
PoolFactory::~PoolFactory() {
    while (!_allObjects.empty()) RemoveObject(*_allObjects.front());
}

IPoolable& PoolFactory::CreateItem() {
    auto& container = _groupContainer.Get();
    auto& copy = engine::CloneSceneObject(_itemPrefab.Get(), &container, _registry);
    copy.GetTransform().SetPosition(container.GetTransform().Position());
    copy.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    auto* item = copy.GetComponent<IPoolable>();
    // Runs before the factory subscribes, so a return event raised during initialization does not
    // reach the free list.
    item->InitializeItem();
    const engine::ListenerId listener = item->OnReturnToPool().Add([this](IPoolable* done) { ReturnObject(*done); });
    // The handle needs a Component, and IPoolable is a separate base, hence the cast across.
    _subscriptions[item] =
        Subscription{engine::Handle<engine::Component>(dynamic_cast<engine::Component*>(item)), listener};
    // The index is the count of listed items, so the caller must list the item afterwards: with
    // three listed, the next "Star" is "Star3".
    copy.SetName(_itemPrefab->Name() + std::to_string(_allObjects.size()));
    return *item;
}

void PoolFactory::AddObject(IPoolable& item) {
    _allObjects.push_back(&item);
    _notInUseObjects.push_back(&item);
}

void PoolFactory::RemoveObject(IPoolable& item) {
    // Here the reference serves as an address to compare; the item itself is used only once its
    // handle reports it alive.
    std::erase(_allObjects, &item);
    std::erase(_notInUseObjects, &item);
    if (auto found = _subscriptions.find(&item); found != _subscriptions.end()) {
        // The item may be gone with its scene already; its event went with it.
        if (found->second.item.IsAlive()) item.OnReturnToPool().Remove(found->second.listener);
        _subscriptions.erase(found);
    }
}

IPoolable& PoolFactory::GetFreeObject() {
    if (_notInUseObjects.empty()) {
        IPoolable& item = CreateItem();
        // Not added to the free list, because the item goes straight to the caller.
        _allObjects.push_back(&item);
        return item;
    }
    IPoolable* item = _notInUseObjects.front();
    _notInUseObjects.erase(_notInUseObjects.begin());
    return *item;
}

// Expects an item that is out. It joins the back of the queue, behind items returned earlier.
void PoolFactory::ReturnObject(IPoolable& item) {
    _notInUseObjects.push_back(&item);
    item.ResetPoolItem();
}

void PoolFactory::ReturnAllItemsToPool() {
    // ResetPoolItem is the item's own code and might change the list, so the loop walks a copy.
    auto all = _allObjects;
    for (IPoolable* item : all)
        if (item && std::find(_notInUseObjects.begin(), _notInUseObjects.end(), item) == _notInUseObjects.end())
            ReturnObject(*item);
}

void PoolController::Initialize() { _isInitialized = true; }

void PoolController::AddGroupToPool(const IPoolTask* task) {
    Initialize();
    if (!task) return;
    engine::SceneObject* prefab = task->ItemPrefab();
    if (!prefab || prefab->IsDestroyed()) return;
    PoolKey key = task->ItemKey();
    if (const auto* member = std::get_if<engine::EnumKey>(&key); member && !member->IsSet()) return;
    if (const auto* object = std::get_if<const engine::SceneObject*>(&key); object && !*object) return;
    if (!prefab->GetComponent<IPoolable>())
        throw std::invalid_argument(fmt::format("Item prefab {} has no attached IPoolable component", prefab->Name()));
    // Tested before the group object is created, so a refused key leaves no empty object in the
    // scene.
    if (GetPoolItemGroup(key)) throw std::invalid_argument("a pool group with the key " + PoolKeyText(key) + " exists");
    auto* parent = _poolContainer.TryGet();
    // Without a living container the group becomes a root object in the controller's own scene.
    auto& group = (parent ? parent->GetScene() : Owner().GetScene()).CreateObject(PoolKeyText(key), parent);
    group.GetTransform().SetLocalPosition(glm::vec3(0));
    // The unique_ptr keeps the factory at one address when the vector grows; item listeners and
    // callers of GetPoolItemGroup hold that address.
    _pool.emplace_back(key, std::make_unique<PoolFactory>(*prefab, task->DefaultPoolCapacity(), group, _registry));
}

PoolFactory* PoolController::GetPoolItemGroup(const PoolKey& key) {
    // Variants compare equal only when they hold the same alternative, so an enum key never
    // matches a template key.
    for (auto& [groupKey, factory] : _pool)
        if (groupKey == key) return factory.get();
    return nullptr;
}

IPoolable* PoolController::GetObjectFromPool(const PoolKey& key) {
    PoolFactory* factory = GetPoolItemGroup(key);
    if (!factory) {
        DevLog::LogError(fmt::format("There is no pool group with Enum {}", PoolKeyText(key)));
        return nullptr;
    }
    return &factory->GetFreeObject();
}

void PoolController::ClearAllGroups() {
    // The groups are moved out first, so the controller is already empty while objects are being
    // destroyed.
    auto groups = std::move(_pool);
    _pool.clear();
    for (auto& [key, factory] : groups) {
        engine::SceneObject* group = factory->GroupContainer();
        while (!factory->AllObjects().empty()) factory->RemoveObject(*factory->AllObjects().front());
        // The items were forgotten just above, so no listener of the factory remains when their
        // objects go. The group may already have gone with its scene.
        if (group && !group->IsDestroyed()) group->DestroyImmediate();
    }
}

}  // namespace foundation
