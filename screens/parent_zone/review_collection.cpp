/*
 * Runs the tab that sends the parent to the store for a review and keeps a stored flag about that
 * trip. Opening the tab clears the flag; the review button sets it, opens the store link and moves
 * on to the profiles screen. A focus listener started by the same click outlives the closed screen
 * and clears the flag once the application regains focus. The flag therefore stays set only if the
 * application ends before that.
 */
#include "screens/parent_zone/review_collection.hpp"

#include "engine/ui/button.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/outbox/opened_links.hpp"

#include <stdexcept>

namespace screens::parent_zone {

using ui::core::ScreenType;

void ReviewCollectionModel::SetRatedByRedirect(bool rated) {
    // SetValue alone changes the preference; the Save after it writes it out. ResetSave leaves
    // that second step out.
    _ratedPrefs.SetValue(rated);
    foundation::PlayerPrefs::Store().Save();
}

std::string ReviewCollectionModel::GetRateLink() {
    return std::string(foundation::PlatformMappingUtils::Current() == foundation::RuntimePlatform::Android
                           ? RateLinkAndroid
                           : RateLinkiOS);
}

void ReviewCollectionScreenView::Fields(engine::FieldTable<ReviewCollectionScreenView>& t) {
    t.Add("redirectToReviewButton", &ReviewCollectionScreenView::_redirectToReviewButton).Required();
    t.Add("closeButton", &ReviewCollectionScreenView::_closeButton).Required();
}

void ReviewCollectionScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    // Each button is connected on its own, so a missing one leaves its id at 0 and the other still
    // works.
    if (auto* button = _redirectToReviewButton.TryGet())
        _redirect = button->Clicked.Add(this, [this] { RedirectToReviewClicked.Raise(); });
    if (auto* button = _closeButton.TryGet()) _close = button->Clicked.Add(this, [this] { CloseClicked.Raise(); });
}

void ReviewCollectionScreenView::OnDestroyed() {
    // The listeners capture this view and are removed before the base class finishes its
    // destruction.
    if (auto* button = _redirectToReviewButton.TryGet()) button->Clicked.Remove(_redirect);
    if (auto* button = _closeButton.TryGet()) button->Clicked.Remove(_close);
    BaseScreenView::OnDestroyed();
}

ReviewCollectionScreenAdapter::ReviewCollectionScreenAdapter(
    engine::Ref<ParentZoneTabController> parentZoneTabController,
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory, std::shared_ptr<ReviewCollectionModel> model,
    UrlOpener openUrl, std::shared_ptr<foundation::IApplicationFocusHandler> focus)
    : _parentZoneTabController(std::move(parentZoneTabController)),
      _screenViewFactory(std::move(screenViewFactory)),
      _model(std::move(model)),
      _openUrl(openUrl ? std::move(openUrl) : UrlOpener(&integrations::OpenedLinks::Open)),
      _focus(focus ? std::move(focus) : std::make_shared<foundation::ApplicationFocusHandler>()) {
    // Only these three are mandatory. An empty opener or a null focus handler has already been
    // replaced by a default in the initializer list, so later code can use both without a check.
    if (!_parentZoneTabController) throw std::invalid_argument("parentZoneTabController");
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_model) throw std::invalid_argument("model");
    _rateLink = ReviewCollectionModel::GetRateLink();
}

ReviewCollectionScreenView* ReviewCollectionScreenAdapter::CreateView() {
    return _screenViewFactory->Create<ReviewCollectionScreenView>(ScreenType::ReviewCollection);
}

void ReviewCollectionScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    _screenData = screenData;
    // Missing screen data becomes an empty origin, used alike for the analytics event and for the
    // data given to the bar.
    std::string from = screenData ? screenData->From() : std::string();
    integrations::Statistic::Send("review_manager_screen", {{"from", from}});
    if (auto* view = View()) {
        view->Show();
        Subscribe();
    }
    _parentZoneTabController->Show(TabType::ReviewCollection, std::make_shared<ui::core::ScreenData>(from));
    // Being back in this tab ends any earlier trip to the store, so a flag left from it is cleared
    // and saved.
    _model->SetRatedByRedirect(false);
}

// Every way out of this tab leads to another tab screen, which shows the bar again.
void ReviewCollectionScreenAdapter::Complete() {
    // The focus listener is deliberately left running here: OnRedirectToReview ends by completing
    // the screen, and stopping it now would leave the flag set after the parent returns.
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

void ReviewCollectionScreenAdapter::Dispose() {
    ScreenController::Dispose();
    // The listener can still be waiting when the adapter goes, and it must not call into a
    // destroyed object. A second Dispose from the destructor finds the id at 0 and removes
    // nothing.
    StopListeningToFocus();
}

void ReviewCollectionScreenAdapter::Subscribe() {
    // Prevents doubled handlers, which would open the store twice for one click.
    Unsubscribe();
    View()->RedirectToReviewClicked.Add(this, &ReviewCollectionScreenAdapter::OnRedirectToReview);
    View()->CloseClicked.Add(this, &ReviewCollectionScreenAdapter::OnClose);
}

void ReviewCollectionScreenAdapter::Unsubscribe() {
    if (IsNullView()) return;
    View()->RedirectToReviewClicked.RemoveAll(this);
    View()->CloseClicked.RemoveAll(this);
}

void ReviewCollectionScreenAdapter::OnRedirectToReview() {
    integrations::Statistic::Send("store_redirect", {{"from", "ReviewCollection"}, {"type", "write_review"}});
    // Only one listener id is remembered, so an earlier one still waiting is removed before it
    // would be overwritten and lost.
    StopListeningToFocus();
    _focusListener = _focus->OnFocusChanged().Add(this, &ReviewCollectionScreenAdapter::OnFocusChanged);
    // Saved before the link opens, because the application may lose the foreground, or be ended,
    // from that call on.
    _model->SetRatedByRedirect(true);
    _openUrl(_rateLink);
    OnClose();
}

void ReviewCollectionScreenAdapter::OnFocusChanged(bool focused) {
    // Going to the store reports false, which is ignored; coming back reports true, which removes
    // the listener and clears the flag. Later focus changes do nothing until the next redirect.
    if (!focused) return;
    StopListeningToFocus();
    _model->SetRatedByRedirect(false);
}

void ReviewCollectionScreenAdapter::StopListeningToFocus() {
    if (_focusListener && _focus) _focus->OnFocusChanged().Remove(_focusListener);
    _focusListener = 0;
}

void ReviewCollectionScreenAdapter::OnClose() {
    // The view is hidden and its handlers dropped before the next screen is requested. The target
    // is fixed, unlike in the tabs that ask the tab controller where to go.
    Complete();
    RequestScreen(ScreenType::ProfilesManager, std::string("ReviewCollection"));
}

}  // namespace screens::parent_zone
