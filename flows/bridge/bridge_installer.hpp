#pragma once
// Installers of a flow template. Each is a plain record stored by value on the template, installed
// once into the container of the template's host (or of a layer inside it).

#include "engine/container/container.hpp"
#include "engine/scene/scene_object.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace flows {

class IBridgeInstaller {
public:
    virtual ~IBridgeInstaller() = default;
    virtual void Install(engine::Container& container) = 0;
    // Authoring hook: lets an installer fill its references from the template's root.
    virtual void Validate(engine::SceneObject& root) = 0;
};

class BridgeInstaller : public virtual IBridgeInstaller {
public:
    // Throws std::logic_error when called a second time.
    void Install(engine::Container& container) override;
    void Validate(engine::SceneObject& root) override;
    // The container given to Install; throws std::logic_error before it.
    engine::Container& RootContainer() const;
    bool IsInstalled() const noexcept { return _isInstalled; }
    // The installer's class name, as used in its error messages.
    virtual std::string TypeName() const;

protected:
    virtual void InstallBindings() = 0;

private:
    bool _isInstalled = false;
    engine::Handle<engine::Container> _rootContainer;
};

using BridgeInstallerList = std::vector<std::shared_ptr<BridgeInstaller>>;

// Binds every contract T lists to one T, made when the container starts.
template <class T>
class ServiceInstaller : public BridgeInstaller {
protected:
    void InstallBindings() override { RootContainer().template BindInterfacesTo<T>().AsCached().NonLazy(); }
};

// Gives its child installers a sub-container of the root container, driven by it: started,
// ticked and disposed together with it. Bindings made in the layer are not seen by the root.
class BridgeLayerInstaller : public BridgeInstaller {
public:
    using PresetFactory = std::function<BridgeInstallerList()>;

    BridgeInstallerList Installers;
    engine::Ref<engine::Container> LayerContainer;

    void Validate(engine::SceneObject& root) override;
    // Authoring check: a list with a null entry is invalid.
    static bool IsLayerValid(const BridgeInstallerList& installers, std::string& message);

    // Named installer sets offered by the template authoring tools.
    static void RegisterPreset(std::string name, PresetFactory factory);
    static const std::vector<std::pair<std::string, PresetFactory>>& Presets();
    static void ResetPresets();

protected:
    void InstallBindings() override;
    // Where a subclass binds the layer's own services, after the child installers.
    virtual void InstallLayerBindings() {}
};

enum class ValidationSeverity { None, Warning, Error };

struct ValidationResult {
    bool valid = true;
    std::string message;
    ValidationSeverity severity = ValidationSeverity::None;
};

// How many entries of the list are of type T.
template <class T>
int CountOf(const BridgeInstallerList& installers) {
    int count = 0;
    for (const auto& installer : installers)
        if (dynamic_cast<const T*>(installer.get())) ++count;
    return count;
}

// The index of the first entry of type T, or -1.
template <class T>
int IndexOf(const BridgeInstallerList& installers) {
    for (size_t i = 0; i < installers.size(); ++i)
        if (dynamic_cast<const T*>(installers[i].get())) return static_cast<int>(i);
    return -1;
}

}  // namespace flows
