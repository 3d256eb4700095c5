/*
 * Routes static AssetsSystem calls to the components stored in one process-wide Facade, and
 * implements the loader and instantiater that work on a ContentSystem. Initialize stores the
 * components, forwards the downloader's state changes to the facade's own event, then awaits the
 * source. Calls that need a component pass through Require, which throws while that component is
 * absent. Loads and instances come back as handles that hold the content system, so they can give
 * their content back later.
 */
#include "services/assets/assets_system.hpp"

#include "engine/data/object_document.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/assets/instance_source.hpp"
#include "services/resources/resources.hpp"

#include <algorithm>

namespace services::assets {
namespace {

using foundation::DevLog;

// Built on first use, so it does not depend on the initialization order of statics in other
// translation units.
const foundation::LogTag& AssetsTag() {
    static const foundation::LogTag tag{foundation::LogTags::AssetsSystem(), foundation::LogTags::Addressables()};
    return tag;
}

constexpr std::string_view UnknownRelease =
    "Release was called on an object that AssetsSystem was not previously aware of. Thus nothing is being released.";

void ValidateKey(const std::string& key) {
    if (key.empty()) throw std::invalid_argument("Key can`t be empty.");
}

// State shared by all static methods of AssetsSystem. The components are set by Initialize and
// dropped by Reset; DisposeAsync leaves them in place.
struct Facade {
    engine::Ref<IAssetsSource> source;
    engine::Ref<IAssetsDownloader> downloader;
    engine::Ref<IAssetsLoader> loader;
    engine::Ref<IAssetsInstantiater> instantiater;
    std::shared_ptr<IAssetsGroupProvider> groupProvider;
    // Set only after the source has finished initializing, so components can be present while this
    // is still false.
    bool initialized = false;
    engine::Event<const std::string&, DownloadStatus> stateChanged;
    // Identifies the facade's subscription on the downloader, so that RemoveAll can find it again.
    engine::Ref<engine::Object> forwarder;
};

Facade& State() {
    static Facade facade;
    return facade;
}

// Tests the component itself, not the initialized flag: calls already pass while Initialize awaits
// the source, and still pass after DisposeAsync.
template <class T>
T& Require(const engine::Ref<T>& component) {
    if (!component) throw std::logic_error("the assets system is not initialized");
    return *component;
}

// Takes the loader and key by value, so the coroutine frame holds both until the load ends, even
// if Reset drops the facade's own reference meanwhile.
engine::Task<std::shared_ptr<BaseAsset>> LoadOne(engine::Ref<IAssetsLoader> loader, std::string key,
                                                 std::type_index type) {
    co_return co_await loader->LoadAssetAsync(std::move(key), type);
}

}  // namespace

// The handle receives the content system along with the loaded object, because its Release must
// return the load there.
std::shared_ptr<BaseAsset> AddressablesAssetsLoader::LoadAsset(const std::string& key, std::type_index type) {
    ValidateKey(key);
    return std::make_shared<AddressablesAsset>(_content->Load(key, type), _content);
}

// Does the whole load inside the coroutine body without awaiting anything; the work is the same as
// in the synchronous call, and so are its errors.
engine::Task<std::shared_ptr<BaseAsset>> AddressablesAssetsLoader::LoadAssetAsync(std::string key,
                                                                                  std::type_index type) {
    co_return LoadAsset(key, type);
}

// Gives exactly one handle on success; a failed load throws rather than giving an empty list.
std::vector<std::shared_ptr<BaseAsset>> AddressablesAssetsLoader::LoadAllAssets(const std::string& key,
                                                                                std::type_index type) {
    return {LoadAsset(key, type)};
}

engine::Task<std::vector<std::shared_ptr<BaseAsset>>> AddressablesAssetsLoader::LoadAllAssetsAsync(
    std::string key, std::type_index type) {
    co_return LoadAllAssets(key, type);
}

void AddressablesAssetsLoader::ReleaseAsset(engine::Object* asset) {
    if (!asset) throw std::invalid_argument("Can`t release null asset.");
    // BaseAsset does not derive from engine::Object, so this cross-cast succeeds only for an
    // object whose class inherits both. Any other object is looked up among the content system's
    // loads.
    if (auto* handle = dynamic_cast<BaseAsset*>(asset)) {
        handle->Release();
        return;
    }
    if (_content->ReleaseLoad(asset)) return;
    DevLog::LogError(AssetsTag(), UnknownRelease);
}

// For a BaseAssetReference the call comes back: its Release hands the cached object to
// AssetsSystem::ReleaseAsset, which ends in ReleaseAsset above, and then clears the cache.
void AddressablesAssetsLoader::ReleaseReference(IAssetReference* reference) {
    if (!reference) throw std::invalid_argument("Can`t release null asset.");
    reference->Release();
}

namespace {
// One hook for the whole process, so replacing it affects every instantiater, including those
// already made.
AddressablesAssetsInstantiater::Templates& TemplatesHook() {
    static AddressablesAssetsInstantiater::Templates templates;
    return templates;
}
}  // namespace

void AddressablesAssetsInstantiater::SetTemplates(Templates templates) { TemplatesHook() = std::move(templates); }

// Empty functions make Instantiate fall back to the template file of the key.
void AddressablesAssetsInstantiater::ResetTemplates() { TemplatesHook() = {}; }

std::shared_ptr<GameObjectInstance> AddressablesAssetsInstantiater::Instantiate(
    const std::string& key, engine::SceneObject* parent, bool instantiateInWorldSpace,
    std::optional<std::type_index> component) {
    ValidateKey(key);
    // A parent decides the scene; the active scene is used only for an object without one.
    engine::Scene& scene = parent ? parent->GetScene() : engine::SceneManager::Current().ActiveScene();
    const auto& templates = TemplatesHook();
    // Both hook functions must be set and the key known to them; otherwise the YAML file stored
    // under the key is read. Either way the object is made without a parent.
    engine::SceneObject& made =
        templates.has && templates.make && templates.has(key)
            ? templates.make(scene, key, nullptr)
            : engine::InstantiateTemplate(scene, engine::ObjectDocument::LoadYaml(_content->FileOfKey(key).string()),
                                          nullptr);
    // Parenting is a separate step so that instantiateInWorldSpace can be passed on to SetParent.
    if (parent) made.SetParent(parent, instantiateInWorldSpace);
    engine::Ref<engine::Object> source = InstanceSource(made, component);
    auto handle = std::make_shared<AddressablesGameObjectInstance>(made, source, _content);
    // Must follow make_shared, since Attach takes a weak pointer to the handle. Without it,
    // destroying the object would not reach the handle.
    handle->Attach();
    return handle;
}

// The parent travels as a handle and is resolved only when the body runs. If it yields nothing by
// then, the object is made without a parent in the active scene.
engine::Task<std::shared_ptr<GameObjectInstance>> AddressablesAssetsInstantiater::InstantiateAsync(
    std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
    std::optional<std::type_index> component) {
    co_return Instantiate(key, parent.TryGet(), instantiateInWorldSpace, component);
}

void AddressablesAssetsInstantiater::ReleaseInstance(engine::SceneObject* gameObject) {
    if (!gameObject || gameObject->IsDestroyed() || gameObject->IsDestroyQueued())
        throw std::invalid_argument("Can`t release null gameObject.");
    // The listener is added by the GameObjectInstance constructor, so it marks objects that have a
    // handle. Destroying the object raises its event, through which an attached handle drops its
    // source and handler; no handle is needed here.
    if (gameObject->GetComponent<AssetDestroyListener>()) {
        gameObject->Destroy();
        return;
    }
    DevLog::LogError(AssetsTag(), UnknownRelease);
}

std::filesystem::path AssetsSystem::RuntimeRootPath() { return Resources::Root() / MainFolderName; }

bool AssetsSystem::Initialized() { return State().initialized; }

engine::Task<> AssetsSystem::Initialize(engine::Ref<IAssetsSource> assetsSource,
                                        engine::Ref<IAssetsDownloader> downloader, engine::Ref<IAssetsLoader> loader,
                                        engine::Ref<IAssetsInstantiater> instantiater,
                                        std::shared_ptr<IAssetsGroupProvider> groupProvider,
                                        std::optional<UpdatedContentSettings> updatedContentSettings) {
    auto& state = State();
    // Stops only calls made after a completed initialization. If the source failed, the flag is
    // still false and Initialize can be called again.
    if (state.initialized) co_return;
    // Copied rather than moved, as the parameters are used again below.
    state.source = assetsSource;
    state.downloader = downloader;
    state.loader = std::move(loader);
    state.instantiater = std::move(instantiater);
    state.groupProvider = std::move(groupProvider);
    // After DisposeAsync the old subscription is still there; initializing again with the same
    // downloader would otherwise forward each change twice.
    if (state.forwarder) state.downloader->OnAssetDownloadStateChanged().RemoveAll(state.forwarder.Raw());
    state.forwarder = engine::New<engine::Object>();
    // The lambda captures nothing and looks the event up on each change, so it reaches whoever is
    // subscribed at that moment.
    downloader->OnAssetDownloadStateChanged().Add(state.forwarder.Raw(),
                                                  [](const std::string& key, DownloadStatus status) {
                                                      if (State().stateChanged.Count() > 0)
                                                          State().stateChanged.Raise(key, status);
                                                  });
    // Awaited after subscribing, so state changes raised while the source initializes are
    // forwarded too.
    co_await assetsSource->InitializeAsync(std::move(updatedContentSettings));
    State().initialized = true;
}

engine::Task<> AssetsSystem::UpdateCatalogs() { co_await Require(State().source).UpdateCatalogs(); }

// Not a coroutine: a missing downloader throws from the call itself, before there is a task. The
// other download and status calls below that return a task directly behave the same way.
engine::Task<DownloadStatus> AssetsSystem::DownloadGroupAsync(std::string id) {
    return Require(State().downloader).DownloadGroupAsync(std::move(id));
}
engine::Task<DownloadStatus> AssetsSystem::DownloadAssetAsync(std::string key) {
    return Require(State().downloader).DownloadAssetAsync(std::move(key));
}
engine::Task<DownloadStatus> AssetsSystem::DownloadAssetsAsync(std::shared_ptr<const std::vector<std::string>> keys) {
    return Require(State().downloader).DownloadAssetsAsync(std::move(keys));
}
engine::Task<DownloadStatus> AssetsSystem::GetAssetDownloadStatusAsync(std::string key) {
    return Require(State().downloader).GetAssetDownloadStatusAsync(std::move(key));
}
engine::Task<DownloadStatus> AssetsSystem::GetAssetsDownloadStatusAsync(
    std::shared_ptr<const std::vector<std::string>> keys) {
    return Require(State().downloader).GetAssetsDownloadStatusAsync(std::move(keys));
}
DownloadStatus AssetsSystem::GetAssetDownloadStatus(const std::string& key) {
    return Require(State().downloader).GetAssetDownloadStatus(key);
}
DownloadStatus AssetsSystem::GetAssetsDownloadStatus(const std::shared_ptr<const std::vector<std::string>>& keys) {
    return Require(State().downloader).GetAssetsDownloadStatus(keys);
}
std::vector<std::shared_ptr<BaseAsset>> AssetsSystem::LoadAllAssets(const std::string& key, std::type_index type) {
    return Require(State().loader).LoadAllAssets(key, type);
}
// A coroutine, unlike the download calls above: a missing loader is detected inside its body, so
// the error belongs to the task.
engine::Task<std::vector<std::shared_ptr<BaseAsset>>> AssetsSystem::LoadAllAssetsAsync(std::string key,
                                                                                       std::type_index type) {
    co_return co_await Require(State().loader).LoadAllAssetsAsync(std::move(key), type);
}
std::shared_ptr<BaseAsset> AssetsSystem::LoadAsset(const std::string& key, std::type_index type) {
    return Require(State().loader).LoadAsset(key, type);
}
engine::Task<std::shared_ptr<BaseAsset>> AssetsSystem::LoadAssetAsync(std::string key, std::type_index type) {
    co_return co_await Require(State().loader).LoadAssetAsync(std::move(key), type);
}

engine::Task<std::vector<std::shared_ptr<BaseAsset>>> AssetsSystem::LoadAssetsGroupAsync(std::string id,
                                                                                         std::type_index type) {
    // Checked before the group lookup, so an uninitialized system is reported as such and not as a
    // missing group.
    Require(State().loader);
    auto found = State().groupProvider ? State().groupProvider->GetGroup(id) : nullptr;
    // Reached without a group provider or when the provider returns null; AssetsGroupProvider
    // itself throws for an unknown or empty group.
    if (!found) throw std::runtime_error("Group " + id + " not exist");
    std::vector<engine::Task<std::shared_ptr<BaseAsset>>> loads;
    // All tasks are made before the first is awaited. Awaiting them in the same order keeps
    // handles aligned with keys: for keys a, b the result is the handle of a, then that of b,
    // whichever load finishes first.
    for (const auto& key : found->Keys()) loads.push_back(LoadOne(State().loader, key, type));
    std::vector<std::shared_ptr<BaseAsset>> handles;
    for (auto& load : loads) handles.push_back(co_await load);
    co_return handles;
}

void AssetsSystem::ReleaseAsset(engine::Object* asset) { Require(State().loader).ReleaseAsset(asset); }
void AssetsSystem::ReleaseReference(IAssetReference* reference) { Require(State().loader).ReleaseReference(reference); }

std::shared_ptr<GameObjectInstance> AssetsSystem::Instantiate(const std::string& key, engine::SceneObject* parent,
                                                              bool instantiateInWorldSpace,
                                                              std::optional<std::type_index> component) {
    return Require(State().instantiater).Instantiate(key, parent, instantiateInWorldSpace, component);
}

engine::Task<std::shared_ptr<GameObjectInstance>> AssetsSystem::InstantiateAsync(
    std::string key, engine::Handle<engine::SceneObject> parent, bool instantiateInWorldSpace,
    std::optional<std::type_index> component) {
    co_return co_await Require(State().instantiater)
        .InstantiateAsync(std::move(key), std::move(parent), instantiateInWorldSpace, component);
}

void AssetsSystem::ReleaseInstance(engine::SceneObject* gameObject) {
    Require(State().instantiater).ReleaseInstance(gameObject);
}

engine::Task<> AssetsSystem::ClearAllCachedAssetAsync() {
    co_await Require(State().downloader).ClearAllCachedAssetAsync();
}

engine::Task<> AssetsSystem::ClearCachedAssetAsync(std::string key) {
    co_await Require(State().downloader).ClearCachedAssetAsync(std::move(key));
}

// Needs the downloader, and clears its cache before lowering the flag; if clearing throws, the
// system still counts as initialized. Afterwards Initialize may run again with new components.
engine::Task<> AssetsSystem::DisposeAsync() {
    co_await ClearAllCachedAssetAsync();
    State().initialized = false;
}

// Needs no initialization, so listeners can subscribe beforehand. They stay subscribed through
// DisposeAsync and are removed by Reset.
engine::Event<const std::string&, DownloadStatus>& AssetsSystem::OnAssetDownloadStateChanged() {
    return State().stateChanged;
}

// Unlike DisposeAsync it awaits nothing and leaves downloaded content alone. Calls that need a
// component throw std::logic_error until the next Initialize.
void AssetsSystem::Reset() {
    auto& state = State();
    state.stateChanged.Clear();
    state.source.Reset();
    state.downloader.Reset();
    state.loader.Reset();
    state.instantiater.Reset();
    state.groupProvider.reset();
    state.forwarder.Reset();
    state.initialized = false;
}

bool IsNullOrInvalid(const std::vector<std::shared_ptr<BaseAsset>>& assets) {
    // any_of is false for an empty range, so the empty list needs its own test. One bad entry is
    // enough: a valid handle followed by a null one gives true.
    return assets.empty() ||
           std::any_of(assets.begin(), assets.end(), [](const auto& asset) { return IsNullOrInvalid(asset); });
}

// The list keeps its handles. Releasing it twice is silent for an AddressablesAsset, while a
// GameObjectInstance logs a warning the second time.
void ReleaseAll(const std::vector<std::shared_ptr<BaseAsset>>& assets) {
    for (const auto& asset : assets)
        if (asset) asset->Release();
}

}  // namespace services::assets
