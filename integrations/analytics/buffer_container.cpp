/*
 * Holds the shared store in a function-local pointer, filled on first access and emptied by Reset;
 * references taken from Container before a Reset must not be used afterwards.
 */
#include "integrations/analytics/buffer_container.hpp"

#include <memory>

namespace integrations {

namespace {

std::unique_ptr<foundation::SavableBase>& Store() {
    static std::unique_ptr<foundation::SavableBase> store;
    return store;
}

}  // namespace

foundation::SavableBase& BufferContainer::Container() {
    auto& store = Store();
    if (!store) store = std::make_unique<foundation::SavableBase>(std::string(FileName));
    return *store;
}

void BufferContainer::Reset() { Store().reset(); }

}  // namespace integrations
