/*
 * Keeps the scene system's configuration: reads it from JSON, synchronises its options with a
 * newer list and merges setting lists. The provider loads the text on first use and FromJson turns
 * it into a storage, with the two readers below making the setting and release step objects.
 * Settings are told apart by their dynamic type, both when compared for changes and when one list
 * overrides another. Input that can't be understood is reported as std::invalid_argument, and no
 * partly filled storage is returned.
 */
#include "services/scenes/scene_settings.hpp"

#include "foundation/log/dev_log.hpp"
#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

#include <typeindex>

namespace services::scenes {
namespace {

// Equal means the same dynamic type and, for an empty scene, the same scene key. Two load wrappers
// match when they are of the same class, whatever scene they name; the caller has already matched
// the options by key. The type check at the top is what makes the static casts below valid.
bool SameSetting(const ISceneSetting& a, const ISceneSetting& b) {
    if (std::type_index(typeid(a)) != std::type_index(typeid(b))) return false;
    if (const auto* empty = dynamic_cast<const EmptySceneSettings*>(&a))
        return empty->GetSceneKey() == static_cast<const EmptySceneSettings&>(b).GetSceneKey();
    if (const auto* wrapper = dynamic_cast<const ISceneLoadWrapperSetting*>(&a)) {
        auto mine = wrapper->LoadWrapper();
        auto theirs = static_cast<const ISceneLoadWrapperSetting&>(b).LoadWrapper();
        if (!mine || !theirs) return !mine && !theirs;
        const ISceneLoadWrapper& left = *mine;
        const ISceneLoadWrapper& right = *theirs;
        return std::type_index(typeid(left)) == std::type_index(typeid(right));
    }
    return true;
}

}  // namespace

// Unloading comes first, so that the memory step after it can give back what the caches let go of.
ScenesStorage::ScenesStorage()
    : ReleaseOperations{std::make_shared<ReleaseResourcesOperation>(), std::make_shared<GCReleaseOperation>()} {}

// Matches the enum member's name against the option's key. Enabled is not looked at, so a disabled
// option is returned too; the result is null when no option has the key.
std::shared_ptr<ISceneData> ScenesStorage::GetSceneOption(SceneKey sceneKey) const {
    std::string name = foundation::EnumToString(sceneKey);
    for (const auto& option : ScenesOptions)
        if (option && !option->Key().empty() && option->Key() == name) return option;
    return nullptr;
}

// Keys stay unique: a key already present leaves the list alone and gives false. An index past the
// end is clamped, so index 5 in a list of two appends at position 2. Neither the data nor the
// stored options may be null here.
bool ScenesStorage::AddSceneOption(size_t index, std::shared_ptr<ISceneData> data) {
    for (const auto& option : ScenesOptions)
        if (option->Key() == data->Key()) return false;
    ScenesOptions.insert(ScenesOptions.begin() + static_cast<std::ptrdiff_t>(std::min(index, ScenesOptions.size())),
                         std::move(data));
    return true;
}

bool ScenesStorage::UpdateSceneOption(size_t index, std::shared_ptr<ISceneData> data) {
    for (const auto& option : ScenesOptions) {
        if (option->Key() != data->Key()) continue;
        // Unchanged needs the same flag, the same number of settings and a match in the new list
        // for each old setting. The order of the settings doesn't count, and a null setting
        // matches nothing.
        bool unchanged = option->Enabled() == data->Enabled() && option->Setting().size() == data->Setting().size();
        for (const auto& old : option->Setting()) {
            if (!unchanged) break;
            unchanged = std::any_of(data->Setting().begin(), data->Setting().end(),
                                    [&](const auto& fresh) { return old && fresh && SameSetting(*old, *fresh); });
        }
        if (unchanged) return false;
        break;
    }
    if (index < ScenesOptions.size())
        ScenesOptions[index] = std::move(data);
    else
        ScenesOptions.push_back(std::move(data));
    return true;
}

bool ScenesStorage::UpdateScenes(const SceneOptions& updated) {
    bool changed = false;
    for (size_t index = 0; index < updated.size(); ++index) {
        bool exists = std::any_of(ScenesOptions.begin(), ScenesOptions.end(),
                                  [&](const auto& option) { return option->Key() == updated[index]->Key(); });
        // The call is made even when changed is already true, since |= does not short-circuit;
        // with || the later options would be skipped.
        changed |= exists ? UpdateSceneOption(index, updated[index]) : AddSceneOption(index, updated[index]);
    }
    // Counted after the additions, so a different size below can only mean that options were
    // removed.
    auto before = ScenesOptions.size();
    std::erase_if(ScenesOptions, [&](const auto& option) {
        return std::none_of(updated.begin(), updated.end(),
                            [&](const auto& fresh) { return fresh->Key() == option->Key(); });
    });
    return changed || before != ScenesOptions.size();
}

namespace {

// The key goes to the wrapper as the name of the scene to load. An entry that isn't an object
// contains neither member and ends at the last throw. When both members are present, EmptyScene
// wins.
std::shared_ptr<ISceneSetting> ReadSetting(const nlohmann::json& entry, const std::string& key,
                                           const engine::Ref<assets::ContentSystem>& content) {
    if (entry.contains("EmptyScene"))
        return std::make_shared<EmptySceneSettings>(
            engine::ParseEnum<SceneKey>(entry["EmptyScene"].get<std::string>()));
    if (entry.contains("LoadWrapper")) {
        auto kind = entry["LoadWrapper"].get<std::string>();
        if (kind == "Addressable") {
            if (!content) throw std::invalid_argument("a downloadable scene needs the content system");
            return std::make_shared<SceneLoadWrapperSetting>(
                std::make_shared<AddressableSceneLoadWrapper>(key, content));
        }
        if (kind == "BuiltIn")
            return std::make_shared<SceneLoadWrapperSetting>(std::make_shared<SceneLoadWrapper>(key));
        throw std::invalid_argument("unknown load wrapper " + kind);
    }
    throw std::invalid_argument("unknown scene setting " + entry.dump());
}

// Each call makes a new object. A name listed twice therefore gives two steps, and both run,
// because ReleaseProcess only turns away the same object.
std::shared_ptr<IReleaseOperation> ReadOperation(const std::string& name) {
    if (name == "TweenReleaseOperation") return std::make_shared<TweenReleaseOperation>();
    if (name == "GCReleaseOperation") return std::make_shared<GCReleaseOperation>();
    if (name == "ReleaseResourcesOperation") return std::make_shared<ReleaseResourcesOperation>();
    if (name == "TimeScaleReleaseOperation") return std::make_shared<TimeScaleReleaseOperation>();
    throw std::invalid_argument("unknown release step " + name);
}

}  // namespace

std::unique_ptr<ScenesStorage> ScenesStorage::FromJson(const std::string& text,
                                                       engine::Ref<assets::ContentSystem> content) {
    // With exceptions turned off the parser returns a discarded value for malformed text, which
    // the next line rejects together with any JSON that isn't an object.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("ScenesStorage is no JSON object");
    auto storage = std::make_unique<ScenesStorage>();
    try {
        if (json.contains("ReleaseOperations")) {
            // The list replaces the constructor's two steps rather than adding to them: an empty
            // array means no steps, while a missing member keeps the defaults.
            storage->ReleaseOperations.clear();
            for (const auto& name : json["ReleaseOperations"])
                storage->ReleaseOperations.push_back(ReadOperation(name.get<std::string>()));
        }
        for (const auto& entry : json.value("DefaultSceneSettings", nlohmann::json::array()))
            storage->DefaultSceneSettings.push_back(ReadSetting(entry, "", content));
        for (const auto& option : json.value("ScenesOptions", nlohmann::json::array())) {
            // Key is required, and at() throws without it. Enabled defaults to true and Setting to
            // an empty list.
            std::string key = option.at("Key").get<std::string>();
            SceneSettingList settings;
            for (const auto& entry : option.value("Setting", nlohmann::json::array()))
                settings.push_back(ReadSetting(entry, key, content));
            storage->ScenesOptions.push_back(
                std::make_shared<BaseSceneData>(key, option.value("Enabled", true), std::move(settings)));
        }
    } catch (const nlohmann::json::exception& error) {
        // Missing members and wrong types surface as the JSON library's exceptions; they are
        // turned into the one type the caller is told to expect. The readers' own invalid_argument
        // passes by this handler unchanged.
        throw std::invalid_argument(std::string("ScenesStorage: ") + error.what());
    }
    return storage;
}

SceneStorageProvider::SceneStorageProvider(engine::Ref<assets::ContentSystem> content)
    : _load([content] {
          auto text = Resources::LoadText(std::string(ScenesStorage::ResourcePath));
          return text ? ScenesStorage::FromJson(*text, content) : std::make_unique<ScenesStorage>();
      }) {}

// A load that throws leaves the pointer empty, so the next call tries again. The returned
// reference lasts as long as the provider.
ScenesStorage& SceneStorageProvider::GetScenesStorage() {
    if (!_scenesStorage) _scenesStorage = _load ? _load() : std::make_unique<ScenesStorage>();
    return *_scenesStorage;
}

// Null means no list was given, which differs from an empty one: with one null the other list is
// returned as it is.
SceneSettingList SceneSettingsUtils::OverrideSceneSettings(const SceneSettingList* predefined,
                                                           const SceneSettingList* overridden) {
    if (!predefined && !overridden) {
        foundation::DevLog::LogError("SceneSettingsUtils",
                                     "Incorrect overriding scene settings operation. Predefined and overriden scene "
                                     "settings are null");
        return {};
    }
    if (!predefined) return *overridden;
    if (!overridden) return *predefined;
    SceneSettingList result = *predefined;
    for (const auto& setting : *overridden) {
        const ISceneSetting& fresh = *setting;
        // Each override removes the settings of its own type and goes to the end. Predefined
        // {empty scene A, wrapper} overridden by {empty scene B} gives {wrapper, empty scene B};
        // of two overrides of one type, the later stays.
        std::erase_if(result, [&](const auto& old) {
            const ISceneSetting& existing = *old;
            return std::type_index(typeid(existing)) == std::type_index(typeid(fresh));
        });
        result.push_back(setting);
    }
    return result;
}

}  // namespace services::scenes
