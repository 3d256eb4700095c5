/*
 * Shows a card per promoted app and takes the parent from a tap, through a confirmation, to the
 * app. The view turns button clicks into a card index, and the adapter checks that index, reports
 * the popup and requests the confirmation screen. Once confirmed, the model looks the index up
 * again and has the cross-promo controller open the item. Card order and item order must therefore
 * agree, as nothing but the index travels between them.
 */
#include "screens/parent_zone/more_activities.hpp"

#include "engine/ui/button.hpp"
#include "foundation/log/dev_log.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::parent_zone {

namespace {
constexpr std::string_view LogTag = "MoreActivities";
}

void CrossPromoBind::Fields(engine::FieldTable<CrossPromoBind>& t) {
    t.Add("id", &CrossPromoBind::Id);
    t.Add("button", &CrossPromoBind::Button).Required();
    t.Add("root", &CrossPromoBind::Root).Required();
}

void MoreActivitiesScreenView::Fields(engine::FieldTable<MoreActivitiesScreenView>& t) {
    t.Add("closeButton", &MoreActivitiesScreenView::_closeButton).Required();
    t.Add("crossPromoBinds", &MoreActivitiesScreenView::_crossPromoBinds);
}

// Clicks are connected once per view and stay connected while it is hidden and shown again; the
// adapter's Subscribe decides whether anyone listens to the resulting events.
void MoreActivitiesScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    if (auto* close = _closeButton.TryGet())
        _listeners.emplace_back(_closeButton, close->Clicked.Add(this, [this] { CloseClicked.Raise(); }));
    for (size_t index = 0; index < _crossPromoBinds.size(); ++index) {
        const auto& bind = _crossPromoBinds[index];
        if (auto* button = bind.Button.TryGet())
            _listeners.emplace_back(bind.Button, button->Clicked.Add(this, [this, index] {
                // The index is captured by value, so each card reports its own position: the
                // second card raises 1.
                ActivitySelected.Raise(static_cast<int>(index));
            }));
    }
}

// Listeners are removed by the ids kept from OnCreated, skipping buttons that no longer exist,
// before the base class tears down.
void MoreActivitiesScreenView::OnDestroyed() {
    for (auto& [button, listener] : _listeners)
        if (auto* found = button.TryGet()) found->Clicked.Remove(listener);
    _listeners.clear();
    BaseScreenView::OnDestroyed();
}

// With cards "a" and "b" and the list {"b"}, the first goes off and the second on. An empty list
// switches off every card that has a root.
void MoreActivitiesScreenView::SetCrossPromoViewsActive(const std::vector<std::string>& activeIds) {
    for (const auto& bind : _crossPromoBinds)
        if (auto* root = bind.Root.TryGet())
            root->SetActive(std::find(activeIds.begin(), activeIds.end(), bind.Id) != activeIds.end());
}

MoreActivitiesScreenModel::MoreActivitiesScreenModel(
    std::shared_ptr<integrations::ICrossPromoController> crossPromoController)
    : _crossPromoController(std::move(crossPromoController)) {
    if (!_crossPromoController) throw std::invalid_argument("crossPromoController");
}

void MoreActivitiesScreenModel::OpenCrossPromo(int index) {
    const auto& items = _crossPromoController->CrossPromoItems();
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With
    // two items, 0 and 1 pass and 2 throws.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        throw std::out_of_range("No promoted app at card " + std::to_string(index));
    _crossPromoController->ShowCrossPromo(items[static_cast<size_t>(index)]);
}

MoreActivitiesScreenAdapter::MoreActivitiesScreenAdapter(
    std::shared_ptr<MoreActivitiesScreenModel> model, engine::Ref<ParentZoneTabController> parentZoneTabController,
    std::shared_ptr<integrations::ICrossPromoController> crossPromoController,
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider)
    : _moreActivitiesScreenModel(std::move(model)),
      _parentZoneTabController(std::move(parentZoneTabController)),
      _crossPromoController(std::move(crossPromoController)),
      _screenViewFactory(std::move(screenViewFactory)),
      _configsProvider(std::move(configsProvider)) {
    if (!_moreActivitiesScreenModel) throw std::invalid_argument("moreActivitiesScreenModel");
    if (!_parentZoneTabController) throw std::invalid_argument("parentZoneTabController");
    if (!_crossPromoController) throw std::invalid_argument("crossPromoController");
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_configsProvider) throw std::invalid_argument("configsProvider");
}

