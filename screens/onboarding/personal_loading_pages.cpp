/*
 * Controls the loading page: it starts the view's sequence, collects the yes/no answers and stores
 * those the view asks to keep. The page completes when the sequence ends or when a signed-in user
 * appears, whichever comes first. The second controller adds one step in front, turning the stored
 * goals and age into texts for the bars, and leaves the rest to the first.
 */
#include "screens/onboarding/personal_loading_pages.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/attribution/attribution_analytics.hpp"
#include "screens/onboarding/onboarding_analytics.hpp"
#include "services/localization/localization_system.hpp"

namespace screens::onboarding {

PersonalLoadingWithQuestionsController::PersonalLoadingWithQuestionsController(
    IPersonalLoadingWithQuestionsPageView* view,
    std::shared_ptr<integrations::IAppsFlyerConversionDataRefresher> refresher,
    engine::Ref<integrations::IAuthenticationService> authentication,
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage)
    : PageController(view),
      _refresher(std::move(refresher)),
      _authentication(std::move(authentication)),
      _onBoardingStorage(std::move(onBoardingStorage)) {
    // Only the storage is required; the refresher and the authentication service may be null, and
    // each use of them is guarded.
    if (!_onBoardingStorage) throw std::invalid_argument("onBoardingStorage is required");
}

void PersonalLoadingWithQuestionsController::SetPageSettings(const PersonalLoadingWithQuestionPageSettings& settings) {
    PageController::SetPageSettings(settings);
    // The view gets these settings in Initialize, so they must be set before it to apply to that
    // run.
    _settings = settings;
}

void PersonalLoadingWithQuestionsController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    PageController::Initialize(canBeRevoked, arguments);
    // The same controller can be initialized again when the parent comes back. Without this and
    // the clearing below, each answer would be handled twice and old answers would be reported
    // with the new ones.
    StopListeningToView();
    _answers.clear();
    auto& view = View();
    // Listeners and settings are in place before the sequence starts, so no event is missed and
    // the first bar already has its settings.
    _viewListeners = {view.QuestionAnswered.Add([this](bool positive) { OnQuestionAnswered(positive); }),
                      view.AnswerRequiredToSave.Add(
                          [this](const std::string& key, bool positive) { OnAnswerRequiredToSave(key, positive); }),
                      view.Completed.Add([this] { CompletePage(); })};
    if (_settings) view.SetPageSettings(*_settings);
    view.StartAnimationSequence();
    // Runs alongside the page, which does not wait for the refresh to finish.
    if (_refresher)
        foundation::FrameTaskExtensions::Run(
            foundation::FrameTaskExtensions::AttachAppCancellation(_refresher->RefreshConversionDataAsync()));
}

void PersonalLoadingWithQuestionsController::SubscribeEvents() {
    PageController::SubscribeEvents();
    // The stored id keeps a repeated call from adding a second listener, which UnSubscribeEvents
    // could no longer remove.
    if (_authentication && !_userChanged) _userChanged = _authentication->UserChanged.Add([this] { OnUserChanged(); });
}

void PersonalLoadingWithQuestionsController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_authentication && _userChanged) _authentication->UserChanged.Remove(*_userChanged);
    _userChanged.reset();
}

void PersonalLoadingWithQuestionsController::OnUserChanged() {
    // The event alone is not enough: a change that leaves no current user keeps the page open.
    if (_authentication->CurrentUser()) CompletePage();
}

void PersonalLoadingWithQuestionsController::OnQuestionAnswered(bool positive) {
    _answers.emplace_back(positive ? "Yes" : "No");
}

void PersonalLoadingWithQuestionsController::OnAnswerRequiredToSave(const std::string& saveKey, bool positive) {
    _onBoardingStorage->SetParameter(saveKey, positive);
}

void PersonalLoadingWithQuestionsController::StopListeningToView() {
    // The ids are removed in the order Initialize added them. An empty list means nothing is
    // attached, so CompletePage and Complete may both call this.
    if (_viewListeners.size() != 3) return;
    auto& view = View();
    view.QuestionAnswered.Remove(_viewListeners[0]);
    view.AnswerRequiredToSave.Remove(_viewListeners[1]);
    view.Completed.Remove(_viewListeners[2]);
    _viewListeners.clear();
}

void PersonalLoadingWithQuestionsController::CompletePage() {
    // The answers are cleared only after the base call, so that GetInteractionData still finds
    // them if it is called while the completion is being reported.
    PageController::CompletePage();
    StopListeningToView();
    _answers.clear();
}

void PersonalLoadingWithQuestionsController::Complete() {
    // The page can also be left before its sequence ends, for example by Back; stopping the view
    // first keeps it from raising events for a page no longer shown.
    View().StopAnimationSequence();
    StopListeningToView();
    PageController::Complete();
}

