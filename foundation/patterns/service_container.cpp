/*
 * Stores services by type and keeps the global container behind one static pointer. Instance()
 * makes a container whenever that pointer is null, so installing a null one leads to a fresh
 * container at the next use.
 */
#include "foundation/patterns/service_container.hpp"

#include <stdexcept>

namespace foundation {
namespace {
std::shared_ptr<IServiceContainer>& Global() {
    static std::shared_ptr<IServiceContainer> container;
    return container;
}
}  // namespace

IServiceContainer& ServiceContainer::Instance() {
    if (!Global()) Global() = std::make_shared<ServiceContainer>();
    return *Global();
}

void ServiceContainer::SetInstance(std::shared_ptr<IServiceContainer> container) { Global() = std::move(container); }

void ServiceContainer::ContainerRegister(std::shared_ptr<IServiceContainer> container) {
    if (Global()) Global()->Dispose();
    Global() = std::move(container);
}

const std::any* ServiceContainer::Find(std::type_index type) const {
    auto found = _instantiatedServices.find(type);
    return found == _instantiatedServices.end() ? nullptr : &found->second;
}

void ServiceContainer::Insert(std::type_index type, std::any service) {
    // The emplace never overwrites: on a duplicate type the first service stays registered and the
    // caller gets the exception.
    if (!_instantiatedServices.emplace(type, std::move(service)).second)
        throw std::invalid_argument(std::string("a service is already registered as ") + type.name());
}

}  // namespace foundation
