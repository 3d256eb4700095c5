#pragma once
// The two small screens of the printables programme. The pack-opened screen says a pack can be
// opened (a welcome the first time, a new pack every later time), greeting the child by name when
// the profile has a name of its own, with artwork in English, Spanish, French or Portuguese. The
// category selection offers one button for each category but the starting one, showing the pack it
// would hand out next; the choice opens that pack and hands it back. Both make their views through a
// view factory of their own and are not screens of the menu's stack.

#include "core/formatting/format_parameters_provider.hpp"
#include "core/printables/printables_progress.hpp"
#include "core/printables/printables_services.hpp"
#include "core/profiles/children_data_provider.hpp"
#include "core/profiles/profiles_manager.hpp"
#include "engine/data/field_table.hpp"
#include "engine/tasks/task.hpp"
#include "screens/printables/instanced_views.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/view_factory.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine
namespace ui::buttons {
class UIButton;
}
namespace ui::tools {
class StateButton;
}

namespace screens::printables {

// An object of the artwork and the language it belongs to.
struct LanguageBind {
    static void Fields(engine::FieldTable<LanguageBind>& t);
    engine::Handle<engine::SceneObject> Object;
    services::localization::Language Language = services::localization::Language::English;
};

class PrintablesPackOpenedScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesPackOpenedScreenView>& t);

    engine::Handle<ui::buttons::UIButton> _continue;
    std::vector<LanguageBind> _languageBinds;
    // The greeting with the child's name, and the one without; either may be left out.
    engine::Handle<ui::tools::LocalizedText> _existsProfileNameState;
    engine::Handle<ui::tools::LocalizedText> _nonExistsProfileNameState;

    engine::Event<> ContinueClicked;

    void Show() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class PrintablesPackOpenedScreenController final : public engine::Object, public engine::IDisposable {
public:
    // The languages that have artwork of their own; any other shows the English one.
    static constexpr services::localization::Language AvailableLanguages[] = {
        services::localization::Language::English, services::localization::Language::Spanish,
        services::localization::Language::French, services::localization::Language::Portuguese};

    // Throws std::invalid_argument for a service missing.
    PrintablesPackOpenedScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                         std::shared_ptr<core::profiles::IProfilesManager> profiles,
                                         std::shared_ptr<core::profiles::IChildrenDataProvider> childrenData,
                                         std::shared_ptr<services::localization::ILocalizationSystem> localization,
                                         std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters);
    ~PrintablesPackOpenedScreenController() override { Dispose(); }

    // Replaces the view shown by one made from `viewKey`, shows it and reports it with `type`.
    void Initialize(const std::string& from, const std::string& viewKey, const std::string& type);
    // Hides the view and stops following it.
    void Complete();
    void Dispose() override;

    // After Complete, when the parent taps continue.
    engine::Event<> ContinueClicked;

    PrintablesPackOpenedScreenView* View() const { return _view.TryGet(); }

private:
    bool HasOwnName();
    void DestroyView();

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    std::shared_ptr<core::profiles::IProfilesManager> _profiles;
    std::shared_ptr<core::profiles::IChildrenDataProvider> _childrenData;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParameters;
    engine::Handle<PrintablesPackOpenedScreenView> _view;
    engine::ListenerId _continueListener = 0;
    bool _disposed = false;
};

// One category's button: the icon and name of the pack it would hand out next.
class PackCategoryView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PackCategoryView>& t);

    engine::Handle<ui::tools::StateButton> _button;
    engine::Handle<engine::UiImage> _icon;
    engine::Handle<ui::tools::LocalizedText> _categorySetter;

    engine::Event<PackCategoryView&> Clicked;

    void SetSelected(bool selected);
    void SetSprite(const std::string& pictureKey);
    void SetPackLocalizationKey(const std::string& key);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _listener = 0;
};

class PrintablesPackCategorySelectionScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesPackCategorySelectionScreenView>& t);

    engine::Handle<engine::SceneObject> PackRoot;
    // Shown once a choice is made, over the buttons.
    engine::Handle<engine::SceneObject> _lock;

    void SetLocked(bool locked);
    void Show() override;
};

class PrintablesPackCategorySelectionScreenController final : public engine::Object, public engine::IDisposable {
public:
    static constexpr float ChoiceShownSeconds = 1.0f;

    // Throws std::invalid_argument for a service missing.
    PrintablesPackCategorySelectionScreenController(
        std::shared_ptr<ui::core::IViewFactory> viewFactory,
        engine::Ref<core::printables::PrintablesProgressManager> progress,
        std::shared_ptr<core::printables::IPrintablesPackIdProvider> packIds,
        std::shared_ptr<services::localization::ILocalizationSystem> localization);
    ~PrintablesPackCategorySelectionScreenController() override { Dispose(); }

    // Shows a button for each category after the first that still has a pack to hand out; a
    // category whose packs are all opened is left out.
    void Initialize(const std::vector<core::printables::ProgressStepSettings>& steps);
    // Lets go of the buttons and the view.
    void Complete();
    void Dispose() override;

    // With the pack the chosen category opened, a second after the choice, once the screen is closed.
    engine::Event<const core::printables::PackSettings&> CategorySelected;

    PrintablesPackCategorySelectionScreenView* View() const { return _view.TryGet(); }
    size_t CategoryCount() const { return _categoryViews.size(); }

private:
    void Chosen(size_t index);
    engine::Task<> CloseAfterChoice(core::printables::PackSettings pack);
    void LetGo();

    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    engine::Ref<core::printables::PrintablesProgressManager> _progress;
    std::shared_ptr<core::printables::IPrintablesPackIdProvider> _packIds;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::vector<InstancedView<PackCategoryView, core::printables::ProgressStepSettings>> _categoryViews;
    engine::Handle<PrintablesPackCategorySelectionScreenView> _view;
    engine::Task<> _closing;
    bool _chosen = false;
};

void RegisterPackOpenedScreensTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
