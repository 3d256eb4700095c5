/*
 * Checks that the condition stores keep the right things across a launch: counters, markers,
 * processed conditions, answers, survey statuses and the IP lookup's values. Most tests write
 * through a store's static methods, call Restart to drop what is held in memory, then read again
 * to tell session values from saved ones. The stores are process-wide, so the fixture restarts
 * them around each test. The IP test has no use for Restart: it builds a second provider over the
 * same preferences instead.
 */
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/conditions/ip_data_provider.hpp"
#include "core/conditions/questions_register.hpp"
#include "core/conditions/survey_register.hpp"

namespace core::conditions {
namespace {

// Restart runs after the base set-up and before the base tear-down, so the stores are emptied
// while the base fixture's environment is still in place and no test sees another's session.
class ConditionStoresTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Restart();
    }
    void TearDown() override {
        Restart();
        CoreTest::TearDown();
    }
    // What a new launch starts with.
    static void Restart() {
        ConditionsCounterRegister::Reset();
        ConditionsBuffer::Reset();
        QuestionsRegister::Unload();
        SurveyRegister::Unload();
    }
};

TEST_F(ConditionStoresTest, CountersKeepTheSessionInMemoryAndTheLifetimeInPreferences) {
    ConditionsCounterRegister::IncreaseCounter("GameSelection");
    ConditionsCounterRegister::IncreaseCounter("GameSelection");
    // The flag picks the scope: false reads the session, true the lifetime. Two increases give 2
    // in both; after Restart the session reads 0 and the lifetime still 2.
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("GameSelection", false), 2);
    Restart();
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("GameSelection", false), 0);
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("GameSelection", true), 2);
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt("counter_register_GameSelection"), 2);

    // Reading a counter that was never raised gives 0 and must not create its preference.
    EXPECT_EQ(ConditionsCounterRegister::GetCounter("Settings", true), 0);
    EXPECT_FALSE(foundation::PlayerPrefs::Store().HasKey("counter_register_Settings"));
    EXPECT_THROW(ConditionsCounterRegister::IncreaseCounter("  "), std::invalid_argument);
}

TEST_F(ConditionStoresTest, AKeyCountStateWithoutValuesAsksThatTheKeyHappened) {
    // With only Key set, the state fits once the count is above zero; with Count = 0 it fits only
    // while the key has not happened. One increase therefore flips both results.
    KeyCountState happened;
    happened.Key = "rate_popup";
    KeyCountState never = happened;
    never.Count = 0;
    EXPECT_FALSE(KeyCountStateChecker::IsFit(happened));
    EXPECT_TRUE(KeyCountStateChecker::IsFit(never));
    ConditionsCounterRegister::IncreaseCounter("rate_popup");
    EXPECT_TRUE(KeyCountStateChecker::IsFit(happened));
    EXPECT_FALSE(KeyCountStateChecker::IsFit(never));
    EXPECT_THROW(KeyCountStateChecker::IsFit(KeyCountState{}), std::invalid_argument);
}

TEST_F(ConditionStoresTest, TheBufferRemembersMarkersAndProcessedConditionsWithTheirTimes) {
    ConditionsBuffer::Add("custom_review_skipped");
    EXPECT_TRUE(ConditionsBuffer::Exist("custom_review_skipped", false));
    EXPECT_TRUE(ConditionsBuffer::Exist("custom_review_skipped", true));
    // The hour separates the time of writing from the time of reading: the marker must still
    // report 12:00:00 after Restart, not 13:00:00.
    clock->Advance(3600);
    Restart();
    EXPECT_FALSE(ConditionsBuffer::Exist("custom_review_skipped", false));
    EXPECT_TRUE(ConditionsBuffer::Exist("custom_review_skipped", true));
    EXPECT_EQ(foundation::FormatInvariantDateTime(*ConditionsBuffer::GetLastUpdateDate("custom_review_skipped", true)),
              "03/10/2026 12:00:00");
    // The session scope lost the marker at Restart, so it has no date to give.
    EXPECT_FALSE(ConditionsBuffer::GetLastUpdateDate("custom_review_skipped", false));
    ConditionsBuffer::Remove("custom_review_skipped");
    EXPECT_FALSE(ConditionsBuffer::Exist("custom_review_skipped", true));

    EXPECT_FALSE(ConditionsBuffer::GetConditionLatestProcessedDate("rate_popup"));
    ConditionsBuffer::SetCurrentProcessedConditionId("rate_popup");
    EXPECT_EQ(ConditionsBuffer::CurrentProcessedConditionId(), "rate_popup");
    EXPECT_EQ(foundation::FormatInvariantDateTime(*ConditionsBuffer::GetConditionLatestProcessedDate("rate_popup")),
              "03/10/2026 13:00:00");
    // A refused id must leave the current one as it was.
    EXPECT_THROW(ConditionsBuffer::SetCurrentProcessedConditionId("  "), std::invalid_argument);
    EXPECT_EQ(ConditionsBuffer::CurrentProcessedConditionId(), "rate_popup");
}

