#pragma once
// Additions to the JSON reader for settings and data records:
//
// - JsonReflectionUtils lists the JSON names each record type declares. Each record type registers
//   its names, and its bases, once (a registry instead of run-time reflection).
// - EnsureValidPropertiesConverter<T> reads a T (or a subclass that Create picks) only when every
//   member name of the JSON object is declared by T or one of its subclasses; names compare exactly.
// - ColorJsonConverter reads and writes a colour as {"R", "G", "B", "A"}.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace foundation {

class EnsureValidPropertiesException : public std::runtime_error {
public:
    EnsureValidPropertiesException(const std::string& propertyName, const std::string& typeName)
        : std::runtime_error("Property with name: " + propertyName + ", does not contain in type: " + typeName) {}
};

class JsonReflectionUtils final {
public:
    // Declares T's JSON names (fields first, then properties, in declaration order; ignored members
    // and members without a JSON name left out) and its direct bases.
    template <class T, class... Bases>
    static void Register(std::string shortName, std::vector<std::string> jsonNames) {
        Register(typeid(T), std::move(shortName), std::move(jsonNames), {std::type_index(typeid(Bases))...});
    }
    static void Register(std::type_index type, std::string shortName, std::vector<std::string> jsonNames,
                         std::vector<std::type_index> bases);

    static std::vector<std::string> GetAllMembersWithJsonPropertyInType(std::type_index type);
    // The types that derive from `type`, directly or not, in registration order.
    static std::vector<std::type_index> GetSubclasses(std::type_index type);
    static std::string ShortName(std::type_index type);
    // The names of `type`, then those of each subclass; cached per type.
    static const std::vector<std::string>& AllowedNames(std::type_index type);
    static void Reset();
};

// Derive to pick the subclass to create (Create) from the names present.
template <class T>
class EnsureValidPropertiesConverter {
public:
    virtual ~EnsureValidPropertiesConverter() = default;

    // Null for JSON null; otherwise validates, creates and fills (with the record's from_json).
    std::shared_ptr<T> ReadJson(const nlohmann::json& token) const {
        ValidateTypeMembersWithJsonProperty(token);
        if (token.is_null()) return nullptr;
        std::shared_ptr<T> value = Create(token);
        if (!value) throw std::logic_error("the converter created no object");
        Fill(token, *value);
        return value;
    }

    // Throws EnsureValidPropertiesException at the first undeclared name. A value without members
    // passes; a non-empty array is not an object and fails with the JSON reader's error.
    void ValidateTypeMembersWithJsonProperty(const nlohmann::json& token) const {
        if (token.empty() || token.is_primitive()) return;
        const auto& allowed = JsonReflectionUtils::AllowedNames(typeid(T));
        for (const auto& [name, value] : token.get<nlohmann::json::object_t>())
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end())
                throw EnsureValidPropertiesException(name, JsonReflectionUtils::ShortName(typeid(T)));
    }

protected:
    virtual std::shared_ptr<T> Create(const nlohmann::json& token) const { return std::make_shared<T>(); }
    // Fills the created object; a subclass made by Create is filled by overriding this.
    virtual void Fill(const nlohmann::json& token, T& value) const { from_json(token, value); }
};

class ColorJsonConverter final {
public:
    // The members in the order R, G, B, A.
    static nlohmann::ordered_json WriteJson(const glm::vec4& color) {
        return nlohmann::ordered_json{{"R", color.r}, {"G", color.g}, {"B", color.b}, {"A", color.a}};
    }
    // Throws the JSON reader's error for a missing or non-numeric member.
    template <class Json>
    static glm::vec4 ReadJson(const Json& json) {
        auto member = [&](const char* name) {
            const auto& value = json.at(name);
            if (!value.is_number())
                throw nlohmann::json::type_error::create(302, std::string(name) + " is not a number", &value);
            return value.template get<float>();
        };
        return {member("R"), member("G"), member("B"), member("A")};
    }
};

}  // namespace foundation
