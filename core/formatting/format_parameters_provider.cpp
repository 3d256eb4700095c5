/*
 * Fills the numbered slots that localized texts are formatted with: link tags, dates, names and
 * ages, onboarding and web quiz answers, and counts of active days and weeks. The fixed link tags
 * are written once into a template; each GetParameters call copies it and computes the rest anew,
 * so the result follows the current language, profile and day. Values whose lookup may throw are
 * mostly made through FillSlot, which logs the error and leaves that one slot unset. Slot numbers
 * are a contract with the texts, so a value must keep its number.
 */
#include "core/formatting/format_parameters_provider.hpp"

#include "core/common/text_case.hpp"
#include "core/common/wall_clock.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/log/log_tags.hpp"

#include <array>

namespace core::formatting {

namespace {

using Table = std::vector<std::pair<std::string_view, std::string_view>>;

// Maps the answers stored under "LearningExpectation" to text keys. The table is built on first
// use and lives until the program ends, and its views point at string literals, so pointers into
// it stay valid.
const Table& GoalKeys() {
    static const Table table{{"ImproveAbcAndReading", "reonboarding_goals_abc_short"},
                             {"PracticeBasicMath", "reonboarding_goals_math_short"},
                             {"BoostMemoryAndFocus", "reonboarding_goals_focus_short"},
                             {"BuildLogicalSkills", "reonboarding_goals_logic_short"},
                             {"ImproveSpeech", "reonboarding_goals_speech_short"},
                             {"CheckKidSchoolReadiness", "reonboarding_goals_school_short"},
                             {"StrengthenSecondLanguage", "reonboarding_goals_language_short"},
                             {"EnhanceFineMotorSkills", "reonboarding_goals_motor_short"},
                             {"BuildALearningHabit", "reonboarding_goals_habit_short"},
                             {"BoostVocabulary", "reonboarding_goals_vocabular_short"}};
    return table;
}

// Maps the "ParentStruggles" answers. Different ids may share one text, as SpeechDelay and
// SpeechAndCommunication do, so a text key does not lead back to a single answer.
const Table& ChallengeKeys() {
    static const Table table{{"ShortAttention", "reonboarding_plan_attention_short"},
                             {"ShortAttentionAndSpan", "reonboarding_plan_attention_short"},
                             {"TantrumsAndEmotionalOutbursts", "reonboarding_plan_tantrums_short"},
                             {"SpeechAndCommunication", "reonboarding_plan_speech_short"},
                             {"SpeechDelay", "reonboarding_plan_speech_short"},
                             {"SleepAndBedtime", "reonboarding_plan_sleep_short"},
                             {"SleepBattles", "reonboarding_plan_sleep_short"},
                             {"NothingSpecific", "reonboarding_plan_nothing_short"}};
    return table;
}

// The position decides the slot: "main-goal", at index 6, fills WebQuizAnswersStartIndex + 6. Add
// new views at the end, since one put in between would move all later ones to other slots. A view
// also needs a table in WebQuizAnswerKeys, or its slot shows the "not set" text.
constexpr std::array WebQuizViewIds{
    "child-challenges-speech", "describe-speech", "teach-approach",  "activities-to-focus", "learning-setup",
    "child-challenges",        "main-goal",       "academic-skills", "child-gender"};

// Grouped by view because answer ids repeat between views: "start" means one text under
// "child-challenges-speech" and another under "describe-speech".
const std::vector<std::pair<std::string_view, Table>>& WebQuizAnswerKeys() {
    static const std::vector<std::pair<std::string_view, Table>> tables{
        {"child-challenges-speech",
         {{"start", "ive_picked_an_easy_place_to_start"},
          {"time", "ive_picked_short_games_that_fit_into_busy_days"},
          {"right", "ive_picked_guided_games_that_build_skills"},
          {"attention", "ive_picked_playful_games_that_hold_attention"}}},
        {"describe-speech",
         {{"start", "just_starting"},
          {"not-clear", "using_only_simple_words"},
          {"simple", "trying_to_talk"},
          {"well", "talking_well"}}},
        {"teach-approach",
         {{"home", "practicing_at_home"},
          {"programs", "school_or_daycare"},
          {"professional", "working_with_speech_expert"},
          {"nothing", "havent_decided_yet"},
          {"apps", "educational_apps_or_games"}}},
        {"activities-to-focus",
         {{"clarity", "speech_clarity"},
          {"fluently", "speaking_fluently"},
          {"vocabulary", "vocabulary"},
          {"social", "social_skills"},
          {"confidence", "confidence"}}},
        {"learning-setup",
         {{"mix", "play_alone_and_together"}, {"together", "play_together"}, {"independent", "independent_play"}}},
        {"child-challenges",
         {{"distracted", "ive_picked_games_that_help_stay_focused"},
          {"frustrated", "ive_picked_games_that_build_confidence"},
          {"slow", "ive_selected_pace_adaptive_activities"},
          {"unmotivated", "ive_selected_play_based_activities"}}},
        {"main-goal",
         {{"catch-up", "to_catch_up"},
          {"on-track", "to_stay_on_track"},
          {"solo-time", "to_have_fun_solo_time"},
          {"other", "other"}}},
        {"academic-skills",
         {{"reading", "reading"},
          {"speaking", "speaking"},
          {"writing", "writing"},
          {"logic", "logic_thinking"},
          {"math", "basic_math"}}},
        {"child-gender", {{"boy", "child-gender_boy"}, {"girl", "child-gender_girl"}}},
    };
    return tables;
}

// Null for an unknown view. The pointer leads into the static tables and needs no owner.
const Table* FindTable(std::string_view viewId) {
    for (auto& [id, table] : WebQuizAnswerKeys())
        if (id == viewId) return &table;
    return nullptr;
}

// Null for an answer the table does not know; callers leave such answers out. The match is exact,
// including case.
const std::string_view* FindKey(const Table& table, std::string_view answer) {
    for (auto& [id, key] : table)
        if (id == answer) return &key;
    return nullptr;
}

// Text keys in calendar order, indexed by the month's number less one. The short form of a name is
// the same key with "_short" added.
constexpr std::array MonthNames{"january", "february", "march",     "april",   "may",      "june",
                                "july",    "august",   "september", "october", "november", "december"};

template <class T>
T& Required(T* value, const char* name) {
    // The exception carries the parameter's name, so the message tells which dependency was null.
    if (!value) throw std::invalid_argument(name);
    return *value;
}

}  // namespace

// Keeps references to all five dependencies, so they must outlive the provider. A null one throws
// here, before an object exists. The template starts at its full size with every slot unset.
PelloFormatParametersProvider::PelloFormatParametersProvider(
    const ILocalizedTexts* localizationSystem, onboarding::OnBoardingStorage* onBoardingStorage,
    profiles::IProfilesManager* profilesManager, profiles::IChildrenDataProvider* childrenDataProvider,
    web_onboarding::IUserMetaDataProvider* userMetaDataProvider)
    : _localization(Required(localizationSystem, "localizationSystem")),
      _onBoardingStorage(Required(onBoardingStorage, "onBoardingStorage")),
      _profilesManager(Required(profilesManager, "profilesManager")),
      _childrenDataProvider(Required(childrenDataProvider, "childrenDataProvider")),
      _userMetaDataProvider(Required(userMetaDataProvider, "userMetaDataProvider")),
      _template(TotalArraySize) {}

void PelloFormatParametersProvider::SetParameter(FormatParameters& parameters, size_t slot, std::string value) const {
    // Filling a slot twice is logged as a mistake in the numbering but does not stop the work: the
    // later value wins. A slot beyond the table's size makes at() throw.
    if (parameters.at(slot))
        foundation::DevLog::LogException(
            foundation::LogTags::Localization(),
            std::make_exception_ptr(std::logic_error(
                fmt::format("Parameter {} is already set! You trying to override it with {}", slot, value))));
    parameters.at(slot) = std::move(value);
}

void PelloFormatParametersProvider::FillSlot(FormatParameters& parameters, size_t slot,
                                             const std::function<std::string()>& make) const {
    try {
        // The value is made before the slot is touched, so when make throws, the slot stays as it
        // was and the following ones are still filled.
        SetParameter(parameters, slot, make());
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::Localization(), std::current_exception());
    }
}

