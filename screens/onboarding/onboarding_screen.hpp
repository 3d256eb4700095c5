#pragma once
// The onboarding questionnaire as one menu screen: it shows its view, hands the page list to the
// pages coordinator, reports every step to analytics and, after the last page, asks for the screen
// its data names. Closing it marks the onboarding completed and saves the child's profile.

#include "screens/onboarding/onboarding_analytics.hpp"
#include "screens/onboarding/page_records.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

#include <memory>

namespace engine {
class CanvasGroup;
template <class T>
class FieldTable;
}  // namespace engine

namespace screens::onboarding {

class IPagesCoordinator;
class OnBoardingScreenModel;

// The parent of every page view is its root.
class OnBoardingScreenView final : public ui::core::BaseScreenView {
public:
    // Authored: the screen's canvas group; found on the root when not set.
    engine::Handle<engine::CanvasGroup> canvasGroup;

    static void Fields(engine::FieldTable<OnBoardingScreenView>& t);
    void Show() override;
    void Hide() override;
    engine::SceneObject* PagesParent() const;

private:
    engine::CanvasGroup* Group();
};

class OnBoardingScreenAdapter final : public ui::core::ScreenController<OnBoardingScreenView> {
public:
    // Throws std::invalid_argument naming "viewFactory", "model" or "pagesCoordinator", in that order.
    OnBoardingScreenAdapter(std::shared_ptr<ui::core::IScreenViewFactory> viewFactory,
                            std::shared_ptr<OnBoardingScreenModel> model,
                            std::shared_ptr<IPagesCoordinator> pagesCoordinator);
    ~OnBoardingScreenAdapter() override;

    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::OnBoarding; }
    // Keeps OnBoardingScreenData (other data is dropped), starts the timer, shows the view and the
    // first page. Failures of the settings or the first page propagate.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;
    // The questionnaire has ended with `result`: it reports how and opens what follows it.
    void OnAllPagesCompleted(const OnBoardingResult& result);

protected:
    OnBoardingScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    std::shared_ptr<ui::core::IScreenViewFactory> _viewFactory;
    std::shared_ptr<OnBoardingScreenModel> _model;
    std::shared_ptr<IPagesCoordinator> _pagesCoordinator;
    OnBoardingAnalytics _analytics;
    std::shared_ptr<const OnBoardingScreenData> _screenData;
    PageDataPtr _currentPageData;
    std::vector<std::function<void()>> _unsubscribe;
    bool _completed = false;
};

}  // namespace screens::onboarding
