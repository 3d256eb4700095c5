#pragma once
// Template flows opened from the menu's screens. A bridge screen is a flow template whose root
// carries a BridgeScreenHost: a menu screen opens it on top of itself through a BridgeScreenAdapter,
// or a UI context opens it under a screen key through a BridgeScreenController. The host binds
// itself, the screen key it stands for and the opening data, so that the flow can close itself,
// open menu screens with the right origin and read what it was opened with.

#include "flows/bridge/bridge_host.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/view.hpp"
#include "ui/core/view_factory.hpp"

#include <memory>
#include <string>

namespace flows::bridge_screens {

using ui::core::ScreenDataPtr;

class IBridgeScreenHost : public IBridgeHost<ScreenDataPtr>, public ui::core::IView {};

// The template shows itself when it is made and goes when it is destroyed: the view calls of the
// screen framework leave it alone.
class BridgeScreenHost final : public BridgeHost<ScreenDataPtr>, public IBridgeScreenHost {
public:
    // The menu screen the flow stands for: the origin of the screens it opens.
    ui::core::ScreenType SourceScreenKey = ui::core::ScreenType::None;

    engine::Container& Context() override { return BridgeHost::Context(); }
    // Throws std::invalid_argument "screenData" for null data; warns and keeps the first data when
    // already initialized.
    engine::Task<> InitializeAsync(ScreenDataPtr screenData) override;
    engine::Task<> CompleteAsync() override { return BridgeHost::CompleteAsync(); }
    void InstallBindings(engine::Container& container) override;

    engine::Canvas* Root() const override { return nullptr; }
    void Show() override {}
    void Hide() override {}

protected:
    void InstallSubBindings() override;
};

class BridgeScreenData final : public ui::core::ScreenData {
public:
    // Throw std::invalid_argument "PrefabId cannot be null or empty" (prefabId), or "root".
    BridgeScreenData(std::string from, std::string prefabId);
    BridgeScreenData(std::string from, std::string prefabId, engine::Handle<engine::SceneObject> root);

    const std::string& PrefabId() const noexcept { return _prefabId; }
    // Where the template is made; unset: the view factory's root.
    const engine::Handle<engine::SceneObject>& Root() const noexcept { return _root; }

private:
    std::string _prefabId;
    engine::Handle<engine::SceneObject> _root;
};

// One flow at a time on top of the menu screen that owns the adapter.
class BridgeScreenAdapter final : public engine::Object {
public:
    // Throws std::invalid_argument "viewFactory".
    explicit BridgeScreenAdapter(std::shared_ptr<ui::core::IViewFactory> viewFactory);

    // Opens the named template, completing (without waiting) the flow opened before.
    engine::Task<> InitializeAsync(std::shared_ptr<const BridgeScreenData> screenData);
    // Completes the open flow, if any; a failure keeps it remembered.
    engine::Task<> CompleteAsync();
    IBridgeScreenHost* Current() const { return _bridge.TryGet(); }

private:
    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    engine::Handle<IBridgeScreenHost> _bridge;
};

// A bridge screen under a screen key of a UI context: the screen factory builds it with the
// template's host as its view.
class BridgeScreenController final : public ui::core::ScreenController<ui::core::IView> {
public:
    // Throws std::invalid_argument "bridgeScreenHost".
    BridgeScreenController(IBridgeScreenHost* bridgeScreenHost, ui::core::ScreenType screenKey);

    ui::core::ScreenType ScreenKey() const override { return _screenKey; }
    void Initialize(const ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}

private:
    engine::Handle<IBridgeScreenHost> _bridgeScreenHost;
    ui::core::ScreenType _screenKey;
};

}  // namespace flows::bridge_screens
