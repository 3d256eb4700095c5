/*
 * Runs the three checkers on conditions written as JSON, with fakes for the outside services and
 * real storages, registers and profiles behind them. ConditionCheckerTest builds the services,
 * then the general checker, and its Check helper returns the result with the first failed name.
 * EventCheckersTest adds the window and trigger checkers on top of that same general checker.
 * Counters, buffer and registers are static, so they are cleared before and after each test, and
 * time passes only where a test advances the clock.
 */
#include "core/common/testing/core_test.hpp"
#include "core/condition_checker/condition_checker.hpp"
#include "core/condition_checker/event_condition_checkers.hpp"
#include "core/conditions/condition_converter.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/conditions/questions_register.hpp"
#include "core/conditions/survey_register.hpp"
#include "foundation/app_state/app_state.hpp"
#include "services/device_data/default_device_data.hpp"

#include <functional>

namespace core::condition_checker {
namespace {

using namespace conditions;

// Version 12.1 lies above the 10.0 used by both device bounds in the table, so one version serves
// the passing and the failing case.
class FakeDeviceData final : public services::device_data::DefaultDeviceData {
public:
    std::string osVersion = "12.1";
    std::string DeviceOSVersion() override { return osVersion; }
};

// Starts with no user and NotAuthenticated, which makes "UserLoggedIn": false fit and a condition
// asking for SignIn fail.
class FakeAccount final : public web_onboarding::IAccountState {
public:
    std::optional<web_onboarding::AccountUser> user;
    conditions::AuthenticationType type = conditions::AuthenticationType::NotAuthenticated;
    const std::optional<web_onboarding::AccountUser>& User() const override { return user; }
    conditions::AuthenticationType AuthenticationType() const override { return type; }
};

// One object plays six services, so the fixture passes it in six slots of
// ConditionCheckerServices. Tests change its public fields directly, and the checker sees the
// change on its next call because it holds a reference.
class FakeSources final : public IUserTypeProvider,
                          public IConversionDataSource,
                          public IPushState,
                          public ISpeechPermissions,
                          public ILettersSource,
                          public ISystemLanguageSource {
public:
    std::string userType = "free";
    std::optional<ConversionData> conversion;
    std::string pushId;
    std::map<std::string, std::string> pushData;
    // Alphabets are given in capitals, yet the name "Leo" passes the English test, so letter case
    // does not decide whether a name belongs to a language.
    play_counters::LettersStorage letters{
        "LetterPiece",
        {{Language::English, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {Language::Russian, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"}}};

    std::string Current() const override { return userType; }
    std::optional<ConversionData> GetConversionData() const override { return conversion; }
    std::string LastReceivedNotificationId() const override { return pushId; }
    std::map<std::string, std::string> LastReceivedNotificationData() const override { return pushData; }
    PushPermissionStatus PermissionStatus() const override { return PushPermissionStatus::Authorized; }
    // Differs from the speech recognition status below on purpose of the table: asking for
    // Authorized fails for the microphone and fits for speech recognition, so reading the wrong
    // one of the two would show.
    SpeechPermissionStatus MicrophonePermissionStatus() const override { return SpeechPermissionStatus::Denied; }
    SpeechPermissionStatus SpeechRecognitionPermissionStatus() const override {
        return SpeechPermissionStatus::Authorized;
    }
    const play_counters::LettersStorage& Letters() override { return letters; }
    // The method hides the enum's name in this class, but lookup of a name before :: ignores
    // functions, so the enum is still found.
    conditions::SystemLanguage SystemLanguage() const override { return SystemLanguage::English; }
};

class FixedMetaData final : public web_onboarding::IUserMetaDataProvider {
public:
    std::string flowId;
    std::vector<web_onboarding::QuizAnswerData> answers;
    const std::string& FlowId() const override { return flowId; }
    std::string KidName() const override { return "Mia"; }
    const std::string& ReceivedKidName() const override { return flowId; }
    int32_t KidAge() const override { return 4; }
    const std::vector<web_onboarding::QuizAnswerData>& QuizAnswers() const override { return answers; }
    void Dispose() override {}
};

// Hands back a finished task, so the fixture can take the result without waiting. The spelling of
// the values matters: excluding "US" still hits "us", so country codes ignore case, while
// "europe/berlin" does not match "Europe/Berlin", so time zones compare exactly.
class NoLookup final : public IIpLookup {
public:
    engine::Task<IpData> GetIpDataAsync() override {
        return engine::Task<IpData>::FromResult(IpData{"us", "Europe/Berlin"});
    }
};

// Gives an empty pointer for each request; the tests here look at names and ages, not icons.
class NoIcons final : public profiles::IChildrenIconsLoader {
public:
    std::shared_ptr<const profiles::ChildrenIconsStorage> Load(std::string_view) override { return {}; }
    void Release(std::string_view) override {}
};

// Derived fixtures must call this SetUp before using the checker, and must not use it after
// TearDown, which destroys it.
class ConditionCheckerTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Static state outlives a test object. Without these resets, a counter raised or a
        // condition recorded by one test could change the outcome of the next.
        ConditionsCounterRegister::Reset();
        ConditionsBuffer::Reset();
        QuestionsRegister::Unload();
        SurveyRegister::Unload();
        foundation::AppState::Initialize();
        texts.Set("default_child", "Little one");
        texts.Set("your_kid", "your kid");
        // The app language is English in these tests, so this second text lets the child name test
        // show that an exclusion key also covers its texts in other languages.
        texts.Set("your_kid", "ваш малыш", Language::Russian);
        // The holders are optional so that these objects are built here, after the base setup and
        // the resets, and not together with the fixture.
        auto& device = deviceHolder.emplace();
        auto& onBoarding = onBoardingHolder.emplace();
        auto& games = gamesHolder.emplace();
        auto& progress = progressHolder.emplace();
        profilesStorage = std::make_unique<profiles::ProfilesStorage>("profiles_storage");
        // Built on the storage, which must therefore exist first and be destroyed after the
        // manager.
        profiles = engine::New<profiles::ProfilesManager>(*profilesStorage, children);
        ipData = engine::New<IpDataProvider>(lookup);
        // Country and time zone must be in place before the first check, so the task is completed
        // here. The fake lookup has its answer ready.
        ipData->InitializeAsync().Result();
        // Filled by position, in the order of the struct's fields. The final lambda reads the flag
        // on each call, so a test can switch logging on after the checker is built.
        checker = std::make_unique<ConditionChecker>(ConditionCheckerServices{
            device, onBoarding, games, account, sources, *profiles, sources, texts, children, metaData, progress,
            *ipData, sources, sources, sources, sources, [this] { return development; }});
    }
    // Destroys users before what they use: the checker holds references to the rest, and the
    // manager is released before its storage. The static registers are then cleared before the
    // base teardown.
    void TearDown() override {
        checker.reset();
        profiles.Reset();
        progressHolder.reset();
        gamesHolder.reset();
        onBoardingHolder.reset();
        deviceHolder.reset();
        profilesStorage.reset();
        ConditionsCounterRegister::Reset();
        ConditionsBuffer::Reset();
        QuestionsRegister::Unload();
        SurveyRegister::Unload();
        foundation::AppState::Unload();
        CoreTest::TearDown();
    }
    // Returns the data of the current profile, the same that the checker reads, so a changed name
    // or age counts in the next check.
    engine::Ref<profiles::UserData> Child() { return profiles->CurrentProfile()->GetData<profiles::UserData>(); }
    // The result, and the failed state when it failed.
    std::pair<bool, std::string> Check(std::string_view json) {
        auto condition = ConditionConverter::ReadJson(json);
        bool fits = checker->IsFit(*condition, true);
        // Read after IsFit, as it describes the latest call. An empty name together with true is
        // what a fit looks like.
        return {fits, checker->FailedStates().empty() ? "" : checker->FailedStates().front()};
    }

    testing::TableTexts texts;
    NoIcons icons;
    // Takes the two members above it, and members are initialised in order of declaration, so it
    // must stay below them.
    profiles::DefaultChildrenDataProvider children{texts, icons};
    std::unique_ptr<profiles::ProfilesStorage> profilesStorage;
    engine::Ref<profiles::ProfilesManager> profiles;
    std::optional<FakeDeviceData> deviceHolder;
    std::optional<onboarding::OnBoardingStorage> onBoardingHolder;
    std::optional<play_counters::GamesStorage> gamesHolder;
    std::optional<progress::ProgressSystem> progressHolder;
    FakeAccount account;
    FakeSources sources;
    FixedMetaData metaData;
    NoLookup lookup;
    engine::Ref<IpDataProvider> ipData;
    bool development = false;
    std::unique_ptr<ConditionChecker> checker;
};

// Each family: a fitting case, and failing ones with the name they leave.
TEST_F(ConditionCheckerTest, EachTestFamilyPassesOrNamesTheTestThatFailed) {
    auto& onBoarding = *onBoardingHolder;
    // The same game is registered from two sources. A condition by key counts both and reaches 2,
    // while one by the source "Push" finds 1 and fails when it asks for 2.
    progressHolder->RegisterProgress({"memory", progress::ProgressType::GamePlayedWithLevelComplete, "Games"});
    progressHolder->RegisterProgress({"memory", progress::ProgressType::GamePlayedWithLevelComplete, "Push"});
    gamesHolder->IncreaseCompletedLevelsCount();
    onBoarding.SetParameter("LearningExpectation", std::vector<std::string>{"PracticeBasicMath", "ImproveSpeech"});
    onBoarding.SetParameter("ParentStruggles", std::vector<std::string>{"SleepBattles"});
    // Two spellings of one answer: the key "MATH" with a count of 2 fits, so case is ignored and
    // both are counted. The question "extra" lacks these answers, so AllIncludeAnswers over both
    // questions fails.
    QuestionsRegister::SetAnswers("goals", {"Math", "math"});
    QuestionsRegister::SetAnswers("extra", {"Abc"});
    SurveyRegister::SetSurveyStatus("parents", SurveyStatus::Completed);
    // Age 4 lies outside the listed ages 5 and 6 but counts as set. "Leo" has three letters, the
    // upper end of the range 2 to 3, so the range includes its end.
    Child()->SetAge(4);
    Child()->SetName("Leo");
    metaData.flowId = "web-1";
    // One view with two answers. Asking for "math" alone fits with the match type Contains and
    // fails without it. Requiring the view twice fails, because the single entry does not serve
    // for both.
    metaData.answers = {{"academic-skills", {"math", "reading"}}};
    // The campaign is matched by searching for the pattern: "sale_\d+" is found inside
    // "spring_sale_2026", while "^winter" is not. As the data is not organic, a condition asking
    // for organic fails.
    sources.conversion = ConversionData{"ads", std::string("spring_sale_2026"), false};

    // The failed field is the name expected first in FailedStates, and an empty text for a case
    // that fits.
    struct Case {
        const char* json;
        bool fits;
        const char* failed;
    };
    // Some rows fix rules that the field names do not show. A version bound that is no version,
    // "one", fails rather than being ignored. Learning expectations must all be present:
    // "PracticeBasicMath" is set but "BoostVocabulary" is not, so the pair fails. Of the parent
    // struggles one is enough: "SleepBattles" alone satisfies a list that also names
    // "ShortAttention".
    const Case cases[] = {
        {R"({"Id":"c"})", true, ""},
        {R"({"Id":"c","SessionState":{"Count":1}})", true, ""},
        {R"({"Id":"c","SessionState":{"Count":2}})", false, "SessionState"},
        {R"({"Id":"c","MinInstallAppVersion":"0.1"})", true, ""},
        {R"({"Id":"c","MinInstallAppVersion":"0.2"})", false, "MinInstallAppVersion"},
        {R"({"Id":"c","MaxInstallAppVersion":"one"})", false, "MaxInstallAppVersion"},
        // Device bounds run the other way: a device above the minimum fails it.
        {R"({"Id":"c","MinDeviceOSVersion":"10.0"})", false, "MinDeviceOSVersion"},
        {R"({"Id":"c","MaxDeviceOSVersion":"10.0"})", true, ""},
        {R"({"Id":"c","IsIPad":false})", false, "IsIPad"},
        {R"({"Id":"c","SuitableSystemLanguage":["German"]})", false, "SuitableSystemLanguage"},
        {R"({"Id":"c","SuitableLanguages":["English"]})", true, ""},
        {R"({"Id":"c","SuitableCountryCodes":["us"]})", true, ""},
        {R"({"Id":"c","ExcludeCountryCodes":["US"]})", false, "ExcludeCountryCodes"},
        {R"({"Id":"c","SuitableTimezones":["europe/berlin"]})", false, "SuitableTimezones"},
        {R"({"Id":"c","ProgressStates":[{"ProgressType":1,"Key":"memory","Count":2}]})", true, ""},
        {R"({"Id":"c","ProgressStates":[{"ProgressType":1,"Source":"Push","Count":2}]})", false, "ProgressStates"},
        {R"({"Id":"c","CompletedLevelsCountState":{"Count":1,"Historically":true}})", true, ""},
        {R"({"Id":"c","PlayedGamesIdsState":[{"Key":"memory"}]})", false, "PlayedGamesIdsState"},
        {R"({"Id":"c","SuitableAuthenticationTypes":["SignIn"]})", false, "SuitableAuthenticationTypes"},
        {R"({"Id":"c","ExcludeWebFlowIds":["web-1"]})", false, "ExcludeWebFlowIds"},
        {R"({"Id":"c","UserLoggedIn":false})", true, ""},
        {R"({"Id":"c","SuitableUserTypes":["paid"]})", false, "SuitableUserTypes"},
        {R"({"Id":"c","PushNotificationClicked":false})", false, "PushNotificationClicked"},
        {R"({"Id":"c","SuitablePushPermissionStatuses":["Denied"]})", false, "SuitablePushPermissionStatuses"},
        {R"({"Id":"c","IncludePreviousConditions":["other"]})", false, "IncludePreviousConditions"},
        {R"({"Id":"c","ExcludePreviousConditions":["other"]})", true, ""},
        {R"({"Id":"c","SurveyStates":[{"Id":"parents","ExcludeStatus":["Completed"]}]})", false,
         "SurveyStates.ExcludeStatus"},
        {R"({"Id":"c","QuestionsState":[{"Ids":["goals"],"IncludeAnswers":[{"Key":"MATH","Count":2}]}]})", true, ""},
        {R"({"Id":"c","QuestionsState":[{"Ids":["goals","extra"],"AllIncludeAnswers":["Math","math"]}]})", false,
         "QuestionsState.AllIncludeAnswers"},
        {R"({"Id":"c","IncludeLearningExpectations":["PracticeBasicMath"]})", true, ""},
        {R"({"Id":"c","IncludeLearningExpectations":["PracticeBasicMath","BoostVocabulary"]})", false,
         "IncludeLearningExpectations"},
        {R"({"Id":"c","IncludeParentStruggles":["SleepBattles","ShortAttention"]})", true, ""},
        {R"({"Id":"c","LearningTimeCountState":{"Count":0}})", false, "LearningTimeCountState"},
        {R"({"Id":"c","IsAgeSet":true})", true, ""},
        {R"({"Id":"c","ConversionDataState":{"IncludeMediaSource":["ads"],"Campaign":"sale_\\d+"}})", true, ""},
        {R"({"Id":"c","ConversionDataState":{"IsOrganic":true}})", false, "IsOrganic"},
        {R"({"Id":"c","ConversionDataState":{"Campaign":"^winter"}})", false, "Campaign"},
        {R"({"Id":"c","IncludePlayerAges":[5,6]})", false, "IncludePlayerAges"},
        {R"({"Id":"c","PerformedQuickActionsStates":[{"Key":"open_games"}]})", true, ""},
        {R"({"Id":"c","ChildNameState":{"LettersCountState":{"IncludeRange":{"Min":2,"Max":3}},"SuitableLanguages":["English"]}})",
         true, ""},
        {R"({"Id":"c","ChildNameState":{"SuitableLanguages":["Russian"]}})", false, "SuitableLanguages"},
        {R"({"Id":"c","ChildNameState":{"RequiredDefaultName":true}})", false, "RequiredDefaultName"},
        {R"({"Id":"c","SuitableMicrophonePermissionStatus":"Authorized"})", false,
         "SuitableMicrophonePermissionStatus"},
        {R"({"Id":"c","SuitableSpeechRecognitionPermissionStatus":"Authorized"})", true, ""},
        {R"({"Id":"c","RequiredWebQuizAnswers":["academic-skills","academic-skills"]})", false,
         "RequiredWebQuizAnswers"},
        {R"({"Id":"c","WebQuizAnswerStates":[{"ViewName":"academic-skills","AnswerIds":["math"],"MatchType":"Contains"}]})",
         true, ""},
        {R"({"Id":"c","WebQuizAnswerStates":[{"ViewName":"academic-skills","AnswerIds":["math"]}]})", false,
         "WebQuizAnswerStates"},
    };
    // One checker serves all rows, so a fit that follows a failure also proves that the old name
    // was cleared. Failures do not stop the loop, and the JSON in the message tells the rows
    // apart.
    for (auto& c : cases) {
        auto [fits, failed] = Check(c.json);
        EXPECT_EQ(fits, c.fits) << c.json;
        EXPECT_EQ(failed, c.failed) << c.json;
    }
}

TEST_F(ConditionCheckerTest, AConditionBeingActedOnFailsUnlessItAllowsLoops) {
    // Marks "popup" as being acted on, which also records it as a previous condition: the last two
    // checks, with another id, find it there.
    ConditionsBuffer::SetCurrentProcessedConditionId("popup");
    EXPECT_EQ(Check(R"({"Id":"popup"})"), std::pair(false, std::string("AllowConditionLoop")));
    EXPECT_TRUE(Check(R"({"Id":"popup","AllowConditionLoop":true})").first);
    EXPECT_TRUE(Check(R"({"Id":"next","IncludePreviousConditions":["popup"]})").first);
    EXPECT_FALSE(Check(R"({"Id":"next","ExcludePreviousConditions":["popup"]})").first);
}

TEST_F(ConditionCheckerTest, RepeatTestsCountHoursAndCalendarDaysSinceTheConditionWasActedOn) {
    // Loops are allowed because "rate" is later set as the condition being acted on. Without that,
    // the loop test would fail it and the repeat tests would not be the ones reported.
    const char* delay = R"({"Id":"rate","AllowConditionLoop":true,"RepeatDelayInHours":24})";
    const char* cooldown =
        R"({"Id":"rate","AllowConditionLoop":true,"RepeatDaysCooldown":{"IncludeRange":{"Min":1,"Max":100}}})";
    // A condition not yet acted on has no time to measure from, and passes both tests.
    EXPECT_TRUE(Check(delay).first);
    EXPECT_TRUE(Check(cooldown).first);
    ConditionsBuffer::SetCurrentProcessedConditionId("rate");  // 12:00
    // Now 23:30 on the same day: zero calendar days have passed, below the minimum of 1.
    clock->Advance(11.5 * 3600);
    EXPECT_EQ(Check(cooldown), std::pair(false, std::string("RepeatDaysCooldown")));
    clock->Advance(0.5 * 3600 + 60);  // one minute after midnight
    // Only 12 hours and one minute have passed, but the date has changed, so the cooldown counts
    // one day and fits while the 24 hour delay still fails.
    EXPECT_TRUE(Check(cooldown).first);
    EXPECT_EQ(Check(delay), std::pair(false, std::string("RepeatDelayInHours")));
    clock->Advance(12 * 3600);
    // 24 hours and one minute in total, just past the delay.
    EXPECT_TRUE(Check(delay).first);
}

TEST_F(ConditionCheckerTest, BufferTimeStatesPassWhenAnyOfThemPasses) {
    ConditionsBuffer::Add("custom_review_skipped");
    clock->Advance(5 * 3600);
    // Five hours after the entry was added, the 48 hour state fails and the 4 hour state passes,
    // which is enough for the time states as a group. The existence state is met as well.
    EXPECT_TRUE(Check(R"({"Id":"c","ConditionsBufferState":[
        {"Value":"custom_review_skipped","IsExist":true,"Historically":true},
        {"Value":"custom_review_skipped","LastUpdateTimeInHours":48},
        {"Value":"custom_review_skipped","LastUpdateTimeInHours":4}]})")
                    .first);
    // Nothing was added under this value, so existence fails and is named as a nested test of its
    // own, apart from the time states.
    EXPECT_EQ(Check(R"({"Id":"c","ConditionsBufferState":[{"Value":"custom_review_submitted","IsExist":true}]})"),
              std::pair(false, std::string("ConditionsBufferState.IsExist")));
    // Five hours is less than the six asked for, and no other time state is there to pass in its
    // place.
    EXPECT_EQ(
        Check(R"({"Id":"c","ConditionsBufferState":[{"Value":"custom_review_skipped","LastUpdateTimeInHours":6}]})"),
        std::pair(false, std::string("ConditionsBufferState.LastUpdateTimeInHours")));
}

TEST_F(ConditionCheckerTest, ChildNamesAreTestedAgainstAlphabetsAndExcludedTexts) {
    const char* english = R"({"Id":"c","ChildNameState":{"SuitableLanguages":["English"]}})";
    // Cyrillic letters are not in the English alphabet, so one name is enough to fail the language
    // test.
    Child()->SetName("Миша");
    EXPECT_FALSE(Check(english).first);
    // An empty name counts as the default one, so it meets RequiredDefaultName; it passes the
    // English test too.
    Child()->SetName("");
    EXPECT_TRUE(Check(english).first);
    EXPECT_TRUE(Check(R"({"Id":"c","ChildNameState":{"RequiredDefaultName":true}})").first);
    // Equals the Russian text of "your_kid", though the app runs in English. The name reported for
    // this failure is spelt differently from the JSON field, which matters when searching a log
    // for it.
    Child()->SetName("ваш малыш");
    EXPECT_EQ(Check(R"({"Id":"c","ChildNameState":{"ExcludeChildNamesLocalizationKeys":["your_kid"]}})"),
              std::pair(false, std::string("ExcludedChildNamesLocalizationKeys")));
}

TEST_F(ConditionCheckerTest, ResultsAreLoggedOnlyInDevelopmentMode) {
    // The session count is 1 here, so asking for 5 fails in both halves. Different ids keep the
    // two results apart in the feed.
    Check(R"({"Id":"quiet","SessionState":{"Count":5}})");
    EXPECT_FALSE(FeedHas("quiet"));
    development = true;
    Check(R"({"Id":"loud","SessionState":{"Count":5}})");
    EXPECT_TRUE(FeedHas("Condition: 'loud'"));
    EXPECT_TRUE(FeedHas("Failed states: SessionState"));
}

}  // namespace
}  // namespace core::condition_checker

