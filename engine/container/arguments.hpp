#pragma once
// Extra arguments for one construction: values and objects that a Construct method receives
// before the container's bindings are asked. A parameter takes the first unused argument that
// fits it: an object one whose class converts to it, a value one of exactly its type. Every
// argument must be taken, or the construction fails.

#include "engine/container/type_key.hpp"
#include "engine/container/value_box.hpp"
#include "engine/core/object.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Arguments final {
public:
    Arguments() = default;
    template <class... A>
        requires(sizeof...(A) > 0 && !(sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, Arguments> && ...)))
    explicit Arguments(A&&... arguments) {
        (Add(std::forward<A>(arguments)), ...);
    }

    template <class A>
    Arguments& Add(A&& argument) {
        using V = std::remove_cvref_t<A>;
        if constexpr (IsRef<V>::value) {
            AddObject(TypeOf<typename IsRef<V>::Target>(), Ref<Object>(argument));
        } else if constexpr (IsHandle<V>::value) {
            AddObject(TypeOf<typename IsHandle<V>::Target>(), Ref<Object>(argument.Lock()));
        } else if constexpr (std::is_base_of_v<Object, V>) {
            AddObject(TypeOf<V>(), Ref<Object>(&static_cast<Object&>(argument)));
        } else if constexpr (std::is_convertible_v<V, std::string>) {
            AddString(std::string(std::forward<A>(argument)));
        } else {
            auto box = New<detail::ValueBox<V>>(std::forward<A>(argument));
            void* value = &box->value;
            AddValue(TypeOf<V>(), Ref<Object>(std::move(box)), value);
        }
        return *this;
    }
    // Appends every argument of `other`, in order.
    Arguments& Append(const Arguments& other);

    size_t Count() const noexcept { return _entries.size(); }
    bool Empty() const noexcept { return _entries.empty(); }

    struct Entry {
        TypeKey type;
        Ref<Object> owner;      // the object, or the box of a value
        void* value = nullptr;  // the value; null for an object argument
        bool used = false;
    };
    std::vector<Entry>& Entries() noexcept { return _entries; }
    const std::vector<Entry>& Entries() const noexcept { return _entries; }

private:
    template <class V>
    struct IsRef : std::false_type {};
    template <class T>
    struct IsRef<Ref<T>> : std::true_type {
        using Target = T;
    };
    template <class V>
    struct IsHandle : std::false_type {};
    template <class T>
    struct IsHandle<Handle<T>> : std::true_type {
        using Target = T;
    };

    void AddObject(TypeKey type, Ref<Object> object);
    void AddValue(TypeKey type, Ref<Object> box, void* value);
    void AddString(std::string value);

    std::vector<Entry> _entries;
};

}  // namespace engine
