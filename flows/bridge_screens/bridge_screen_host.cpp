/*
 * Opens and closes template flows for the menu. The host adds itself, its screen key and the
 * opening data to the flow's container. The adapter creates a host through the view factory,
 * remembers it by handle and initializes it, closing the one opened before; the controller instead
 * drives a host it was given. Both look the host up on each call, since the template can be
 * destroyed on its own.
 */
#include "flows/bridge_screens/bridge_screen_host.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace flows::bridge_screens {

namespace {
constexpr std::string_view HostTag = "BridgeScreenHost";
}

engine::Task<> BridgeScreenHost::InitializeAsync(ScreenDataPtr screenData) {
    // Tested before the null check, so a repeated call with null data only warns.
    if (IsInitialized) {
        foundation::DevLog::LogWarning(HostTag, "BridgeScreenHost " + Owner().Name() + " is already initialized.");
        co_return;
    }
    if (!screenData) throw std::invalid_argument("screenData");
    InitializeNow(std::move(screenData));
}

void BridgeScreenHost::InstallBindings(engine::Container& container) {
    container.Bind<IBridgeScreenHost>().FromInstance(engine::Ref<IBridgeScreenHost>(this));
    // The key is copied at install time, so SourceScreenKey has to be set before the host is
    // initialized.
    container.Bind<engine::EnumKey>().FromInstance(engine::EnumKey(SourceScreenKey));
    BridgeHost::InstallBindings(container);
}

void BridgeScreenHost::InstallSubBindings() {
    // A flow without installers is allowed: it warns, and the host still initializes.
    if (Installers.empty()) {
        foundation::DevLog::LogWarning(HostTag, "No IBridgeInstaller found for bridge screen host: " + Owner().Name());
        return;
    }
    BridgeHost::InstallSubBindings();
}

BridgeScreenData::BridgeScreenData(std::string from, std::string prefabId)
    : ScreenData(std::move(from)), _prefabId(std::move(prefabId)) {
    if (_prefabId.empty()) throw std::invalid_argument("PrefabId cannot be null or empty (prefabId)");
}

// Delegates first, so an empty prefab id is reported before a missing root.
BridgeScreenData::BridgeScreenData(std::string from, std::string prefabId, engine::Handle<engine::SceneObject> root)
    : BridgeScreenData(std::move(from), std::move(prefabId)) {
    if (!root.IsAlive()) throw std::invalid_argument("root");
    _root = std::move(root);
}

BridgeScreenAdapter::BridgeScreenAdapter(std::shared_ptr<ui::core::IViewFactory> viewFactory)
    : _viewFactory(std::move(viewFactory)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
}

engine::Task<> BridgeScreenAdapter::InitializeAsync(std::shared_ptr<const BridgeScreenData> screenData) {
    if (!screenData) throw std::invalid_argument("screenData");
    if (IBridgeScreenHost* open = _bridge.TryGet()) foundation::FrameTaskExtensions::Run(open->CompleteAsync());
    // Forgotten before the new view is made, so a failing Create leaves no current flow rather
    // than the closing one.
    _bridge = {};
    IBridgeScreenHost* host =
        _viewFactory->Create<IBridgeScreenHost>(screenData->PrefabId(), screenData->Root().TryGet());
    if (!host) throw std::invalid_argument("The view '" + screenData->PrefabId() + "' has no bridge screen host");
    // Remembered before the wait, so a flow whose initialization fails can still be completed.
    _bridge = engine::Handle<IBridgeScreenHost>(host);
    co_await host->InitializeAsync(screenData);
}

engine::Task<> BridgeScreenAdapter::CompleteAsync() {
    IBridgeScreenHost* open = _bridge.TryGet();
    if (!open) co_return;
    co_await open->CompleteAsync();
    _bridge = {};
}

BridgeScreenController::BridgeScreenController(IBridgeScreenHost* bridgeScreenHost, ui::core::ScreenType screenKey)
    : _bridgeScreenHost(bridgeScreenHost), _screenKey(screenKey) {
    if (!bridgeScreenHost) throw std::invalid_argument("bridgeScreenHost");
}

// Starts the work without waiting for it; once the host is gone, the call does nothing.
void BridgeScreenController::Initialize(const ScreenDataPtr& screenData) {
    if (IBridgeScreenHost* host = _bridgeScreenHost.TryGet())
        foundation::FrameTaskExtensions::Run(host->InitializeAsync(screenData));
}

void BridgeScreenController::Complete() {
    if (IBridgeScreenHost* host = _bridgeScreenHost.TryGet())
        foundation::FrameTaskExtensions::Run(host->CompleteAsync());
}

}  // namespace flows::bridge_screens
