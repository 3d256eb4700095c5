#pragma once
// Installs one screen of a flow: a layer of the host's container holding the screen's own
// installers and its controller, which is exposed to the host as one IScreenController. The host
// therefore holds one IScreenController per screen, in installation order.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/screen_controller.hpp"

#include <string>

namespace flows::screens {

class IScreenControllerInstaller : public virtual IBridgeInstaller {
public:
    // The root canvas's name, or "" without one.
    virtual std::string Label() const = 0;
};

class ScreenControllerInstaller : public BridgeLayerInstaller, public IScreenControllerInstaller {
public:
    engine::Handle<engine::SceneObject> _rootCanvas;
    ComponentInterfaceReferences<IClickableView> _continueViews;
    ComponentInterfaceReferences<IClickableView> _closeViews;
    ComponentInterfaceReferences<IClickableView> _backViews;
    bool _isOverlay = false;

    std::string Label() const override { return _rootCanvas.IsAlive() ? _rootCanvas->Name() : std::string(); }
    static bool IsCanvasValid(const engine::Handle<engine::SceneObject>& canvas) { return canvas.IsAlive(); }

protected:
    void InstallLayerBindings() override;
    // Binds the screen's controller class; subclasses of the controller bind theirs.
    virtual void BindController(ScreenSetup setup);
    // In the layer: TController under its contracts, one instance made at once; in the host:
    // IScreenController to that instance.
    template <class TController, class... A>
    void BindScreen(ScreenSetup setup, A&&... arguments) {
        LayerContainer->BindInterfacesAndSelfTo<TController>().AsCached().NonLazy().WithArguments(
            std::move(setup), std::forward<A>(arguments)...);
        ExposeScreen();
    }

private:
    void ExposeScreen();
};

}  // namespace flows::screens
