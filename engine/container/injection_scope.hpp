#pragma once
// The non-template core that Construct methods are fed through. Templates only unwrap what it
// returns; the search, the caching and the messages live in container.cpp.

#include "engine/container/type_key.hpp"
#include "engine/core/object.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Arguments;
class Container;

namespace detail {

// What a binding yields: its owner (the object, or the box of a value) and a pointer to the
// implementation (or the value).
struct Produced {
    Ref<Object> owner;
    void* pointer = nullptr;
};

// A contract found: its owner, and the pointer already cast to the contract (null: not found).
struct Resolution {
    Ref<Object> owner;
    void* contract = nullptr;
};

// What is being built, outermost first, for messages and to catch a binding that needs itself.
struct Chain {
    std::vector<TypeKey> types;
    std::vector<const void*> building;
};

// One construction in one container: the container whose bindings serve it, the chain that led
// here and the extra arguments not taken yet.
class InjectionScope final {
public:
    InjectionScope(Container& container, Chain& chain, Arguments* extras) noexcept
        : _container(container), _chain(chain), _extras(extras) {}

    Container& Owner() const noexcept { return _container; }

    // Throws ContainerError when absent (unless optional), ambiguous or circular.
    Resolution Resolve(TypeKey contract, std::string_view id, bool optional);
    // Every binding of the contract, the ancestors' first, each in binding order.
    void ResolveAll(TypeKey contract, std::string_view id, std::vector<Resolution>& out);

    // The first unused extra object that `fits` accepts, or null.
    Object* TakeObject(bool (*fits)(Object*));
    // The first unused extra value of exactly `type`, or null.
    const void* TakeValue(TypeKey type);
    // Throws when an extra argument was left unused by `target`.
    void CheckExtrasUsed(TypeKey target) const;

private:
    Container& _container;
    Chain& _chain;
    Arguments* _extras;
};

}  // namespace detail
}  // namespace engine
