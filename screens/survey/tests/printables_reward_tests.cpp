// The printables reward's download over scripted loader and gallery: what is downloaded and saved,
// in which order, what ends a run and what it reports.
#include "integrations/analytics/statistic.hpp"
#include "screens/survey/printables_reward.hpp"
#include "screens/survey/tests/reward_fakes.hpp"
#include "services/web/testing/fixed_connection.hpp"

#include "core/startup/testing/startup_fakes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace screens::survey {
namespace {

using core::printables::Result;
using services::localization::Language;

using testing::RewardBooks;
using testing::RewardGallery;
using testing::RewardLoader;

// The fakes are members, so each test starts with empty logs. The Statistic list is static and
// outlives the fixture, so the events service added in SetUp has to be removed in TearDown, or the
// next test's events would land here as well.
class RewardDownloadTest : public ::testing::Test {
protected:
    void SetUp() override { integrations::Statistic::AddAnalyticService(events); }
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        loader.Reset();
        gallery.Reset();
        connection.Reset();
        // Drained after the refs above are dropped, so whatever their release leaves queued is
        // dealt with inside this test.
        engine::ReleaseQueue::Drain();
    }

    // The controller is built from the members as they stand at the call, so a test may swap
    // loader or gallery first. The task is finished on return because both fakes hand out finished
    // tasks as long as the gallery's hold is unset.
    template <class TController = DownloadPrintablesPackController>
    Result Run(const std::string& packId = "reward") {
        auto controller = engine::New<TController>(loader, gallery, connection, books);
        auto task = controller->DownloadAsync(packId);
        EXPECT_TRUE(task.IsDone()) << "the fakes answer at once";
        return task.Result();
    }

    engine::Ref<RewardLoader> loader = engine::New<RewardLoader>();
    engine::Ref<RewardGallery> gallery = engine::New<RewardGallery>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>();
    std::shared_ptr<RewardBooks> books = std::make_shared<RewardBooks>();
    std::shared_ptr<core::startup::testing::RecordedEvents> events =
        std::make_shared<core::startup::testing::RecordedEvents>();
};

TEST_F(RewardDownloadTest, EverySheetIsDownloadedThenSavedOneByOneUnderThePacksOwnId) {
    EXPECT_EQ(Run(), Result::Success);
    EXPECT_EQ(loader->asked, (std::vector<std::string>{"reward_en/r1", "reward_en/r2", "reward_en/r3"}));
    EXPECT_EQ(gallery->saved, (std::vector<std::string>{"reward_en: r1", "reward_en: r2", "reward_en: r3"}));
    ASSERT_EQ(events->events.size(), 1u);
    EXPECT_EQ(events->events[0].first, "download_printables_result");
    EXPECT_EQ(events->events[0].second, (integrations::EventData{{"pack_name", "reward"}, {"status", "success"}}))
        << "the pack is named as it was asked for";
}

// What ends a run early, what it returns, what was tried and what was reported.
TEST_F(RewardDownloadTest, ARunEndsAtTheFirstSheetThatFails) {
    struct Case {
        const char* name;
        bool online;
        std::set<std::string> failingDownloads;
        std::map<std::string, Result> saves;
        std::string throwingSave;
        Result expected;
        // Both count tries, not successes, because the fakes log a call before they answer it: r2
        // failing to download gives r1 and r2, so 2.
        size_t downloads, saved;
        bool reported;
    };
    // All downloads come before the first save: with r1 refused by the gallery there are still 3
    // downloads but 1 save, while a download failing at r2 leaves the gallery unasked. The
    // connection decides how a failed download is named, NoConnection when offline and Failed when
    // online.
    const Case cases[] = {
        {"a download failing offline", false, {"r2"}, {}, "", Result::NoConnection, 2, 0, true},
        {"a download failing online", true, {"r2"}, {}, "", Result::Failed, 2, 0, true},
        {"the gallery refused", true, {}, {{"r1", Result::PermissionDenied}}, "", Result::PermissionDenied, 3, 1, true},
        {"a save failing", true, {}, {{"r2", Result::Failed}}, "", Result::Failed, 3, 2, true},
        {"a save that throws", true, {}, {}, "r2", Result::Failed, 3, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes drop the logs and scripts of the previous case. The events object has to stay
        // the one SetUp registered, so just its list is cleared.
        loader = engine::New<RewardLoader>();
        gallery = engine::New<RewardGallery>();
        events->events.clear();
        connection->reachable = c.online;
        loader->failing = c.failingDownloads;
        gallery->results = c.saves;
        gallery->throwing = c.throwingSave;
        EXPECT_EQ(Run(), c.expected);
        EXPECT_EQ(loader->asked.size(), c.downloads);
        EXPECT_EQ(gallery->saved.size(), c.saved);
        if (c.reported) {
            ASSERT_EQ(events->events.size(), 1u);
            EXPECT_EQ(events->events[0].second.at("status"), "fail");
        } else {
            EXPECT_TRUE(events->events.empty());
        }
    }
}

TEST_F(RewardDownloadTest, TheVariantNamesThePacksSheetsInItsResultEvent) {
    EXPECT_EQ(Run<DownloadPrintablesPackControllerWithDownloadPrintablesResult>(), Result::Success);
    ASSERT_EQ(events->events.size(), 1u);
    // The sheet list travels as JSON text in one string, not as an array.
    EXPECT_EQ(events->events[0].second,
              (integrations::EventData{
                  {"pack_name", "reward"}, {"status", "success"}, {"content_bundle", R"(["r1","r2","r3"])"}}));
}

TEST_F(RewardDownloadTest, APackNoOneKnowsFaultsTheRun) {
    // Run is not used here because it reads the task's result. GetPack throws for an id other than
    // "reward"; the error is held by the task instead of leaving DownloadAsync, and it comes
    // before a sheet is asked for.
    auto controller = engine::New<DownloadPrintablesPackController>(loader, gallery, connection, books);
    auto task = controller->DownloadAsync("unknown");
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Status(), engine::TaskStatus::Failed);
    EXPECT_TRUE(loader->asked.empty());
}

}  // namespace
}  // namespace screens::survey
