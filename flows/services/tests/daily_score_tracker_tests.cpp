/*
 * Checks, on a clock the test moves, that the count is shared by prefix and starts again on a new
 * day.
 */
#include "core/common/testing/core_test.hpp"
#include "flows/services/daily_score_tracker.hpp"

namespace flows::services {
namespace {

class DailyScoreTest : public core::testing::CoreTest {};

TEST_F(DailyScoreTest, CountsPerDayAndStartsAgainTheNextDay) {
    DailyScoreTracker tracker("video_content");
    tracker.Increment();
    EXPECT_EQ(tracker.Score(), 1);
    tracker.Increment();
    tracker.Increment();
    // Built after the increments, so its 3 can only come from the stored values.
    DailyScoreTracker shared("video_content");
    EXPECT_EQ(shared.Score(), 3);

    clock->Advance(24.0 * 3600.0);
    EXPECT_EQ(tracker.Score(), 3);  // the last day's count until the first increment today
    tracker.Increment();
    EXPECT_EQ(tracker.Score(), 1);
    EXPECT_THROW(DailyScoreTracker(""), std::invalid_argument);
}

}  // namespace
}  // namespace flows::services
