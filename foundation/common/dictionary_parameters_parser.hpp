#pragma once
// Typed reads from a dictionary of loosely typed values, by the stored value's kind; text is never
// parsed (the text "5" is not an integer).

#include "foundation/common/any_value.hpp"
#include "foundation/common/enum_names.hpp"

#include <any>
#include <map>
#include <string>

namespace foundation {

class DictionaryParametersParser final {
public:
    using Parameters = std::map<std::string, std::any, std::less<>>;

    // Reads the given dictionary itself, not a copy: it must outlive the parser.
    explicit DictionaryParametersParser(const Parameters& parametersData) : _parametersData(parametersData) {}

    // Each sets `value` to its default first and answers false when the key is absent or empty.
    // An int32 or int64; an int64 outside the 32-bit range throws std::overflow_error.
    bool TryGetInt(std::string_view key, int32_t& value) const;
    // A float, double or long double, narrowed; integers are not numbers here.
    bool TryGetFloat(std::string_view key, float& value) const;
    bool TryGetBool(std::string_view key, bool& value) const;
    bool TryGetString(std::string_view key, std::string& value) const;
    // The enumeration value stored as itself, or an integer that names a member.
    template <NamedEnum E>
    bool TryGetEnum(std::string_view key, E& value) const {
        value = E{};
        const std::any* stored = Find(key);
        if (!stored) return false;
        if (auto exact = AnyAs<E>(*stored)) {
            value = *exact;
            return true;
        }
        int32_t number = 0;
        if (!TryGetInt(key, number)) return false;
        auto candidate = static_cast<E>(number);
        if (!IsDefined(candidate)) return false;
        value = candidate;
        return true;
    }
    // An object that is a T.
    template <class T>
    bool TryGetClass(std::string_view key, engine::Ref<T>& value) const {
        value.Reset();
        const std::any* stored = Find(key);
        if (!stored) return false;
        auto found = AnyAs<engine::Ref<T>>(*stored);
        if (!found) return false;
        value = *found;
        return true;
    }

private:
    const std::any* Find(std::string_view key) const;
    const Parameters& _parametersData;
};

}  // namespace foundation
