#pragma once
// Fills a container with bindings. Contexts run their installers in the order they were added.

namespace engine {

class Container;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace engine
