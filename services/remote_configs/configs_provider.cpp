/*
 * Holds sources in a map sorted by descending priority, so lookup and listing are plain walks that
 * need no sorting of their own.
 */
#include "services/remote_configs/configs_provider.hpp"

namespace services::remote_configs {

void ConfigsProvider::RegisterSource(std::shared_ptr<IConfigSource> source, int priority) {
    if (_configSources.contains(priority))
        throw std::invalid_argument(fmt::format("An item with the same key has already been added. Key: {}", priority));
    _configSources.emplace(priority, std::move(source));
}

std::shared_ptr<void> ConfigsProvider::TryGetConfigValue(const std::string& key, const ConfigType& type) {
    // With sources at 10 and 5, the one at 5 is asked only after 10 returned null; an exception
    // from a source ends the walk.
    for (auto& [priority, source] : _configSources)
        if (auto record = source->TryGetConfigValue(key, type)) return record;
    return nullptr;
}

std::vector<std::shared_ptr<IConfigSource>> ConfigsProvider::Sources() const {
    std::vector<std::shared_ptr<IConfigSource>> sources;
    for (const auto& [priority, source] : _configSources) sources.push_back(source);
    return sources;
}

}  // namespace services::remote_configs
