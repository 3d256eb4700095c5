#pragma once
// Walks the parent through the pages one at a time. Which page comes next or before is decided when
// moving, by each page's display condition and the groups skipped so far. A page's controller is
// made once per flow and reused when the parent comes back to it.

#include "screens/onboarding/page_controller_interface.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace core::condition_checker {
class IConditionChecker;
}

namespace screens::onboarding {

class IPagesCoordinator {
public:
    virtual ~IPagesCoordinator() = default;
    engine::Event<const PageResult&> PageShown;
    engine::Event<const PageResult&> PageCompleted;
    engine::Event<const PageResult&> PageSkipped;
    engine::Event<const PageResult&> PageRevoked;
    engine::Event<const OnBoardingResult&> AllPagesCompleted;
    engine::Event<const PagesGroupResult&> PagesGroupCompleted;
    engine::Event<engine::EnumKey, ui::core::ScreenDataPtr> ScreenRequested;

    // Shows the first fitting page at once, or ends at once when none fits.
    virtual void Initialize(std::vector<PageDataPtr> pages, engine::SceneObject* parent) = 0;
    virtual void Dispose() = 0;
};

class PagesCoordinator final : public IPagesCoordinator {
public:
    // Throws std::invalid_argument naming "pageFactory", then "conditionChecker".
    PagesCoordinator(std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
                     std::shared_ptr<IPageFactory> pageFactory);
    ~PagesCoordinator() override;

    void Initialize(std::vector<PageDataPtr> pages, engine::SceneObject* parent) override;
    void Dispose() override;

    const std::vector<std::string>& SkippedGroups() const noexcept { return _skippedGroups; }

private:
    void Reset();
    void ReleasePages();
    void ShowNextPage();
    void ShowPreviousPage();
    void Show(int32_t index);
    void CompleteCurrentPage();
    void Subscribe(IPageController& page);
    void Unsubscribe();
    // The index of the next page whose condition fits and whose group is not skipped, or -1.
    int32_t GetNextPageData();
    // The index of the nearest earlier page whose condition fits, or -1.
    int32_t GetPreviousPageData();
    bool Fits(const PageData& page);
    void NoteEntered(int32_t index);
    PageResult CurrentResult(bool skipped);
    void RaisePendingShown();
    void CheckGroup(bool skipped);

    void OnPageCompleted();
    void OnPageSkipped();
    void OnPageRevoked();

    std::shared_ptr<core::condition_checker::IConditionChecker> _conditionChecker;
    std::shared_ptr<IPageFactory> _pageFactory;
    std::vector<PageDataPtr> _pagesData;
    engine::SceneObject* _parent = nullptr;
    std::map<std::string, std::shared_ptr<IPageController>> _cachedPages;
    int32_t _currentPageIndex = -1;
    std::shared_ptr<IPageController> _currentPage;
    PageDataPtr _currentPageData;
    int32_t _seenPagesAmount = 0;
    std::vector<std::string> _skippedGroups;
    // The shown event of a page still starting: raised after its start, or before whatever the page
    // reports while it starts, so that the screen always hears of a page before it leaves.
    bool _shownPending = false;
    std::vector<engine::ListenerId> _pageListeners;
    bool _disposed = false;
};

}  // namespace screens::onboarding
