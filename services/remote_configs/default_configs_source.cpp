/*
 * Turns a JSON object into a map of stored values and answers typed lookups from it. A lookup goes
 * by the alternative the value holds: a typed record is handed out as it is, while a parsed token
 * or a text goes through the asked type's read function. Building the map throws on bad input, but
 * a failed read in a lookup is logged and gives null. Converted records are not stored, so the
 * conversion runs again at each lookup.
 */
#include "services/remote_configs/default_configs_source.hpp"

#include "engine/core/type_name.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

namespace services::remote_configs {

using foundation::DevLog;

namespace {

// The record's type as the code names it, for the log.
std::string TypeName(const ConfigType& type) { return engine::DemangledTypeName(type.name.c_str()); }

}  // namespace

DefaultConfigsSource::DefaultConfigsSource(ConfigData data, std::string_view sourceName)
    : _logTag{foundation::LogTags::Configs(), sourceName}, _data(std::move(data)) {}

ConfigData DefaultConfigsSource::ParseObject(const std::string& text) {
    ConfigJson json;
    try {
        json = foundation::ParseOutsideJson<ConfigJson>(text);
    } catch (const nlohmann::json::exception& error) {
        // Rethrown as invalid_argument so that broken syntax and a non-object reach the caller as
        // one exception type.
        throw std::invalid_argument(std::string("settings: ") + error.what());
    }
    return FromObject(std::move(json));
}

ConfigData DefaultConfigsSource::FromObject(ConfigJson json) {
    if (!json.is_object()) throw std::invalid_argument("settings: the text is not a JSON object");
    ConfigData data;
    // A string member is kept as text, as the JSON reader of a string-to-object map gives it.
    for (auto it = json.begin(); it != json.end(); ++it) {
        // From {"a":"5","b":5}, a is stored as text and b as a token. Asked as int both give 5,
        // since the text is parsed at lookup; asked as std::string only a answers.
        if (it.value().is_string())
            data.emplace(it.key(), std::move(it.value().get_ref<std::string&>()));
        else
            data.emplace(it.key(), std::move(it.value()));
    }
    return data;
}

void DefaultConfigsSource::LogProvided(const std::string& key, const ConfigType& type) const {
    DevLog::LogMessage(_logTag, [&] { return fmt::format("Provided config: {} by key: {}", TypeName(type), key); });
}

std::shared_ptr<void> DefaultConfigsSource::TryGetConfigValue(const std::string& key, const ConfigType& type) {
    auto found = _data.find(key);
    if (found == _data.end()) return nullptr;
    const ConfigValue& value = found->second;
    if (const auto* typed = std::get_if<TypedConfig>(&value)) {
        // The types must match exactly: a record stored as a derived type is not found when asked
        // for as its base. The caller shares the stored record, so changes to it show in later
        // lookups.
        if (typed->type == type.type && typed->record) {
            LogProvided(key, type);
            return typed->record;
        }
        return nullptr;
    }
    if (const auto* token = std::get_if<ConfigJson>(&value)) return TryDeserializeValue(key, *token, type, " (token)");
    const auto& text = std::get<std::string>(value);
    // A stored text already is a string record.
    if (type.type == typeid(std::string)) {
        // Returning before the JSON parse lets plain words such as hello through, which are not
        // valid JSON.
        LogProvided(key, type);
        return std::make_shared<std::string>(text);
    }
    return TryDeserializeValue(key, text, type);
}

std::shared_ptr<void> DefaultConfigsSource::TryDeserializeValue(const std::string& key, const std::string& text,
                                                                const ConfigType& type) {
    // Both forms of an empty text count as no value and return before the parse, so no error is
    // logged.
    if (text.empty() || text == "\"\"") return nullptr;
    try {
        auto json = foundation::ParseOutsideJson<ConfigJson>(text);
        if (json.is_null()) return nullptr;
        // read may throw, for example out_of_range for 3e9 asked as int32_t, whose maximum is
        // 2147483647; the handler below turns that into a logged null.
        auto record = type.read(json);
        if (!record) return nullptr;
        LogProvided(key, type);
        return record;
    } catch (const std::exception& error) {
        DevLog::LogError(_logTag, fmt::format("Parsing config with key :{} failed. Target type: {}. Exception {}", key,
                                              TypeName(type), error.what()));
        return nullptr;
    }
}

std::shared_ptr<void> DefaultConfigsSource::TryDeserializeValue(const std::string& key, const ConfigJson& token,
                                                                const ConfigType& type, std::string_view pathNote) {
    if (token.is_null()) return nullptr;
    try {
        auto record = type.read(token);
        if (!record) return nullptr;
        LogProvided(key, type);
        return record;
    } catch (const std::exception& error) {
        // pathNote follows "failed" directly, so it brings its own leading space, as " (token)"
        // does.
        DevLog::LogError(_logTag, fmt::format("Parsing config with key :{} failed{}. Target type: {}. Exception {}",
                                              key, pathNote, TypeName(type), error.what()));
        return nullptr;
    }
}

}  // namespace services::remote_configs
