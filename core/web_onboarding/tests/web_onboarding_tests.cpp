/*
 * Follows web onboarding data from a fake account through the provider into the child profile, the
 * onboarding answers and the analytics properties. A test signs an account in, which raises
 * UserChanged; the provider takes the data over and its listeners pass it on. Preferences carry
 * state between two providers in one test, which stands for two runs of the app. The provider is
 * not made in SetUp, so a test can first prepare the profile or the stored record.
 */
#include "core/common/testing/core_test.hpp"
#include "core/web_onboarding/user_meta_data_services.hpp"
#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"

namespace core::web_onboarding {
namespace {

class FakeAccount final : public IAccountState {
public:
    std::optional<AccountUser> user;
    const std::optional<AccountUser>& User() const override { return user; }
    conditions::AuthenticationType AuthenticationType() const override {
        return user ? conditions::AuthenticationType::SignIn : conditions::AuthenticationType::NotAuthenticated;
    }
    void SignIn(UserMetaData meta) {
        // The user must be set before the event is raised, because the provider reads User()
        // inside its handler.
        user = AccountUser{AccountUserData{"parent@example.org", std::move(meta)}};
        UserChanged.Raise();
    }
};

class RecordedProperties final : public IAnalyticsEvents {
public:
    std::vector<std::pair<std::string, AnalyticsValue>> properties;
    void Send(std::string_view, const AnalyticsParameters&) override {}
    void SetUserProperty(std::string_view name, const AnalyticsValue& value) override {
        properties.emplace_back(std::string(name), value);
    }
};

class NoIcons final : public profiles::IChildrenIconsLoader {
public:
    std::shared_ptr<const profiles::ChildrenIconsStorage> Load(std::string_view) override { return {}; }
    void Release(std::string_view) override {}
};

class WebOnboardingTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        texts.Set("default_child", "little one");
        texts.Set("your_kid", "your kid");
        storage = std::make_unique<profiles::ProfilesStorage>("profiles_storage");
        manager = engine::New<profiles::ProfilesManager>(*storage, children);
        onBoarding = std::make_unique<onboarding::OnBoardingStorage>();
    }
    void TearDown() override {
        // Torn down against the order of creation: the manager was built on the storage and has to
        // go before it.
        provider.Reset();
        manager.Reset();
        storage.reset();
        CoreTest::TearDown();
    }
    void StartProvider() { provider = engine::New<UserMetaDataProvider>(account, texts); }
    engine::Ref<profiles::UserData> Child() { return manager->CurrentProfile()->GetData<profiles::UserData>(); }

    testing::TableTexts texts;
    NoIcons icons;
    profiles::DefaultChildrenDataProvider children{texts, icons};
    std::unique_ptr<profiles::ProfilesStorage> storage;
    engine::Ref<profiles::ProfilesManager> manager;
    std::unique_ptr<onboarding::OnBoardingStorage> onBoarding;
    FakeAccount account;
    engine::Ref<UserMetaDataProvider> provider;
};

TEST(WebAgeTest, AgeGroupsNumbersAndNumberWordsMapToAppAges) {
    struct Case {
        const char* text;
        int32_t age;
    };
    // "seven-plus" is a named group and gives 6, not 7. "three-whatever" is none, so the word
    // before the hyphen decides and gives 3. Empty and unknown text both give -1.
    for (auto c : {Case{"seven-plus", 6}, Case{"zero-two", 1}, Case{" Three-Four ", 3}, Case{"4", 4},
                   Case{"three-whatever", 3}, Case{"twelve", 12}, Case{"", -1}, Case{"toddler", -1}})
        EXPECT_EQ(UserMetaDataProvider::MapWebAgeToAppAge(c.text), c.age) << c.text;
}