AnalyticsMap PersonalLoadingWithQuestionsController::GetInteractionData() {
    OnboardingPageAnalyticsData data;
    for (const auto& answer : _answers) data.AddParameter(answer);
    // One entry per loading line, in order, with null for a line without a question, so positions
    // match the lines. Question keys "a", "" and "b" give the text ["a",null,"b"]; without
    // settings it is [].
    auto keys = nlohmann::json::array();
    if (_settings)
        for (const auto& line : _settings->LoadingLineSettings)
            keys.push_back(line.QuestionKey.empty() ? nlohmann::json() : nlohmann::json(line.QuestionKey));
    auto map = data.Data();
    map[OnboardingPageAnalyticsData::AnswersListKey] = keys.dump();
    return std::make_shared<const nlohmann::json>(std::move(map));
}

// --- With chosen answers

PersonalLoadingWithQuestionsAndChosenAnswersController::PersonalLoadingWithQuestionsAndChosenAnswersController(
    IPersonalLoadingWithChosenAnswersPageView* view,
    std::shared_ptr<integrations::IAppsFlyerConversionDataRefresher> refresher,
    engine::Ref<integrations::IAuthenticationService> authentication,
    std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage,
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<IOnboardingContent> content)
    : PersonalLoadingWithQuestionsController(view, std::move(refresher), std::move(authentication), onBoardingStorage),
      _chosenView(view),
      _storage(std::move(onBoardingStorage)),
      _formatParameters(std::move(formatParameters)),
      _localization(std::move(localization)),
      _content(std::move(content)) {
    // The base constructor has already refused a null storage, so only the three further
    // dependencies are checked here.
    if (!_formatParameters) throw std::invalid_argument("formatParametersProvider is required");
    if (!_localization) throw std::invalid_argument("localizationSystem is required");
    if (!_content) throw std::invalid_argument("content is required");
}

void PersonalLoadingWithQuestionsAndChosenAnswersController::Initialize(bool canBeRevoked,
                                                                        const PageArguments& arguments) {
    // Has to precede the base Initialize, which starts the sequence. The texts are built anew on
    // each visit, so answers changed in between are picked up.
    _chosenView->SetChosenAnswers(GetChosenAnswers());
    PersonalLoadingWithQuestionsController::Initialize(canBeRevoked, arguments);
}

ChosenAnswers PersonalLoadingWithQuestionsAndChosenAnswersController::GetChosenAnswers() {
    ChosenAnswers answers;
    for (const auto& entry : _chosenView->LoadingLinesChosenAnswerTypes()) {
        switch (entry.option) {
            case OnBoardingAnswerOption::Goals: {
                // Creates the bar's entry even when no goals are stored, leaving it with an empty
                // list. A later goals entry for the same bar replaces the texts instead of adding
                // to them.
                auto& texts = answers[entry.line];
                texts.clear();
                if (!_storage->HasParameter(OnboardingKeys::LearningExpectations)) break;
                auto localization = _content->LoadGoalsLocalization();
                for (const auto& name :
                     _storage->GetParameter<std::vector<std::string>>(OnboardingKeys::LearningExpectations)) {
                    auto goal = engine::ParseEnum<LearningExpectation>(name);
                    texts.push_back(_localization->GetText(localization->GetLocalizationKey(goal)));
                }
                break;
            }
            case OnBoardingAnswerOption::Age: {
                // emplace leaves an existing entry alone, so `added` is false when an earlier
                // entry already named this bar. With no age stored, the entries goals on bar 1,
                // age on bar 2 and goals on bar 3 give texts for bar 1, an empty list for bar 2
                // and nothing for bar 3.
                auto [at, added] = answers.emplace(entry.line, std::vector<std::string>{});
                if (!added) throw std::invalid_argument("A loading bar has an age entry and another entry");
                // Without an age, this bar and the later ones show nothing more.
                if (_storage->PlayerAge() < 0) return answers;
                std::vector<foundation::FormatArgument> arguments;
                // An empty slot becomes an empty text instead of being dropped, so the arguments
                // after it keep their positions.
                for (auto& slot : _formatParameters->GetParameters()) arguments.emplace_back(slot.value_or(""));
                at->second.push_back(
                    foundation::StringExtensions::FormatOrOriginal(_localization->GetText(AgeTextKey), arguments));
                break;
            }
            default:
                // None ends up here too, and it is the default of LoadingLineChosenAnswer, so an
                // entry whose option was left unset throws.
                throw std::logic_error("Logic for chosen answer type " + engine::EnumName(entry.option) +
                                       " is not implemented");
        }
    }
    return answers;
}

}  // namespace screens::onboarding
