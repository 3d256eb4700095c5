/*
 * Turns compiler-made type names into readable ones with the C++ ABI's demangler, falling back to
 * the given text when that fails.
 */
#include "engine/core/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) { return DemangledTypeName(type.name()); }

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
