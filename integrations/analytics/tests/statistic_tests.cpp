/*
 * Checks how Statistic hands events and user properties to its registered services, and how the
 * two filter wrappers decide by name what passes. Events and user properties have separate
 * registration calls with different rules: a duplicate event service is refused, a duplicate
 * user-property service is kept and called twice. Services are called one after another, so an
 * exception from one ends the call. RecordingService notes what it receives, and FeedHas looks for
 * log lines.
 */
#include "analytics_fixture.hpp"
#include "integrations/analytics/reserved_events_analytic.hpp"

namespace integrations::testing {
namespace {

using StatisticTest = AnalyticsTest;

TEST_F(StatisticTest, HandsEveryEventToEveryServiceInRegistrationOrder) {
    // Both services write to this one vector, which makes the order between them visible and not
    // only the order within each.
    std::vector<std::string> order;
    struct Ordered final : IAnalyticService {
        Ordered(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
        void SendEvent(const std::string& eventName, const EventData&) override { order.push_back(name + eventName); }
        std::string TypeName() const override { return name; }
        std::vector<std::string>& order;
        std::string name;
    };
    Statistic::AddAnalyticService(std::make_shared<Ordered>(order, "a:"));
    Statistic::AddAnalyticService(std::make_shared<Ordered>(order, "b:"));
    Statistic::Send("one", {{"k", 1}});
    Statistic::Send("two");
    EXPECT_EQ(order, (std::vector<std::string>{"a:one", "b:one", "a:two", "b:two"}));
}

TEST_F(StatisticTest, RefusesNullAndDuplicateServicesWithErrorLines) {
    auto service = std::make_shared<RecordingService>("PlatformAnalytics");
    Statistic::AddAnalyticService(nullptr);
    Statistic::AddAnalyticService(service);
    Statistic::AddAnalyticService(service);
    EXPECT_EQ(Statistic::GetServices().size(), 1u);
    EXPECT_TRUE(FeedHas("Can not add null IAnalyticService"));
    EXPECT_TRUE(FeedHas("Analytics service PlatformAnalytics is already added"));

    // This one was never added, so removing it must leave the list alone.
    Statistic::RemoveAnalyticService(std::make_shared<RecordingService>());
    EXPECT_EQ(Statistic::GetServices().size(), 1u);
    Statistic::Send("e", nullptr);
    // A single delivery shows that the refused duplicate isn't called either.
    ASSERT_EQ(service->events.size(), 1u);
    EXPECT_TRUE(service->events[0].second.is_null());
}

TEST_F(StatisticTest, AFailingServiceStopsTheCallForTheServicesAfterIt) {
    auto first = std::make_shared<RecordingService>();
    auto second = std::make_shared<RecordingService>();
    first->failOn = "bad";
    Statistic::AddAnalyticService(first);
    Statistic::AddAnalyticService(second);
    // Send doesn't catch: the exception reaches the caller and the second service never sees the
    // event. Both services stay registered.
    EXPECT_THROW(Statistic::Send("bad"), std::runtime_error);
    EXPECT_TRUE(second->events.empty());
    EXPECT_EQ(Statistic::GetServices().size(), 2u);
}

TEST_F(StatisticTest, UserPropertiesReachEveryServiceEvenTwice) {
    auto service = std::make_shared<RecordingService>();
    Statistic::SetUserProperty("before", 1);  // no service yet: not kept
    Statistic::AddUserPropertyService(service);
    Statistic::AddUserPropertyService(service);
    Statistic::SetUserProperty("a", "x");
    Statistic::SetUserPropertyOnce("b", true);
    Statistic::AppendUserProperty("c", 2);
    Statistic::AddUserProperty("d", 3.5);
    Statistic::UnsetUserProperty("e");
    // Values are noted as JSON text, hence the quotes around x. Five calls to two registrations
    // make ten entries; the removal takes away one registration, so the last unset adds just the
    // eleventh.
    EXPECT_EQ(service->calls,
              (std::vector<std::string>{"set a=\"x\"", "set a=\"x\"", "once b=true", "once b=true", "append c=2",
                                        "append c=2", "add d=3.5", "add d=3.5", "unset e", "unset e"}));
    Statistic::RemoveUserPropertyService(service);
    Statistic::UnsetUserProperty("f");
    EXPECT_EQ(service->calls.back(), "unset f");  // one registration left
    EXPECT_EQ(service->calls.size(), 11u);
}

TEST_F(StatisticTest, FiltersForwardByExactName) {
    struct Case {
        bool ignored;
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    // The same list means opposite things: the reserved filter passes only the names in it, the
    // ignored filter passes the rest. An empty list therefore blocks everything in the first and
    // nothing in the second. Level_Started differs from level_started by case alone and counts as
    // another name.
    const std::vector<Case> cases = {
        {false, {}, {}},
        {false, {"level_started"}, {"level_started"}},
        {true, {}, {"level_started", "Level_Started", "game_played"}},
        {true, {"level_started"}, {"Level_Started", "game_played"}},
    };
    for (const auto& item : cases) {
        auto inner = std::make_shared<RecordingService>();
        std::shared_ptr<ReservedEventsAnalytic> filter =
            item.ignored ? std::make_shared<IgnoredEventsAnalytics>(inner, item.names, foundation::LogTag{"Analytics"})
                         : std::make_shared<ReservedEventsAnalytic>(inner, item.names, foundation::LogTag{"Analytics"});
        for (const char* name : {"level_started", "Level_Started", "game_played"}) filter->SendEvent(name, nullptr);
        EXPECT_EQ(inner->Names(), item.expected) << item.ignored << " " << item.names.size();
    }
    EXPECT_THROW(ReservedEventsAnalytic(nullptr, {}, {}), std::invalid_argument);
}

TEST_F(StatisticTest, AForwardedEventIsLoggedWithItsParameters) {
    // With the log switched off, the line must still reach the feed that FeedHas reads.
    foundation::DevLog::SetEnabled(false);
    auto inner = std::make_shared<RecordingService>();
    ReservedEventsAnalytic filter(inner, {"level_started"}, foundation::LogTag{"Analytics", "Attribution"});
    filter.SendEvent("level_started", {{"level", 3}, {"game", "memory"}});
    // Each parameter gets a line of its own, and strings appear without JSON quotes.
    EXPECT_EQ(ReservedEventsAnalytic::FormatSentEvent("level_started", {{"level", 3}, {"game", "memory"}}),
              "Sent reserved event: <color=#FFFF00>level_started</color>\n\tlevel : 3\n\tgame : memory\n");
    EXPECT_TRUE(FeedHas("Sent reserved event: "));
}

}  // namespace
}  // namespace integrations::testing
