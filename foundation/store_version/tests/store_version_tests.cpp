/*
 * Exercises version lookup through a fake HTTP client, so no network is needed. The fixture's
 * client records each request and hands back a future whose promise waits in a queue; a test ends
 * the fetch with Answer, which fulfils the oldest promise and steps the runtime one frame so the
 * polling routine sees it. Log texts gather in a list that shows how often a result is reported.
 * Version comparison is tested apart, without the fixture.
 */
#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/store_version/store_version.hpp"

#include "engine/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace foundation {
namespace {

class StoreVersionTest : public ::testing::Test {
protected:
    void SetUp() override {
        DevLog::Reset();
        DevLog::AddUnhandledLogReceived(
            [this](const LoggedMessage& m, const std::string&, LogType) { feed.push_back(m.text); });
        runtime.emplace(engine::New<engine::SteppedClock>());
        StoreHttp::SetAddresses("https://play.test", "https://apps.test");
        StoreHttp::SetIds("org.pello.app", "org.pello.ios");
        StoreHttp::SetClient([this](const StoreHttpRequest& request) {
            requests.push_back(request);
            pending.emplace_back();
            return pending.back().get_future();
        });
    }
    // The handler, client, platform and installed version are process-wide, so a result kept by
    // one test would otherwise answer the next without a request. Android is put back because the
    // first tests expect the Play address without choosing a platform.
    void TearDown() override {
        AppVersionValidator::Reset();
        StoreHttp::Reset();
        PlatformMappingUtils::SetCurrent(RuntimePlatform::Android);
        AppInfo::Reset();
        runtime.reset();
        DevLog::Reset();
    }
    // Needs a request already made: front() on an empty queue is undefined. The future keeps the
    // shared state alive after its promise is popped, and one step is enough because the routine
    // polls once a frame.
    void Answer(bool ok, std::string body) {
        pending.front().set_value({ok, std::move(body)});
        pending.pop_front();
        runtime->Step(1.0f / 60);
    }

    std::vector<std::string> feed;
    std::vector<StoreHttpRequest> requests;
    std::deque<std::promise<StoreHttpResponse>> pending;
    std::optional<engine::Runtime> runtime;
};

TEST_F(StoreVersionTest, OneFetchServesEveryWaitingCallerAndItsResultIsKept) {
    std::vector<std::optional<std::string>> heard;
    AppVersionValidator::LoadVersion([&](const auto& v) { heard.push_back(v); });
    // Joins the fetch already in flight: two callers, one request, and later one log entry.
    AppVersionValidator::LoadVersion([&](const auto& v) { heard.push_back(v); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "https://play.test/store/apps/details?id=org.pello.app&hl=en");
    EXPECT_EQ(requests[0].headers[0], (std::pair<std::string, std::string>{"Accept", "text/html"}));
    Answer(true, R"(<div><span class="IQ1z0d htlgb">4.12.3</span></div>)");
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{"4.12.3", "4.12.3"}));
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_TRUE(feed[0].starts_with("App version: 4.12.3"));

    // With a kept result the callback runs inside the call, so no Answer is needed and both counts
    // stay at 1.
    AppVersionValidator::LoadVersion([&](const auto& v) { heard.push_back(v); });
    EXPECT_EQ(heard.back(), "4.12.3");
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(feed.size(), 1u);
}

