// Reading the question-flow records: the settings record's kind chosen by its markers, the strict
// property names, the required properties and the defaults.
#include "foundation/json/json_converters.hpp"
#include "screens/questions/question_records.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace screens::questions {
namespace {

using Json = nlohmann::json;

// Each test feeds JSON text to QuestionSettingsReader and checks the record or the exception it
// gives. The reset after each test keeps what JsonReflectionUtils holds from reaching the next
// one.
class QuestionRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { foundation::JsonReflectionUtils::Reset(); }
};

// Compares the exact type. A dynamic cast would also accept subclasses, and a row expecting plain
// QuestionSettings would then pass for any kind.
template <class T>
bool Is(const std::shared_ptr<QuestionSettings>& settings) {
    // A null pointer is no kind of record, and it must not be dereferenced below.
    if (!settings) return false;
    // typeid on a reference to the base gives the type of the object itself, not of the pointer.
    const QuestionSettings& record = *settings;
    return typeid(record) == typeid(T);
}

TEST_F(QuestionRecordsTest, TheMarkersPresentChooseTheSettingsRecord) {
    // Pairs a JSON text with the instantiation of Is that must accept its record.
    struct Case {
        const char* json;
        bool (*is)(const std::shared_ptr<QuestionSettings>&);
    };
    // Presence decides, not value: ActiveVideoNumber counts even when null,
    // CompleteOnAnswerSelected even when false. Where markers meet, SkillLevel wins over
    // CompleteOnAnswerSelected and ProgressBarFillTime, while RedirectUrl wins over SkillLevel.
    const Case cases[] = {
        {R"({"LocalizationKeys": {"header": "h"}, "IsBackAvailable": true})", &Is<QuestionSettings>},
        {R"({"RedirectUrl": "https://store.test/pello"})", &Is<RedirectQuestionSettings>},
        {R"({"EndQuestionPopupLocalizationKey": "bye"})", &Is<QuestionWithInformationPopupSettings>},
        {R"({"ProgressBarFillIndex": 2})", &Is<LearningPlanQuestionSettings>},
        {R"({"ActiveVideoNumber": null})", &Is<VideoQuestionSettings>},
        {R"({"SkillLevel": 1, "CompleteOnAnswerSelected": true})", &Is<SkillBarsSettings>},
        {R"({"SkillLevel": 1, "ProgressBarFillTime": 2})", &Is<SkillBarsSettings>},
        {R"({"SkillLevel": 1, "RedirectUrl": "https://x.test"})", &Is<RedirectQuestionSettings>},
        {R"({"CompleteOnAnswerSelected": false})", &Is<SingleSelectQuestionSettings>},
        // Declared on a subclass, so the name passes, but it marks no kind.
        {R"({"ShowLoadingOnComplete": true})", &Is<QuestionSettings>},
    };
    // The JSON is printed on failure, as the loop alone would not tell which row failed.
    for (const auto& c : cases) EXPECT_TRUE(c.is(QuestionSettingsReader::ReadSettings(Json::parse(c.json)))) << c.json;
}

TEST_F(QuestionRecordsTest, ConflictingMarkersUnknownNamesAndMissingRequiredOnesRefuseTheRecord) {
    // The inner try checks the message and throws again; without that second throw the outer check
    // would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                QuestionSettingsReader::ReadSettings(
                    Json::parse(R"({"RedirectUrl": "u", "StartQuestionPopupLocalizationKey": "k"})"));
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "QuestionSettings cannot have conflicting settings.");
                throw;
            }
        },
        std::runtime_error);
    // Progress is set by the coordinator, never configured.
    EXPECT_THROW(QuestionSettingsReader::ReadSettings(Json::parse(R"({"Progress": 2})")),
                 foundation::EnsureValidPropertiesException);
    // Names are matched with their case: "questions" is an unknown name, not the required
    // "Questions".
    EXPECT_THROW(QuestionSettingsReader::ReadFlow(Json::parse(R"({"ProgressCount": 1, "questions": []})")),
                 foundation::EnsureValidPropertiesException);
    // Here the names are valid but the required Questions is absent, which is refused with a
    // runtime error.
    EXPECT_THROW(QuestionSettingsReader::ReadFlow(Json::parse(R"({"ProgressCount": 1})")), std::runtime_error);
    // A question without an Id is refused even though its view settings are complete.
    EXPECT_THROW(QuestionSettingsReader::ReadQuestion(Json::parse(R"({"ViewSettings": {"PrefabId": "v"}})")),
                 std::runtime_error);
    // Null does not stand for the default here: a delay that is present must be a number, and
    // below a flag that is present must be true or false.
    EXPECT_THROW(
        QuestionSettingsReader::ReadSettings(Json::parse(R"({"RedirectUrl": "u", "RedirectActionDelayTime": null})")),
        std::runtime_error);
    EXPECT_THROW(QuestionSettingsReader::ReadSettings(Json::parse(R"({"CompleteOnAnswerSelected": null})")),
                 std::runtime_error);
}

