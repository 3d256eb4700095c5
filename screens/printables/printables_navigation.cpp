/*
 * Turns button clicks into tab and back events for the area's bar, and sets which tab buttons are
 * active and which is selected. A click goes from the UIButton to its TabButton, which adds its
 * tabType, and on to the view's TabClicked; the view switches no tab itself and leaves that to its
 * listeners. Listeners are added in OnCreated and removed by id in OnDestroyed.
 */
#include "screens/printables/printables_navigation.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/buttons/ui_button.hpp"

#include <algorithm>

namespace screens::printables {

void TabButton::Fields(engine::FieldTable<TabButton>& t) {
    t.Add("uiButton", &TabButton::_uiButton);
    t.Add("tabType", &TabButton::tabType).Required();
}

void TabButton::OnCreated() {
    if (!_uiButton.TryGet())
        _uiButton = engine::Handle<ui::buttons::UIButton>(Owner().GetComponent<ui::buttons::UIButton>());
    // The tab is read at the click, not here, so a tabType changed later is the one raised.
    if (auto* button = _uiButton.TryGet()) _listener = button->Clicked.Add([this] { Clicked.Raise(tabType); });
}

void TabButton::OnDestroyed() {
    if (auto* button = _uiButton.TryGet(); button && _listener) button->Clicked.Remove(_listener);
    _listener = 0;
}

void TabButton::SetSelected(bool selected) {
    if (auto* button = _uiButton.TryGet()) button->SetSelected(selected);
}

void PrintablesNavigationView::Fields(engine::FieldTable<PrintablesNavigationView>& t) {
    t.Add("backButton", &PrintablesNavigationView::_backButton).Required();
    t.Add("tabButtons", &PrintablesNavigationView::_tabButtons);
    t.Add("tabCanvas", &PrintablesNavigationView::_tabCanvas);
}

void PrintablesNavigationView::OnCreated() {
    BaseScreenView::OnCreated();
    if (auto* back = _backButton.TryGet()) _backListener = back->Clicked.Add([this] { BackClicked.Raise(); });
    // Each id is kept beside its own handle: entries that do not resolve are skipped, so positions
    // in the two lists need not match.
    for (auto& handle : _tabButtons)
        if (auto* tab = handle.TryGet())
            _tabListeners.emplace_back(handle, tab->Clicked.Add([this](TabType type) { TabClicked.Raise(type); }));
}

void PrintablesNavigationView::OnDestroyed() {
    if (auto* back = _backButton.TryGet(); back && _backListener) back->Clicked.Remove(_backListener);
    _backListener = 0;
    for (auto& [handle, id] : _tabListeners)
        if (auto* tab = handle.TryGet()) tab->Clicked.Remove(id);
    _tabListeners.clear();
}

void PrintablesNavigationView::SetTabCanvas(bool enabled) {
    if (auto* canvas = _tabCanvas.TryGet()) canvas->SetEnabled(enabled);
}

void PrintablesNavigationView::Show() {
    SetTabCanvas(true);
    BaseScreenView::Show();
}

void PrintablesNavigationView::Hide() {
    SetTabCanvas(false);
    BaseScreenView::Hide();
}

void PrintablesNavigationView::SetAvailableTab(const std::vector<TabType>& tabTypes) {
    for (auto& handle : _tabButtons)
        if (auto* tab = handle.TryGet())
            tab->Owner().SetActive(std::find(tabTypes.begin(), tabTypes.end(), tab->tabType) != tabTypes.end());
}

void PrintablesNavigationView::SetTabActive(TabType tabType) {
    // Each button is set, not just the chosen one, so the earlier selection is cleared; a type
    // that no button carries clears them all.
    for (auto& handle : _tabButtons)
        if (auto* tab = handle.TryGet()) tab->SetSelected(tab->tabType == tabType);
}

void RegisterPrintablesNavigationTypes(engine::TypeRegistry& registry) {
    registry.Add<TabButton>("TabButton");
    registry.Add<PrintablesNavigationView>("PrintablesNavigationView");
}

}  // namespace screens::printables
