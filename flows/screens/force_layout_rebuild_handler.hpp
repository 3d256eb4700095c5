#pragma once
// Lays out a template's layout groups once, as soon as its container has started, so that sizes
// computed from injected content are right in the first frame.

#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"

#include <vector>

namespace flows::screens {

class IForceLayoutRebuildHandler : public virtual engine::Object, public engine::IInitializable {};

// The groups, as the installer hands them over (a plain list would be read as a multi-binding).
struct LayoutGroupList {
    std::vector<engine::Ref<engine::LayoutGroup>> groups;
};

class ForceLayoutRebuildHandler final : public IForceLayoutRebuildHandler {
public:
    using Contracts = engine::ContractList<IForceLayoutRebuildHandler, engine::IInitializable>;
    void Construct(LayoutGroupList layoutGroups);
    // Rebuilds each group's rectangle and its children at once, in order.
    void Initialize() override;

private:
    std::vector<engine::Ref<engine::LayoutGroup>> _layoutGroups;
};

class ForceLayoutRebuildHandlerInstaller final : public BridgeInstaller {
public:
    engine::Handle<engine::Canvas> _rootCanvas;
    ComponentInterfaceReferences<engine::LayoutGroup> _layoutGroups;

    static bool IsCanvasValid(const engine::Handle<engine::Canvas>& canvas) { return canvas.IsAlive(); }
    // When some reference is not valid: every layout group under the root canvas, inactive ones
    // included, in hierarchy order.
    void Validate(engine::SceneObject& root) override;
    void Refresh();

protected:
    void InstallBindings() override;
};

}  // namespace flows::screens
