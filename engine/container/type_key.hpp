#pragma once
// Identity of a C++ type without RTTI: one TypeInfo per type, compared by address. Its readable
// name ("IFoo", "Ref<Foo>", "string") comes from the compiler's signature of TypeOf<T>, with the
// namespaces dropped, so that messages read as the code does.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

namespace engine {

struct TypeInfo {
    const char* signature;
};

class TypeKey final {
public:
    constexpr TypeKey() noexcept = default;
    explicit constexpr TypeKey(const TypeInfo* info) noexcept : _info(info) {}

    bool IsSet() const noexcept { return _info != nullptr; }
    // The readable name; "(none)" for an unset key.
    const std::string& Name() const;
    size_t Hash() const noexcept { return std::hash<const void*>{}(_info); }
    friend bool operator==(TypeKey a, TypeKey b) noexcept = default;

private:
    const TypeInfo* _info = nullptr;
};

namespace detail {
template <class T>
TypeKey TypeOfBare() noexcept {
    static constexpr TypeInfo info{__PRETTY_FUNCTION__};
    return TypeKey(&info);
}
// "engine::Ref<games::Foo>" -> "Ref<Foo>"; for a signature of TypeOfBare.
std::string ReadableTypeName(const char* signature);
}  // namespace detail

// const and references do not make another type.
template <class T>
TypeKey TypeOf() noexcept {
    return detail::TypeOfBare<std::remove_cvref_t<T>>();
}

}  // namespace engine

template <>
struct std::hash<engine::TypeKey> {
    size_t operator()(engine::TypeKey key) const noexcept { return key.Hash(); }
};
