/*
 * Moves through a list of pages around one current index: a search picks the target, the page
 * being left is completed and unsubscribed, and Show starts the target's controller. That
 * controller's events come back to the OnPage handlers, which report a PageResult to the screen
 * and then move on or back. A page may finish inside its own Initialize, so Show can be entered
 * again before it has returned.
 */
#include "screens/onboarding/pages_coordinator.hpp"

#include "core/condition_checker/condition_checker.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/core/release_later.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::onboarding {

PagesCoordinator::PagesCoordinator(std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
                                   std::shared_ptr<IPageFactory> pageFactory)
    : _conditionChecker(std::move(conditionChecker)), _pageFactory(std::move(pageFactory)) {
    if (!_pageFactory) throw std::invalid_argument("pageFactory is required");
    if (!_conditionChecker) throw std::invalid_argument("conditionChecker is required");
}

PagesCoordinator::~PagesCoordinator() { Dispose(); }

void PagesCoordinator::Initialize(std::vector<PageDataPtr> pages, engine::SceneObject* parent) {
    _pagesData = std::move(pages);
    _parent = parent;
    // Reset must come before ReleasePages: it completes and unsubscribes the old page through
    // _currentPage, which ReleasePages empties. It also leaves the index at -1, so the search
    // below starts at page 0.
    Reset();
    ReleasePages();
    ShowNextPage();
}

void PagesCoordinator::Reset() {
    _skippedGroups.clear();
    _seenPagesAmount = 0;
    _currentPageIndex = -1;
    CompleteCurrentPage();
}

void PagesCoordinator::Dispose() {
    // The destructor calls Dispose too, so a second call has to do nothing.
    if (_disposed) return;
    _disposed = true;
    Unsubscribe();
    ReleasePages();
    _pageFactory->Dispose();
}

void PagesCoordinator::ReleasePages() {
    // The screen closes inside the last page's own Continue, so a controller's call may still be
    // running: the controllers are let go when the frame ends, once every such call has returned.
    for (auto& [flow, page] : _cachedPages) engine::ReleaseAtFrameEnd(std::move(page));
    _cachedPages.clear();
    engine::ReleaseAtFrameEnd(std::move(_currentPage));
    _currentPage.reset();
}

bool PagesCoordinator::Fits(const PageData& page) {
    return !page.Condition() || _conditionChecker->IsFit(*page.Condition(), true);
}

void PagesCoordinator::NoteEntered(int32_t index) {
    // The first page has no page before it and keeps its own PreviousProgress. After that, leaving
    // a page whose CurrentProgress is 3 gives the target a PreviousProgress of 3, whether moving
    // on or back.
    if (_currentPageIndex >= 0)
        _pagesData[index]->Progress().PreviousProgress = _pagesData[_currentPageIndex]->Progress().CurrentProgress;
}

// With page 1 current, page 2 in a skipped group and page 3 fitting, the result is 3. A hit also
// writes that page's PreviousProgress, so even a search that only looks ahead has an effect.
int32_t PagesCoordinator::GetNextPageData() {
    for (auto i = _currentPageIndex + 1; i < static_cast<int32_t>(_pagesData.size()); ++i) {
        const auto& page = *_pagesData[i];
        if (!Fits(page)) continue;
        if (std::ranges::find(_skippedGroups, page.GroupId()) != _skippedGroups.end()) continue;
        NoteEntered(i);
        return i;
    }
    return -1;
}

// Skipped groups are not passed over here, so Back can return to a page that was skipped;
// OnPageRevoked then lifts that skip.
int32_t PagesCoordinator::GetPreviousPageData() {
    for (auto i = _currentPageIndex - 1; i >= 0; --i) {
        if (!Fits(*_pagesData[i])) continue;
        NoteEntered(i);
        return i;
    }
    return -1;
}

void PagesCoordinator::CompleteCurrentPage() {
    if (!_currentPage) return;
    _currentPage->Complete();
    Unsubscribe();
}

void PagesCoordinator::ShowNextPage() {
    // Counts the position on the path, not distinct pages: the first page gives 1, the second 2,
    // and Back to the first gives 1 again.
    ++_seenPagesAmount;
    CompleteCurrentPage();
    auto next = GetNextPageData();
    if (next >= 0) {
        Show(next);
        return;
    }
    // The second value is true when the last page shown was entry 0 of the list. If no page fitted
    // at all, the index is still -1 and the value is false.
    AllPagesCompleted.Raise(OnBoardingResult{_skippedGroups, _currentPageIndex == 0});
}

void PagesCoordinator::ShowPreviousPage() {
    // Searched before the current page is left: without an earlier page the parent stays here.
    auto previous = GetPreviousPageData();
    if (previous < 0) throw std::logic_error("There is no previous page");
    --_seenPagesAmount;
    CompleteCurrentPage();
    Show(previous);
}