namespace core::condition_checker {
namespace {

// The window and trigger checkers hold a reference to the general checker, so both are rebuilt for
// each test after it exists.
class EventCheckersTest : public ConditionCheckerTest {
protected:
    bool Window(std::string_view json, std::optional<std::string> previous, std::optional<std::string> next) {
        auto condition = ConditionConverter::ReadJson(json);
        // A cast to a reference throws std::bad_cast if the JSON was read as another kind of
        // condition. The JSON names no kind, so it must carry a window field, even one with an
        // empty list.
        return windowsHolder->IsFit(dynamic_cast<WindowCondition&>(*condition), previous, next);
    }
    bool Trigger(std::string_view json, std::string_view key) {
        auto condition = ConditionConverter::ReadJson(json);
        return triggersHolder->IsFit(dynamic_cast<TriggerCondition&>(*condition), key);
    }
    void SetUp() override {
        // Must come first, as the two lines below dereference the checker it creates.
        ConditionCheckerTest::SetUp();
        windowsHolder.emplace(*checker, [this] { return development; });
        triggersHolder.emplace(*checker, [this] { return development; });
    }
    std::optional<WindowConditionChecker> windowsHolder;
    std::optional<TriggerConditionChecker> triggersHolder;
};

TEST_F(EventCheckersTest, PreviousAndNextScreensMustMatchTheirListedKeysAndCounts) {
    const char* fromGames = R"({"Id":"w","PreviousWindows":[{"Key":"GameSelection"}]})";
    EXPECT_TRUE(Window(fromGames, "GameSelection", "Settings"));
    EXPECT_FALSE(Window(fromGames, "Settings", std::nullopt));
    EXPECT_EQ(windowsHolder->FailedStates(), std::vector<std::string>{"PreviousWindows"});
    // With the setting for an empty previous window unset, a missing previous screen cannot match
    // a list that has entries.
    EXPECT_FALSE(Window(fromGames, std::nullopt, std::nullopt));

    // IncludeCounts names exact counts. The counter is kept under the screen's key, so the
    // condition fails at 2 and fits once the third increase makes it 3.
    const char* thirdShow = R"({"Id":"w","PreviousWindows":[{"Key":"GameSelection","IncludeCounts":[3]}]})";
    ConditionsCounterRegister::IncreaseCounter("GameSelection");
    ConditionsCounterRegister::IncreaseCounter("GameSelection");
    EXPECT_FALSE(Window(thirdShow, "GameSelection", std::nullopt));
    ConditionsCounterRegister::IncreaseCounter("GameSelection");
    EXPECT_TRUE(Window(thirdShow, "GameSelection", std::nullopt));
    // The count is 3, so the entry asking for 4 fails, and with it the whole list.
    EXPECT_FALSE(Window(R"({"Id":"w","PreviousWindows":[{"Key":"GameSelection","Count":3},
                                                       {"Key":"GameSelection","Count":4}]})",
                        "GameSelection", std::nullopt));

    // Fits although "Settings" is required before: the allowed empty previous screen skips that
    // list.
    EXPECT_TRUE(Window(R"({"Id":"w","AllowEmptyPreviousWindow":true,"PreviousWindows":[{"Key":"Settings"}]})",
                       std::nullopt, std::nullopt));
    EXPECT_FALSE(Window(R"({"Id":"w","AllowEmptyPreviousWindow":false})", std::nullopt, std::nullopt));
    EXPECT_EQ(windowsHolder->FailedStates(), std::vector<std::string>{"AllowEmptyPreviousWindow"});
    // The setting rejects a missing screen, not a present one, so with "Settings" before it the
    // same condition fits.
    EXPECT_TRUE(Window(R"({"Id":"w","AllowEmptyPreviousWindow":false})", "Settings", std::nullopt));
    // An empty list sets no limit, whereas the next check needs "Rate" and has no next screen to
    // offer.
    EXPECT_TRUE(Window(R"({"Id":"w","NextWindows":[]})", "Settings", std::nullopt));
    EXPECT_FALSE(Window(R"({"Id":"w","NextWindows":[{"Key":"Rate"}]})", "Settings", std::nullopt));
}

TEST_F(EventCheckersTest, ATriggerFitsOnlyItsListedKeysWithTheirCounts) {
    const char* won = R"({"Id":"t","Triggers":[{"Key":"level_won"},{"Key":"level_lost","Count":2}]})";
    EXPECT_TRUE(Trigger(won, "level_won"));
    // Switched on so that the failure below also reaches the feed, under the trigger's key.
    development = true;
    EXPECT_FALSE(Trigger(won, "game_left"));
    EXPECT_EQ(triggersHolder->FailedStates(), std::vector<std::string>{"game_left"});
    EXPECT_TRUE(FeedHas("Failed states: game_left"));
    // The key is listed but its counter was not raised in this test, so the count of 2 is not met.
    EXPECT_FALSE(Trigger(won, "level_lost"));
    // Both calls throw before a result exists, so a caller has to handle them apart from an
    // ordinary false.
    EXPECT_THROW(Trigger(R"({"Id":"t","Triggers":[]})", "level_won"), std::invalid_argument);
    EXPECT_THROW(Trigger(won, " "), std::invalid_argument);
}

}  // namespace
}  // namespace core::condition_checker
