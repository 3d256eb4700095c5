#include "core/initiators/user_type_provider.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/messaging/reteno.hpp"
#include "services/testing/service_test.hpp"

namespace core::initiators {
namespace {

class SettableAuthentication final : public integrations::IAuthenticationService {
public:
    std::shared_ptr<const integrations::User> CurrentUser() const override { return user; }
    integrations::AuthenticationType Type() const override {
        return integrations::AuthenticationType::NotAuthenticated;
    }
    void Initialize(integrations::RequestExecutors, integrations::RequestExecutors,
                    std::shared_ptr<const integrations::ICustomResponseErrorParser>) override {}
    engine::Task<integrations::AuthenticationResponse> SignUpAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<integrations::AuthenticationResponse> SignInAsync(
        integrations::AuthenticationMethod, std::shared_ptr<const integrations::IRequestData>) override {
        throw std::logic_error("unused");
    }
    engine::Task<> RestoreUserAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> SignOutAsync() override { return engine::Task<>::Completed(); }

    void SignIn(std::optional<std::string> type) {
        auto data = std::make_shared<integrations::UserData>();
        data->UserType = std::move(type);
        user = std::make_shared<integrations::User>(data);
        UserChanged.Raise();
    }
    void SignOut() {
        user.reset();
        UserChanged.Raise();
    }
    std::shared_ptr<const integrations::User> user;
};

class Properties final : public integrations::IUserPropertyService {
public:
    void SetUserProperty(const std::string& property, const integrations::EventData& value) override {
        set.push_back(property + "=" + value.get<std::string>());
    }
    void SetUserPropertyOnce(const std::string&, const integrations::EventData&) override {}
    void AppendUserProperty(const std::string&, const integrations::EventData&) override {}
    void AddUserProperty(const std::string&, const integrations::EventData&) override {}
    void UnsetUserProperty(const std::string&) override {}
    std::vector<std::string> set;
};

class UserTypeTest : public services::testing::ServiceTest {
protected:
    void TearDown() override {
        integrations::Statistic::Reset();
        ServiceTest::TearDown();
    }
};

TEST_F(UserTypeTest, TheUserTypeFollowsTheSignedInAccountIntoTheUserProperty) {
    auto properties = std::make_shared<Properties>();
    integrations::Statistic::AddUserPropertyService(properties);
    auto authentication = engine::New<SettableAuthentication>();
    auto provider = std::make_shared<UserTypeProvider>(authentication);
    int changes = 0;
    provider->UserTypeChanged.Add([&] { ++changes; });
    startup::UserTypePropertySender sender(provider);
    EXPECT_EQ(provider->UserType(), "App");
    authentication->SignIn("Web");
    authentication->SignIn("Web");
    EXPECT_EQ(changes, 1);
    authentication->SignOut();
    authentication->SignIn("");
    EXPECT_EQ(provider->UserType(), "");
    EXPECT_EQ(properties->set,
              (std::vector<std::string>{"user_type=App", "user_type=Web", "user_type=App", "user_type="}));
}

class RecordingReteno final : public integrations::NullReteno {
public:
    void UpdateUserAttributes(const integrations::UserAttributes&, const integrations::OptionalNames&,
                              const integrations::OptionalNames&, const integrations::OptionalNames&) override {
        ++updates;
    }
    int updates = 0;
};

TEST_F(UserTypeTest, TheMessagingDecoratorHoldsBackAttributesOfAccountsFromElsewhere) {
    auto authentication = engine::New<SettableAuthentication>();
    auto inner = std::make_shared<RecordingReteno>();
    integrations::RetenoPelloDecorator decorator(*authentication, inner);
    auto update = [&] { decorator.UpdateUserAttributes({}, std::nullopt, std::nullopt, std::nullopt); };
    update();
    authentication->SignIn("Web");
    update();
    authentication->SignIn(std::nullopt);
    update();
    EXPECT_EQ(inner->updates, 2);
}

}  // namespace
}  // namespace core::initiators
