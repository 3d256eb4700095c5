/*
 * Runs the policy providers against a local backend server and against storage files written to a
 * test folder. The first fixture supplies shipped texts, settings pointing at the server and dated
 * documents, so a test can compare what was shipped, fetched and cached. The second redirects the
 * resource root and switches the platform, both process-wide, and puts them back afterwards.
 */
#include "foundation/app_state/app_info.hpp"
#include "foundation/platform/platform_values.hpp"
#include "integrations/policies/policies_provider.hpp"
#include "integrations/policies/policies_storage.hpp"
#include "services/resources/resources.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

#include <fstream>

namespace integrations {
namespace {

class PoliciesTest : public services::testing::ServiceTest {
protected:
    // The server has to run before a test body starts, since Settings builds its paths from the
    // server's URL.
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
    }
    // An HTTP date this many hours from the app's now.
    static std::string HoursFromNow(int hours) {
        // Taken from the app's clock and not the system's, so a document's date and the app's idea
        // of now can be compared. A value of -2 means two hours ago, and 1 means an hour ahead.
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
    // Passing false leaves out the terms path, which gives settings that cover just one of the two
    // shipped documents. The doubled braces in the format strings stand for single ones in the
    // JSON.
    PoliciesSettings Settings(bool withTerms = true) {
        std::string paths =
            fmt::format(R"({{"Type":"PrivacyPolicy","Endpoint":{{"Url":"{}/legal/PrivacyPolicy"}}}})", server.Url());
        if (withTerms)
            paths += fmt::format(R"(,{{"Type":"TermsOfService","Endpoint":{{"Url":"{}/legal/TermsOfService"}}}})",
                                 server.Url());
        return PoliciesSettings::FromJson(R"({"PoliciesPaths":[)" + paths + R"(],"WebViewUrl":"x"})");
    }
    // Reads the texts in the provider's order, so tests can compare whole lists or index them: 0
    // is privacy and 1 is terms, as in Shipped. Policies are dereferenced unchecked and must not
    // be null.
    std::vector<std::string> Texts(const IPoliciesProvider& provider) {
        std::vector<std::string> texts;
        for (const auto& policy : provider.GetPolicies()) texts.push_back(policy->Text());
        return texts;
    }
    backend::BackendServer server;
};

// A second provider starts from the shipped texts again, so finding the new ones there proves that
// they came from the cache and not from the first provider's memory.
TEST_F(PoliciesTest, FetchedTextsAreCachedAndShownOfflineLater) {
    server.Accounts().SetLegalText("PrivacyPolicy", "new privacy", HoursFromNow(-2));
    server.Accounts().SetLegalText("TermsOfService", "new terms", HoursFromNow(-2));
    auto remote = engine::New<RemotePoliciesProvider>(Shipped(), Settings());
    int updated = 0;
    remote->PoliciesUpdated.Add([&] { ++updated; });
    Await(remote->LoadPoliciesAsync());
    // Two texts changed, yet the event is expected once for the whole load.
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Texts(*remote), (std::vector<std::string>{"new privacy", "new terms"}));
    EXPECT_TRUE(Logged("Policy PrivacyPolicy loaded from remote."));

    server.Stop();  // offline: the cache of the earlier run is applied
    auto offline = engine::New<RemotePoliciesProvider>(Shipped(), Settings());
    Await(offline->LoadPoliciesAsync());
    EXPECT_EQ(Texts(*offline), (std::vector<std::string>{"new privacy", "new terms"}));
}

// What counts is the time of the last fetch, not the date of the cached document. The first load
// happens now, so a text dated an hour ago is passed over although it is later than the first
// one's two hours ago; a text dated an hour ahead is later than the fetch and replaces it.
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

// Covers incomplete settings and input that the constructors and parsers must refuse.
TEST_F(PoliciesTest, MissingPathsAndBadShippedTexts) {
    server.Accounts().SetLegalText("PrivacyPolicy", "p", HoursFromNow(-2));
    // One missing path must not spoil the rest: privacy is still fetched, while terms keeps its
    // shipped text.
    auto partial = engine::New<RemotePoliciesProvider>(Shipped(), Settings(false));
    Await(partial->LoadPoliciesAsync());
    EXPECT_TRUE(Logged("Incorrect remote policy path for: TermsOfService"));
    EXPECT_EQ(Texts(*partial), (std::vector<std::string>{"p", "shipped terms"}));

    int updated = 0;
    // With no settings at all the load still completes; it logs the reason and raises no update,
    // as no text changed.
    auto none = engine::New<RemotePoliciesProvider>(Shipped(), std::nullopt);
    none->PoliciesUpdated.Add([&] { ++updated; });
    Await(none->LoadPoliciesAsync());
    EXPECT_TRUE(Logged("Policies paths not found"));
    EXPECT_EQ(updated, 0);
    EXPECT_THROW(DefaultPoliciesProvider(Policies{std::make_shared<Policy>(PolicyType::PrivacyPolicy, "")}),
                 std::invalid_argument);
    EXPECT_THROW(PoliciesSettings::FromJson(R"({"PoliciesPaths":[],"Other":1})"), std::invalid_argument);
    // The round trip uses a time made from whole seconds, because an HTTP date carries no fraction
    // and a finer time would not come back equal.
    EXPECT_EQ(RemotePoliciesProvider::ParseHttpDate(
                  RemotePoliciesProvider::FormatHttpDate(std::chrono::system_clock::from_time_t(1798452000))),
              std::chrono::system_clock::from_time_t(1798452000));
}

}  // namespace
}  // namespace integrations

