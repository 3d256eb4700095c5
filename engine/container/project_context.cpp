/*
 * Keeps the one project container in a function-local static, which Run fills once its installers
 * and Start have succeeded and Reset empties again.
 */
#include "engine/container/project_context.hpp"

#include <fmt/format.h>

namespace engine {

namespace {
Ref<Container>& Current() {
    // Made on first use, so it does not depend on the order in which statics of other files are
    // initialised.
    static Ref<Container> container;
    return container;
}
}  // namespace

Container& ProjectContext::Run(std::initializer_list<Installer*> installers) {
    if (Current()) throw ContainerError("the project context is running already");
    Ref<Container> container = New<Container>("Project");
    try {
        // Null entries are skipped, so a caller can pass an optional installer as it is.
        for (Installer* installer : installers)
            if (installer) installer->InstallBindings(*container);
        container->Start();
    } catch (...) {
        container->Dispose();
        throw;
    }
    Current() = std::move(container);
    return *Current();
}

bool ProjectContext::IsRunning() noexcept { return static_cast<bool>(Current()); }

Container& ProjectContext::Get() {
    if (!Current()) throw ContainerError("the project context is not running");
    return *Current();
}

void ProjectContext::Tick() {
    if (Current()) Current()->Tick();
}

void ProjectContext::Reset() {
    // Taken out before Dispose, so IsRunning is false meanwhile and stays false if Dispose throws.
    Ref<Container> container = std::move(Current());
    if (container) container->Dispose();
}

}  // namespace engine
