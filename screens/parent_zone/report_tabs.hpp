#pragma once
// The two small tabs of the parents' zone that only iOS offers: the time manager, a page whose texts
// and pictures are its template's, and the progress report, whose header speaks of the current child.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

namespace engine {
class Button;
}
namespace ui::tools {
class LocalizedText;
}

namespace screens::parent_zone {

class TimeLimitScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<TimeLimitScreenView>& t);
    engine::Handle<engine::Button> _closeButton, _goToSettingsButton;
    engine::Event<> CloseClicked, GoToSettingsClicked;

    // Its buttons raise its events while shown.
    void Show() override;
    void Hide() override;

private:
    engine::ListenerId _close = 0, _settings = 0;
};

class TimeLimitScreenController final : public ui::core::ScreenController<TimeLimitScreenView> {
public:
    TimeLimitScreenController(engine::Ref<ParentZoneTabController> parentZoneTabController,
                              std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::TimeLimit; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    TimeLimitScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnClose();
    // Where the button should lead is not settled, so it leads nowhere yet.
    void OnGoToSettings() {}

    engine::Ref<ParentZoneTabController> _parentZoneTabController;
    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
};

class ProgressReportScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<ProgressReportScreenView>& t);
    engine::Handle<ui::tools::LocalizedText> _headerLocalizationSetter;
    engine::Handle<ui::tools::StateButton> _closeButton;
    engine::Event<> CloseClicked;

    void SetHeaderText(const std::string& key, std::vector<foundation::FormatArgument> values);

protected:
    // The close button is connected for the view's whole life.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _close = 0;
};

class ProgressReportScreenController final : public ui::core::ScreenController<ProgressReportScreenView> {
public:
    static constexpr std::string_view WithoutNameKey = "parent_zone_progress_title_without_name";
    static constexpr std::string_view WithNameKey = "parent_zone_progress_title_with_name";

    ProgressReportScreenController(engine::Ref<ParentZoneTabController> parentZoneTabController,
                                   std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                   std::shared_ptr<core::profiles::IProfilesManager> profilesManager,
                                   std::shared_ptr<core::profiles::IChildrenDataProvider> childrenDataProvider,
                                   std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ProgressReport; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    // The header without a name while the child is still called by the default name.
    std::string HeaderKey() const;

protected:
    ProgressReportScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnClose();

    engine::Ref<ParentZoneTabController> _parentZoneTabController;
    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<core::profiles::IProfilesManager> _profilesManager;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenDataProvider;
    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParameters;
    ui::core::ScreenDataPtr _screenData;
};

// The format parameters as text arguments: an empty slot formats as an empty text.
std::vector<foundation::FormatArgument> FormatArguments(core::formatting::IFormatParametersProvider& provider);

}  // namespace screens::parent_zone
