#pragma once
// Per-scene options of the scene system: load wrappers and empty scenes, the default settings and
// the release steps, held by one settings asset.

#include "services/scenes/release_process.hpp"
#include "services/scenes/scene_key.hpp"
#include "services/scenes/scene_load_wrapper.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services::scenes {

class ISceneSetting {
public:
    virtual ~ISceneSetting() = default;
};

class ISceneLoadWrapperSetting : public ISceneSetting {
public:
    virtual std::shared_ptr<ISceneLoadWrapper> LoadWrapper() const = 0;
};

class SceneLoadWrapperSetting final : public ISceneLoadWrapperSetting {
public:
    explicit SceneLoadWrapperSetting(std::shared_ptr<ISceneLoadWrapper> loadWrapper)
        : _loadWrapper(std::move(loadWrapper)) {}
    std::shared_ptr<ISceneLoadWrapper> LoadWrapper() const override { return _loadWrapper; }

private:
    std::shared_ptr<ISceneLoadWrapper> _loadWrapper;
};

// Names the empty scene to pass through.
class EmptySceneSettings final : public ISceneSetting {
public:
    explicit EmptySceneSettings(SceneKey sceneKey) : _sceneKey(sceneKey) {}
    SceneKey GetSceneKey() const noexcept { return _sceneKey; }

private:
    SceneKey _sceneKey;
};

using SceneSettingList = std::vector<std::shared_ptr<ISceneSetting>>;

class ISceneData {
public:
    virtual ~ISceneData() = default;
    virtual const std::string& Key() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual const SceneSettingList& Setting() const = 0;
};

class BaseSceneData final : public ISceneData {
public:
    BaseSceneData(std::string sceneKey, bool enabled, SceneSettingList settings = {})
        : _key(std::move(sceneKey)), _enabled(enabled), _setting(std::move(settings)) {}
    const std::string& Key() const override { return _key; }
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    const SceneSettingList& Setting() const override { return _setting; }

private:
    std::string _key;
    bool _enabled;
    SceneSettingList _setting;
};

using SceneOptions = std::vector<std::shared_ptr<ISceneData>>;

class ScenesStorage final {
public:
    static constexpr std::string_view ResourcePath = "Scenes/ScenesStorage";

    // A new asset lists the resource unloading and the collection steps.
    ScenesStorage();
    // {"ReleaseOperations": ["TweenReleaseOperation", ...], "DefaultSceneSettings": [{"EmptyScene":
    // "EmptyScene"}], "ScenesOptions": [{"Key": "HungryFrogs", "Enabled": true, "Setting":
    // [{"LoadWrapper": "Addressable"}, ...]}]}. A downloadable wrapper loads through `content`.
    // Throws std::invalid_argument for an unknown step, setting or wrapper.
    static std::unique_ptr<ScenesStorage> FromJson(const std::string& json, engine::Ref<assets::ContentSystem> content);

    std::vector<std::shared_ptr<IReleaseOperation>> ReleaseOperations;
    SceneSettingList DefaultSceneSettings;
    SceneOptions ScenesOptions;

    SceneOptions GetScenesOptions() const { return ScenesOptions; }
    std::shared_ptr<ISceneData> GetSceneOption(SceneKey sceneKey) const;
    // The editor's synchronisation of the options.
    bool UpdateScenes(const SceneOptions& updated);
    bool AddSceneOption(size_t index, std::shared_ptr<ISceneData> data);
    bool UpdateSceneOption(size_t index, std::shared_ptr<ISceneData> data);
};

class ISceneStorageProvider {
public:
    virtual ~ISceneStorageProvider() = default;
    virtual ScenesStorage& GetScenesStorage() = 0;
};

// Holds one storage, loaded on first use: by the given factory, else from the resources at
// ScenesStorage::ResourcePath (a new asset when there is none).
class SceneStorageProvider final : public ISceneStorageProvider {
public:
    explicit SceneStorageProvider(std::function<std::unique_ptr<ScenesStorage>()> load = {}) : _load(std::move(load)) {}
    explicit SceneStorageProvider(engine::Ref<assets::ContentSystem> content);
    ScenesStorage& GetScenesStorage() override;

private:
    std::function<std::unique_ptr<ScenesStorage>()> _load;
    std::unique_ptr<ScenesStorage> _scenesStorage;
};

class SceneSettingsUtils final {
public:
    template <class T>
    static bool TryGetSceneSettingFromList(const SceneSettingList* list, std::shared_ptr<T>& value) {
        value.reset();
        if (!list) return false;
        for (const auto& setting : *list)
            if (auto typed = std::dynamic_pointer_cast<T>(setting)) {
                value = typed;
                return true;
            }
        return false;
    }
    template <class T>
    static bool TryGetSceneSettingsFromList(const SceneOptions* options, std::vector<std::shared_ptr<T>>& values) {
        values.clear();
        if (!options) return false;
        for (const auto& option : *options) {
            std::shared_ptr<T> found;
            if (option && TryGetSceneSettingFromList(&option->Setting(), found)) values.push_back(found);
        }
        return !values.empty();
    }
    static SceneSettingList OverrideSceneSettings(const SceneSettingList* predefined,
                                                  const SceneSettingList* overridden);
};

}  // namespace services::scenes
