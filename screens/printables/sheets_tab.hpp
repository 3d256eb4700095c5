#pragma once
// The catalogue of the printables area: a scrolling list of pack buttons, each with its icon, its
// title, how many worksheets the pack holds in the app's language, its badges and its tint. A tap
// on one hands its pack on to the coordinator, which opens the pack.

#include "core/printables/printables_services.hpp"
#include "engine/data/field_table.hpp"
#include "screens/printables/instanced_views.hpp"
#include "screens/printables/printables_tabs.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/core/base_screen_view.hpp"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class TypeRegistry;
class UiImage;
}  // namespace engine

namespace screens::printables {

class PrintablesSheetsTabScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesSheetsTabScreenView>& t);

    engine::Handle<engine::SceneObject> SheetsRoot;
    engine::Handle<engine::SceneObject> DescriptionText;

    // The introduction goes, for good, once more than three packs are listed.
    void Show() override;
};

class PackSheetView final : public ClickableView<PackSheetView> {
public:
    static void Fields(engine::FieldTable<PackSheetView>& t);

    engine::Handle<engine::UiImage> _icon;
    engine::Handle<ui::tools::LocalizedText> _title;
    engine::Handle<ui::tools::LocalizedText> _description;
    engine::Handle<engine::SceneObject> _badgesRoot;
    std::vector<engine::Handle<engine::UiImage>> _backgrounds;

    // The localization its badges' texts are given.
    void Construct(std::shared_ptr<services::localization::ILocalizationSystem> localization) {
        _localization = std::move(localization);
    }
    void SetSprite(const std::string& pictureKey);
    void SetTitleLocalizationKey(const std::string& key);
    void SetDescriptionLocalizationKey(const std::string& key, std::vector<foundation::FormatArgument> values);
    // Throws std::logic_error for a badge without a localized text.
    void SetBadges(const std::vector<std::string>& keys);
    void ClearBadges();
    void SetBackgroundColor(glm::vec4 color);
    size_t BadgeCount() const { return _badges.size(); }

protected:
    void OnDestroyed() override;

private:
    TextBadges _badges;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
};

class PrintablesSheetsTabController final : public ITabController, public IPackSelector {
public:
    // Throws std::invalid_argument without the view or a service.
    PrintablesSheetsTabController(engine::Ref<PrintablesSheetsTabScreenView> view,
                                  std::shared_ptr<core::printables::IPrintablesProvider> printablesProvider,
                                  std::shared_ptr<services::localization::ILocalizationSystem> localization);

    void Activate(const std::string& from, const TabSettingsRef& settings) override;
    void Deactivate() override;
    void Dispose() override;
    engine::Event<const core::printables::PackSettings&>& PackSelected() override { return _packSelected; }

private:
    engine::Handle<PrintablesSheetsTabScreenView> _view;
    std::shared_ptr<core::printables::IPrintablesProvider> _printablesProvider;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<const PrintablesSheetsTabSettings> _settings;
    std::vector<InstancedView<PackSheetView, core::printables::PackSettings>> _packViews;
    engine::Event<const core::printables::PackSettings&> _packSelected;
};

void RegisterSheetsTabTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
