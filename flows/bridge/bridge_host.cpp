/*
 * Does the work of a bridge host that does not depend on its data type. BridgeHost stores the
 * data, then RunContext registers the host as an installer and runs the owner's object context,
 * whose callback into the host ends in InstallList. The cached context handle and the added flag
 * outlive a failed run, so a later attempt reuses them.
 */
#include "flows/bridge/bridge_host.hpp"

#include "engine/container/project_context.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

namespace flows::detail {

namespace {
constexpr std::string_view HostTag = "BridgeHost";
}  // namespace

engine::ObjectContext& BridgeHostCore::FindContext(engine::Component& host) {
    // Looked up on first use and again whenever the cached context has died; an owner without one
    // throws, also through BridgeHost::Context.
    if (!_objectContext.IsAlive()) {
        auto* context = host.Owner().GetComponent<engine::ObjectContext>();
        if (!context) throw std::logic_error("BridgeHost " + host.Owner().Name() + " has no object context");
        _objectContext = engine::Handle<engine::ObjectContext>(context);
    }
    return *_objectContext;
}

void BridgeHostCore::RunContext(engine::Component& host, engine::Installer& installer) {
    try {
        engine::ObjectContext& context = FindContext(host);
        // A failed run leaves the host uninitialized, so InitializeNow may come here again; the
        // flag keeps the installer from being added twice.
        if (!_addedToContext) {
            context.AddInstaller(installer);
            _addedToContext = true;
        }
        // A parent already set is kept. With no parent and no running project context, Run goes
        // ahead without one.
        if (!context.HasParentContainer() && engine::ProjectContext::IsRunning())
            context.SetParentContainer(engine::ProjectContext::Get());
        context.Run();
    } catch (...) {
        auto error = std::current_exception();
        foundation::DevLog::LogError(HostTag,
                                     fmt::format("{0} failed to run context on {1}: {2}", HostTag, host.Owner().Name(),
                                                 foundation::DevLog::ExceptionText(error)));
        // Rethrowing skips the line in InitializeNow that sets IsInitialized, which leaves a retry
        // possible.
        throw;
    }
}

void BridgeHostCore::DestroyRoot(engine::Component& host) {
    try {
        // Makes completing twice harmless while the first destroy is still queued.
        if (!host.HasOwner() || host.Owner().IsDestroyQueued()) return;
        host.Owner().Destroy();
    } catch (const std::exception& e) {
        foundation::DevLog::LogWarning(HostTag, e.what());
    }
}

void BridgeHostCore::LogAlreadyInitialized(const engine::Component& host) {
    foundation::DevLog::LogWarning(HostTag, "BridgeHost " + host.Owner().Name() + " is already initialized.");
}

void BridgeHostCore::LogNullData(const engine::Component& host) {
    foundation::DevLog::LogError(
        HostTag, "BridgeHost data is null during InstallBindings on " + host.Owner().Name() + ". Binding skipped.");
}

void BridgeHostCore::InstallList(const BridgeInstallerList& installers, engine::Container& container) {
    // Runs in list order; an installer that throws stops those after it.
    for (const auto& installer : installers)
        if (installer) installer->Install(container);
}

// Stricter than InstallList: {a, null, b} fails here, yet InstallList would run a and b.
ValidationResult BridgeHostCore::CheckInstallers(const BridgeInstallerList& installers) {
    if (installers.empty()) return {false, "IBridgeInstaller list is empty.", ValidationSeverity::Error};
    for (const auto& installer : installers)
        if (!installer) return {false, "IBridgeInstaller list contains null entries.", ValidationSeverity::Error};
    return {};
}

}  // namespace flows::detail
