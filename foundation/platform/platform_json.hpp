#pragma once
// JSON forms of the platform values and serializable vectors, for settings readers. Platforms are
// written by name and read by name or number.

#include "foundation/platform/platform_values.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace foundation {

template <class Json>
void to_json(Json& json, const RuntimePlatform& platform) {
    json = engine::EnumName(platform);
}
template <class Json>
void from_json(const Json& json, RuntimePlatform& platform) {
    if (json.is_number_integer()) {
        platform = static_cast<RuntimePlatform>(json.template get<int32_t>());
        return;
    }
    auto parsed = engine::TryParseEnum<RuntimePlatform>(json.template get<std::string>());
    if (!parsed) throw std::invalid_argument("unknown platform " + json.dump());
    platform = *parsed;
}

template <class Json, class T>
void to_json(Json& json, const PlatformValue<T>& entry) {
    json = Json::object();
    json["Platform"] = entry.platform;
    if (entry.value)
        json["Value"] = *entry.value;
    else
        json["Value"] = nullptr;
}
template <class Json, class T>
void from_json(const Json& json, PlatformValue<T>& entry) {
    json.at("Platform").get_to(entry.platform);
    auto value = json.find("Value");
    if (value == json.end() || value->is_null())
        entry.value.reset();
    else
        entry.value = value->template get<T>();
}

template <class Json, class T>
void to_json(Json& json, const PlatformData<T>& data) {
    json = Json::object();
    if (data.Values())
        json["PlatformValues"] = *data.Values();
    else
        json["PlatformValues"] = nullptr;
    json["Default"] = data.Default();
}
template <class Json, class T>
void from_json(const Json& json, PlatformData<T>& data) {
    std::optional<std::vector<PlatformValue<T>>> values;
    if (auto found = json.find("PlatformValues"); found != json.end() && !found->is_null())
        values = found->template get<std::vector<PlatformValue<T>>>();
    T defaultValue{};
    if (auto found = json.find("Default"); found != json.end() && !found->is_null())
        defaultValue = found->template get<T>();
    data = PlatformData<T>(std::move(values), std::move(defaultValue));
}

template <class Json, class T>
void to_json(Json& json, const EnvironmentData<T>& data) {
    json = Json{{"Development", data.Development()}, {"Production", data.Data()}};
}
template <class Json, class T>
void from_json(const Json& json, EnvironmentData<T>& data) {
    data = EnvironmentData<T>(json.value("Development", T{}), json.value("Production", T{}));
}

template <class Json>
void to_json(Json& json, const SerializableVector2& v) {
    json = Json{{"x", v.x}, {"y", v.y}};
}
template <class Json>
void from_json(const Json& json, SerializableVector2& v) {
    v = {json.at("x").template get<float>(), json.at("y").template get<float>()};
}
template <class Json>
void to_json(Json& json, const SerializableVector2Int& v) {
    json = Json{{"x", v.x}, {"y", v.y}};
}
template <class Json>
void from_json(const Json& json, SerializableVector2Int& v) {
    v = {json.at("x").template get<int32_t>(), json.at("y").template get<int32_t>()};
}
template <class Json>
void to_json(Json& json, const SerializableVector3& v) {
    json = Json{{"x", v.x}, {"y", v.y}, {"z", v.z}};
}
template <class Json>
void from_json(const Json& json, SerializableVector3& v) {
    v = {json.at("x").template get<float>(), json.at("y").template get<float>(), json.at("z").template get<float>()};
}

}  // namespace foundation
