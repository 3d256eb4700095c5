/*
 * Checks the version judging on composed lookup answers, then runs whole checks against a local
 * backend server, and ends with the null updater's fixed answers. The first test needs no server
 * because Judge is static.
 */
#include "foundation/app_state/app_info.hpp"
#include "integrations/app_update/app_updater.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

namespace integrations {
namespace {

using Availability = AppUpdateAvailability;

class AppUpdaterTest : public services::testing::ServiceTest {};

TEST_F(AppUpdaterTest, VersionsReadLooselyAndCompareByComponent) {
    // The count is 1 because Judge looks at a version only then.
    auto answer = [](std::string version) {
        return nlohmann::json{{"resultCount", 1}, {"results", {{{"version", version}}}}}.dump();
    };
    const std::vector<std::tuple<std::string, std::string, Availability>> cases = {
        {"1.2", "1.2.0", Availability::Available},        {"1.2.0", "1.2", Availability::NotAvailable},
        {"1.2.0", "1.2.0", Availability::NotAvailable},   {"1.2.0", "2", Availability::Unknown},
        {"1.4.1", "v1.4.2 (7)", Availability::Available}, {"1.2.3.5", "1.2.3.4.5", Availability::NotAvailable},
        {"1.0", "99999999999.1", Availability::Unknown},
    };
    for (const auto& [installed, store, expected] : cases)
        EXPECT_EQ(IOSAppUpdater::Judge(answer(store), installed), expected) << installed << " vs " << store;
    // Counts of 0 and 2 are readable but single out no app, hence Unknown; a missing count or an
    // empty answer is an Error.
    EXPECT_EQ(IOSAppUpdater::Judge(R"({"resultCount":0,"results":[]})", "1.0"), Availability::Unknown);
    EXPECT_EQ(IOSAppUpdater::Judge(R"({"resultCount":2})", "1.0"), Availability::Unknown);
    EXPECT_EQ(IOSAppUpdater::Judge(R"({"results":[]})", "1.0"), Availability::Error);
    EXPECT_EQ(IOSAppUpdater::Judge("", "1.0"), Availability::Error);
}

TEST_F(AppUpdaterTest, TheLookupIsAskedAndNoNetworkIsNotAnError) {
    backend::BackendServer server;
    server.Start();
    server.SetAnswer("GET", "/lookup", 200, R"({"resultCount":1,"results":[{"version":"9.0.0"}]})");
    // The check compares with this global version, so it has to be set before the check runs.
    foundation::AppInfo::SetVersion("1.0.0");
    auto updater = engine::New<IOSAppUpdater>(server.Url(), "store.invalid", "123", "org.pello.app");
    EXPECT_EQ(Await(updater->CheckUpdateAsync()).Availability, Availability::Available);
    EXPECT_EQ(updater->StorePageUrl(), "itms-apps://store.invalid/app/apple-store/id123?mt=8");
    EXPECT_EQ(Await(updater->UpdateAsync(false)), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "outbox" / "url_opening.jsonl"));
    // The same updater asks the same address again; with the server gone the request ends without
    // a 200.
    server.Stop();
    EXPECT_EQ(Await(updater->CheckUpdateAsync()).Availability, Availability::NoInternetConnection);

    auto null = engine::New<NullAppUpdater>();
    EXPECT_EQ(Await(null->CheckUpdateAsync()).Availability, Availability::NotAvailable);
    EXPECT_EQ(Await(null->UpdateAsync(true)), "is null updater");
    std::string error;
    // The callback runs inside Update, so the local can be captured by reference and read right
    // after.
    null->Update([&](std::string text) { error = text; }, false);
    EXPECT_EQ(error, "is null updater");
}

}  // namespace
}  // namespace integrations
