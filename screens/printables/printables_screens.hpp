#pragma once
// The printables area as one menu screen: the data that opens it on a tab, the screens that open
// over its tabs (a pack, a test), the factory of its parts, and the coordinator that chooses the
// tabs on offer, switches between them and routes what a tab picks to the screen that shows it.

#include "core/condition_checker/condition_checker.hpp"
#include "screens/printables/printables_navigation.hpp"
#include "screens/printables/printables_tabs.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/view_factory.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace screens::printables {

class PrintablesScreenData : public ui::core::ScreenData {
public:
    PrintablesScreenData(std::string from, TabType tab) : ScreenData(std::move(from)), _tab(tab) {}
    TabType Tab() const noexcept { return _tab; }

private:
    TabType _tab;
};

// Opens the progress tab; a pack opened from this visit asks for `closePackRedirectKey` when closed.
class PrintablesProgressRedirectScreenData final : public PrintablesScreenData {
public:
    PrintablesProgressRedirectScreenData(std::string from, ui::core::ScreenType closePackRedirectKey)
        : PrintablesScreenData(std::move(from), TabType::Progress), _closePackRedirectKey(closePackRedirectKey) {}
    ui::core::ScreenType ClosePackRedirectKey() const noexcept { return _closePackRedirectKey; }

private:
    ui::core::ScreenType _closePackRedirectKey;
};

// The screen a picked pack opens over the tabs.
class IPrintablesPackScreenController : public virtual engine::Object {
public:
    virtual engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& RequestScreen() = 0;
    // `closeRedirect`: the screen asked for when the parent closes the pack, none to go back to the tab.
    virtual void Initialize(const std::string& from, const core::printables::PackSettings& pack,
                            std::optional<ui::core::ScreenType> closeRedirect) = 0;
    virtual void Complete() = 0;
    virtual void Dispose() = 0;
};

// The screen a picked test opens over the tabs.
class IPrintablesTestScreenController : public virtual engine::Object {
public:
    virtual engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& RequestScreen() = 0;
    virtual void Initialize(const TestSettings& testSettings, const std::string& topicId) = 0;
    virtual void Complete() = 0;
    virtual void Dispose() = 0;
};

class IPrintablesScreensFactory : public virtual engine::Object {
public:
    // Throws std::invalid_argument "Unsupported tab type: NAME" for a tab it cannot build.
    virtual engine::Ref<ITabController> CreateTab(TabType tabType) = 0;
    virtual engine::Ref<IPrintablesPackScreenController> CreatePackScreen() = 0;
    virtual engine::Ref<IPrintablesTestScreenController> CreateTestScreen() = 0;
    virtual void Dispose() = 0;
};

// Builds each part with its view from its asset key through the view factory.
class PrintablesScreensFactory final : public IPrintablesScreensFactory {
public:
    template <class T>
    using Builder = std::function<engine::Ref<T>(ui::core::IViewFactory& views, const std::string& assetKey)>;
    struct Builders {
        std::map<TabType, Builder<ITabController>> tabs;
        Builder<IPrintablesPackScreenController> packScreen;
        Builder<IPrintablesTestScreenController> testScreen;
    };

    // Throws std::invalid_argument without a view factory.
    PrintablesScreensFactory(std::shared_ptr<ui::core::IViewFactory> views, Builders builders);

    engine::Ref<ITabController> CreateTab(TabType tabType) override;
    // Throws std::logic_error when no pack screen is built in.
    engine::Ref<IPrintablesPackScreenController> CreatePackScreen() override;
    engine::Ref<IPrintablesTestScreenController> CreateTestScreen() override;
    void Dispose() override { _views->Dispose(); }

    // The asset key of each tab's view.
    static std::string TabViewId(TabType tabType);

private:
    std::shared_ptr<ui::core::IViewFactory> _views;
    Builders _builders;
};

class PrintablesScreenCoordinator final : public ui::core::ScreenController<PrintablesNavigationView> {
public:
    // Throws std::invalid_argument for any of them missing.
    PrintablesScreenCoordinator(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                engine::Ref<IPrintablesScreensFactory> screensFactory,
                                std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                std::shared_ptr<core::condition_checker::IConditionChecker> conditions);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::Printables; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    void Dispose() override;

    TabType CurrentTab() const noexcept { return _currentTab; }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    struct TabEntry {
        engine::Ref<ITabController> controller;
        engine::ListenerId packListener = 0;
        engine::ListenerId testListener = 0;
    };

    const PrintablesViewSettings& ViewSettings();
    void Update();
    void NavigateTo(TabType tabType, const std::string& from);
    void Select(TabEntry& entry);
    void Unselect(TabEntry& entry);
    void PackSelected(const core::printables::PackSettings& pack);
    void TestSelected(const TestSettings& test, const std::string& topicId);
    std::string FromName() const;

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    engine::Ref<IPrintablesScreensFactory> _screensFactory;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<core::condition_checker::IConditionChecker> _conditions;

    std::shared_ptr<PrintablesViewSettings> _viewSettings;
    std::shared_ptr<PrintablesPopupSpeechRedirectSettings> _speechRedirectSettings;
    std::map<TabType, TabSettingsRef> _tabSettings;

    std::map<TabType, TabEntry> _tabControllers;
    engine::Ref<IPrintablesPackScreenController> _packScreenController;
    engine::Ref<IPrintablesTestScreenController> _testScreenController;
    engine::Handle<PrintablesNavigationView> _navigationView;
    const TabsSettings* _currentTabsSettings = nullptr;
    ui::core::ScreenDataPtr _screenData;
    std::shared_ptr<const PrintablesScreenData> _printablesScreenData;
    TabType _initialTab = TabType::None;
    TabType _currentTab = TabType::None;

    engine::ListenerId _tabClicked = 0, _backClicked = 0, _packRequest = 0, _testRequest = 0;
    bool _subscribed = false;
};

}  // namespace screens::printables
