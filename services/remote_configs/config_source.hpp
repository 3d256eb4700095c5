#pragma once
// Settings by string key over sources in descending priority. A settings record is any type the
// JSON library can read (from_json found by argument lookup); a record that holds ids of further
// records implements INestedConfig and resolves them once it was read.

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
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

template <class T>
const ConfigType& ConfigTypeOf() {
    static const ConfigType type{
        typeid(T), typeid(T).name(),
        [](const ConfigJson& json) -> std::shared_ptr<void> { return std::make_shared<T>(json.get<T>()); },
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
