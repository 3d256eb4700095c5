/*
 * Builds each onboarding event as an ordered JSON object and hands it to the statistics service.
 * Page events start from PageBaseData, add their own fields and then merge the maps carried by the
 * page result, so a later map replaces an earlier value of the same name. Completion events also
 * carry the time from the timer that StartOnBoardingTimer starts. On the other side, pages collect
 * their answers in OnboardingPageAnalyticsData, and ToMap copies them into a map of the kind
 * merged here.
 */
#include "screens/onboarding/onboarding_analytics.hpp"

#include "foundation/time_tracking/time_tracker.hpp"
#include "integrations/analytics/statistic.hpp"

#include <stdexcept>

namespace screens::onboarding {

namespace {

using Event = nlohmann::ordered_json;

// Copies every entry of the page's map, replacing equal names.
void Append(Event& event, const AnalyticsMap& map) {
    // The maps are optional, and a value that is not an object has no names to copy, so both cases
    // add nothing.
    if (!map || !map->is_object()) return;
    for (const auto& [name, value] : map->items()) event[name] = value;
}

}  // namespace

nlohmann::ordered_json OnBoardingAnalytics::PageBaseData(const PageDataPtr& page) {
    Event data;
    // Without a page the three keys are still sent, as null, so the event keeps its shape.
    if (!page) {
        data[PageTopicKey] = nullptr;
        data[PageViewIdKey] = nullptr;
        data[PageFlowIdKey] = nullptr;
        return data;
    }
    data[PageTopicKey] = engine::EnumName(page->ViewSettings().PageType());
    data[PageViewIdKey] = page->Key();
    data[PageFlowIdKey] = page->Flow().Id;
    return data;
}

void OnBoardingAnalytics::StartOnBoardingTimer() {
    foundation::TimeTrackingService::Start(CompleteKey, foundation::PauseTrackerTypes::ApplicationPause);
}

void OnBoardingAnalytics::SendEvent_ShownScreenView(const PageResult& result) {
    auto event = PageBaseData(result.PageData);
    event[GroupIdKey] = result.PageData ? result.PageData->GroupId() : std::string();
    event[PageOrderKey] = result.PageOrder;
    Append(event, result.BaseAnalyticsData);
    integrations::Statistic::Send(ShownScreenViewKey, event);
}

void OnBoardingAnalytics::SendEvent_PageCompleted(const PageResult& result) {
    auto event = PageBaseData(result.PageData);
    event[GroupIdKey] = result.PageData ? result.PageData->GroupId() : std::string();
    event[SkippedKey] = result.IsSkipped;
    event[PageOrderKey] = result.PageOrder;
    Append(event, result.InteractionData);
    // Comes last, so on equal names the base data wins over the interaction data and the fields
    // set above.
    Append(event, result.BaseAnalyticsData);
    integrations::Statistic::Send(PageCompletedKey, event);
}

void OnBoardingAnalytics::SendEvent_BackClick(const PageResult& result) {
    auto event = PageBaseData(result.PageData);
    Append(event, result.BaseAnalyticsData);
    integrations::Statistic::Send(BackClickKey, event);
}

void OnBoardingAnalytics::SendEvent_PagesGroupCompleted(const std::string& groupId, bool skipped) {
    // Inner lists of two that start with a string make nlohmann::json build an object here, not an
    // array.
    integrations::Statistic::Send(GroupCompletedKey, Event{{GroupIdKey, groupId}, {SkippedKey, skipped}});
}

void OnBoardingAnalytics::SendEvent_OnBoardingCompleteWithSkip(const PageDataPtr& lastPage, bool skipped,
                                                               const std::vector<std::string>& skippedGroups) {
    auto event = PageBaseData(lastPage);
    event[SkippedKey] = skipped;
    // Sent as JSON text, not as an array: groups a and b become the string ["a","b"], and no
    // groups become [].
    event[SkippedGroupsKey] = nlohmann::json(skippedGroups).dump();
    event[TimeKey] = SpentSeconds();
    integrations::Statistic::Send(CompleteKey, event);
}

void OnBoardingAnalytics::SendEvent_OnBoardingCompleteWithoutSkip() {
    integrations::Statistic::Send(CompleteKey, Event{{SkippedKey, false}, {TimeKey, SpentSeconds()}});
}

double OnBoardingAnalytics::SpentSeconds() {
    if (!foundation::TimeTrackingService::IsTrackerExist(CompleteKey)) return 0;
    auto spent = foundation::TimeTrackingService::Stop(CompleteKey, true);
    // Keeps the fraction, so 1500 ms gives 1.5.
    return std::chrono::duration<double>(spent).count();
}

OnboardingPageAnalyticsData& OnboardingPageAnalyticsData::AddParameter(const std::string& answer) {
    // One counter serves the text, number and yes/no overloads: a text followed by a number gives
    // answer_0 and answer_1. The object sorts its keys as text, so answer_10 comes before answer_2
    // when the map is copied into an event.
    _data[SingleAnswerKey + std::to_string(_answersCounter)] = answer;
    ++_answersCounter;
    return *this;
}

OnboardingPageAnalyticsData& OnboardingPageAnalyticsData::AddParameter(int64_t answer) {
    _data[SingleAnswerKey + std::to_string(_answersCounter)] = answer;
    ++_answersCounter;
    return *this;
}

// A plain int converts equally well to bool and to int64_t, so callers must pass the exact type.
// Text literals go to the const char* overload; without it they would land here and be stored as
// true.
OnboardingPageAnalyticsData& OnboardingPageAnalyticsData::AddParameter(bool answer) {
    _data[SingleAnswerKey + std::to_string(_answersCounter)] = answer;
    ++_answersCounter;
    return *this;
}

OnboardingPageAnalyticsData& OnboardingPageAnalyticsData::AddListParameter(const std::vector<std::string>& answers) {
    // The list has one fixed key, so without this check a second list would silently replace the
    // first.
    if (_data.contains(AnswersListKey)) throw std::logic_error("The answer list is already set.");
    _data[AnswersListKey] = nlohmann::json(answers).dump();
    return *this;
}

}  // namespace screens::onboarding
