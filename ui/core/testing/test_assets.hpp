/*
 * Runs the assets system on in-memory parts whose coroutines finish without awaiting anything. The
 * source and the downloader give fixed answers, the loaders lead their load calls into one virtual
 * LoadAsset, and the instantiater builds scene objects by calling functions. A test fills the
 * public maps, hands the loader and the instantiater to InitializeTestAssets, and later reads the
 * public counters and lists to see what was asked for. The maps are looked up on each call, so a
 * test that keeps a reference can add entries after the start.
 */
#pragma once
// Content for UI tests: assets are recipes run on instantiation, loaded assets are objects held
// under their key, and every download is done.

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "services/assets/assets_system.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui::testing {

// Nothing in this class raises its event, so code under test has to read the status rather than
// wait for a change.
class ReadySource final : public services::assets::IAssetsSource {
public:
    services::assets::VersionStatus GetVersionStatus() const override {
        return services::assets::VersionStatus::NoUpdates;
    }
    engine::Event<services::assets::VersionStatus>& OnVersionStatusChanged() override { return _changed; }
    engine::Task<> InitializeAsync(std::optional<services::assets::UpdatedContentSettings>) override { co_return; }
    engine::Task<> UpdateCatalogs() override { co_return; }

private:
    engine::Event<services::assets::VersionStatus> _changed;
};

// The keys are not looked at: an unknown one is Loaded too, and shows up as missing only when it
// is loaded or instantiated. Clearing the cache leaves the answers as they were.
class ReadyDownloader final : public services::assets::IAssetsDownloader {
public:
    using Status = services::assets::DownloadStatus;
    using Keys = std::shared_ptr<const std::vector<std::string>>;
    engine::Event<const std::string&, Status>& OnAssetDownloadStateChanged() override { return _changed; }
    engine::Task<Status> DownloadGroupAsync(std::string) override { co_return Status::Loaded; }
    engine::Task<Status> DownloadAssetAsync(std::string) override { co_return Status::Loaded; }
    engine::Task<Status> DownloadAssetsAsync(Keys) override { co_return Status::Loaded; }
    engine::Task<Status> GetAssetDownloadStatusAsync(std::string) override { co_return Status::Loaded; }
    engine::Task<Status> GetAssetsDownloadStatusAsync(Keys) override { co_return Status::Loaded; }
    Status GetAssetDownloadStatus(const std::string&) override { return Status::Loaded; }
    Status GetAssetsDownloadStatus(const Keys&) override { return Status::Loaded; }
    engine::Task<> ClearAllCachedAssetAsync() override { co_return; }
    engine::Task<> ClearCachedAssetAsync(std::string) override { co_return; }

private:
    engine::Event<const std::string&, Status> _changed;
};

// A loader that answers every kind of load from its LoadAsset: an asynchronous load is done at
// once with its result or its error, a load of all gives the one asset, and releases are counted.
class KeyedAssetsLoader : public services::assets::IAssetsLoader {
public:
    using Asset = std::shared_ptr<services::assets::BaseAsset>;
    // Counts calls of ReleaseAsset, a null object included; ReleaseReference does not add to it.
    int released = 0;

    engine::Task<Asset> LoadAssetAsync(std::string key, std::type_index type) override {
        co_return LoadAsset(key, type);
    }
    // A null from LoadAsset gives a list of one null pointer, not an empty list.
    std::vector<Asset> LoadAllAssets(const std::string& key, std::type_index type) override {
        return {LoadAsset(key, type)};
    }
    engine::Task<std::vector<Asset>> LoadAllAssetsAsync(std::string key, std::type_index type) override {
        co_return LoadAllAssets(key, type);
    }
    void ReleaseAsset(engine::Object*) override { ++released; }
    void ReleaseReference(services::assets::IAssetReference*) override {}
};

class HeldAssetsLoader final : public KeyedAssetsLoader {
public:
    std::map<std::string, engine::Ref<engine::Object>> assets;
    // Counts attempts, found or not. The other load methods end in one LoadAsset call, so
    // LoadAllAssetsAsync adds 1 as well.
    int loads = 0;

    Asset LoadAsset(const std::string& key, std::type_index) override {
        ++loads;
        auto found = assets.find(key);
        // An unknown key gives null here, while RecipeInstantiater throws for one.
        if (found == assets.end()) return nullptr;
        // Two loads of one key give two wrappers around the same held object, so compare the
        // objects and not the wrappers.
        return std::make_shared<services::assets::BaseAsset>(found->second);
    }
};

// Runs the recipe of the key on a new object of the active scene (or under the parent).
class RecipeInstantiater final : public services::assets::IAssetsInstantiater {
public:
    using Recipe = std::function<void(engine::SceneObject&)>;
    std::map<std::string, Recipe> recipes;
    // Keys in the order their recipes finished, repeats kept. A recipe that instantiates another
    // key is listed after that key, and one that throws is not listed.
    std::vector<std::string> made;

    std::shared_ptr<services::assets::GameObjectInstance> Instantiate(const std::string& key,
                                                                      engine::SceneObject* parent, bool,
                                                                      std::optional<std::type_index>) override {
        auto recipe = recipes.find(key);
        // Checked before anything is created, so an unknown key leaves the scene as it was.
        if (recipe == recipes.end()) throw std::out_of_range("no asset " + key);
        // A child is made in its parent's scene, even while another scene is the active one.
        auto& scene = parent ? parent->GetScene() : engine::SceneManager::Current().ActiveScene();
        auto& object = scene.CreateObject(key, parent);
        // The object already has its name and parent when the recipe runs. The map iterator stays
        // valid if the recipe adds further recipes.
        recipe->second(object);
        made.push_back(key);
        auto handle =
            std::make_shared<services::assets::GameObjectInstance>(object, engine::Ref<engine::Object>(&object));
        handle->Attach();
        return handle;
    }
    engine::Task<std::shared_ptr<services::assets::GameObjectInstance>> InstantiateAsync(
        std::string key, engine::Handle<engine::SceneObject> parent, bool world,
        std::optional<std::type_index> component) override {
        // When the handle has no object any more, Instantiate gets a null parent and makes the
        // object in the active scene.
        co_return Instantiate(key, parent.TryGet(), world, component);
    }
    // Needs a non-null object. The key stays in made, which is a history and not a list of living
    // objects.
    void ReleaseInstance(engine::SceneObject* object) override { object->Destroy(); }
};

// Puts the three in place of the assets system's parts; call Reset on the assets system after.
inline void InitializeTestAssets(engine::Ref<services::assets::IAssetsLoader> loader,
                                 engine::Ref<RecipeInstantiater> instantiater) {
    auto init =
        services::assets::AssetsSystem::Initialize(engine::New<ReadySource>(), engine::New<ReadyDownloader>(),
                                                   std::move(loader), std::move(instantiater), nullptr, std::nullopt);
    // The parts never suspend, so the task is expected to be finished here without stepping a
    // frame. A task that failed or is still running counts as not started.
    if (init.Status() != engine::TaskStatus::Succeeded) throw std::logic_error("test assets did not start");
}

}  // namespace ui::testing
