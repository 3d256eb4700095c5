/*
 * Runs the one-time install step of an installer and builds layers on top of it. Install records
 * the container and then calls InstallBindings, which reaches that container through
 * RootContainer. A layer's InstallBindings opens a sub-container, installs its children there and
 * finally lets the subclass add its own bindings. Presets live in one process-wide list.
 */
#include "flows/bridge/bridge_installer.hpp"

#include "engine/data/value_type.hpp"
#include "foundation/log/dev_log.hpp"

#include <stdexcept>

namespace flows {

namespace {
std::vector<std::pair<std::string, BridgeLayerInstaller::PresetFactory>>& PresetList() {
    // Built on first use, so a registration made during static initialization finds the list
    // ready.
    static std::vector<std::pair<std::string, BridgeLayerInstaller::PresetFactory>> presets;
    return presets;
}
}  // namespace

std::string BridgeInstaller::TypeName() const { return engine::ReadableTypeName(typeid(*this)); }

void BridgeInstaller::Install(engine::Container& container) {
    if (_isInstalled) throw std::logic_error(TypeName() + " has already been installed");
    // The handle and the flag are set before InstallBindings runs, because bindings call
    // RootContainer. An install that throws midway therefore still counts as installed.
    _rootContainer = engine::Handle<engine::Container>(&container);
    _isInstalled = true;
    InstallBindings();
}

void BridgeInstaller::Validate(engine::SceneObject&) {}

engine::Container& BridgeInstaller::RootContainer() const {
    if (!_rootContainer.IsSet()) throw std::logic_error("Installer not yet installed");
    return *_rootContainer;
}

void BridgeLayerInstaller::InstallBindings() {
    LayerContainer = RootContainer().CreateSubContainer(TypeName());
    for (const auto& installer : Installers)
        if (installer) installer->Install(*LayerContainer);
    InstallLayerBindings();
}

void BridgeLayerInstaller::Validate(engine::SceneObject& root) {
    for (const auto& installer : Installers) {
        if (!installer) continue;
        // Caught per child, so one failing installer does not keep the later ones from validating.
        try {
            installer->Validate(root);
        } catch (...) {
            foundation::DevLog::LogException(TypeName(), std::current_exception());
        }
    }
}

bool BridgeLayerInstaller::IsLayerValid(const BridgeInstallerList& installers, std::string& message) {
    for (const auto& installer : installers) {
        if (installer) continue;
        message = "Layer must have at least one installer!";
        return false;
    }
    message.clear();
    return true;
}

void BridgeLayerInstaller::RegisterPreset(std::string name, PresetFactory factory) {
    PresetList().emplace_back(std::move(name), std::move(factory));
}

// A reference to the live list: a later RegisterPreset can reallocate it and invalidate iterators
// held by the caller.
const std::vector<std::pair<std::string, BridgeLayerInstaller::PresetFactory>>& BridgeLayerInstaller::Presets() {
    return PresetList();
}

void BridgeLayerInstaller::ResetPresets() { PresetList().clear(); }

}  // namespace flows
