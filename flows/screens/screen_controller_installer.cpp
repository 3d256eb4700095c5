/*
 * Checks the screen's authored fields, packs them into one ScreenSetup and binds the controller
 * from it in the screen's own layer.
 */
#include "flows/screens/screen_controller_installer.hpp"

#include <stdexcept>

namespace flows::screens {

void ScreenControllerInstaller::InstallLayerBindings() {
    // Checked first, so a dead canvas throws before anything is bound.
    if (!IsCanvasValid(_rootCanvas)) throw std::invalid_argument("[" + TypeName() + "] Root Canvas is null!");
    ScreenSetup setup;
    setup.rootCanvas = _rootCanvas;
    setup.continueViews = ToValuesList(_continueViews);
    setup.closeViews = ToValuesList(_closeViews);
    setup.backViews = ToValuesList(_backViews);
    setup.isOverlay = _isOverlay;
    BindController(std::move(setup));
}

void ScreenControllerInstaller::BindController(ScreenSetup setup) { BindScreen<ScreenController>(std::move(setup)); }

void ScreenControllerInstaller::ExposeScreen() {
    // The lambda keeps its own Ref to the layer, since it runs later, when the host resolves the
    // screen.
    engine::Ref<engine::Container> layer = LayerContainer;
    RootContainer()
        .Bind<IScreenController>()
        .FromMethod([layer](engine::Container&) { return layer->Resolve<IScreenController>(); })
        .AsCached();
}

}  // namespace flows::screens
