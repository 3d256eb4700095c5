#pragma once
// The name of an object's class without its namespaces, as log lines and messages of the flows
// print it ("ScreensManager", not "flows::screens::ScreensManager").

#include <string>
#include <typeinfo>

namespace flows {

std::string ClassName(const std::type_info& type);

template <class T>
std::string ClassNameOf(const T& object) {
    return ClassName(typeid(object));
}

}  // namespace flows