std::string PelloFormatParametersProvider::Text(std::string_view key) const {
    return _localization.GetText(key, _localization.CurrentLanguage());
}

FormatParameters PelloFormatParametersProvider::GetParameters() {
    // The flag is set after all three writes. Later calls skip them, as writing the slots again
    // would log each one as already set.
    if (!_templateFilled) {
        SetParameter(_template, 101, std::string(LinkCloseTag));
        SetParameter(_template, 102, fmt::format("<link=\"{}\">", LinkPrivacyPolicy));
        SetParameter(_template, 103, fmt::format("<link=\"{}\">", LinkTermsOfService));
        _templateFilled = true;
    }
    // A copy, so that the values of this call never enter the template; otherwise the next call
    // would find those slots taken.
    FormatParameters parameters = _template;
    // Numbers stay in reading order in every language: the text layout places them in a
    // right-to-left line.
    FillDynamicBaseData(parameters);
    return parameters;
}

std::string PelloFormatParametersProvider::GetDaysAmountAfterTodayDate(int days, bool shortMonth) const {
    // Counted in whole days and then split into a date, so month ends need no care: 30 January
    // plus 3 days is 2 February, which gives the "february_short" text followed by " 2".
    std::chrono::year_month_day date{LocalToday() + std::chrono::days{days}};
    std::string key = MonthNames.at(static_cast<unsigned>(date.month()) - 1);
    if (shortMonth) key += "_short";
    return _localization.GetText(key) + " " + std::to_string(static_cast<unsigned>(date.day()));
}

