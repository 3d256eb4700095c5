/*
 * Reads the group files on the first query and answers later ones from the cached list. Each query
 * runs Initialize first, which does nothing once the cache is set, even to an empty list. A cache
 * still unset after that means no group files were found, which the queries report as null,
 * nullopt or an exception.
 */
#include "services/assets/assets_group_provider.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/resources/resources.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace services::assets {

void AssetsGroupProvider::Initialize() {
    if (_cachedGroups) return;
    auto folder = Resources::Root() / _groupPath;
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // The cache stays unset here, so the next query looks in the folder again.
    if (files.empty()) {
        foundation::DevLog::LogError(foundation::LogTags::AssetsSystem(), "Asset System Group Containers not found");
        return;
    }
    // Directory iteration has no specified order; sorting makes the group order repeatable.
    std::sort(files.begin(), files.end());
    _cachedGroups.emplace();
    for (const auto& file : files) {
        auto text = Resources::LoadText(std::filesystem::relative(file, Resources::Root()).string());
        // With exceptions off, missing or malformed text becomes a discarded value, which the
        // check below rejects.
        auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (json.is_discarded() || !json.is_object())
            throw std::runtime_error("Asset System Group Container can`t be null");
        auto group = std::make_shared<AssetsGroup>(json.value("Id", std::string()),
                                                   json.value("Keys", std::vector<std::string>{}));
        group->SetIsAutoLoadable(json.value("IsAutoLoadable", false));
        group->Resolve();
        _cachedGroups->push_back(std::move(group));
    }
}

const std::vector<std::shared_ptr<IAssetsGroup>>* AssetsGroupProvider::GetAllGroups() {
    Initialize();
    return _cachedGroups ? &*_cachedGroups : nullptr;
}

// The first group with the id decides: if it has no keys the search stops and throws, just as for
// an unknown id, even when a later file repeats the id with keys.
std::shared_ptr<IAssetsGroup> AssetsGroupProvider::GetGroup(const std::string& id) {
    Initialize();
    if (_cachedGroups)
        for (const auto& group : *_cachedGroups)
            if (group && group->Id() == id) {
                if (group->Keys().empty()) break;
                return group;
            }
    throw std::runtime_error("Group " + id + " is empty");
}

std::optional<std::vector<std::shared_ptr<IAssetsGroup>>> AssetsGroupProvider::GetGroups(bool autoLoadable) {
    Initialize();
    if (!_cachedGroups) return std::nullopt;
    std::vector<std::shared_ptr<IAssetsGroup>> groups;
    for (const auto& group : *_cachedGroups)
        if (group->IsAutoLoadable() == autoLoadable) groups.push_back(group);
    return groups;
}

// Leaves a set but empty list, so later queries find no groups and do not read the folder again.
void AssetsGroupProvider::Dispose() {
    if (_cachedGroups)
        _cachedGroups->clear();
    else
        _cachedGroups.emplace();
}

}  // namespace services::assets
