#pragma once
// Settings by string key over sources in descending priority. A settings record is any type the
// JSON library can read (from_json found by argument lookup); a record that holds ids of further
// records implements INestedConfig and resolves them once it was read.

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>

namespace services::remote_configs {

using ConfigJson = nlohmann::ordered_json;

class IConfigSource;

class INestedConfig {
public:
    virtual ~INestedConfig() = default;
    virtual void InitializeNestedValues(IConfigSource& source) = 0;
};

// A settings record that takes part in a split test.
class ISplitTest {
public:
    virtual ~ISplitTest() = default;
    virtual const std::string& SplitGroup() const = 0;
    virtual const std::string& SplitName() const = 0;
};

// What a lookup asks for: a type, its name for messages, and how to read it from JSON.
struct ConfigType {
    std::type_index type;
    std::string name;
    std::function<std::shared_ptr<void>(const ConfigJson&)> read;
    std::function<void(void*, IConfigSource&)> initializeNested;  // empty unless the type is nested
};

// Throws std::out_of_range for a fractional number that the arithmetic type T cannot hold (a
// conversion the JSON library would make without a check).
template <class T>
void RequireInRange(const ConfigJson& json) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!json.is_number_float()) return;
        double value = json.get<double>();
        bool fits = false;
        if constexpr (std::is_floating_point_v<T>)
            fits = !std::isfinite(value) || std::fabs(value) <= static_cast<double>(std::numeric_limits<T>::max());
        else
            fits = value > static_cast<double>(std::numeric_limits<T>::lowest()) - 1.0 &&
                   value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (!fits) throw std::out_of_range(json.dump() + " is outside the range of the setting's number type");
    }
}

template <class T>
const ConfigType& ConfigTypeOf() {
    static const ConfigType type{
        typeid(T), typeid(T).name(),
        [](const ConfigJson& json) -> std::shared_ptr<void> {
            RequireInRange<T>(json);
            return std::make_shared<T>(json.get<T>());
        },
        [] {
            if constexpr (std::is_base_of_v<INestedConfig, T>)
                return std::function<void(void*, IConfigSource&)>([](void* record, IConfigSource& source) {
                    static_cast<T*>(record)->InitializeNestedValues(source);
                });
            else
                return std::function<void(void*, IConfigSource&)>();
        }()};
    return type;
}

// An already typed record.
struct TypedConfig {
    std::type_index type;
    std::shared_ptr<void> record;
};

// One stored value: a typed record, a parsed JSON value, or a text holding JSON.
using ConfigValue = std::variant<TypedConfig, ConfigJson, std::string>;

class IConfigSource {
public:
    virtual ~IConfigSource() = default;
    // The record under `key` as the asked type, or null when this source has none.
    virtual std::shared_ptr<void> TryGetConfigValue(const std::string& key, const ConfigType& type) = 0;

    template <class T>
    bool TryGetConfig(const std::string& key, std::shared_ptr<T>& config) {
        config = std::static_pointer_cast<T>(TryGetConfigValue(key, ConfigTypeOf<T>()));
        return config != nullptr;
    }
};

}  // namespace services::remote_configs
