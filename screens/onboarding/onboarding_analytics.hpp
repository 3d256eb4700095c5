#pragma once
// The onboarding's analytics: one event for each page shown, completed or skipped, each Back, each
// group that ends and the end of the questionnaire, with the time it took (pauses left out).

#include "screens/onboarding/page_records.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace screens::onboarding {

class OnBoardingAnalytics final {
public:
    static constexpr const char* ShownScreenViewKey = "onboarding_screen";
    static constexpr const char* PageCompletedKey = "onboarding_page_completed";
    static constexpr const char* BackClickKey = "onboarding_back_button_tap";
    static constexpr const char* GroupCompletedKey = "onboarding_group_completed";
    // Also the name of the questionnaire's timer.
    static constexpr const char* CompleteKey = "onboarding_completed";
    static constexpr const char* PageTopicKey = "page_topic";
    static constexpr const char* PageViewIdKey = "view_id";
    static constexpr const char* PageFlowIdKey = "flow_id";
    static constexpr const char* GroupIdKey = "group_id";
    static constexpr const char* SkippedKey = "skipped";
    static constexpr const char* SkippedGroupsKey = "skipped_groups";
    static constexpr const char* TimeKey = "time";
    static constexpr const char* PageOrderKey = "page_order";

    // Starts the timer again from now.
    void StartOnBoardingTimer();
    void SendEvent_ShownScreenView(const PageResult& result);
    void SendEvent_PageCompleted(const PageResult& result);
    void SendEvent_BackClick(const PageResult& result);
    void SendEvent_PagesGroupCompleted(const std::string& groupId, bool skipped);
    void SendEvent_OnBoardingCompleteWithSkip(const PageDataPtr& lastPage, bool skipped,
                                              const std::vector<std::string>& skippedGroups);
    void SendEvent_OnBoardingCompleteWithoutSkip();

    // The topic, view id and flow id of a page; null values without one.
    static nlohmann::ordered_json PageBaseData(const PageDataPtr& page);

private:
    // Stops and forgets the timer; 0 without one.
    static double SpentSeconds();
};

// The answers a page reports: "answer_0", "answer_1" ... and one "answer_list".
class OnboardingPageAnalyticsData final {
public:
    static constexpr const char* SingleAnswerKey = "answer_";
    static constexpr const char* AnswersListKey = "answer_list";

    OnboardingPageAnalyticsData& AddParameter(const std::string& answer);
    // A number or a yes/no value, kept as such.
    OnboardingPageAnalyticsData& AddParameter(int64_t answer);
    OnboardingPageAnalyticsData& AddParameter(bool answer);
    OnboardingPageAnalyticsData& AddParameter(const char* answer) { return AddParameter(std::string(answer)); }
    // Throws std::logic_error on a second list.
    OnboardingPageAnalyticsData& AddListParameter(const std::vector<std::string>& answers);
    const nlohmann::json& Data() const noexcept { return _data; }
    AnalyticsMap ToMap() const { return std::make_shared<const nlohmann::json>(_data); }

private:
    nlohmann::json _data = nlohmann::json::object();
    int32_t _answersCounter = 0;
};

}  // namespace screens::onboarding