TEST_F(StoreVersionTest, AFailedFetchKeepsCallersForTheNextOne) {
    std::vector<std::optional<std::string>> heard;
    AppVersionValidator::LoadVersion([&](const auto& v) { heard.push_back(v); });
    Answer(false, "");
    EXPECT_EQ(heard, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_FALSE(AppVersionValidator::ResultHandler().HasResult());
    AppVersionValidator::LoadVersion([&](const auto& v) { heard.push_back(v); });
    // A page without a version still yields the text "Unknown", which counts as a result; only
    // nullopt leaves HasResult false.
    Answer(true, "<html>nothing here</html>");
    EXPECT_EQ(heard.size(), 3u);  // the first caller hears again
    EXPECT_EQ(heard.back(), "Unknown");
    EXPECT_TRUE(AppVersionValidator::ResultHandler().HasResult());
}

TEST_F(StoreVersionTest, PagesAndLookupAnswersAreRead) {
    EXPECT_EQ(PlayStoreVersionProvider::FindVersion(R"(<span class="a htlgb">1.2</span>)"), "1.2");
    // The first matching element holds "Varies", so the search has to go on to the next one.
    EXPECT_EQ(PlayStoreVersionProvider::FindVersion(R"(htlgb">Varies</span> <i class="htlgb">10.0.15</span>)"),
              "10.0.15");
    // A four-digit first part is refused as a whole, not cut down to "234.1".
    EXPECT_EQ(PlayStoreVersionProvider::FindVersion(R"(<span class="htlgb">1234.1</span>)"), "Unknown");
    EXPECT_EQ(AppStoreVersionProvider::ReadVersion(
                  R"({"resultCount": 1, "results": [{"version": "2.0.1", "bundleId": "x"}]})"),
              "2.0.1");
    EXPECT_EQ(AppStoreVersionProvider::ReadVersion(R"({"resultCount": 0, "results": []})"), std::nullopt);
    // The list decides, not the count: 2 is announced but there is no first result to read.
    EXPECT_EQ(AppStoreVersionProvider::ReadVersion(R"({"resultCount": 2, "results": []})"), std::nullopt);
    EXPECT_EQ(AppStoreVersionProvider::ReadVersion("not json"), std::nullopt);

    // Must come before the first LoadVersion, since the handler picks its provider on first use;
    // the calls above are static parsers and make no handler.
    PlatformMappingUtils::SetCurrent(RuntimePlatform::IPhonePlayer);
    std::optional<std::string> heard;
    AppVersionValidator::LoadVersion([&](const auto& v) { heard = v; });
    EXPECT_EQ(requests.back().url, "https://apps.test/lookup?bundleId=org.pello.ios");
    Answer(true, R"({"resultCount": 1, "results": [{"version": "3.1"}]})");
    EXPECT_EQ(heard, "3.1");
}

TEST_F(StoreVersionTest, ElsewhereTheInstalledVersionAndNoClientMeansNothing) {
    PlatformMappingUtils::SetCurrent(RuntimePlatform::LinuxPlayer);
    AppInfo::SetVersion("1.4.0");
    std::optional<std::string> heard;
    AppVersionValidator::LoadVersion([&](const auto& v) { heard = v; });
    EXPECT_EQ(heard, "1.4.0");
    EXPECT_TRUE(requests.empty());

    StoreHttp::SetClient({});
    // Starts with a value so that nullopt proves the callback ran. The provider is called directly
    // because the validator would answer with its kept 1.4.0.
    std::optional<std::string> none = "stale";
    PlayStoreVersionProvider().LoadVersion([&](const auto& v) { none = v; });
    EXPECT_EQ(none, std::nullopt);
}

TEST(VersionComparerTest, ComparesPartByPart) {
    struct Case {
        const char* given;
        const char* installed;
        int result;
    };
    // Parts compare as numbers: 10 beats 9, though as text "1.2.10" sorts before "1.2.9". A
    // missing part is not taken as 0, so "1.2.0" is newer than "1.2".
    for (auto c : {Case{"1.2.10", "1.2.9", 1}, Case{"1.2.9", "1.2.9", 0}, Case{"1.1", "1.2.9", -1},
                   Case{"1.2", "1.2.9", -1}, Case{"1.2.9.1", "1.2.9", 1}, Case{"1.2.0", "1.2", 1}})
        EXPECT_EQ(VersionComparer::Compare(c.given, c.installed), c.result) << c.given << " vs " << c.installed;
    // "Unknown" is also what FindVersion returns, so code that passes a loaded version on must
    // expect this exception.
    EXPECT_THROW(VersionComparer::Compare("Unknown", "1.0"), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
