#pragma once
// A source over a map of stored values, converting them to the asked type through JSON. A value
// that does not read as the type is logged and answers nothing, so the next source is asked.

#include "foundation/log/log_tag.hpp"
#include "services/remote_configs/config_source.hpp"

#include <map>

namespace services::remote_configs {

using ConfigData = std::map<std::string, ConfigValue>;

class DefaultConfigsSource : public IConfigSource {
public:
    DefaultConfigsSource(ConfigData data, std::string_view sourceName);

    std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) override;

    const ConfigData& Data() const noexcept { return _data; }
    // The tags its log lines carry, which name the source.
    const foundation::LogTag& Tag() const noexcept { return _logTag; }
    // Reads a JSON object's members into stored values; throws std::invalid_argument when the text
    // is not a JSON object.
    static ConfigData ParseObject(const std::string& json);
    // Takes a parsed JSON object's members apart into stored values, as ParseObject does; throws
    // std::invalid_argument when `json` is not an object.
    static ConfigData FromObject(ConfigJson json);

protected:
    DefaultConfigsSource() = default;
    std::shared_ptr<void> TryDeserializeValue(const std::string& key, const std::string& text, const ConfigType& type);
    std::shared_ptr<void> TryDeserializeValue(const std::string& key, const ConfigJson& token, const ConfigType& type,
                                              std::string_view pathNote);
    void LogProvided(const std::string& key, const ConfigType& type) const;

    foundation::LogTag _logTag;
    ConfigData _data;
};

}  // namespace services::remote_configs
