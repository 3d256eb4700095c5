/*
 * Forces a layout pass over a template's layout groups when its container initialises. The
 * installer collects the groups under the root canvas if its references are not valid, refuses to
 * bind with a dead canvas or a broken group, and passes the groups to the handler.
 */
#include "flows/screens/force_layout_rebuild_handler.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/layout_rebuilder.hpp"

#include <stdexcept>

namespace flows::screens {

void ForceLayoutRebuildHandler::Construct(LayoutGroupList layoutGroups) {
    _layoutGroups = std::move(layoutGroups.groups);
}

void ForceLayoutRebuildHandler::Initialize() {
    for (const auto& group : _layoutGroups) {
        // Groups are gathered before Initialize runs, so one that has since been destroyed or lost
        // its owner is skipped and the rest are still rebuilt.
        if (!group || group->IsDestroyed() || !group->HasOwner()) continue;
        if (auto* rect = group->GetComponent<engine::RectTransform>())
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

void ForceLayoutRebuildHandlerInstaller::Validate(engine::SceneObject&) {
    if (IsAnyInvalid(_layoutGroups)) Refresh();
}

void ForceLayoutRebuildHandlerInstaller::Refresh() {
    // Without a live canvas the old list stays; InstallBindings then throws for the canvas before
    // it looks at the groups.
    if (!_rootCanvas.IsAlive()) return;
    _layoutGroups = CollectInterfaceReferences<engine::LayoutGroup>(_rootCanvas->Owner());
}

void ForceLayoutRebuildHandlerInstaller::InstallBindings() {
    if (!_rootCanvas.IsAlive()) throw std::invalid_argument("[" + TypeName() + "] Contains invalid _rootCanvas");
    if (IsAnyInvalid(_layoutGroups)) throw std::invalid_argument("[" + TypeName() + "] Contains invalid LayoutGroup");
    RootContainer().BindInterfacesTo<ForceLayoutRebuildHandler>().AsCached().NonLazy().WithArguments(
        LayoutGroupList{ToValuesList(_layoutGroups)});
}

}  // namespace flows::screens
