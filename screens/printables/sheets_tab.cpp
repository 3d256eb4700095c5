/*
 * Fills the tab with one button for each configured pack and passes a tapped pack on as an event.
 * Activate reads the settings, makes and fills the buttons with help from the provider, and shows
 * the view last, once the list is complete. The buttons sit in _packViews beside their pack and
 * click listener, and a click finds its pack there by index. Deactivate releases the buttons
 * before it hides the view.
 */
#include "screens/printables/sheets_tab.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/buttons/ui_button.hpp"

#include <stdexcept>

namespace screens::printables {

void PrintablesSheetsTabScreenView::Fields(engine::FieldTable<PrintablesSheetsTabScreenView>& t) {
    t.Add("sheetsRoot", &PrintablesSheetsTabScreenView::SheetsRoot).Required();
    t.Add("descriptionText", &PrintablesSheetsTabScreenView::DescriptionText);
}

// Counts the children under the root as they stand, so the list must be filled before this call:
// with three the text stays, with four it is switched off.
void PrintablesSheetsTabScreenView::Show() {
    auto* root = SheetsRoot.TryGet();
    auto* description = DescriptionText.TryGet();
    if (root && description && root->ChildCount() > 3) description->SetActive(false);
    BaseScreenView::Show();
}

void PackSheetView::Fields(engine::FieldTable<PackSheetView>& t) {
    t.Add("icon", &PackSheetView::_icon);
    t.Add("title", &PackSheetView::_title);
    t.Add("description", &PackSheetView::_description);
    t.Add("badgesRoot", &PackSheetView::_badgesRoot);
    t.Add("button", &PackSheetView::_button).Required();
    t.Add("backgrounds", &PackSheetView::_backgrounds);
}

// The badges are released while the base class has not yet torn down its own part.
void PackSheetView::OnDestroyed() {
    ClearBadges();
    ClickableView::OnDestroyed();
}

void PackSheetView::SetSprite(const std::string& pictureKey) {
    if (auto* icon = _icon.TryGet()) icon->SetPicture(pictureKey);
}

void PackSheetView::SetTitleLocalizationKey(const std::string& key) {
    if (auto* title = _title.TryGet()) title->SetKey(key);
}

void PackSheetView::SetDescriptionLocalizationKey(const std::string& key,
                                                  std::vector<foundation::FormatArgument> values) {
    if (auto* description = _description.TryGet()) description->SetKey(key, std::move(values));
}

// Hands the badges the localization held at this moment, so Construct has to come first, as it
// does in Activate.
void PackSheetView::SetBadges(const std::vector<std::string>& keys) {
    MakeTextBadges(_badges, _badgesRoot.TryGet(), keys, _localization);
}

void PackSheetView::ClearBadges() { ReleaseTextBadges(_badges); }

void PackSheetView::SetBackgroundColor(glm::vec4 color) {
    // Each bound image takes the whole color, alpha included; a handle whose image is gone is
    // skipped.
    for (auto& handle : _backgrounds)
        if (auto* image = handle.TryGet()) image->color = color;
}

PrintablesSheetsTabController::PrintablesSheetsTabController(
    engine::Ref<PrintablesSheetsTabScreenView> view,
    std::shared_ptr<core::printables::IPrintablesProvider> printablesProvider,
    std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _printablesProvider(std::move(printablesProvider)), _localization(std::move(localization)) {
    if (!view) throw std::invalid_argument("view");
    // The services were moved into the members above, so the checks read the members; the
    // moved-from parameters would be null here.
    if (!_printablesProvider) throw std::invalid_argument("printablesProvider");
    if (!_localization) throw std::invalid_argument("localization");
    _view = engine::Handle<PrintablesSheetsTabScreenView>(view.Raw());
    // Stays hidden until Activate has a list to show.
    _view->Hide();
}

void PrintablesSheetsTabController::Activate(const std::string& from, const TabSettingsRef& settings) {
    _settings = nullptr;
    _settings = settings.As<PrintablesSheetsTabSettings>("screens::printables::PrintablesSheetsTabSettings");
    std::string packsList;
    for (const auto& pack : _settings->PacksSettings) {
        auto* view = _view.TryGet();
        if (!view) throw std::logic_error("The sheets tab's view is gone");
        _packViews.push_back(InstantiateView<PackSheetView>(std::string(PrintablesConstants::PackSheetsViewId),
                                                            view->SheetsRoot.TryGet(), pack, _localization));
        auto* button = _packViews.back().view.TryGet();
        button->Construct(_localization);

        auto edition = _printablesProvider->GetPack(pack.PackId.value_or(std::string()));
        // The comma goes in only ahead of a second or later id, so packs a and b give "a,b".
        if (!packsList.empty()) packsList += ",";
        packsList += edition->PackId();
        button->SetSprite(pack.PackIconId);
        button->SetTitleLocalizationKey(pack.PackLocalizationKey);
        // The count comes from the ids the provider lists for the pack, not from the tab's
        // settings: twelve ids pass 12 to the text.
        button->SetDescriptionLocalizationKey(
            std::string(PrintablesConstants::WorksheetsCountLocalizationKey),
            {foundation::FormatArgument(static_cast<int64_t>(edition->PrintablesIds().size()))});
        button->SetBadges(pack.BadgesLocalizationKeys);
        button->SetBackgroundColor(pack.BackgroundColor);
        size_t index = _packViews.size() - 1;
        // The listener keeps an index, not a reference, because a later push_back may move the
        // vector's elements. The first pack is pushed before the size is read, so it gets 1 - 1 =
        // 0. A click whose index is past the end is ignored.
        _packViews.back().listener = button->Clicked.Add([this, index](PackSheetView&) {
            if (index < _packViews.size()) _packSelected.Raise(_packViews[index].item);
        });
    }
    _view->Show();
    integrations::Statistic::Send("printables_screen", {{"from", from}, {"type", "Sheets"}, {"packs_list", packsList}});
}

void PrintablesSheetsTabController::Deactivate() {
    Dispose();
    if (auto* view = _view.TryGet()) view->Hide();
}

// Releases the buttons only and leaves the view alone, so Deactivate can share it.
void PrintablesSheetsTabController::Dispose() { ReleaseViews(_packViews); }

void RegisterSheetsTabTypes(engine::TypeRegistry& registry) {
    registry.Add<PrintablesSheetsTabScreenView>("PrintablesSheetsTabScreenView");
    registry.Add<PackSheetView>("PackSheetView");
}

}  // namespace screens::printables
