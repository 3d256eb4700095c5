#pragma once
// The parents' zone tab that presents the maker's other apps: a card per promoted app; a tapped card
// asks the parent to confirm leaving for the store, then opens the app's store page.

#include "integrations/cross_promo/cross_promo.hpp"
#include "screens/parent_zone/parent_zone_tabs.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
}

namespace screens::parent_zone {

struct CrossPromoBind {
    static void Fields(engine::FieldTable<CrossPromoBind>& t);
    // The view id of the promoted item the card opens.
    std::string Id;
    engine::Handle<engine::Button> Button;
    engine::Handle<engine::SceneObject> Root;
};

class MoreActivitiesScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<MoreActivitiesScreenView>& t);
    engine::Handle<engine::Button> _closeButton;
    // In the order of the promoted items: a card's index is the index of the item it opens.
    std::vector<CrossPromoBind> _crossPromoBinds;

    engine::Event<> CloseClicked;
    engine::Event<int> ActivitySelected;

    // Each card is on exactly when its id is listed.
    void SetCrossPromoViewsActive(const std::vector<std::string>& activeIds);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerId>> _listeners;
};

class MoreActivitiesScreenModel final {
public:
    explicit MoreActivitiesScreenModel(std::shared_ptr<integrations::ICrossPromoController> crossPromoController);
    // Throws std::out_of_range for an index without an item.
    void OpenCrossPromo(int index);

private:
    std::shared_ptr<integrations::ICrossPromoController> _crossPromoController;
};

class MoreActivitiesScreenAdapter final : public ui::core::ScreenController<MoreActivitiesScreenView> {
public:
    static constexpr TabType Tab = TabType::MoreActivities;

    MoreActivitiesScreenAdapter(std::shared_ptr<MoreActivitiesScreenModel> model,
                                engine::Ref<ParentZoneTabController> parentZoneTabController,
                                std::shared_ptr<integrations::ICrossPromoController> crossPromoController,
                                std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider);

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::MoreActivities; }
    // Throws as the configs provider does when "CrossPromoSettings" is missing, after the screen's
    // event was sent.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    MoreActivitiesScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnClose();
    void OnActivitySelected(int index);
    // "pello" for the first card, "coloring" for any other.
    static std::string AppName(int index) { return index == 0 ? "pello" : "coloring"; }

    std::shared_ptr<MoreActivitiesScreenModel> _moreActivitiesScreenModel;
    engine::Ref<ParentZoneTabController> _parentZoneTabController;
    std::shared_ptr<integrations::ICrossPromoController> _crossPromoController;
    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    engine::ListenerId _closeListener = 0, _selectedListener = 0;
};

}  // namespace screens::parent_zone
