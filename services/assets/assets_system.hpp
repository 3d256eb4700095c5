#pragma once
// The one entry to downloadable content: a facade over the source, downloader, loader,
// instantiater and group provider handed to Initialize. Content is named by key.

#include "services/assets/asset_handles.hpp"
#include "services/assets/assets_types.hpp"

#include <functional>
#include <string_view>

namespace services::assets {

class IAssetsLoader : public engine::Object {
public:
    // Throws std::invalid_argument "Key can`t be empty." for an empty key, or the content's error.
    virtual std::shared_ptr<BaseAsset> LoadAsset(const std::string& key, std::type_index type) = 0;
    virtual engine::Task<std::shared_ptr<BaseAsset>> LoadAssetAsync(std::string key, std::type_index type) = 0;
    virtual std::vector<std::shared_ptr<BaseAsset>> LoadAllAssets(const std::string& key, std::type_index type) = 0;
    virtual engine::Task<std::vector<std::shared_ptr<BaseAsset>>> LoadAllAssetsAsync(std::string key,
                                                                                     std::type_index type) = 0;
    // A handle, a loaded object or a reference; anything else is logged and ignored. Null throws.
    virtual void ReleaseAsset(engine::Object* asset) = 0;
    virtual void ReleaseReference(IAssetReference* reference) = 0;
};

class IAssetsInstantiater : public engine::Object {
public:
    // `component`: the component type the handle's Source is; none for the object itself.
    virtual std::shared_ptr<GameObjectInstance> Instantiate(
        const std::string& key, engine::SceneObject* parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component = std::nullopt) = 0;
    virtual engine::Task<std::shared_ptr<GameObjectInstance>> InstantiateAsync(
        std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component) = 0;
    virtual void ReleaseInstance(engine::SceneObject* gameObject) = 0;
};

class AddressablesAssetsLoader final : public IAssetsLoader {
public:
    explicit AddressablesAssetsLoader(engine::Ref<ContentSystem> content) : _content(std::move(content)) {}
    std::shared_ptr<BaseAsset> LoadAsset(const std::string& key, std::type_index type) override;
    engine::Task<std::shared_ptr<BaseAsset>> LoadAssetAsync(std::string key, std::type_index type) override;
    std::vector<std::shared_ptr<BaseAsset>> LoadAllAssets(const std::string& key, std::type_index type) override;
    engine::Task<std::vector<std::shared_ptr<BaseAsset>>> LoadAllAssetsAsync(std::string key,
                                                                             std::type_index type) override;
    void ReleaseAsset(engine::Object* asset) override;
    void ReleaseReference(IAssetReference* reference) override;

private:
    engine::Ref<ContentSystem> _content;
};

// Creates objects from template documents (YAML) stored under a key.
class AddressablesAssetsInstantiater final : public IAssetsInstantiater {
public:
    // Object trees the app's content holds as templates (a `root:` tree, placed with its parameters'
    // defaults), found by their template key; every instantiater asks them first.
    struct Templates {
        std::function<bool(std::string_view key)> has;
        std::function<engine::SceneObject&(engine::Scene&, std::string_view key, engine::SceneObject* parent)> make;
    };
    static void SetTemplates(Templates templates);
    static void ResetTemplates();

    explicit AddressablesAssetsInstantiater(engine::Ref<ContentSystem> content) : _content(std::move(content)) {}
    std::shared_ptr<GameObjectInstance> Instantiate(const std::string& key, engine::SceneObject* parent,
                                                    bool instantiateInWorldSpace,
                                                    std::optional<std::type_index> component = std::nullopt) override;
    engine::Task<std::shared_ptr<GameObjectInstance>> InstantiateAsync(
        std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component) override;
    void ReleaseInstance(engine::SceneObject* gameObject) override;

private:
    engine::Ref<ContentSystem> _content;
};

class AssetsSystem final {
public:
    static constexpr std::string_view MainFolderName = "AssetsSystem";
    static std::filesystem::path RuntimeRootPath();

