/*
 * Follows analytics events from being sent with no real service around to being replayed, and
 * checks the session numbers and upload records that go with them. A BufferedEventsAnalytics
 * stores what it receives under its BufferKey, and SendAllBufferedEvents passes that on, oldest
 * first, to the services registered with Statistic. The tests look at both ends, the stored JSON
 * and a recording service. Session numbers live in PlayerPrefs, and constructing a SessionManager
 * moves the stored number on, so a test seeds it first.
 */
#include "analytics_fixture.hpp"
#include "integrations/analytics/buffered_events_analytics.hpp"
#include "integrations/analytics/event_bundle.hpp"
#include "integrations/analytics/user_property_bundle.hpp"
#include "services/device_data/platform_device_data.hpp"

namespace integrations::testing {
namespace {

using BufferedEventsTest = AnalyticsTest;

// Reads the container directly, not through a BufferedEventsAnalytics, so the assertions see what
// a later run would load.
nlohmann::ordered_json StoredEvents() {
    return BufferContainer::Container().GetObject<nlohmann::ordered_json>(BufferedEventsAnalytics::BufferKey);
}

// The first instance dies with its scope and never replays, so "first" and "second" can reach the
// new instance only through storage.
TEST_F(BufferedEventsTest, EventsOfARunKilledBeforeReplayComeFirstAtTheNextStart) {
    {
        BufferedEventsAnalytics buffered;
        buffered.SendEvent("first", {{"n", 1}});
        buffered.SendEvent("second", nullptr);
    }  // killed: no replay
    Restart();
    auto buffered = std::make_shared<BufferedEventsAnalytics>();
    Statistic::AddAnalyticService(buffered);
    Statistic::Send("third", {{"ok", true}, {"x", 2.5}});
    auto real = std::make_shared<RecordingService>();
    Statistic::AddAnalyticService(real);
    // Replay goes out through Statistic, so the buffer leaves the list first; still registered, it
    // would be handed its own events again.
    Statistic::RemoveAnalyticService(buffered);
    buffered->SendAllBufferedEvents();

    EXPECT_EQ(real->Names(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(real->events[0].second, (nlohmann::ordered_json{{"n", 1}}));
    EXPECT_TRUE(real->events[1].second.is_null());
    EXPECT_EQ(real->events[2].second, (nlohmann::ordered_json{{"ok", true}, {"x", 2.5}}));
    EXPECT_EQ(StoredEvents(), nlohmann::ordered_json::array());
}

TEST_F(BufferedEventsTest, StoredEventsCarryTheirRecordNames) {
    BufferedEventsAnalytics buffered;
    buffered.SendEvent("level_started", {{"level", 2}});
    auto stored = StoredEvents();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["event"], "level_started");
    EXPECT_EQ(stored[0]["parameters"]["level"], 2);
    EXPECT_EQ(stored[0]["type"], "in_app");
    EXPECT_EQ(stored[0]["counter"], 0);
    for (const char* name : {"timestamp", "session_timestamp", "event_id"}) EXPECT_TRUE(stored[0].contains(name));
}

TEST_F(BufferedEventsTest, AnEventThatMakesAServiceThrowIsLoggedAndNotReplayedAgain) {
    {
        BufferedEventsAnalytics buffered;
        buffered.SendEvent("good", nullptr);
        buffered.SendEvent("bad", nullptr);
        buffered.SendEvent("after", nullptr);
        auto real = std::make_shared<RecordingService>();
        real->failOn = "bad";
        Statistic::AddAnalyticService(real);
        // The exception for "bad" must stay inside the replay, and "after" must still go out; a
        // direct Statistic::Send lets the exception through instead.
        EXPECT_NO_THROW(buffered.SendAllBufferedEvents());
        EXPECT_EQ(real->Names(), (std::vector<std::string>{"good", "after"}));
        EXPECT_TRUE(FeedHas("service failed on bad"));
    }
    Restart();
    // The failed event counts as handled: the next start finds an empty buffer, so one bad event
    // can't fail again at every start.
    BufferedEventsAnalytics next;
    EXPECT_EQ(next.Events().Count(), 0u);
}

TEST_F(BufferedEventsTest, EmptyReplaySendsNothing) {
    BufferedEventsAnalytics buffered;
    auto real = std::make_shared<RecordingService>();
    Statistic::AddAnalyticService(real);
    buffered.SendAllBufferedEvents();
    EXPECT_TRUE(real->events.empty());
    EXPECT_EQ(StoredEvents(), nlohmann::ordered_json::array());
}

TEST_F(BufferedEventsTest, BufferTakesAndClearsOldestFirst) {
    SessionManager sessions("s");
    EventBuffer buffer(sessions, "b");
    EXPECT_EQ(buffer.Get(false), nullptr);
    for (const char* name : {"a", "b", "c"}) buffer.Add(std::make_shared<AnalyticEvent>(name, nullptr));
    // The flag true also removes the event. With a, b, c stored, this takes a, index 0 is then b,
    // and removing b leaves c, the count of 1 below.
    EXPECT_EQ(buffer.Get(true)->Key, "a");
    // size_t has to be spelled out: a plain 0 is an int, which converts to bool as readily as to
    // size_t, and the call would be ambiguous.
    auto second = buffer.Get(size_t{0});
    EXPECT_EQ(buffer.Get(size_t{5}), nullptr);
    buffer.Remove(second);
    buffer.Remove(second);
    EXPECT_EQ(buffer.Count(), 1u);
    buffer.ClearRange(10);
    EXPECT_EQ(buffer.Count(), 0u);
}

TEST_F(BufferedEventsTest, SessionsCountDownUntilAssignedThenUp) {
    // With no number stored the first session is -1. The temporary leaves that in PlayerPrefs, so
    // the next manager under the same key counts down to -2.
    EXPECT_EQ(SessionManager("session").Session(), -1);
    SessionManager second("session");
    EXPECT_EQ(second.Session(), -2);
    EXPECT_FALSE(second.IsDirty());

    struct Case {
        int32_t current;
        int32_t id;
        int32_t expected;
        bool dirty;
    };
    // From -3, an id of 1 gives 3 (1 + 2) but an id of 10 gives 13 (10 + 3), so the two don't
    // share one offset. The negative id changes nothing. From 4, the higher id is taken over,
    // while the lower 2 leaves 4 in place and marks the session dirty.
    for (auto [current, id, expected, dirty] : std::vector<Case>{
             {-3, 1, 3, false}, {-3, 10, 13, false}, {-3, -1, -3, false}, {4, 9, 9, false}, {4, 2, 4, true}}) {
        // The constructor steps the number away from zero, so the seed is one step nearer to it: 3
        // for a session of 4, -2 for a session of -3.
        foundation::PlayerPrefs::Store().SetInt("rebase", current >= 0 ? current - 1 : current + 1);
        SessionManager manager("rebase");
        ASSERT_EQ(manager.Session(), current);
        // Clears a mark left by the constructor, so the flag checked below is SetSession's own.
        manager.SetDirty(false);
        manager.SetSession(id);
        EXPECT_EQ(manager.Session(), expected) << current << " " << id;
        EXPECT_EQ(manager.IsDirty(), dirty) << current << " " << id;
        EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt("rebase"), expected);
    }
}

TEST_F(BufferedEventsTest, ProvisionalSessionIdsAreRebasedOnTheCurrentSession) {
    foundation::PlayerPrefs::Store().SetInt("current", 4);
    SessionManager sessions("current");
    ASSERT_EQ(sessions.Session(), 5);
    EventBuffer buffer(sessions, "rebased");
    for (int32_t id : {-1, -2, -3}) {
        auto event = std::make_shared<AnalyticEvent>("e", nullptr);
        event->SessionId = id;
        buffer.Add(event);
    }
    // Passed by reference: one event is asked for, and the count comes back as 3, the number
    // returned.
    size_t count = 1;
    auto events = buffer.GetRange(count);
    EXPECT_EQ(count, 3u);
    ASSERT_EQ(events.size(), 3u);
    // A provisional id counts from the current session 5 as 5 - id - 1, so -1 becomes 5, -2
    // becomes 6 and -3 becomes 7.
    EXPECT_EQ(events[0]->SessionId, 5);
    EXPECT_EQ(events[1]->SessionId, 6);
    EXPECT_EQ(events[2]->SessionId, 7);
}

TEST_F(BufferedEventsTest, UserPropertyBundleGroupsByActionLastValueWins) {
    auto bundle = UserPropertyBundle::Make("org.pello.app", "device", {{"platform", "Android"}},
                                           {{"one", "a", 1}, {"one", "a", 2}, {"two", "b", 3}});
    EXPECT_EQ(bundle.ToJson().dump(),
              R"({"bundle_id":"org.pello.app","device_id":"device","properties":{"one":{"a":2},"two":{"b":3}},)"
              R"("additional":{"platform":"Android"}})");

    services::device_data::DefaultDeviceData device;
    auto mine = UserPropertyBundle::Make(device, {{"one", "a", 1}});
    EXPECT_EQ(mine.BundleId, device.PackageName());
    EXPECT_EQ(mine.DeviceId, device.DeviceIdentifier());
    std::vector<std::string> keys;
    for (const auto& [key, value] : mine.DeviceData.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"device_model", "device_manufacturer", "device_brand", "app_version",
                                              "os_name", "platform", "language", "device_id", "uid"}));
    EXPECT_EQ(mine.DeviceData["os_name"], device.DeviceOSVersion());
    EXPECT_EQ(mine.DeviceData["uid"], device.UserIdentifier());
}

}  // namespace
}  // namespace integrations::testing

