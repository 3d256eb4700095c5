/*
 * Turns a runtime type into its readable class name, falling back to the raw name when demangling
 * fails.
 */
#include "flows/bridge/class_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace flows {

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 ? std::string(demangled.get()) : std::string(type.name());
    // Drop the namespaces of the class itself, keeping template arguments whole.
    size_t end = name.find('<');
    // Searching backwards from the first '<' turns flows::Box<ui::View> into Box<ui::View>.
    size_t cut = name.rfind("::", end == std::string::npos ? name.size() : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

}  // namespace flows
