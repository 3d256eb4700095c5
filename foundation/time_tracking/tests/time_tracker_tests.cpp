/*
 * Checks time tracking with a clock that moves only through Wait, so elapsed times compare
 * exactly. Pauses are simulated by raising the engine's own pause and focus events, which reach
 * the trackers through the service's shared sources. The last test looks at the pause event alone,
 * without trackers.
 */
#include "engine/core/log.hpp"
#include "engine/runtime/application_events.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/time_tracking/time_tracker.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

using std::chrono::seconds;

class TimeTrackingTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = engine::New<engine::SteppedClock>();
        TimeTrackingService::Reset();
        // Must follow Reset, which also drops the clock that was set.
        TimeTrackingService::SetClock(clock);
    }
    void TearDown() override {
        // The service goes first: its shared sources listen to the pause and focus events that are
        // reset next.
        TimeTrackingService::Reset();
        ApplicationPause::Reset();
        engine::ApplicationEvents::Reset();
        DevLog::Reset();
    }
    void Wait(double s) { clock->Advance(s); }
    static void AppPaused(bool paused) { engine::ApplicationEvents::PauseChanged().Raise(paused); }
    static void AppFocused(bool focused) { engine::ApplicationEvents::FocusChanged().Raise(focused); }

    engine::Ref<engine::SteppedClock> clock;
};

// After 3 s of play and 10 s in the background the live reading is 13, because a pause is
// subtracted only once it ends. It then drops to 3, and 5 s more make 8. End minus start keeps the
// pause: 3 + 10 + 5 = 18.
TEST_F(TimeTrackingTest, TimeInTheBackgroundIsLeftOut) {
    TimeTrackingService::Start("level", PauseTrackerTypes::ApplicationPause);
    Wait(3);
    AppPaused(true);
    Wait(10);
    EXPECT_EQ(TimeTrackingService::GetElapsedTime("level"), seconds(13));  // a pause going on still counts
    AppPaused(false);
    EXPECT_EQ(TimeTrackingService::GetElapsedTime("level"), seconds(3));
    Wait(5);
    EXPECT_EQ(TimeTrackingService::Stop("level", false), seconds(8));
    EXPECT_EQ(TimeTrackingService::GetEndTime("level") - TimeTrackingService::GetStartTime("level"), seconds(18));
}

TEST_F(TimeTrackingTest, StopDuringAPauseDoesNotCountThePause) {
    TimeTrackingService::Start("level", PauseTrackerTypes::ApplicationPause);
    Wait(4);
    AppPaused(true);
    Wait(60);
    // Stop takes the 60 s of the open pause off at once: 64 - 60 = 4.
    EXPECT_EQ(TimeTrackingService::Stop("level", false), seconds(4));
    Wait(30);
    AppPaused(false);  // the end of a pause after the stop changes nothing
    EXPECT_EQ(TimeTrackingService::GetElapsedTime("level"), seconds(4));

    TimeTrackingService::Start("manual");
    Wait(2);
    TimeTrackingService::Pause("manual");
    Wait(7);
    EXPECT_EQ(TimeTrackingService::Stop("manual", true), seconds(2));
    EXPECT_FALSE(TimeTrackingService::IsTrackerExist("manual"));
}

// Focus is lost at 1 s, the pause starts at 3, focus returns at 6 and the pause ends at 10. That
// is one pause from 1 to 10, so at 15 s the elapsed time is 15 - 9 = 6. Adding up the two sources
// separately would take off 5 + 7.
TEST_F(TimeTrackingTest, OverlappingSourcesMakeOnePause) {
    TimeTrackingService::Start("k", PauseTrackerTypes::ApplicationPause | PauseTrackerTypes::ApplicationFocus);
    Wait(1);
    AppFocused(false);
    Wait(2);
    AppPaused(true);
    Wait(3);
    AppFocused(true);
    Wait(4);
    EXPECT_EQ(TimeTrackingService::GetElapsedTime("k"), seconds(10));  // still paused
    AppPaused(false);
    Wait(5);
    EXPECT_EQ(TimeTrackingService::GetElapsedTime("k"), seconds(6));
}

TEST_F(TimeTrackingTest, RestartingAKeyStartsAfresh) {
    TimeTrackingService::Start("k");
    Wait(5);
    TimeTrackingService::Start("k");
    EXPECT_EQ(TimeTrackingService::GetElapsedTime("k"), seconds(0));
}

TEST_F(TimeTrackingTest, MisuseThrowsWithItsMessage) {
    // Returns the text of what the call throws, or "no error", so a call that fails to throw shows
    // up as a mismatch.
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { TimeTrackingService::GetElapsedTime("x"); }), "Tracker x not found");
    TimeTrackingService::Start("x");
    TimeTrackingService::Stop("x", true);
    EXPECT_EQ(message([] { TimeTrackingService::Stop("x", true); }), "Tracker x not found");
    // Deleting an unknown key is allowed; an exception here would fail the test.
    TimeTrackingService::DeleteTracker("never");

    TimeTracker tracker({}, clock);
    // The checks follow the tracker's life: before Start, while running, after Stop. Each message
    // depends on that state, so the order of these lines matters.
    EXPECT_EQ(message([&] { tracker.Stop(); }), "Can`t stop time tracking without start");
    EXPECT_EQ(message([&] { tracker.StartTime(); }), "Time tracking must be started for start time");
    EXPECT_EQ(message([&] { tracker.ElapsedTime(); }), "Time tracking must be started to get elapsed time");
    tracker.Start();
    EXPECT_EQ(message([&] { tracker.Start(); }), "Time tracking already started");
    EXPECT_EQ(message([&] { tracker.EndTime(); }), "Time tracking must be stopped for end time");
    tracker.Stop();
    EXPECT_EQ(message([&] { tracker.Stop(); }), "Time tracking already stopped");
}

TEST_F(TimeTrackingTest, PauseEventIsDeduplicatedAndLoggedEveryTime) {
    TimeTrackingService::Reset();  // its shared pause source is a listener too
    int lines = 0;
    DevLog::AddUnhandledLogReceived([&](const LoggedMessage& m, const std::string&, LogType) {
        if (m.text.starts_with("Application paused: True")) ++lines;
    });
    std::vector<bool> heard;
    auto id = ApplicationPause::AddOnPauseChanged([&](bool paused) { heard.push_back(paused); });
    AppPaused(true);
    AppPaused(true);
    // Both callbacks are logged, but only the first changes the value and reaches the listener.
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    ApplicationPause::RemoveOnPauseChanged(id);
    EXPECT_FALSE(ApplicationPause::IsListening());
    // A new listener passes on the next callback whatever its value.
    ApplicationPause::AddOnPauseChanged([&](bool paused) { heard.push_back(paused); });
    AppPaused(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace foundation
