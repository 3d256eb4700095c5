#pragma once
// Loosely typed values as scenes, screens and push data pass them around: a std::any holding an
// integer, a number, a bool, a std::string, an enumeration value, or an object as Ref<Object>.

#include "engine/core/object.hpp"

#include <any>
#include <optional>
#include <type_traits>

namespace foundation {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<engine::Ref<U>> : std::true_type {
    using Target = U;
};

// The value as a T: exactly a T, or for a Ref<U> any object that is a U (held as Ref<Object> or
// Ref<U>). Nothing otherwise; an empty Ref counts as no value.
template <class T>
std::optional<T> AnyAs(const std::any& value) {
    if constexpr (IsRef<T>::value) {
        using U = typename IsRef<T>::Target;
        if (const auto* exact = std::any_cast<engine::Ref<U>>(&value)) {
            if (*exact) return *exact;
            return std::nullopt;
        }
        if (const auto* object = std::any_cast<engine::Ref<engine::Object>>(&value)) {
            if (auto cast = engine::DynamicCast<U>(*object)) return cast;
        }
        return std::nullopt;
    } else {
        if (const auto* exact = std::any_cast<T>(&value)) return *exact;
        return std::nullopt;
    }
}

}  // namespace foundation
