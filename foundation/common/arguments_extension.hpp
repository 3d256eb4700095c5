#pragma once
// Typed reads from the argument arrays, (key, value) lists and dictionaries that scenes and screens
// are opened with.

#include "foundation/common/any_value.hpp"

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

using ArgumentPair = std::pair<std::string, std::any>;
using ArgumentList = std::vector<ArgumentPair>;

class ArgumentsExtension final {
public:
    static bool IsNullOrEmpty(const std::vector<std::any>* args) noexcept { return !args || args->empty(); }

    // The first element that is a T: true and that element, or false and the default when there is
    // none.
    template <class T>
    static bool TryGetValue(const std::vector<std::any>& args, T& value) {
        return TryGetValue<T>(args, value, [](const T&) { return true; });
    }
    // The same, for the first T that satisfies the predicate.
    template <class T>
    static bool TryGetValue(const std::vector<std::any>& args, T& value,
                            const std::function<bool(const T&)>& predicate) {
        value = T{};
        for (const auto& arg : args) {
            auto found = AnyAs<T>(arg);
            if (found && (!predicate || predicate(*found))) {
                value = std::move(*found);
                return true;
            }
        }
        return false;
    }
};

class ArgumentsExtensions final {
public:
    // The (key, value) pairs among `args`, in order; nothing when `args` is empty.
    static std::optional<ArgumentList> GetArguments(const std::vector<std::any>& args);

    // The value of the first pair with `key`. No such pair gives an empty Ref for objects and throws
    // std::invalid_argument for other types; a value of another type throws std::bad_any_cast.
    template <class T>
    static T GetValue(const std::optional<ArgumentList>& arguments, std::string_view key) {
        if (arguments)
            for (const auto& [name, value] : *arguments)
                if (name == key) {
                    if (auto typed = AnyAs<T>(value)) return *typed;
                    if constexpr (IsRef<T>::value)
                        if (!value.has_value()) return T{};
                    throw std::bad_any_cast();
                }
        if constexpr (IsRef<T>::value) return T{};
        throw std::invalid_argument("no argument " + std::string(key));
    }

    // Looks at the first pair with `key` only: true when its value is a T.
    template <class T>
    static bool TryGetValue(const std::optional<ArgumentList>& arguments, std::string_view key, T& value) {
        value = T{};
        if (!arguments) return false;
        for (const auto& [name, stored] : *arguments)
            if (name == key) {
                auto typed = AnyAs<T>(stored);
                if (!typed) return false;
                value = std::move(*typed);
                return true;
            }
        return false;
    }

    template <class T>
    static bool TryGetConvertedValue(const std::map<std::string, std::any, std::less<>>* dictionary,
                                     std::string_view key, T& value) {
        value = T{};
        if (!dictionary) return false;
        auto found = dictionary->find(key);
        if (found == dictionary->end()) return false;
        auto typed = AnyAs<T>(found->second);
        if (!typed) return false;
        value = std::move(*typed);
        return true;
    }
    template <class T>
    static T GetConvertedValue(const std::map<std::string, std::any, std::less<>>* dictionary, std::string_view key) {
        T value{};
        TryGetConvertedValue(dictionary, key, value);
        return value;
    }
};

}  // namespace foundation
