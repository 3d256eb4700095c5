/*
 * Sends two fetch results through the static Statistic service and compares the resulting events,
 * name and JSON joined, with exact text. This fixes the field order as well as the values.
 */
#include "core/initiators/remote_configs_event_sender.hpp"
#include "integrations/analytics/statistic.hpp"

#include <gtest/gtest.h>

namespace core::initiators {
namespace {

class Recorder final : public integrations::IAnalyticService {
public:
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        events.push_back(name + data.dump());
    }
    std::string TypeName() const override { return "Recorder"; }
    std::vector<std::string> events;
};

TEST(RemoteConfigsEventTest, OneEventPerProcessWithTheThrottlingAndTimeOutOnlyWhenTheyApply) {
    auto recorder = std::make_shared<Recorder>();
    integrations::Statistic::AddAnalyticService(recorder);
    // This throttled result keeps its 30 as left_throttling_time and gets -1 for the time-out. The
    // next one, flagged true, gets -1 for throttling although 30 is passed, and reports its limit
    // of 5.
    FirebaseRemoteConfigsEventSender::Send({1.5, 5, false, "Failure", "Throttled", 30});
    FirebaseRemoteConfigsEventSender::Send({5, 5, true, "Pending", "", 30});
    EXPECT_EQ(
        recorder->events,
        (std::vector<std::string>{
            R"(firebase_remote_configs_fetched{"fetch_time":1.5,"fetch_status":"Failure","fetch_failure_reason":"Throttled","left_throttling_time":30.0,"fetch_time_out":-1.0})",
            R"(firebase_remote_configs_fetched{"fetch_time":5.0,"fetch_status":"Pending","fetch_failure_reason":"","left_throttling_time":-1.0,"fetch_time_out":5.0})"}));
    // The recorder would otherwise stay registered for later tests.
    integrations::Statistic::Reset();
}

}  // namespace
}  // namespace core::initiators
