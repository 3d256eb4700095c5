#include "foundation/app_state/app_info.hpp"
#include "integrations/policies/policies_provider.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

namespace integrations {
namespace {

class PoliciesTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
    }
    // An HTTP date this many hours from the app's now.
    static std::string HoursFromNow(int hours) {
        return RemotePoliciesProvider::FormatHttpDate(foundation::AppInfo::Clock().UtcNow() +
                                                      std::chrono::hours(hours));
    }
    void TearDown() override {
        ServiceTest::TearDown();
        server.Stop();
    }
    engine::Ref<DefaultPoliciesProvider> Shipped() {
        return engine::New<DefaultPoliciesProvider>(
            Policies{std::make_shared<Policy>(PolicyType::PrivacyPolicy, "shipped privacy"),
                     std::make_shared<Policy>(PolicyType::TermsOfService, "shipped terms")});
    }
    PoliciesSettings Settings(bool withTerms = true) {
        std::string paths =
            fmt::format(R"({{"Type":"PrivacyPolicy","Endpoint":{{"Url":"{}/legal/PrivacyPolicy"}}}})", server.Url());
        if (withTerms)
            paths += fmt::format(R"(,{{"Type":"TermsOfService","Endpoint":{{"Url":"{}/legal/TermsOfService"}}}})",
                                 server.Url());
        return PoliciesSettings::FromJson(R"({"PoliciesPaths":[)" + paths + R"(],"WebViewUrl":"x"})");
    }
    std::vector<std::string> Texts(const IPoliciesProvider& provider) {
        std::vector<std::string> texts;
        for (const auto& policy : provider.GetPolicies()) texts.push_back(policy->Text());
        return texts;
    }
    backend::BackendServer server;
};

TEST_F(PoliciesTest, FetchedTextsAreCachedAndShownOfflineLater) {
    server.Accounts().SetLegalText("PrivacyPolicy", "new privacy", HoursFromNow(-2));
    server.Accounts().SetLegalText("TermsOfService", "new terms", HoursFromNow(-2));
    auto remote = engine::New<RemotePoliciesProvider>(Shipped(), Settings());
    int updated = 0;
    remote->PoliciesUpdated.Add([&] { ++updated; });
    Await(remote->LoadPoliciesAsync());
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Texts(*remote), (std::vector<std::string>{"new privacy", "new terms"}));
    EXPECT_TRUE(Logged("Policy PrivacyPolicy loaded from remote."));

    server.Stop();  // offline: the cache of the earlier run is applied
    auto offline = engine::New<RemotePoliciesProvider>(Shipped(), Settings());
    Await(offline->LoadPoliciesAsync());
    EXPECT_EQ(Texts(*offline), (std::vector<std::string>{"new privacy", "new terms"}));
}

TEST_F(PoliciesTest, AStoredFetchLaterThanTheDocumentKeepsTheCachedText) {
    server.Accounts().SetLegalText("PrivacyPolicy", "first", HoursFromNow(-2));
    server.Accounts().SetLegalText("TermsOfService", "terms", HoursFromNow(-2));
    Await(engine::New<RemotePoliciesProvider>(Shipped(), Settings())->LoadPoliciesAsync());
    server.Accounts().SetLegalText("PrivacyPolicy", "second, older", HoursFromNow(-1));
    auto again = engine::New<RemotePoliciesProvider>(Shipped(), Settings());
    Await(again->LoadPoliciesAsync());
    EXPECT_EQ(Texts(*again)[0], "first");
    server.Accounts().SetLegalText("PrivacyPolicy", "third, newer", HoursFromNow(1));
    auto newer = engine::New<RemotePoliciesProvider>(Shipped(), Settings());
    Await(newer->LoadPoliciesAsync());
    EXPECT_EQ(Texts(*newer)[0], "third, newer");
}

TEST_F(PoliciesTest, MissingPathsAndBadShippedTexts) {
    server.Accounts().SetLegalText("PrivacyPolicy", "p", HoursFromNow(-2));
    auto partial = engine::New<RemotePoliciesProvider>(Shipped(), Settings(false));
    Await(partial->LoadPoliciesAsync());
    EXPECT_TRUE(Logged("Incorrect remote policy path for: TermsOfService"));
    EXPECT_EQ(Texts(*partial), (std::vector<std::string>{"p", "shipped terms"}));

    int updated = 0;
    auto none = engine::New<RemotePoliciesProvider>(Shipped(), std::nullopt);
    none->PoliciesUpdated.Add([&] { ++updated; });
    Await(none->LoadPoliciesAsync());
    EXPECT_TRUE(Logged("Policies paths not found"));
    EXPECT_EQ(updated, 0);
    EXPECT_THROW(DefaultPoliciesProvider(Policies{std::make_shared<Policy>(PolicyType::PrivacyPolicy, "")}),
                 std::invalid_argument);
    EXPECT_THROW(PoliciesSettings::FromJson(R"({"PoliciesPaths":[],"Other":1})"), std::invalid_argument);
    EXPECT_EQ(RemotePoliciesProvider::ParseHttpDate(
                  RemotePoliciesProvider::FormatHttpDate(std::chrono::system_clock::from_time_t(1798452000))),
              std::chrono::system_clock::from_time_t(1798452000));
}

}  // namespace
}  // namespace integrations
