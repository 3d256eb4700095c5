#pragma once
// The printables area's bar: a back button and one button a tab. Only the buttons of the tabs on
// offer are shown, the one of the tab shown selected.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "screens/printables/printables_settings.hpp"
#include "ui/core/base_screen_view.hpp"

#include <vector>

namespace engine {
class Canvas;
class TypeRegistry;
}  // namespace engine
namespace ui::buttons {
class UIButton;
}

namespace screens::printables {

class TabButton final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TabButton>& t);

    // The button on the same object when left empty.
    engine::Handle<ui::buttons::UIButton> _uiButton;
    TabType tabType = TabType::None;

    engine::Event<TabType> Clicked;

    void SetSelected(bool selected);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _listener = 0;
};

class PrintablesNavigationView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<PrintablesNavigationView>& t);

    engine::Handle<ui::buttons::UIButton> _backButton;
    std::vector<engine::Handle<TabButton>> _tabButtons;
    // Drawn only while the bar is shown.
    engine::Handle<engine::Canvas> _tabCanvas;

    engine::Event<> BackClicked;
    engine::Event<TabType> TabClicked;

    void Show() override;
    void Hide() override;
    // Each button's object active exactly when its tab is in the list.
    void SetAvailableTab(const std::vector<TabType>& tabTypes);
    void SetTabActive(TabType tabType);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetTabCanvas(bool enabled);
    engine::ListenerId _backListener = 0;
    std::vector<std::pair<engine::Handle<TabButton>, engine::ListenerId>> _tabListeners;
};

void RegisterPrintablesNavigationTypes(engine::TypeRegistry& registry);

}  // namespace screens::printables
