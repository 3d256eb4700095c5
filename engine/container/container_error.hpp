#pragma once
// A binding that cannot be made or resolved. The message names the chain of what was being
// built, as in "no binding for IFoo (Game -> AudioController -> IFoo)".

#include <stdexcept>
#include <string>

namespace engine {

class ContainerError : public std::runtime_error {
public:
    explicit ContainerError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
