#pragma once
// Asks its sources from the highest priority down; the first that answers gives the record.

#include "services/remote_configs/config_source.hpp"

#include <map>
#include <stdexcept>
#include <vector>

namespace services::remote_configs {

class IConfigsProvider {
public:
    virtual ~IConfigsProvider() = default;
    // Throws std::invalid_argument when a source already has that priority.
    virtual void RegisterSource(std::shared_ptr<IConfigSource> source, int priority) = 0;
    virtual std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) = 0;
    // The registered sources, the highest priority first.
    virtual std::vector<std::shared_ptr<IConfigSource>> Sources() const = 0;

    template <class T>
    bool TryGetConfig(const std::string& key, std::shared_ptr<T>& config) {
        config = std::static_pointer_cast<T>(TryGetConfigValue(key, ConfigTypeOf<T>()));
        return config != nullptr;
    }
    // Throws std::runtime_error "There is no config for key KEY" when no source answers.
    template <class T>
    std::shared_ptr<T> GetConfig(const std::string& key) {
        std::shared_ptr<T> config;
        if (!TryGetConfig(key, config)) throw std::runtime_error("There is no config for key " + key);
        return config;
    }
};

class ConfigsProvider final : public IConfigsProvider {
public:
    void RegisterSource(std::shared_ptr<IConfigSource> source, int priority) override;
    std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) override;
    std::vector<std::shared_ptr<IConfigSource>> Sources() const override;

private:
    std::map<int, std::shared_ptr<IConfigSource>, std::greater<>> _configSources;
};

}  // namespace services::remote_configs