TEST_F(ConditionStoresTest, AnswersAndSurveyStatusesAreKept) {
    EXPECT_TRUE(QuestionsRegister::GetAnswers("kid_age").empty());
    // Asking for answers nobody gave must not write the register to disk.
    EXPECT_FALSE(std::filesystem::exists(folder / "QuestionsRegister"));
    QuestionsRegister::SetAnswers("goals", {"Math", "Abc"});
    QuestionsRegister::SetAnswers("empty", {});
    Restart();
    EXPECT_EQ(QuestionsRegister::GetAnswers("goals"), (std::vector<std::string>{"Math", "Abc"}));
    EXPECT_TRUE(QuestionsRegister::GetAnswers("empty").empty());

    // Unlike a counter, a survey status is stored by the mere read: the preference holds "None"
    // before anything was set.
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents"), SurveyStatus::None);
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("parents_survey_status"), "None");
    SurveyRegister::SetSurveyStatus("parents", SurveyStatus::Completed);
    SurveyRegister::SetSurveyAvailable(true);
    SurveyRegister::SetTrustPilotSurveyState(true);
    Restart();
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("parents"), SurveyStatus::Completed);
    // Availability lasts for the session only, while the status and the other flag survive the
    // restart.
    EXPECT_FALSE(SurveyRegister::SurveyAvailable());
    EXPECT_TRUE(SurveyRegister::TrustPilotSurveyState());
}

// Answers with tasks that are already finished, so Result() in the test has nothing to wait for.
// The provider works on this very object, as later changes to data and fail reach it; the lookup
// must outlive the provider.
class FixedLookup final : public IIpLookup {
public:
    IpData data;
    bool fail = false;
    engine::Task<IpData> GetIpDataAsync() override {
        if (fail) return engine::Task<IpData>::FromException(std::make_exception_ptr(std::runtime_error("offline")));
        return engine::Task<IpData>::FromResult(data);
    }
};

TEST_F(ConditionStoresTest, TheIpLookupKeepsEarlierValuesItDidNotReplace) {
    FixedLookup lookup;
    lookup.data = {"us", "America/New_York"};
    {
        // The first provider ends with this block, so the second can know the time zone only from
        // what was saved.
        auto provider = engine::New<IpDataProvider>(lookup);
        provider->InitializeAsync().Result();
        EXPECT_EQ(provider->CountryCode(), "US");
    }
    // An empty time zone in the reply does not replace the earlier one, while the new country
    // does, in upper case.
    lookup.data = {"de", ""};
    auto provider = engine::New<IpDataProvider>(lookup);
    provider->InitializeAsync().Result();
    EXPECT_EQ(provider->CountryCode(), "DE");
    EXPECT_EQ(provider->Timezone(), "America/New_York");
    // A failed lookup surfaces through the task and leaves the known values alone.
    lookup.fail = true;
    auto failed = provider->InitializeAsync();
    EXPECT_THROW(failed.Result(), std::runtime_error);
    EXPECT_EQ(provider->CountryCode(), "DE");
}

}  // namespace
}  // namespace core::conditions
