/*
 * Runs the questionnaire screen from opening to closing. Initialize shows the view, attaches
 * handlers to the coordinator's events and then hands over the pages generated by the model. From
 * there the events drive the work: page events go to analytics, and the final one leads to a
 * request for the next screen. Complete ends the run by saving through the model, disposing the
 * coordinator, detaching the handlers and hiding the view.
 */
#include "screens/onboarding/onboarding_screen.hpp"

#include "engine/data/field_table.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "screens/onboarding/onboarding_screen_model.hpp"
#include "screens/onboarding/pages_coordinator.hpp"

#include <stdexcept>

namespace screens::onboarding {

void OnBoardingScreenView::Fields(engine::FieldTable<OnBoardingScreenView>& t) {
    t.Add("canvasGroup", &OnBoardingScreenView::canvasGroup);
}

engine::CanvasGroup* OnBoardingScreenView::Group() {
    if (auto* group = canvasGroup.TryGet()) return group;
    return CanvasGroup();
}

engine::SceneObject* OnBoardingScreenView::PagesParent() const {
    auto* root = Root();
    return root ? &root->Owner() : nullptr;
}

void OnBoardingScreenView::Show() {
    BaseScreenView::Show();
    if (auto* parent = PagesParent(); parent && !parent->ActiveSelf()) parent->SetActive(true);
    if (auto* group = Group()) group->blocksRaycasts = true;
}

void OnBoardingScreenView::Hide() {
    BaseScreenView::Hide();
    if (auto* parent = PagesParent()) parent->SetActive(false);
    if (auto* group = Group()) group->blocksRaycasts = false;
}

OnBoardingScreenAdapter::OnBoardingScreenAdapter(std::shared_ptr<ui::core::IScreenViewFactory> viewFactory,
                                                 std::shared_ptr<OnBoardingScreenModel> model,
                                                 std::shared_ptr<IPagesCoordinator> pagesCoordinator)
    : _viewFactory(std::move(viewFactory)), _model(std::move(model)), _pagesCoordinator(std::move(pagesCoordinator)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory is required");
    if (!_model) throw std::invalid_argument("model is required");
    if (!_pagesCoordinator) throw std::invalid_argument("pagesCoordinator is required");
}

// The handlers hold a raw `this`, so they must come off the coordinator, which may outlive this
// adapter, before the members are destroyed.
OnBoardingScreenAdapter::~OnBoardingScreenAdapter() { Unsubscribe(); }

OnBoardingScreenView* OnBoardingScreenAdapter::CreateView() {
    return _viewFactory->Create<OnBoardingScreenView>(ScreenKey());
}

void OnBoardingScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Null data and data of another type both end as a null pointer here; OnAllPagesCompleted then
    // picks the default next screen.
    _screenData = std::dynamic_pointer_cast<const OnBoardingScreenData>(screenData);
    _completed = false;
    _analytics.StartOnBoardingTimer();
    // An aliasing pointer: it points at the settings but shares ownership of the model, so the
    // settings cached there live for as long as the pointer is held.
    std::shared_ptr<const services::remote_configs::ISplitTest> test(_model, &_model->Settings());
    const std::vector<std::shared_ptr<const services::remote_configs::ISplitTest>> tests{test};
    integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
    SetIsActive(true);
    auto* view = View();
    if (view) view->Show();
    // Handlers go on before the coordinator gets its pages, so an event raised while it starts is
    // not lost.
    Subscribe();
    _pagesCoordinator->Initialize(_model->GeneratePagesData(), view ? view->PagesParent() : nullptr);
}

void OnBoardingScreenAdapter::Subscribe() {
    // Drops handlers left from an earlier run; otherwise a second Initialize would report each
    // step twice.
    Unsubscribe();
    auto& c = *_pagesCoordinator;
    auto revoked = c.PageRevoked.Add([this](const PageResult& r) { _analytics.SendEvent_BackClick(r); });
    auto skipped = c.PageSkipped.Add([this](const PageResult& r) { _analytics.SendEvent_PageCompleted(r); });
    auto shown = c.PageShown.Add([this](const PageResult& r) {
        // Remembered so that the report of a questionnaire with skips can name the page shown
        // last.
        _currentPageData = r.PageData;
        _analytics.SendEvent_ShownScreenView(r);
    });
    auto completed = c.PageCompleted.Add([this](const PageResult& r) { _analytics.SendEvent_PageCompleted(r); });
    auto all = c.AllPagesCompleted.Add([this](const OnBoardingResult& r) { OnAllPagesCompleted(r); });
    auto group = c.PagesGroupCompleted.Add(
        [this](const PagesGroupResult& r) { _analytics.SendEvent_PagesGroupCompleted(r.GroupId, r.IsSkipped); });
    auto screen =
        c.ScreenRequested.Add([this](engine::EnumKey key, ui::core::ScreenDataPtr data) { RequestScreen(key, data); });
    // Held weakly, so a stored removal closure neither keeps the coordinator alive nor touches it
    // once it is destroyed.
    std::weak_ptr<IPagesCoordinator> weak = _pagesCoordinator;
    _unsubscribe.push_back([weak, revoked, skipped, shown, completed, all, group, screen] {
        auto coordinator = weak.lock();
        if (!coordinator) return;
        coordinator->PageRevoked.Remove(revoked);
        coordinator->PageSkipped.Remove(skipped);
        coordinator->PageShown.Remove(shown);
        coordinator->PageCompleted.Remove(completed);
        coordinator->AllPagesCompleted.Remove(all);
        coordinator->PagesGroupCompleted.Remove(group);
        coordinator->ScreenRequested.Remove(screen);
    });
}

void OnBoardingScreenAdapter::Unsubscribe() {
    for (auto& remove : _unsubscribe) remove();
    // Emptying the list makes a second call do nothing, which lets Subscribe, Complete and the
    // destructor each call it.
    _unsubscribe.clear();
}

void OnBoardingScreenAdapter::OnAllPagesCompleted(const OnBoardingResult& result) {
    if (result.SkippedGroups.empty())
        _analytics.SendEvent_OnBoardingCompleteWithoutSkip();
    else
        _analytics.SendEvent_OnBoardingCompleteWithSkip(_currentPageData, result.AreAllPagesSkipped,
                                                        result.SkippedGroups);
    // Opened with other data, the questionnaire goes on to game selection.
    engine::EnumKey next =
        _screenData ? _screenData->TransitionScreenKey() : engine::EnumKey(ui::core::ScreenType::GameSelection);
    // Only asks for the next screen, passing this screen's name along; saving is left to Complete.
    RequestScreen(next, std::make_shared<ui::core::ScreenData>(engine::EnumName(ScreenKey())));
}

void OnBoardingScreenAdapter::Complete() {
    if (_completed) return;
    // Set before the work starts, so a call that comes back into Complete during saving or
    // disposal returns at once.
    _completed = true;
    _model->SetOnBoardingCompleted();
    _pagesCoordinator->Dispose();
    Unsubscribe();
    if (!IsNullView()) View()->Hide();
}

}  // namespace screens::onboarding