// Returns the fallback itself when there is no profile, no user data, or an empty or default name.
// The caller compares the result with the fallback to learn whether a real name was found.
std::string PelloFormatParametersProvider::GetProfileNameOr(const std::string& fallback) const {
    auto profile = _profilesManager.CurrentProfile();
    engine::Ref<profiles::UserData> user;
    if (!profile || !profile->TryToGetData(user)) return fallback;
    const auto& name = user->Name();
    if (name.empty() || _childrenDataProvider.IsDefaultName(name)) return fallback;
    return name;
}

std::string PelloFormatParametersProvider::GetProfileAge() const {
    auto profile = _profilesManager.CurrentProfile();
    engine::Ref<profiles::UserData> user;
    // An unknown age reads "0", the same as a missing profile.
    if (!profile || !profile->TryToGetData(user) || user->Age() == profiles::UserData::UnknownAge) return "0";
    return std::to_string(user->Age());
}

std::string PelloFormatParametersProvider::GetPossessiveForm(const std::string& text) const {
    // Only English gets the ending, with a typographic apostrophe: "your kid" becomes "your
    // kid’s". An empty text stays empty instead of turning into a lone ending.
    if (_localization.CurrentLanguage() == Language::English && !text.empty()) return text + "\u2019s";
    return text;
}

std::string PelloFormatParametersProvider::GetOnboardingList(std::string_view parameter, const Table& table) const {
    auto answers = _onBoardingStorage.GetParameter<std::vector<std::string>>(parameter);
    std::vector<std::string> texts;
    // Keeps the stored order and passes over answers without a text. If none is left, the result
    // is the same as for no answers at all.
    for (auto& answer : answers)
        if (auto* key = FindKey(table, answer)) texts.push_back(Text(*key));
    if (texts.empty()) return Text("reonboarding_not_set_yet");
    return fmt::format("{}", fmt::join(texts, ", "));
}

std::string PelloFormatParametersProvider::GetOnboardingAdhd() const {
    auto struggles = _onBoardingStorage.GetParameter<std::vector<std::string>>("ParentStruggles");
    auto goals = _onBoardingStorage.GetParameter<std::vector<std::string>>("LearningExpectation");
    // With neither struggles nor goals stored, the question counts as not answered, and its own
    // value is not read.
    if (struggles.empty() && goals.empty()) return Text("reonboarding_not_specified");
    bool yes = false;
    try {
        // The answer may be stored as a flag or as a list of strings. When it cannot be read as a
        // flag, the list is tried, and only "Yes" as its first entry counts as yes. An error from
        // that second read goes on to FillSlot.
        yes = _onBoardingStorage.GetParameter<bool>("onboarding_does_child_have_adhd");
    } catch (const std::exception&) {
        auto list = _onBoardingStorage.GetParameter<std::vector<std::string>>("onboarding_does_child_have_adhd");
        yes = !list.empty() && list.front() == "Yes";
    }
    return Text(yes ? "onboarding_yes" : "onboarding_no");
}

