#pragma once
// The controllers of the pages where the parent picks answers: they store every change of the
// selection under the page's save key at once, and again when the page completes, and report the
// answers with the page-completed event.

#include "screens/onboarding/multiple_choices_model.hpp"
#include "screens/onboarding/onboarding_analytics.hpp"
#include "screens/onboarding/page_controller.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <memory>
#include <optional>

namespace core::onboarding {
class OnBoardingStorage;
}
namespace services::localization {
class ILocalizationSystem;
}

namespace screens::onboarding {

template <class TView = IMultipleChoicesPageView, class TSettings = PageSettings>
    requires std::is_base_of_v<IMultipleChoicesPageView, TView>
class MultipleChoicesController : public PageController<TView, TSettings> {
    using Base = PageController<TView, TSettings>;

public:
    // Throws std::invalid_argument naming "model".
    MultipleChoicesController(TView* view, std::shared_ptr<IMultipleChoicesModel> model)
        : Base(view), Model(std::move(model)) {
        if (!Model) throw std::invalid_argument("model is required");
    }

    void Complete() override {
        Base::Complete();
        SetParameterToStorage();
    }

    AnalyticsMap GetInteractionData() override {
        return OnboardingPageAnalyticsData().AddListParameter(this->View().GetSelectedVariants()).ToMap();
    }

protected:
    void InitializeView() override {
        auto stored = Model->Load();
        if (!stored.empty()) this->View().SetChoice(stored);
        Base::InitializeView();
    }

    void SubscribeEvents() override {
        Base::SubscribeEvents();
        if (!_selected)
            _selected = this->View().Selected.Add([this](const std::string& choice) { OnChoiceSelected(choice); });
    }

    void UnSubscribeEvents() override {
        Base::UnSubscribeEvents();
        if (_selected) this->View().Selected.Remove(*_selected);
        _selected.reset();
    }

    bool IsAnswered() override { return !this->View().GetSelectedVariants().empty(); }

    // Raised after the element toggled itself.
    virtual void OnChoiceSelected(const std::string& /*choice*/) {
        this->UpdateAnswerState();
        SetParameterToStorage();
        this->View().ForceUpdateLocalization();
    }

    virtual void SetParameterToStorage() { Model->Save(this->View().GetSelectedVariants()); }

    std::shared_ptr<IMultipleChoicesModel> Model;

private:
    std::optional<engine::ListenerId> _selected;
};

// One answer, the pinned one, excludes all others: picking it clears the rest, picking another
// clears it.
class PinnedBottomChoiceController final
    : public MultipleChoicesController<IPinnedBottomChoicePageView, PinnedBottomChoicePageSettings> {
public:
    using MultipleChoicesController::MultipleChoicesController;

protected:
    void SetPageSettings(const PinnedBottomChoicePageSettings& settings) override;
    void OnChoiceSelected(const std::string& choice) override;
    void SetParameterToStorage() override;

private:
    bool IsBottomChoiceSelected();

    std::string _bottomChoiceType;
};

class SingleChoiceController final : public PageController<ISingleChoicePageView> {
public:
    // Throws std::invalid_argument naming "model".
    SingleChoiceController(ISingleChoicePageView* view, std::shared_ptr<IMultipleChoicesModel> model);

    void Complete() override;
    AnalyticsMap GetInteractionData() override;

protected:
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    bool IsAnswered() override { return !_choice.empty(); }

private:
    void OnChoiceSelected(const std::string& choice);
    void OnChoiceDeSelected(const std::string& choice);
    void UpdateStorageAndView();
    void SaveSelectedVariants();

    std::shared_ptr<IMultipleChoicesModel> _model;
    std::string _choice;
    std::optional<engine::ListenerId> _selected, _deselected;
};

// A slider page: its value goes into the shared "SlidersData" entry under the view's page type
// whenever the page's answers are collected (shown, completed, skipped or left with Back).
class SliderController final : public PageController<ISliderChoicePageView> {
public:
    static constexpr const char* SlidersDataKey = "SlidersData";

    // Throws std::invalid_argument naming "localization" or "onBoardingStorage".
    SliderController(ISliderChoicePageView* view,
                     std::shared_ptr<services::localization::ILocalizationSystem> localization,
                     std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage);

    AnalyticsMap GetInteractionData() override;

private:
    void SaveSliderChoice(const std::string& chosenValue);

    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
};

// Counts the taps on the page's answers for as long as the controller lives (back and forth
// included); stores nothing.
template <class TView = IMultipleChoicesPageView>
    requires std::is_base_of_v<IMultipleChoicesPageView, TView>
class ClickCountPageController : public PageController<TView> {
    using Base = PageController<TView>;

public:
    using Base::Base;

    AnalyticsMap GetInteractionData() override {
        return OnboardingPageAnalyticsData().AddParameter(static_cast<int64_t>(_clickCount)).ToMap();
    }

protected:
    void SubscribeEvents() override {
        Base::SubscribeEvents();
        if (!_selected) _selected = this->View().Selected.Add([this](const std::string&) { OnSelected(); });
    }
    void UnSubscribeEvents() override {
        Base::UnSubscribeEvents();
        if (_selected) this->View().Selected.Remove(*_selected);
        _selected.reset();
    }

private:
    void OnSelected() { ++_clickCount; }

    int32_t _clickCount = 0;
    std::optional<engine::ListenerId> _selected;
};

// The click counter of a carousel page, which also reports the slides the parent swiped to.
class ClickCountWithAutoFadedScrollPageController final
    : public ClickCountPageController<IMultipleChoicesWithFadedScrollPageView> {
public:
    static constexpr const char* SwipeEvent = "swipe";

    using ClickCountPageController::ClickCountPageController;
    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;

private:
    void OnSwiped(int32_t activeItemIndex, bool swipedByUser);

    PageDataPtr _pageData;
    std::optional<engine::ListenerId> _swiped;
};

// A drawing page: reports whether the parent drew on the view's drawing surface.
class DrawerController final : public PageController<PageView> {
public:
    using PageController::PageController;
    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    AnalyticsMap GetInteractionData() override;

private:
    engine::Handle<engine::Component> _uiDrawer;
};

// Places the pictures of the worksheets chosen on an earlier page.
class PlaceImagesController final : public PageController<IPlaceImagesPageView> {
public:
    // Throws std::invalid_argument naming "model".
    PlaceImagesController(IPlaceImagesPageView* view, std::shared_ptr<IMultipleChoicesModel> model);

protected:
    void InitializeView() override;

private:
    std::shared_ptr<IMultipleChoicesModel> _model;
};

}  // namespace screens::onboarding
