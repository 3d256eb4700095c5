#pragma once
// Reuse of scene items so that games create no objects while the child plays.
//
// The keyed pool: a PoolController holds one PoolFactory per key; a factory is filled up front
// with copies of a template, hands out free items first in, first out, grows by one item when none
// is free, and takes an item back when the item reports itself done through OnReturnToPool.
// The simple pool: ObjectPool<T> copies one source object on demand and keeps released copies.
// Templates are copied with the engine's subtree cloner, so their component types must be
// registered (the global registry unless one is given).

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"

#include <deque>
#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace foundation {

// An item a factory hands out. Implemented by a component of the item's object.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual engine::Transform& PoolTransform() = 0;
    // Raised by the item, with itself, when it is done.
    virtual engine::Event<IPoolable*>& OnReturnToPool() = 0;
    // Once, right after the item is made.
    virtual void InitializeItem() = 0;
    // Each time the item is taken back.
    virtual void ResetPoolItem() = 0;
};

// A group's key: an enumeration member, or the template itself.
using PoolKey = std::variant<engine::EnumKey, const engine::SceneObject*>;
std::string PoolKeyText(const PoolKey& key);

class IPoolTask {
public:
    virtual ~IPoolTask() = default;
    virtual PoolKey ItemKey() const = 0;
    virtual engine::SceneObject* ItemPrefab() const = 0;
    virtual int DefaultPoolCapacity() const = 0;
};

// Keyed by its template.
class BasePoolTask : public IPoolTask {
public:
    BasePoolTask(engine::SceneObject* prefab, int defaultPoolCapacity)
        : _defaultPoolCapacity(defaultPoolCapacity), _prefab(prefab) {}
    PoolKey ItemKey() const override { return _prefab.TryGet(); }
    engine::SceneObject* ItemPrefab() const override { return _prefab.TryGet(); }
    int DefaultPoolCapacity() const override { return _defaultPoolCapacity; }

private:
    int _defaultPoolCapacity;
    engine::Handle<engine::SceneObject> _prefab;
};

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual T& Get() = 0;
    virtual void Release(T* object) = 0;
    virtual void ReleaseAll() = 0;
};

template <class T>
class IObjectsPooller {
public:
    virtual ~IObjectsPooller() = default;
    virtual const std::vector<T*>& AllObjects() const = 0;
    virtual const std::vector<T*>& NotInUseObjects() const = 0;
    virtual void AddObject(T& item) = 0;
    virtual void RemoveObject(T& item) = 0;
    virtual T& GetFreeObject() = 0;
    virtual void ReturnObject(T& item) = 0;
};

class PoolFactory final : public IObjectsPooller<IPoolable> {
public:
    // Makes `capacity` items under `groupContainer` at once, all free. Throws std::invalid_argument
    // when the template has no IPoolable component.
    PoolFactory(engine::SceneObject& itemPrefab, int defaultCapacity, engine::SceneObject& groupContainer,
                const engine::TypeRegistry* registry = nullptr);
    ~PoolFactory() override;
    PoolFactory(const PoolFactory&) = delete;
    PoolFactory& operator=(const PoolFactory&) = delete;

    // A copy of the template named NAME + index, at the container's position, not yet listed.
    IPoolable& CreateItem();
    void AddObject(IPoolable& item) override;
    // Forgets the item (which is left alone) and stops listening to it.
    void RemoveObject(IPoolable& item) override;
    // The free item returned longest ago, or a new one.
    IPoolable& GetFreeObject() override;
    void ReturnObject(IPoolable& item) override;
    // Takes back every item that is out, in the order they were made.
    void ReturnAllItemsToPool();

    const std::vector<IPoolable*>& AllObjects() const override { return _allObjects; }
    const std::vector<IPoolable*>& NotInUseObjects() const override { return _notInUseObjects; }
    engine::SceneObject* GroupContainer() const noexcept { return _groupContainer.TryGet(); }

private:
    engine::Handle<engine::SceneObject> _itemPrefab;
    engine::Handle<engine::SceneObject> _groupContainer;
    const engine::TypeRegistry* _registry;
    std::vector<IPoolable*> _allObjects;
    std::vector<IPoolable*> _notInUseObjects;
    // The item is watched through a handle: its scene may free it before the factory goes, and a
    // freed item must not be touched to learn that.
    struct Subscription {
        engine::Handle<engine::Component> item;
        engine::ListenerId listener;
    };
    std::map<IPoolable*, Subscription> _subscriptions;
};

class PoolController : public engine::Component {
public:
    // Nothing is authored: a scene places the controller and games fill it in code.
    static void Fields(engine::FieldTable<PoolController>&) {}
    void Initialize();
    void SetPoolContainer(engine::SceneObject* container) { _poolContainer = container; }
    void SetRegistry(const engine::TypeRegistry* registry) { _registry = registry; }

    // Ignores a missing task, template or key. Throws std::invalid_argument for a template without
    // IPoolable and for a key that already has a group.
    void AddGroupToPool(const IPoolTask* task);
    // Null, with an error logged, for a key without a group.
    IPoolable* GetObjectFromPool(const PoolKey& key);
    PoolFactory* GetPoolItemGroup(const PoolKey& key);
    // Removes every group and destroys the group objects with the items still under them.
    void ClearAllGroups();

protected:
    void OnCreated() override { Initialize(); }

private:
    engine::Handle<engine::SceneObject> _poolContainer;
    std::vector<std::pair<PoolKey, std::unique_ptr<PoolFactory>>> _pool;
    const engine::TypeRegistry* _registry = nullptr;
    bool _isInitialized = false;
};

// A component of the simple pool. Reset is called each time a released copy is handed out again.
class PoolableObject : public engine::Component {
public:
    virtual void Reset() {}
};

namespace detail {
engine::SceneObject& CloneKeepingWorldPlacement(engine::SceneObject& origin, engine::SceneObject* parent,
                                                const engine::TypeRegistry* registry);
}

template <class T>
class ObjectPool : public IObjectPool<T> {
public:
    explicit ObjectPool(T& origin, const engine::TypeRegistry* registry = nullptr)
        : _origin(&origin), _registry(registry) {}

    // Never activates the copy; the caller does.
    T& Get() override {
        T* item = nullptr;
        while (!_freeObjects.empty() && !item) {
            item = _freeObjects.front().TryGet();
            _freeObjects.pop_front();
            if (item) item->Reset();
        }
        if (!item) {
            auto& copy = detail::CloneKeepingWorldPlacement(_origin->Owner(), Root.TryGet(), _registry);
            item = copy.template GetComponent<T>();
            if (!item) throw std::logic_error("the copy of the pool's source lost its component");
        }
        _objectsInUse.push_back(item);
        return *item;
    }
    // A missing or destroyed object is ignored.
    void Release(T* object) override {
        if (!object || object->IsDestroyed()) return;
        _freeObjects.push_back(object);
        std::erase(_objectsInUse, engine::Handle<T>(object));
        object->Owner().SetActive(false);
    }
    void ReleaseAll() override {
        auto inUse = _objectsInUse;
        for (auto& handle : inUse) Release(handle.TryGet());
        _objectsInUse.clear();
    }

    engine::Handle<engine::SceneObject> Root;

private:
    std::deque<engine::Handle<T>> _freeObjects;
    std::vector<engine::Handle<T>> _objectsInUse;
    engine::Handle<T> _origin;
    const engine::TypeRegistry* _registry;
};

}  // namespace foundation
