#pragma once
// A type's name as the code writes it ("engine::SceneObject"), for messages and logs.

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);
// The same for a name the compiler gave; any other text comes back as it is.
std::string DemangledTypeName(const char* mangled);

}  // namespace engine