namespace integrations {
namespace {

// The shipped storage, written into a resources folder of the test's own.
class PoliciesStorageTest : public services::testing::ServiceTest {
protected:
    // The base set-up goes first, and the resource root then moves below the test's folder, so
    // Load sees nothing but what the test writes.
    void SetUp() override {
        ServiceTest::SetUp();
        services::Resources::SetRoot(folder / "resources");
    }
    // The tests write the Android storage without choosing a platform, so a test that switched to
    // iOS must not leave that setting to the next one.
    void TearDown() override {
        services::Resources::Reset();
        foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::Android);
        ServiceTest::TearDown();
    }
    // An output stream does not create folders, so they are made first. The stream is a temporary
    // that closes at the end of its statement, which means the file is complete before the test
    // reads it.
    void Write(const std::string& path, const std::string& text) {
        auto file = folder / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The file on disk ends in ".json", while the path from ResourcePath has no extension.
    void WriteStorage(const std::string& platform, const std::string& entries) {
        Write("Policies/" + platform + "/PoliciesStorage.json", entries);
    }
};

// Terms comes before privacy in the Android list to show that file order is kept. The iOS entry
// pairs the privacy type with the terms text, so reading the wrong platform's storage would show.
TEST_F(PoliciesStorageTest, TheRunningPlatformsStorageGivesEachDocumentItsWholeText) {
    Write("Policies/Texts/Privacy.json", R"("Privacy\n\nSecond paragraph")");
    Write("Policies/Texts/Terms.json", R"("Terms")");
    WriteStorage("Android", R"({"Policies":[{"Type":"TermsOfService","Text":"Policies/Texts/Terms"},)"
                            R"({"Type":"PrivacyPolicy","Text":"Policies/Texts/Privacy"}]})");
    WriteStorage("iOS", R"({"Policies":[{"Type":"PrivacyPolicy","Text":"Policies/Texts/Terms"}]})");

    DefaultPoliciesProvider android;
    ASSERT_EQ(android.GetPolicies().size(), 2u);
    EXPECT_EQ(android.GetPolicies()[0]->Type(), PolicyType::TermsOfService);
    EXPECT_EQ(android.GetPolicies()[1]->Text(), "Privacy\n\nSecond paragraph");

    // Just the provider made after the switch reads the iOS storage, which is why a new one is
    // constructed below.
    foundation::PlatformMappingUtils::SetCurrent(foundation::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(PoliciesStorage::ResourcePath(), "Policies/iOS/PoliciesStorage");
    DefaultPoliciesProvider ios;
    ASSERT_EQ(ios.GetPolicies().size(), 1u);
    EXPECT_EQ(ios.GetPolicies()[0]->Text(), "Terms");

    // The list is built once: a text changed through a policy shows in the next read.
    auto storage = PoliciesStorage::Load();
    ASSERT_TRUE(storage);
    // Had the second call built the list again, it would have read "Terms" from the asset.
    storage->GetPolicies()[0]->SetText("changed");
    EXPECT_EQ(storage->GetPolicies()[0]->Text(), "changed");
}

TEST_F(PoliciesStorageTest, AMissingOrInvalidStorageStopsTheProvider) {
    // True just when the constructor throws with exactly this message; a constructor that succeeds
    // counts as false.
    auto fails = [](const std::string& expected) {
        try {
            DefaultPoliciesProvider provider;
        } catch (const std::exception& error) {
            return std::string(error.what()) == expected;
        }
        return false;
    };
    EXPECT_TRUE(fails("PoliciesStorage not found"));
    Write("Policies/Texts/Terms.json", R"("Terms")");
    Write("Policies/Texts/NotAText.json", R"({"Text":"an object"})");
    // The cases are, in order, no list, a null entry, a path with no resource, a resource that is
    // not a string, and a good entry followed by an empty one. The last shows that a single bad
    // policy is enough to refuse the whole storage.
    for (const auto* storage : {R"({})", R"({"Policies":[null]})",
                                R"({"Policies":[{"Type":"PrivacyPolicy","Text":"Policies/Texts/Missing"}]})",
                                R"({"Policies":[{"Type":"PrivacyPolicy","Text":"Policies/Texts/NotAText"}]})",
                                R"({"Policies":[{"Type":"TermsOfService","Text":"Policies/Texts/Terms"},{}]})"}) {
        WriteStorage("Android", storage);
        EXPECT_TRUE(fails("Invalid policy found")) << storage;
    }
    // Text that does not parse makes Load return nothing, so the message is the one for a missing
    // storage, not the one for a bad policy.
    WriteStorage("Android", "not json");
    EXPECT_TRUE(fails("PoliciesStorage not found"));
}

}  // namespace
}  // namespace integrations
