#pragma once
// Reads a settings record that has its own text reader (T::FromJson) or a field table, so that it
// can be asked of the settings provider: provider.TryGetConfig<SettingsRecord<T>>(key, record).

#include "engine/data/json_data.hpp"
#include "services/remote_configs/config_source.hpp"

namespace core::initialization {

template <class T>
struct SettingsRecord {
    T value;
};

template <class T>
void from_json(const services::remote_configs::ConfigJson& json, SettingsRecord<T>& record) {
    if constexpr (engine::HasFieldTable<T>)
        record.value = engine::ReadJson<T>(json.dump());
    else
        record.value = T::FromJson(json.dump());
}

// The record under `key`, or none.
template <class T>
std::shared_ptr<const T> TryGetSettings(services::remote_configs::IConfigsProvider& provider, const std::string& key) {
    std::shared_ptr<SettingsRecord<T>> record;
    if (!provider.TryGetConfig(key, record)) return nullptr;
    return std::shared_ptr<const T>(record, &record->value);
}

// Throws the provider's "There is no config for key KEY".
template <class T>
std::shared_ptr<const T> GetSettings(services::remote_configs::IConfigsProvider& provider, const std::string& key) {
    auto record = provider.GetConfig<SettingsRecord<T>>(key);
    return std::shared_ptr<const T>(record, &record->value);
}

}  // namespace core::initialization
