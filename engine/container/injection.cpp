#include "engine/container/injection.hpp"

#include <unordered_map>

namespace engine::detail {

namespace {
// Which Construct chain serves an object of a given dynamic type. Filled by module
// registration; a type registered twice keeps one entry, so registering is idempotent.
std::unordered_map<std::type_index, Injectable>& Registry() {
    static std::unordered_map<std::type_index, Injectable> registry;
    return registry;
}
}  // namespace

void RegisterInjectable(std::type_index type, Injectable injectable) { Registry()[type] = injectable; }

const Injectable* FindInjectable(std::type_index type) {
    auto found = Registry().find(type);
    return found == Registry().end() ? nullptr : &found->second;
}

}  // namespace engine::detail
