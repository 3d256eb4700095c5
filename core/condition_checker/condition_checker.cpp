#include "core/condition_checker/condition_checker.hpp"

#include "core/common/text_case.hpp"
#include "core/common/wall_clock.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/conditions/questions_register.hpp"
#include "core/conditions/survey_register.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <unicode/regex.h>

#include <algorithm>
#include <charconv>
#include <set>

namespace core::condition_checker {

using namespace conditions;

namespace {

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool Rejects(const std::optional<CountState>& state, int32_t counter) {
    return state && !state->IsCountStateFit(counter);
}

// Two to four dot-separated non-negative integers.
std::optional<std::vector<int64_t>> ParseVersion(std::string_view text) {
    std::vector<int64_t> parts;
    size_t start = 0;
    while (true) {
        auto dot = text.find('.', start);
        auto part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int64_t value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

// -1, 0 or 1; an absent component ranks below 0.
int CompareVersions(const std::vector<int64_t>& a, const std::vector<int64_t>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        int64_t left = i < a.size() ? a[i] : -1;
        int64_t right = i < b.size() ? b[i] : -1;
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

// The comparison of value against bound, or nothing when either is not a version.
std::optional<int> CompareVersionTexts(std::string_view value, std::string_view bound) {
    auto left = ParseVersion(value);
    auto right = ParseVersion(bound);
    if (!left || !right) return std::nullopt;
    return CompareVersions(*left, *right);
}

double HoursSince(foundation::DateTime date) {
    return std::chrono::duration<double, std::ratio<3600>>(LocalNow() - date).count();
}

bool EqualsAnyIgnoringCase(const std::vector<std::string>& list, std::string_view value) {
    return std::any_of(list.begin(), list.end(), [&](auto& entry) { return EqualsIgnoreCase(entry, value); });
}

int32_t Utf16Length(std::string_view text) {
    int32_t units = 0;
    for (char32_t c : foundation::DecodeUtf8(text)) units += c > 0xFFFF ? 2 : 1;
    return units;
}

bool RegexFinds(const std::string& pattern, const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::RegexMatcher matcher(icu::UnicodeString::fromUTF8(pattern), 0, status);
    if (U_FAILURE(status)) throw std::invalid_argument("Campaign is not a regular expression: " + pattern);
    matcher.reset(icu::UnicodeString::fromUTF8(text));
    bool found = matcher.find(status);
    if (U_FAILURE(status)) throw std::runtime_error("Campaign search failed");
    return found;
}

}  // namespace

ConditionsCheckLogger::ConditionsCheckLogger(std::function<bool()> developmentEnabled)
    : _developmentEnabled(std::move(developmentEnabled)) {}

void ConditionsCheckLogger::LogResult(const Condition& condition, bool result,
                                      const std::vector<std::string>& failedStates,
                                      std::string_view checkerType) const {
    if (!_developmentEnabled || !_developmentEnabled()) return;
    if (!result && failedStates.empty()) return;
    std::string checker(checkerType);
    foundation::ColorTextFormatter::TryGetColorful(checker, foundation::LogColor::Turquoise);
    foundation::LogTag tag({foundation::LogTags::Utils(), checker});
    std::string verdict = result ? "Passed" : "Failed";
    foundation::ColorTextFormatter::TryGetColorful(verdict,
                                                   result ? foundation::LogColor::Green : foundation::LogColor::Red);
    std::string message = "Condition: '" + condition.Id + "': " + verdict;
    if (!result) message += "\nFailed states: " + fmt::format("{}", fmt::join(failedStates, ", ")) + "\n";
    foundation::DevLog::LogMessage(tag, message);
}

ConditionChecker::ConditionChecker(ConditionCheckerServices services)
    : _services(std::move(services)), _logger(_services.developmentEnabled) {}

bool ConditionChecker::Fail(std::string name) {
    if (!Contains(_failedStates, name)) _failedStates.push_back(std::move(name));
    return false;
}

bool ConditionChecker::IsFit(const Condition& c, bool showConditionLog) {
    _failedStates.clear();
    bool result = CheckAppState(c) && CheckDevice(c) && CheckLocation(c) && CheckGame(c) && CheckAuthentication(c) &&
                  CheckSignedIn(c) && CheckUserType(c) && CheckServices(c) && CheckOnboarding(c) &&
                  CheckConversionData(c) && CheckChildAge(c) && CheckQuickActions(c) && CheckChildName(c) &&
                  CheckRepeatDelay(c) && CheckConditionsBuffer(c) && CheckRepeatCooldown(c) &&
                  CheckSpeechPermissions(c) && CheckWebQuizViewNames(c) && CheckWebQuizAnswerStates(c);
    if (showConditionLog) _logger.LogResult(c, result, _failedStates, "ConditionChecker");
    return result;
}

bool ConditionChecker::CheckAppState(const Condition& c) {
    if (Rejects(c.SessionState, foundation::AppState::SessionNumber())) return Fail("SessionState");
    if (Rejects(c.LifetimeDaySate, foundation::AppState::DaysSinceFirstLaunch())) return Fail("LifetimeDaySate");
    if (Rejects(c.ActiveDaysState, foundation::AppState::ActiveDays())) return Fail("ActiveDaysState");
    auto install = foundation::AppState::InstallAppVersion();
    if (!c.MinInstallAppVersion.empty()) {
        auto order = CompareVersionTexts(install, c.MinInstallAppVersion);
        if (!order || *order < 0) return Fail("MinInstallAppVersion");
    }
    if (!c.MaxInstallAppVersion.empty()) {
        auto order = CompareVersionTexts(install, c.MaxInstallAppVersion);
        if (!order || *order > 0) return Fail("MaxInstallAppVersion");
    }
    return true;
}

bool ConditionChecker::CheckDevice(const Condition& c) {
    if (c.ScreenOrientation &&
        static_cast<int32_t>(*c.ScreenOrientation) != static_cast<int32_t>(foundation::ScreenUtils::Orientation()))
        return Fail("ScreenOrientation");
    auto osVersion = _services.deviceData.DeviceOSVersion();
    // The device bounds run the opposite way to the install-version bounds; settings rely on it.
    if (!c.MinDeviceOSVersion.empty()) {
        auto order = CompareVersionTexts(osVersion, c.MinDeviceOSVersion);
        if (!order || *order > 0) return Fail("MinDeviceOSVersion");
    }
    if (!c.MaxDeviceOSVersion.empty()) {
        auto order = CompareVersionTexts(osVersion, c.MaxDeviceOSVersion);
        if (!order || *order < 0) return Fail("MaxDeviceOSVersion");
    }
    if (c.IsIPad) {
        auto* ios = dynamic_cast<services::device_data::IIOSDeviceData*>(&_services.deviceData);
        if (!ios || ios->IsIPad() != *c.IsIPad) return Fail("IsIPad");
    }
    if (!c.SuitableSystemLanguage.empty() &&
        !Contains(c.SuitableSystemLanguage, _services.systemLanguage.SystemLanguage()))
        return Fail("SuitableSystemLanguage");
    if (!c.SuitableLanguages.empty() && !Contains(c.SuitableLanguages, _services.localization.CurrentLanguage()))
        return Fail("SuitableLanguages");
    return true;
}

bool ConditionChecker::CheckLocation(const Condition& c) {
    const auto& country = _services.ipData.CountryCode();
    const auto& timezone = _services.ipData.Timezone();
    if (!c.SuitableCountryCodes.empty() && !EqualsAnyIgnoringCase(c.SuitableCountryCodes, country))
        return Fail("SuitableCountryCodes");
    if (!c.ExcludeCountryCodes.empty() && EqualsAnyIgnoringCase(c.ExcludeCountryCodes, country))
        return Fail("ExcludeCountryCodes");
    if (!c.SuitableTimezones.empty() && !Contains(c.SuitableTimezones, timezone)) return Fail("SuitableTimezones");
    if (!c.ExcludeTimezones.empty() && Contains(c.ExcludeTimezones, timezone)) return Fail("ExcludeTimezones");
    return true;
}

bool ConditionChecker::CheckGame(const Condition& c) {
    if (!c.ProgressStates.empty()) {
        auto progresses = _services.progress.GetProgresses();
        for (auto& state : c.ProgressStates) {
            int32_t sum = 0;
            for (auto& [key, count] : progresses)
                if (key.Type() == state.ProgressType && (state.Key.empty() || key.Key() == state.Key) &&
                    (state.Source.empty() || key.Source() == state.Source))
                    sum += count;
            if (!state.IsCountStateFit(sum)) return Fail("ProgressStates");
        }
    }
    for (auto& state : c.PlayedGamesIdsState)
        if (!KeyCountStateChecker::IsFit(state)) return Fail("PlayedGamesIdsState");
    auto& games = _services.gamesStorage;
    if (c.CompletedLevelsCountState && !c.CompletedLevelsCountState->IsCountStateFit(
                                           games.GetCompletedLevelsCount(c.CompletedLevelsCountState->Historically)))
        return Fail("CompletedLevelsCountState");
    if (Rejects(c.DailyCompletedLevelsCountState, games.GetDailyCompletedLevelsCount()))
        return Fail("DailyCompletedLevelsCountState");
    if (c.PlayedGamesCountState &&
        !c.PlayedGamesCountState->IsCountStateFit(games.GetPlayedGamesCount(c.PlayedGamesCountState->Historically)))
        return Fail("PlayedGamesCountState");
    if (c.LevelsStartedState &&
        !c.LevelsStartedState->IsCountStateFit(games.GetLevelsStartedCount(c.LevelsStartedState->Historically)))
        return Fail("LevelsStartedState");
    return true;
}

bool ConditionChecker::CheckAuthentication(const Condition& c) {
    if (!c.SuitableAuthenticationTypes.empty() &&
        !Contains(c.SuitableAuthenticationTypes, _services.account.AuthenticationType()))
        return Fail("SuitableAuthenticationTypes");
    if (c.SignInSuccessState && !c.SignInSuccessState->IsCountStateFit(ConditionsCounterRegister::GetCounter(
                                    ConditionCounterKeys::SignInSuccess, c.SignInSuccessState->Historically)))
        return Fail("SignInSuccessState");
    const auto& flowId = _services.userMetaData.FlowId();
    if (!c.SuitableWebFlowIds.empty() && !Contains(c.SuitableWebFlowIds, flowId)) return Fail("SuitableWebFlowIds");
    if (!c.ExcludeWebFlowIds.empty() && Contains(c.ExcludeWebFlowIds, flowId)) return Fail("ExcludeWebFlowIds");
    return true;
}

bool ConditionChecker::CheckSignedIn(const Condition& c) {
    if (!c.UserLoggedIn) return true;
    const auto& user = _services.account.User();
    bool signedIn = user && user->UserData && user->UserData->Email.has_value();
    return signedIn == *c.UserLoggedIn || Fail("UserLoggedIn");
}

bool ConditionChecker::CheckUserType(const Condition& c) {
    if (!c.SuitableUserTypes.empty() && !Contains(c.SuitableUserTypes, _services.userTypeProvider.Current()))
        return Fail("SuitableUserTypes");
    return true;
}

bool ConditionChecker::CheckServices(const Condition& c) {
    auto& push = _services.push;
    if (c.PushNotificationClicked) {
        auto data = push.LastReceivedNotificationData();
        auto clicked = data.find("is_push_clicked");
        bool wasClicked = clicked != data.end() && EqualsIgnoreCase(clicked->second, "true");
        if (push.LastReceivedNotificationId().empty() || wasClicked != *c.PushNotificationClicked)
            return Fail("PushNotificationClicked");
    }
    if (!c.SuitablePushPermissionStatuses.empty() &&
        !Contains(c.SuitablePushPermissionStatuses, push.PermissionStatus()))
        return Fail("SuitablePushPermissionStatuses");
    if (c.SurveyAvailable && *c.SurveyAvailable != SurveyRegister::SurveyAvailable()) return Fail("SurveyAvailable");
    for (auto& state : c.ProcessedConditionStates)
        if (!KeyCountStateChecker::IsFit(state)) return Fail("ProcessedConditionStates");

    const auto& current = ConditionsBuffer::CurrentProcessedConditionId();
    if (!current.empty() && c.AllowConditionLoop != true && current == c.Id) return Fail("AllowConditionLoop");
    if (!c.ExcludePreviousConditions.empty() && Contains(c.ExcludePreviousConditions, current))
        return Fail("ExcludePreviousConditions");
    if (!c.IncludePreviousConditions.empty() && (current.empty() || !Contains(c.IncludePreviousConditions, current)))
        return Fail("IncludePreviousConditions");

    if (c.TrustPilotSurveyPassedState && *c.TrustPilotSurveyPassedState != SurveyRegister::TrustPilotSurveyState())
        return Fail("TrustPilotSurveyPassedState");
    for (auto& survey : c.SurveyStates) {
        auto status = SurveyRegister::GetSurveyStatus(survey.Id);
        if (!survey.IncludeStatus.empty() && !Contains(survey.IncludeStatus, status))
            return Fail("SurveyStates.IncludeStatus");
        if (!survey.ExcludeStatus.empty() && Contains(survey.ExcludeStatus, status))
            return Fail("SurveyStates.ExcludeStatus");
    }

    for (auto& questions : c.QuestionsState) {
        std::vector<std::string> answers;
        for (auto& id : questions.Ids) {
            const auto& given = QuestionsRegister::GetAnswers(id);
            answers.insert(answers.end(), given.begin(), given.end());
        }
        for (auto& include : questions.IncludeAnswers) {
            auto count = static_cast<int32_t>(std::count_if(
                answers.begin(), answers.end(), [&](auto& answer) { return EqualsIgnoreCase(answer, include.Key); }));
            if (!include.IsCountStateFit(count)) return Fail("QuestionsState.IncludeAnswers");
        }
        auto anyIn = [&](const std::vector<std::string>& list) {
            return std::any_of(answers.begin(), answers.end(), [&](auto& answer) { return Contains(list, answer); });
        };
        if (!questions.AnyIncludeAnswers.empty() && !anyIn(questions.AnyIncludeAnswers))
            return Fail("QuestionsState.AnyIncludeAnswers");
        if (!questions.AnyExcludeAnswers.empty() && anyIn(questions.AnyExcludeAnswers))
            return Fail("QuestionsState.AnyExcludeAnswers");
        if (!questions.AllIncludeAnswers.empty())
            for (auto& id : questions.Ids)
                for (auto& answer : QuestionsRegister::GetAnswers(id))
                    if (!Contains(questions.AllIncludeAnswers, answer)) return Fail("QuestionsState.AllIncludeAnswers");
    }
    return true;
}

bool ConditionChecker::CheckOnboarding(const Condition& c) {
    auto& onBoarding = _services.onBoardingStorage;
    auto list = [&](std::string_view key) { return onBoarding.GetParameter<std::vector<std::string>>(key); };
    auto anyOf = [](const std::vector<std::string>& wanted, const std::vector<std::string>& given) {
        return std::any_of(wanted.begin(), wanted.end(), [&](auto& value) { return Contains(given, value); });
    };
    if (c.OnBoardingCompletedInSession &&
        *c.OnBoardingCompletedInSession != onBoarding.IsOnBoardingCompletedInSession())
        return Fail("OnBoardingCompletedInSession");
    if (!c.IncludeLearningExpectations.empty()) {
        auto given = list("LearningExpectation");
        bool all = std::all_of(c.IncludeLearningExpectations.begin(), c.IncludeLearningExpectations.end(),
                               [&](auto& value) { return Contains(given, value); });
        if (given.empty() || !all) return Fail("IncludeLearningExpectations");
    }
    if (!c.IncludeScreenTime.empty()) {
        auto given = onBoarding.GetParameter<std::string>("ScreenTimeChoices");
        if (given.empty() || !Contains(c.IncludeScreenTime, given)) return Fail("IncludeScreenTime");
    }
    if (!c.IncludeParentStruggles.empty()) {
        auto given = list("ParentStruggles");
        if (given.empty() || !anyOf(c.IncludeParentStruggles, given)) return Fail("IncludeParentStruggles");
    }
    if (c.MinimumWorksheetsSelected != 0) {
        auto given = list("SelectWorksheets");
        if (given.empty() || static_cast<int32_t>(given.size()) < c.MinimumWorksheetsSelected)
            return Fail("MinimumWorksheetsSelected");
    }
    auto countTest = [&](const std::optional<CountState>& state, std::string_view key) {
        if (!state || !state->IsAnyCountStateValueExist()) return true;
        auto given = list(key);
        return !given.empty() && state->IsCountStateFit(static_cast<int32_t>(given.size()));
    };
    if (!countTest(c.LearningExpectationsState, "LearningExpectation")) return Fail("LearningExpectationsState");
    if (!countTest(c.LearningTimeCountState, "LearningTimeChoices")) return Fail("LearningTimeCountState");
    if (c.IsAgeSet) {
        engine::Ref<profiles::UserData> user;
        auto profile = _services.profilesManager.CurrentProfile();
        if (!profile || !profile->TryToGetData(user)) return Fail("IsAgeSet");
        bool ageSet = user->Age() != profiles::UserData::UnknownAge;
        if (ageSet != *c.IsAgeSet) return Fail("IsAgeSet");
    }
    if (!c.IncludeActivitiesType.empty()) {
        auto given = list("ActivitiesType");
        if (given.empty() || !anyOf(c.IncludeActivitiesType, given)) return Fail("IncludeActivitiesType");
    }
    return true;
}

bool ConditionChecker::CheckConversionData(const Condition& c) {
    if (!c.ConversionDataState) return true;
    const auto& state = *c.ConversionDataState;
    auto data = _services.conversionData.GetConversionData();
    if (!data) return state.IncludeMediaSource.empty() || Fail("IncludeMediaSource");
    if (state.IsOrganic && *state.IsOrganic != data->IsOrganic) return Fail("IsOrganic");
    if (!state.IncludeMediaSource.empty() &&
        (data->MediaSource.empty() || !Contains(state.IncludeMediaSource, data->MediaSource)))
        return Fail("IncludeMediaSource");
    if (!state.ExcludeMediaSource.empty() && !data->MediaSource.empty() &&
        Contains(state.ExcludeMediaSource, data->MediaSource))
        return Fail("ExcludeMediaSource");
    if (!state.Campaign.empty() && (!data->Campaign || !RegexFinds(state.Campaign, *data->Campaign)))
        return Fail("Campaign");
    return true;
}

bool ConditionChecker::CheckChildAge(const Condition& c) {
    if (c.IncludePlayerAges.empty()) return true;
    int32_t age = profiles::UserData::UnknownAge;
    engine::Ref<profiles::UserData> user;
    if (auto profile = _services.profilesManager.CurrentProfile(); profile && profile->TryToGetData(user))
        age = user->Age();
    return Contains(c.IncludePlayerAges, age) || Fail("IncludePlayerAges");
}

bool ConditionChecker::CheckQuickActions(const Condition& c) {
    for (auto& state : c.PerformedQuickActionsStates)
        if (!state.IsCountStateFit(ConditionsCounterRegister::GetCounter(state.Key, state.Historically)))
            return Fail("PerformedQuickActionsStates");
    return true;
}

bool ConditionChecker::CheckChildName(const Condition& c) {
    if (!c.ChildNameState) return true;
    const auto& state = *c.ChildNameState;
    std::string name;
    engine::Ref<profiles::UserData> user;
    if (auto profile = _services.profilesManager.CurrentProfile(); profile && profile->TryToGetData(user))
        name = user->Name();
    if (state.LettersCountState && state.LettersCountState->IsAnyCountStateValueExist() &&
        !state.LettersCountState->IsCountStateFit(Utf16Length(name)))
        return Fail("LettersCountState");
    if (!state.SuitableLanguages.empty() || !state.ExcludedChildNamesLocalizationKeys.empty()) {
        const auto& letters = _services.letters.Letters();
        auto available = letters.GetAvailableLanguages();
        if (!state.SuitableLanguages.empty()) {
            bool known = std::all_of(state.SuitableLanguages.begin(), state.SuitableLanguages.end(),
                                     [&](Language language) { return Contains(available, language); });
            if (!known) return Fail("SuitableLanguages");
            if (!name.empty() && !foundation::StringExtensions::ContainsOnlyOneLanguage(name))
                return Fail("SuitableLanguages");
            std::u32string alphabet;
            for (auto language : state.SuitableLanguages)
                alphabet += foundation::DecodeUtf8(ToLower(letters.GetAlphabetByLanguage(language)));
            for (char32_t letter : foundation::DecodeUtf8(ToLower(name)))
                if (alphabet.find(letter) == std::u32string::npos) return Fail("SuitableLanguages");
        }
        for (auto& key : state.ExcludedChildNamesLocalizationKeys)
            for (auto language : available)
                if (name == _services.localization.GetText(key, language))
                    return Fail("ExcludedChildNamesLocalizationKeys");
    }
    if (state.RequiredDefaultName) {
        auto defaultName = _services.childrenData.GetDefaultName();
        bool isDefault = name.empty() || name == defaultName;
        if (isDefault != *state.RequiredDefaultName) return Fail("RequiredDefaultName");
    }
    return true;
}

bool ConditionChecker::CheckRepeatDelay(const Condition& c) {
    if (!c.RepeatDelayInHours) return true;
    auto processed = ConditionsBuffer::GetConditionLatestProcessedDate(c.Id);
    if (processed && HoursSince(*processed) < *c.RepeatDelayInHours) return Fail("RepeatDelayInHours");
    return true;
}

bool ConditionChecker::CheckConditionsBuffer(const Condition& c) {
    if (c.ConditionsBufferState.empty()) return true;
    for (auto& state : c.ConditionsBufferState)
        if (state.IsExist && *state.IsExist != ConditionsBuffer::Exist(state.Value, state.Historically))
            return Fail("ConditionsBufferState.IsExist");
    bool anyTimed = false;
    bool anyPassed = false;
    auto now = LocalNow();
    for (auto& state : c.ConditionsBufferState) {
        if (!state.LastUpdateTimeInHours) continue;
        anyTimed = true;
        auto date = ConditionsBuffer::GetLastUpdateDate(state.Value, state.Historically);
        bool passes =
            date ? std::chrono::duration<double, std::ratio<3600>>(now - *date).count() >= *state.LastUpdateTimeInHours
                 : !state.IsExist.has_value();
        anyPassed = anyPassed || passes;
    }
    if (anyTimed && !anyPassed) return Fail("ConditionsBufferState.LastUpdateTimeInHours");
    return true;
}

bool ConditionChecker::CheckRepeatCooldown(const Condition& c) {
    if (!c.RepeatDaysCooldown) return true;
    auto processed = ConditionsBuffer::GetConditionLatestProcessedDate(c.Id);
    if (!processed) return true;
    auto days = static_cast<int32_t>((LocalToday() - foundation::DateOf(*processed)).count());
    return c.RepeatDaysCooldown->IsCountStateFit(days) || Fail("RepeatDaysCooldown");
}

bool ConditionChecker::CheckSpeechPermissions(const Condition& c) {
    if (c.SuitableMicrophonePermissionStatus != SpeechPermissionStatus::NotDetermined &&
        c.SuitableMicrophonePermissionStatus != _services.speech.MicrophonePermissionStatus())
        return Fail("SuitableMicrophonePermissionStatus");
    if (c.SuitableSpeechRecognitionPermissionStatus != SpeechPermissionStatus::NotDetermined &&
        c.SuitableSpeechRecognitionPermissionStatus != _services.speech.SpeechRecognitionPermissionStatus())
        return Fail("SuitableSpeechRecognitionPermissionStatus");
    return true;
}

bool ConditionChecker::CheckWebQuizViewNames(const Condition& c) {
    if (c.RequiredWebQuizAnswers.empty()) return true;
    const auto& answers = _services.userMetaData.QuizAnswers();
    std::set<std::string> found;
    for (auto& view : c.RequiredWebQuizAnswers)
        if (std::any_of(answers.begin(), answers.end(), [&](auto& answer) { return answer.ViewName == view; }))
            found.insert(view);
    return found.size() == c.RequiredWebQuizAnswers.size() || Fail("RequiredWebQuizAnswers");
}

bool ConditionChecker::CheckWebQuizAnswerStates(const Condition& c) {
    const auto& answers = _services.userMetaData.QuizAnswers();
    for (auto& state : c.WebQuizAnswerStates) {
        auto found = std::find_if(answers.begin(), answers.end(),
                                  [&](auto& answer) { return answer.ViewName == state.ViewName; });
        if (found == answers.end()) return Fail("WebQuizAnswerStates");
        const auto& given = found->AnswerIds;
        bool allGiven =
            std::all_of(state.AnswerIds.begin(), state.AnswerIds.end(), [&](auto& id) { return Contains(given, id); });
        bool match = false;
        if (state.AnswerIds.empty())
            match = true;
        else if (given.empty())
            match = false;
        else if (state.MatchType == QuizAnswerMatchType::Exact)
            match = given.size() == state.AnswerIds.size() && allGiven;
        else if (state.MatchType == QuizAnswerMatchType::Contains)
            match = allGiven;
        if (!match) return Fail("WebQuizAnswerStates");
    }
    return true;
}

}  // namespace core::condition_checker