MoreActivitiesScreenView* MoreActivitiesScreenAdapter::CreateView() {
    return _screenViewFactory->Create<MoreActivitiesScreenView>(ui::core::ScreenType::MoreActivities);
}

// Subscribes before showing, so that no tap on a visible card goes unheard.
void MoreActivitiesScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    Subscribe();
    View()->Show();
    const auto& items = _crossPromoController->CrossPromoItems();
    // A card without an item to open is not offered, also when nothing is promoted at all.
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.ViewId);
    View()->SetCrossPromoViewsActive(ids);
    // The tab bar is brought up just when there is something to promote.
    if (!items.empty()) _parentZoneTabController->Show(Tab, screenData);
    integrations::EventData data = integrations::EventData::object();
    data["from"] = screenData ? screenData->From() : std::string();
    integrations::Statistic::Send("cross_promo_screen", data);
    // Fetched late on purpose of order: the cards are set and the screen's event is sent by the
    // time a missing config can throw.
    auto settings = _configsProvider->GetConfig<integrations::SplitTestRecord>("CrossPromoSettings");
    std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{settings};
    integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
}

// The bar is hidden even when the view is already gone; the rest needs a view to work on.
void MoreActivitiesScreenAdapter::Complete() {
    _parentZoneTabController->Hide();
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

// Dropping the previous listeners first means a second Initialize does not make one tap count
// twice.
void MoreActivitiesScreenAdapter::Subscribe() {
    Unsubscribe();
    auto* view = View();
    _closeListener = view->CloseClicked.Add(this, [this] { OnClose(); });
    _selectedListener = view->ActivitySelected.Add(this, [this](int index) { OnActivitySelected(index); });
}

void MoreActivitiesScreenAdapter::Unsubscribe() {
    if (!IsNullView()) {
        View()->CloseClicked.Remove(_closeListener);
        View()->ActivitySelected.Remove(_selectedListener);
    }
    // Back to 0, the value both ids have before the first Subscribe.
    _closeListener = _selectedListener = 0;
}

// A bad index is logged and ignored here, so a tap on a card without an item does not reach the
// throwing check in OpenCrossPromo.
void MoreActivitiesScreenAdapter::OnActivitySelected(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _crossPromoController->CrossPromoItems().size()) {
        foundation::DevLog::LogError(LogTag, "No promoted app at card " + std::to_string(index));
        return;
    }
    // Taken once and copied into the closure, so the popup and redirect events name the same app.
    std::string app = AppName(index);
    integrations::EventData popup = integrations::EventData::object();
    popup["app"] = app;
    integrations::Statistic::Send("cross_promo_popup", popup);
    engine::Handle<MoreActivitiesScreenAdapter> self(this);
    auto confirm = [self, index, app] {
        // The parent may answer after this screen has been destroyed; nothing is opened or
        // reported then.
        if (!self.IsAlive()) return;
        // The index is checked again against the items of this moment. If that throws, the
        // redirect event below is not sent.
        self->_moreActivitiesScreenModel->OpenCrossPromo(index);
        integrations::EventData redirect = integrations::EventData::object();
        redirect["app"] = app;
        integrations::Statistic::Send("cross_promo_redirect", redirect);
    };
    RequestScreen(ui::core::ScreenType::Information,
                  ui::information::InformationScreenDataFactory::CreateCrossPromoRedirectionData(confirm, nullptr));
}

// Hides nothing itself: it requests the screen the tab bar names as the one to return to.
void MoreActivitiesScreenAdapter::OnClose() {
    RequestScreen(_parentZoneTabController->ScreenTypeWhenClose(),
                  std::make_shared<ui::core::ScreenData>(std::string("MoreActivities")));
}

}  // namespace screens::parent_zone