TEST_F(WebOnboardingTest, TheFirstAccountWithMetadataIsKeptAcrossRunsWithFallbackAnswers) {
    StartProvider();
    EXPECT_EQ(provider->FlowId(), "");
    // The fallback answers come only with a stored record or an account, so a fresh provider has
    // none.
    EXPECT_TRUE(provider->QuizAnswers().empty());
    int changes = 0;
    provider->Changed.Add([&] { ++changes; });
    account.SignIn({"flow-a", "Mia", "five-six", std::vector<QuizAnswerData>{{"main-goal", {"catch-up"}}}});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(provider->KidAge(), 5);
    // The account answered "main-goal", so its own answer stays and only "learning-setup" is
    // filled in, at the end.
    EXPECT_EQ(provider->QuizAnswers(),
              (std::vector<QuizAnswerData>{{"main-goal", {"catch-up"}}, {"learning-setup", {"mix"}}}));

    // The provider stopped listening after the first account with a flow id, so this one changes
    // nothing.
    account.SignIn({"flow-b", "Other", "4", std::nullopt});
    EXPECT_EQ(provider->FlowId(), "flow-a");

    // With no user left, the second provider can know the values only from the stored record.
    account.user.reset();
    StartProvider();
    EXPECT_EQ(provider->FlowId(), "flow-a");
    EXPECT_EQ(provider->KidName(), "Mia");
    // One answer was stored and one fallback is added again on reading, which makes 2.
    EXPECT_EQ(provider->QuizAnswers().size(), 2u);
}

TEST_F(WebOnboardingTest, AStoredRecordNestedTooDeepIsIgnored) {
    // The record starts with a good flow id, followed by 200000 nested arrays. It must be dropped
    // as a whole, so the flow id stays empty, and the provider must still listen for a later
    // account.
    foundation::PlayerPrefs::Store().SetString(
        UserMetaDataProvider::CacheKey,
        R"({"FlowId":"flow-a","more":)" + std::string(200000, '[') + std::string(200000, ']') + "}");
    StartProvider();
    EXPECT_EQ(provider->FlowId(), "");
    account.SignIn({"flow-b", "Mia", "4", std::nullopt});
    EXPECT_EQ(provider->FlowId(), "flow-b");
}

TEST_F(WebOnboardingTest, TheProfileTakesTheReceivedNameAndAMappedAgeOnce) {
    Child()->SetName("Ann");
    StartProvider();
    auto updater = engine::New<UserMetaDataProfileUpdater>(provider.Raw(), manager.Raw(), onBoarding.get());
    updater->Initialize();
    EXPECT_EQ(Child()->Name(), "Ann");

    account.SignIn({"flow-a", "", "toddler", std::nullopt});
    // KidName() would give the default text here, so the updater has to tell a received name from
    // that default.
    EXPECT_EQ(Child()->Name(), "Ann");  // no name was received: the default one does not replace it
    EXPECT_EQ(Child()->Age(), -1);
    EXPECT_EQ(provider->KidName(), "Little one");
    // The update counts as done although neither a name nor a usable age came with the account.
    EXPECT_TRUE(foundation::PlayerPrefs::Store().GetInt(UserMetaDataProfileUpdater::UpdatedKey) == 1);

    EXPECT_THROW(UserMetaDataProfileUpdater(provider.Raw(), nullptr, onBoarding.get()), std::invalid_argument);
}

TEST_F(WebOnboardingTest, ReceivedNameAndAgeReachTheProfileAndTheOnboardingAnswers) {
    StartProvider();
    auto updater = engine::New<UserMetaDataProfileUpdater>(provider.Raw(), manager.Raw(), onBoarding.get());
    updater->Initialize();
    account.SignIn({"flow-a", "Leo", "three-four", std::nullopt});
    EXPECT_EQ(Child()->Name(), "Leo");
    EXPECT_EQ(Child()->Age(), 3);
    EXPECT_EQ(onBoarding->PlayerName(), "Leo");
    EXPECT_EQ(onBoarding->PlayerAge(), 3);

    RecordedProperties analytics;
    // The sender is made after the sign-in, so it has to send what the provider already holds and
    // cannot wait for Changed.
    auto sender = engine::New<UserMetaDataPropertySender>(*provider, analytics);
    sender->Initialize();
    // Three properties about the child and flow plus one for each of the two fallback answers. The
    // account brought no answers, so "learning-setup" leads, as in the fallback list.
    ASSERT_EQ(analytics.properties.size(), 5u);
    EXPECT_EQ(analytics.properties[0], (std::pair<std::string, AnalyticsValue>{"web_flow_id", "flow-a"}));
    EXPECT_EQ(analytics.properties[2], (std::pair<std::string, AnalyticsValue>{"user_age", int64_t{3}}));
    EXPECT_EQ(analytics.properties[3].first, "learning-setup");
}

}  // namespace
}  // namespace core::web_onboarding