std::string PelloFormatParametersProvider::GetWebQuizAnswers(std::string_view viewId) const {
    // Looked up first because every early exit returns it: an unknown view, no answer to it, or no
    // answer id with a text.
    auto notSet = Text(NotSetYetLocalizationKey);
    const auto* table = FindTable(viewId);
    if (!table) return notSet;
    const auto& answers = _userMetaDataProvider.QuizAnswers();
    // If a view was answered more than once, the first entry is used.
    auto found = std::find_if(answers.begin(), answers.end(), [&](auto& answer) { return answer.ViewName == viewId; });
    if (found == answers.end() || found->AnswerIds.empty()) return notSet;
    std::vector<std::string> texts;
    for (auto& id : found->AnswerIds)
        if (auto* key = FindKey(*table, id)) texts.push_back(Text(*key));
    if (texts.empty()) return notSet;
    return fmt::format("{}", fmt::join(texts, ", "));
}

void PelloFormatParametersProvider::FillDynamicBaseData(FormatParameters& p) {
    // Days from today and whether the month is short, in slot order from 105: slot 105 is a week
    // ahead with a short month, slot 110 the same day with the full month name, slot 111 two weeks
    // ahead.
    constexpr std::array<std::pair<int, bool>, 7> Dates{
        {{7, true}, {5, true}, {3, true}, {2, true}, {1, true}, {7, false}, {14, true}}};
    for (size_t i = 0; i < Dates.size(); ++i)
        FillSlot(p, 105 + i, [&] { return GetDaysAmountAfterTodayDate(Dates[i].first, Dates[i].second); });
    FillSlot(p, 112, [] { return std::to_string(static_cast<int>(std::chrono::year_month_day{UtcToday()}.year())); });

    // Caught here and not through FillSlot because several slots below are built from it. If the
    // lookup fails, it stays empty and the names are still filled.
    std::string fallback;
    try {
        fallback = Text("your_kid");
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::Localization(), std::current_exception());
    }
    const auto& onBoardingName = _onBoardingStorage.PlayerName();
    // A name given during onboarding wins over the general wording; the current profile is not
    // asked for these two slots.
    std::string childName = onBoardingName.empty() ? fallback : onBoardingName;
    SetParameter(p, ProfileStartIndex, childName);
    SetParameter(p, 201, WithFirstLetterUppercase(childName));
    FillSlot(p, 202, [&] { return GetProfileAge(); });
    // Starts as the fallback, so an error while reading the profile still leaves a usable value.
    std::string profileName = fallback;
    try {
        profileName = GetProfileNameOr(fallback);
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::Localization(), std::current_exception());
    }
    SetParameter(p, 203, profileName);
    SetParameter(p, 204, WithFirstLetterUppercase(profileName));
    // A real name gets a capital letter, while the fallback keeps its own case to fit inside a
    // sentence. With the fallback "your kid" in English, slot 204 holds "Your kid", 205 "your
    // kid’s" and 206 "your kid".
    std::string named = profileName != fallback ? WithFirstLetterUppercase(profileName) : fallback;
    SetParameter(p, 205, GetPossessiveForm(named));
    SetParameter(p, 206, named);

    int32_t onBoardingAge = _onBoardingStorage.PlayerAge();
    // An age of -1 means that none was given; the slot then holds a single space, so it is set but
    // shows no number.
    SetParameter(p, 210, onBoardingAge == -1 ? std::string(" ") : std::to_string(onBoardingAge));
    FillSlot(p, 211, [&] { return GetOnboardingList("LearningExpectation", GoalKeys()); });
    FillSlot(p, 212, [&] { return GetOnboardingList("ParentStruggles", ChallengeKeys()); });
    FillSlot(p, 213, [&] { return GetOnboardingAdhd(); });
    // FillSlot calls the function before it returns, so capturing the loop's index by reference is
    // enough.
    for (size_t i = 0; i < WebQuizViewIds.size(); ++i)
        FillSlot(p, WebQuizAnswersStartIndex + i, [&] { return GetWebQuizAnswers(WebQuizViewIds[i]); });

    int32_t active = foundation::AppState::ActiveDays();
    int32_t weeks = active / 7;
    // Slots 113 to 119, in this order. Weeks are whole ones: 15 active days give 15, 16, 14, 2, 3,
    // 4 and 1.
    const std::array<int32_t, 7> counts{active, active + 1, active - 1, weeks, weeks + 1, weeks + 2, weeks - 1};
    for (size_t i = 0; i < counts.size(); ++i) SetParameter(p, 113 + i, std::to_string(counts[i]));
}

}  // namespace core::formatting