void PagesCoordinator::Show(int32_t index) {
    _currentPageIndex = index;
    auto page = _pagesData[index];
    // The counter rises only for a page that is shown, not for one that Fits merely tested.
    if (const auto& condition = page->Condition()) {
        core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(condition->Id);
        core::conditions::ConditionsCounterRegister::IncreaseCounter(condition->Id);
    }
    // Entries with the same flow id share one controller, created from the view settings of
    // whichever was shown first.
    auto& cached = _cachedPages[page->Flow().Id];
    if (!cached) cached = _pageFactory->Create(page->ViewSettingsPtr(), _parent);
    auto controller = cached;

    // Recorded before the start, since a page may finish while it starts.
    _currentPage = controller;
    _currentPageData = page;
    Subscribe(*controller);
    _shownPending = true;
    const auto& view = page->ViewSettings();
    // An index above 0 only says that earlier entries exist. None of them may fit, which
    // OnPageRevoked checks when Back is used.
    controller->Initialize(index > 0, PageArguments{{PageArgumentKeys::ViewDataKey, view.Data()},
                                                    {PageArgumentKeys::LocalizationKey, view.TextLocalizationKeys()},
                                                    {PageArgumentKeys::PageProgressDataKey, page->ProgressPtr()},
                                                    {PageArgumentKeys::PageDataKey, page}});
    foundation::DevLog::LogMessage(foundation::LogTags::UI(), "Invoked flow: " + page->Flow().Id);
    // A page that finished while starting may already have been replaced, or released by Dispose;
    // its shown event is then not raised here.
    if (_currentPage == controller) RaisePendingShown();
}

void PagesCoordinator::RaisePendingShown() {
    if (!_shownPending) return;
    // Cleared before raising, so a listener that leads back here cannot raise the event twice.
    _shownPending = false;
    PageShown.Raise(CurrentResult(false));
}

void PagesCoordinator::Subscribe(IPageController& page) {
    Unsubscribe();
    _pageListeners = {page.Completed().Add([this] { OnPageCompleted(); }),
                      page.Revoked().Add([this] { OnPageRevoked(); }), page.Skipped().Add([this] { OnPageSkipped(); }),
                      page.ScreenRequested().Add([this](engine::EnumKey key, ui::core::ScreenDataPtr data) {
                          ScreenRequested.Raise(key, std::move(data));
                      })};
}

void PagesCoordinator::Unsubscribe() {
    // The ids belong to the controller in _currentPage and are removed in the order Subscribe
    // added them. This has to run before _currentPage is switched or emptied.
    if (_currentPage && _pageListeners.size() == 4) {
        _currentPage->Completed().Remove(_pageListeners[0]);
        _currentPage->Revoked().Remove(_pageListeners[1]);
        _currentPage->Skipped().Remove(_pageListeners[2]);
        _currentPage->ScreenRequested().Remove(_pageListeners[3]);
    }
    _pageListeners.clear();
}

PageResult PagesCoordinator::CurrentResult(bool skipped) {
    return PageResult{_currentPageData, _currentPage ? _currentPage->GetInteractionData() : nullptr,
                      _currentPage ? _currentPage->GetBaseAnalyticsData() : nullptr, skipped, _seenPagesAmount};
}

void PagesCoordinator::CheckGroup(bool skipped) {
    // For pages in groups A, A, B, completing the first raises nothing and completing the second
    // reports A. ShowNextPage searches again after the page's Complete.
    auto next = GetNextPageData();
    if (next < 0 || _pagesData[next]->GroupId() != _currentPageData->GroupId())
        PagesGroupCompleted.Raise(PagesGroupResult{_currentPageData->GroupId(), skipped});
}

void PagesCoordinator::OnPageCompleted() {
    RaisePendingShown();
    PageCompleted.Raise(CurrentResult(false));
    CheckGroup(false);
    ShowNextPage();
}

void PagesCoordinator::OnPageSkipped() {
    RaisePendingShown();
    auto addSkipped = [this](const std::string& group) {
        if (std::ranges::find(_skippedGroups, group) == _skippedGroups.end()) _skippedGroups.push_back(group);
    };
    // Added before CheckGroup searches, so the next page found is never of this group and the
    // group is reported as ended.
    addSkipped(_currentPageData->GroupId());
    for (const auto& group : *_currentPageData->GroupsToSkip()) addSkipped(group);
    PageSkipped.Raise(CurrentResult(true));
    CheckGroup(true);
    ShowNextPage();
}

void PagesCoordinator::OnPageRevoked() {
    RaisePendingShown();
    // Without an earlier page that fits, Back does nothing and the page stays as it is.
    if (GetPreviousPageData() < 0) return;
    PageRevoked.Raise(CurrentResult(false));
    ShowPreviousPage();
    // _currentPageData is now the page returned to, so its groups become reachable again when the
    // parent moves on.
    std::erase(_skippedGroups, _currentPageData->GroupId());
    for (const auto& group : *_currentPageData->GroupsToSkip()) std::erase(_skippedGroups, group);
}

}  // namespace screens::onboarding
