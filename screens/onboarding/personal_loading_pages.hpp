#pragma once
// The personal loading pages near the end of the questionnaire: loading bars that pause on yes/no
// questions. The controller collects the answers, stores those the settings mark for saving, and
// refreshes the install's conversion data in the background. Leaving the page in any way (Back and
// Skip included) stops the view's sequence, so a later visit starts it afresh and records each
// answer once.

#include "engine/tasks/cancellation.hpp"
#include "screens/onboarding/page_controller.hpp"
#include "screens/onboarding/page_services.hpp"
#include "screens/onboarding/page_view_contracts.hpp"

#include <memory>
#include <vector>

namespace screens::onboarding {

class PersonalLoadingWithQuestionsController
    : public PageController<IPersonalLoadingWithQuestionsPageView, PersonalLoadingWithQuestionPageSettings> {
public:
    // Throws std::invalid_argument naming "onBoardingStorage". The authentication service and the
    // refresher may be null.
    PersonalLoadingWithQuestionsController(IPersonalLoadingWithQuestionsPageView* view,
                                           std::shared_ptr<integrations::IAppsFlyerConversionDataRefresher> refresher,
                                           engine::Ref<integrations::IAuthenticationService> authentication,
                                           std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage);

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    void Complete() override;
    AnalyticsMap GetInteractionData() override;

protected:
    void SetPageSettings(const PersonalLoadingWithQuestionPageSettings& settings) override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void CompletePage() override;

private:
    void OnQuestionAnswered(bool positive);
    void OnAnswerRequiredToSave(const std::string& saveKey, bool positive);
    void OnUserChanged();
    void StopListeningToView();

    std::shared_ptr<integrations::IAppsFlyerConversionDataRefresher> _refresher;
    engine::Ref<integrations::IAuthenticationService> _authentication;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
    std::optional<PersonalLoadingWithQuestionPageSettings> _settings;
    std::vector<std::string> _answers;
    std::vector<engine::ListenerId> _viewListeners;
    std::optional<engine::ListenerId> _userChanged;
};

// Also flashes under some bars what the parent chose earlier: the learning goals or the age.
class PersonalLoadingWithQuestionsAndChosenAnswersController final : public PersonalLoadingWithQuestionsController {
public:
    static constexpr const char* AgeTextKey = "for_years_old";

    // Throws std::invalid_argument naming a missing service.
    PersonalLoadingWithQuestionsAndChosenAnswersController(
        IPersonalLoadingWithChosenAnswersPageView* view,
        std::shared_ptr<integrations::IAppsFlyerConversionDataRefresher> refresher,
        engine::Ref<integrations::IAuthenticationService> authentication,
        std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage,
        std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters,
        std::shared_ptr<services::localization::ILocalizationSystem> localization,
        std::shared_ptr<IOnboardingContent> content);

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    // Throws std::logic_error for an option it cannot fill and std::invalid_argument for a second
    // age entry of one bar.
    ChosenAnswers GetChosenAnswers();

private:
    IPersonalLoadingWithChosenAnswersPageView* _chosenView;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _storage;
    std::shared_ptr<core::formatting::IFormatParametersProvider> _formatParameters;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::shared_ptr<IOnboardingContent> _content;
};

}  // namespace screens::onboarding