// A number its property cannot hold (too large, or not whole for a count) refuses the record
// instead of being cut to fit; a whole number written with a point is still a count.
TEST_F(QuestionRecordsTest, ANumberItsPropertyCannotHoldRefusesTheRecord) {
    // The limits broken, in order: far above any integer type, not whole, the largest unsigned
    // 64-bit value, an enum number above 32 bits, below the 32-bit minimum of -2147483648, above
    // the largest float of about 3.4e38, and a number written as a string.
    const char* refused[] = {
        R"({"ProgressCount": 6.9e73, "Questions": []})",
        R"({"ProgressCount": 2.5, "Questions": []})",
        R"({"ProgressCount": 18446744073709551615, "Questions": []})",
        R"({"ProgressCount": 1, "Questions": [{"Id": "q", "ViewSettings": {"PrefabId": "v", "QuestionType": 1e12}}]})",
        R"({"ProgressCount": 1, "Questions": [{"Id": "q", "ViewSettings": {"PrefabId": "v",
            "Settings": {"SkillLevel": -3000000000}}}]})",
        R"({"ProgressCount": 1, "Questions": [{"Id": "q", "ViewSettings": {"PrefabId": "v",
            "Settings": {"RedirectUrl": "u", "RedirectActionDelayTime": 1e300}}}]})",
        R"({"ProgressCount": 1, "Questions": [{"Id": "q", "ViewSettings": {"PrefabId": "v",
            "Settings": {"ProgressBarFillIndex": "2"}}}]})",
    };
    // The bad number is read through ReadFlow even when it sits deep in a question's settings, so
    // one such value refuses the whole flow.
    for (const char* json : refused)
        EXPECT_THROW(QuestionSettingsReader::ReadFlow(Json::parse(json)), std::runtime_error) << json;
    // 3.0 has no fraction, so it is read as the count 3. ShowLoadingOnComplete beside SkillLevel
    // is allowed and does not change the kind.
    auto flow = QuestionSettingsReader::ReadFlow(Json::parse(R"({"ProgressCount": 3.0, "Questions": [{"Id": "q",
        "ViewSettings": {"PrefabId": "v", "Settings": {"SkillLevel": 2, "ShowLoadingOnComplete": true}}}]})"));
    EXPECT_EQ(flow->ProgressCount, 3);
    auto skills = std::dynamic_pointer_cast<SkillBarsSettings>(flow->Questions.at(0)->ViewSettings.Settings);
    // Stops the test on a wrong kind, since the next line dereferences the pointer.
    ASSERT_TRUE(skills);
    EXPECT_EQ(skills->SkillLevel, 2);
}

TEST_F(QuestionRecordsTest, AFlowReadsItsQuestionsInOrderWithTheirDefaults) {
    // The three questions give their type in three ways: left out, which becomes Default, as the
    // number 33, which becomes DailyPractice, and by the name FakeLoading.
    auto survey = QuestionSettingsReader::ReadSurveySettings(Json::parse(R"({"Flows": [{
        "Id": "checkin", "ProgressCount": 2,
        "Questions": [
            {"Id": "first", "ViewSettings": {"PrefabId": "question_a"}},
            {"Id": "second", "PageTopic": "topic", "Condition": {"Id": "later", "IsAgeSet": true},
             "ViewSettings": {"PrefabId": "question_b", "QuestionType": 33,
                              "Settings": {"CompleteOnAnswerSelected": true}}},
            {"Id": "third", "ViewSettings": {"PrefabId": "question_c", "QuestionType": "FakeLoading"}}]}]})"));
    auto flow = survey.FindFlow("checkin");
    ASSERT_TRUE(flow);
    // An unknown id gives an empty pointer, not an exception.
    EXPECT_FALSE(survey.FindFlow("other"));
    EXPECT_FALSE(flow->Condition);
    // Has to stop the test when the size is wrong, because the lines below index the questions
    // without a bounds check.
    ASSERT_EQ(flow->Questions.size(), 3u);
    const auto& first = *flow->Questions[0];
    EXPECT_EQ(first.ViewSettings.QuestionType, QuestionType::Default);
    EXPECT_FALSE(first.Condition);
    // Settings left out stay null; no default record is made for them.
    EXPECT_FALSE(first.ViewSettings.Settings);
    const auto& second = *flow->Questions[1];
    EXPECT_EQ(second.ViewSettings.QuestionType, QuestionType::DailyPractice);
    EXPECT_EQ(second.PageTopic, "topic");
    ASSERT_TRUE(second.Condition);
    EXPECT_EQ(second.Condition->Id, "later");
    EXPECT_TRUE(Is<SingleSelectQuestionSettings>(second.ViewSettings.Settings));
    EXPECT_EQ(flow->Questions[2]->ViewSettings.QuestionType, QuestionType::FakeLoading);
}

TEST_F(QuestionRecordsTest, RecordsMadeInCodeRefuseANullIdAndClampTheirProgress) {
    EXPECT_THROW(Question(nullptr, nullptr, {}, std::nullopt), std::invalid_argument);
    // Negative progress and count are raised to 0 in the constructor: -3 and -1 both become 0.
    QuestionSettings settings({}, std::nullopt, true, -3, -1);
    EXPECT_EQ(settings.Progress, 0);
    EXPECT_EQ(settings.ProgressCount, 0);
}

}  // namespace
}  // namespace screens::questions