namespace integrations::testing {
namespace {

TEST_F(BufferedEventsTest, EventBundleDescribesTheDeviceOfEachPlatformAndTakesTheSessionsDirtyMark) {
    using namespace services::device_data;
    // The install date is written inside a JSON string already: its escapes stay.
    foundation::PlayerPrefs::Store().SetString(std::string(DefaultDeviceData::InstallDateKey), R"(2026-12-01 "x")");
    struct Case {
        std::shared_ptr<IDeviceData> device;
        std::vector<std::string> platformKeys;
    };
    auto fallback = std::make_shared<DefaultDeviceData>();
    for (const auto& [device, platformKeys] :
         std::vector<Case>{{std::make_shared<AndroidDeviceData>(fallback), {"app_store"}},
                           {std::make_shared<IOSDeviceData>(fallback), {"apple_search_ads", "att", "idfv"}}}) {
        // Seeded for each platform: the first manager leaves 5 behind, and without a fresh 4 the
        // second pass would count to 6.
        foundation::PlayerPrefs::Store().SetInt("bundle_session", 4);
        SessionManager session("bundle_session");  // a known session counted up: dirty
        ASSERT_TRUE(session.IsDirty());
        // Building the bundle has a side effect on the session: the dirty mark moves into
        // IsUpdateRequired and is cleared at its source.
        EventBundle bundle(*device, {AnalyticEvent("opened", {{"n", 1}})}, session);
        EXPECT_TRUE(bundle.IsUpdateRequired);
        EXPECT_FALSE(session.IsDirty());

        std::vector<std::string> keys;
        for (const auto& [key, value] : bundle.DeviceData.items()) keys.push_back(key);
        std::vector<std::string> expected{"lang", "os",   "type",    "platform", "counter", "inst_date",
                                          "aie",  "udid", "package", "version",  "uid"};
        expected.insert(expected.end(), platformKeys.begin(), platformKeys.end());
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(bundle.DeviceData["counter"], 5);
        EXPECT_EQ(bundle.DeviceData["inst_date"], R"(2026-12-01 \"x\")");
        EXPECT_EQ(bundle.DeviceData["platform"], device->DevicePlatform());

        nlohmann::ordered_json json = bundle;
        std::vector<std::string> members;
        for (const auto& [key, value] : json.items()) members.push_back(key);
        EXPECT_EQ(members, (std::vector<std::string>{"udid", "idfa", "update_required", "general", "events"}));
        EXPECT_EQ(json["idfa"], "");
        auto read = json.get<EventBundle>();
        ASSERT_EQ(read.AnalyticEvents.size(), 1u);
        EXPECT_EQ(read.AnalyticEvents[0].Key, "opened");
        EXPECT_EQ(read.DeviceData, bundle.DeviceData);
    }
}

}  // namespace
}  // namespace integrations::testing
