#pragma once
// Handles of loaded and created content. The caller that receives one owns it and gives it back
// once, by Release; a created scene object also gives its content back when it is destroyed.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "services/assets/content_system.hpp"

namespace services::assets {

class BaseAsset {
public:
    virtual ~BaseAsset() = default;
    explicit BaseAsset(engine::Ref<engine::Object> source) : _source(std::move(source)) {}
    engine::Object* SourceObject() const noexcept { return _source.Raw(); }
    template <class T>
    T* Source() const {
        return dynamic_cast<T*>(_source.Raw());
    }
    bool IsReleased() const noexcept { return _isReleased; }
    virtual bool IsValid() const { return _source && !_isReleased; }
    virtual void Release();
    void Dispose() { Release(); }

protected:
    engine::Ref<engine::Object> _source;
    bool _isReleased = false;
};

// A load through the content system; Release gives the load back to it, once.
class AddressablesAsset final : public BaseAsset {
public:
    AddressablesAsset(engine::Ref<engine::Object> source, engine::Ref<ContentSystem> handler)
        : BaseAsset(std::move(source)), _handler(std::move(handler)) {}
    void Release() override;

private:
    engine::Ref<ContentSystem> _handler;
};

// Raises OnDestroyReceived when its object is destroyed.
class AssetDestroyListener final : public engine::Component {
public:
    engine::Event<> OnDestroyReceived;

protected:
    void OnDestroyed() override { OnDestroyReceived.Raise(); }
};

// A created scene object. Source is the object itself, or its first component of the asked type
// (absent when it has none).
class GameObjectInstance : public BaseAsset, public std::enable_shared_from_this<GameObjectInstance> {
public:
    GameObjectInstance(engine::SceneObject& instance, engine::Ref<engine::Object> source);
    // Subscribes the handle to its object's destruction; call once, right after making it.
    void Attach();
    engine::SceneObject* Instance() const { return _instance.TryGet(); }
    bool IsValid() const override;
    void Release() override;
    std::optional<std::string> ToString() const;

protected:
    virtual void ReleaseInstance(bool destroySource);
    void OnAssetDestroyed();
    engine::Handle<engine::SceneObject> _instance;
    engine::Handle<AssetDestroyListener> _assetDestroyListener;
};

class AddressablesGameObjectInstance final : public GameObjectInstance {
public:
    AddressablesGameObjectInstance(engine::SceneObject& instance, engine::Ref<engine::Object> source,
                                   engine::Ref<ContentSystem> handler)
        : GameObjectInstance(instance, std::move(source)), _handler(std::move(handler)) {}

protected:
    void ReleaseInstance(bool destroySource) override;

private:
    engine::Ref<ContentSystem> _handler;
};

// Authored data naming content by key; loads on demand through the facade and caches the result.
class IAssetReference {
public:
    virtual ~IAssetReference() = default;
    virtual std::string Key() const = 0;
    virtual bool IsReleased() const = 0;
    virtual bool IsValid() const = 0;
    virtual void Release() = 0;
};

class BaseAssetReference : public IAssetReference {
public:
    std::string Key() const override { return {}; }
    bool IsReleased() const override { return !_isReleased || _isReleased(); }
    bool IsValid() const override { return !Key().empty(); }
    // Loads through the assets system once and keeps the content until Release. Throws
    // std::invalid_argument "Key can`t be null" without a key, std::bad_cast for a cached object of
    // another type.
    template <class T>
    T* LoadAsset();
    // The same, awaiting the load; the task keeps the reference alive while it runs.
    template <class T>
    static engine::Task<engine::Ref<T>> LoadAssetAsync(std::shared_ptr<BaseAssetReference> reference);
    // Gives the content back through the assets system; throws std::invalid_argument
    // "Can`t release null asset." when nothing was loaded.
    void Release() override;
    engine::Object* CachedAsset() const noexcept { return _cachedAsset.Raw(); }

protected:
    template <class T>
    T* Cached() const;
    // Keeps the loaded content; the reference counts as released once the load's handle does.
    void Keep(std::shared_ptr<BaseAsset> handle);
    engine::Ref<engine::Object> _cachedAsset;
    std::function<bool()> _isReleased;
};

class KeyAssetReference final : public BaseAssetReference {
public:
    KeyAssetReference() = default;
    explicit KeyAssetReference(std::string assetKey) : AssetKey(std::move(assetKey)) {}
    std::string Key() const override { return AssetKey; }
    std::string AssetKey;
};

// One asset of the content catalog, as a content author picks it: its runtime key.
struct AssetReference {
    std::string RuntimeKey;
};

// A reference picked from the catalog rather than typed in: valid as soon as it names an asset,
// loaded before or not.
class AddressablesAssetReference final : public BaseAssetReference {
public:
    AddressablesAssetReference() = default;
    explicit AddressablesAssetReference(AssetReference reference) : Reference(std::move(reference)) {}
    std::string Key() const override { return Reference ? Reference->RuntimeKey : std::string(); }
    bool IsValid() const override { return Reference.has_value(); }
    std::optional<AssetReference> Reference;
};

}  // namespace services::assets