    static bool Initialized();
    // Once; a second call after a completed one changes nothing.
    static engine::Task<> Initialize(engine::Ref<IAssetsSource> assetsSource, engine::Ref<IAssetsDownloader> downloader,
                                     engine::Ref<IAssetsLoader> loader, engine::Ref<IAssetsInstantiater> instantiater,
                                     std::shared_ptr<IAssetsGroupProvider> groupProvider,
                                     std::optional<UpdatedContentSettings> updatedContentSettings);
    static engine::Task<> UpdateCatalogs();
    static engine::Task<DownloadStatus> DownloadGroupAsync(std::string id);
    static engine::Task<DownloadStatus> DownloadAssetAsync(std::string key);
    static engine::Task<DownloadStatus> DownloadAssetsAsync(std::shared_ptr<const std::vector<std::string>> keys);
    static engine::Task<DownloadStatus> GetAssetDownloadStatusAsync(std::string key);
    static engine::Task<DownloadStatus> GetAssetsDownloadStatusAsync(
        std::shared_ptr<const std::vector<std::string>> keys);
    static DownloadStatus GetAssetDownloadStatus(const std::string& key);
    static DownloadStatus GetAssetsDownloadStatus(const std::shared_ptr<const std::vector<std::string>>& keys);
    static std::shared_ptr<BaseAsset> LoadAsset(const std::string& key, std::type_index type);
    static engine::Task<std::shared_ptr<BaseAsset>> LoadAssetAsync(std::string key, std::type_index type);
    // Every asset of the type found under the key.
    static std::vector<std::shared_ptr<BaseAsset>> LoadAllAssets(const std::string& key, std::type_index type);
    static engine::Task<std::vector<std::shared_ptr<BaseAsset>>> LoadAllAssetsAsync(std::string key,
                                                                                    std::type_index type);
    // Every key of the group loaded at once; the handles in key order.
    static engine::Task<std::vector<std::shared_ptr<BaseAsset>>> LoadAssetsGroupAsync(std::string id,
                                                                                      std::type_index type);
    static void ReleaseAsset(engine::Object* asset);
    static void ReleaseReference(IAssetReference* reference);
    static std::shared_ptr<GameObjectInstance> Instantiate(const std::string& key, engine::SceneObject* parent,
                                                           bool instantiateInWorldSpace,
                                                           std::optional<std::type_index> component = std::nullopt);
    static engine::Task<std::shared_ptr<GameObjectInstance>> InstantiateAsync(
        std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
        std::optional<std::type_index> component = std::nullopt);
    static void ReleaseInstance(engine::SceneObject* gameObject);
    static engine::Task<> ClearAllCachedAssetAsync();
    static engine::Task<> ClearCachedAssetAsync(std::string key);
    static engine::Task<> DisposeAsync();
    static engine::Event<const std::string&, DownloadStatus>& OnAssetDownloadStateChanged();
    // Forgets the components; for tests that start the app anew.
    static void Reset();

    template <class T>
    static engine::Task<std::shared_ptr<BaseAsset>> LoadAssetAsync(std::string key) {
        return LoadAssetAsync(std::move(key), typeid(T));
    }
    template <class T>
    static std::shared_ptr<BaseAsset> LoadAsset(const std::string& key) {
        return LoadAsset(key, typeid(T));
    }
};

// True for an absent handle or one that is not valid.
inline bool IsNullOrInvalid(const std::shared_ptr<BaseAsset>& asset) { return !asset || !asset->IsValid(); }
inline bool IsNullOrInvalid(const IAssetReference* reference) { return !reference || !reference->IsValid(); }
// The handles of a load of every asset under a key: true when there are none or one is not valid.
bool IsNullOrInvalid(const std::vector<std::shared_ptr<BaseAsset>>& assets);
// Releases every present handle, in order; a failing release stops there and reaches the caller.
void ReleaseAll(const std::vector<std::shared_ptr<BaseAsset>>& assets);

template <class T>
T* BaseAssetReference::LoadAsset() {
    if (Key().empty()) throw std::invalid_argument("Key can`t be null");
    if (_cachedAsset) return Cached<T>();
    Keep(AssetsSystem::LoadAsset(Key(), typeid(T)));
    return dynamic_cast<T*>(_cachedAsset.Raw());
}

template <class T>
engine::Task<engine::Ref<T>> BaseAssetReference::LoadAssetAsync(std::shared_ptr<BaseAssetReference> reference) {
    if (reference->Key().empty()) throw std::invalid_argument("Key can`t be null");
    if (!reference->_cachedAsset) {
        auto handle = co_await AssetsSystem::LoadAssetAsync(reference->Key(), typeid(T));
        // Another load of this reference may have finished first: keep one, give the other back.
        if (reference->_cachedAsset)
            handle->Release();
        else
            reference->Keep(std::move(handle));
    }
    co_return engine::Ref<T>(reference->template Cached<T>());
}

template <class T>
T* BaseAssetReference::Cached() const {
    auto* cached = dynamic_cast<T*>(_cachedAsset.Raw());
    if (_cachedAsset && !cached) throw std::bad_cast();
    return cached;
}

}  // namespace services::assets
