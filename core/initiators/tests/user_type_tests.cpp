/*
 * Follows the type of the signed-in account from a settable authentication service to its two
 * uses. UserTypeProvider turns account changes into type changes, which UserTypePropertySender
 * writes as a user property. RetenoPelloDecorator uses the account to decide whether attribute
 * updates go on to the inner service.
 */
#include "core/initiators/testing/settable_authentication.hpp"
#include "core/initiators/user_type_provider.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/messaging/reteno.hpp"
#include "services/testing/service_test.hpp"

namespace core::initiators {
namespace {

class Properties final : public integrations::IUserPropertyService {
public:
    void SetUserProperty(const std::string& property, const integrations::EventData& value) override {
        // Expects text values; another JSON type would make get throw.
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
    auto authentication = engine::New<testing::SettableAuthentication>();
    auto provider = std::make_shared<UserTypeProvider>(authentication);
    int changes = 0;
    // Added after construction, so the provider's first evaluation is not counted.
    provider->UserTypeChanged.Add([&] { ++changes; });
    // The sender writes the current type as soon as it is built, which gives the first
    // user_type=App below.
    startup::UserTypePropertySender sender(provider);
    EXPECT_EQ(provider->UserType(), "App");
    authentication->SignIn("Web");
    // The same type again raises no change, so the count stays at 1 and user_type=Web is written
    // once.
    authentication->SignIn("Web");
    EXPECT_EQ(changes, 1);
    authentication->SignOut();
    // An empty type is a value of its own and is not replaced by App.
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
    auto authentication = engine::New<testing::SettableAuthentication>();
    auto inner = std::make_shared<RecordingReteno>();
    integrations::RetenoPelloDecorator decorator(*authentication, inner);
    auto update = [&] { decorator.UpdateUserAttributes({}, std::nullopt, std::nullopt, std::nullopt); };
    // Passes while nobody is signed in. The update under Web is held back, and the one for an
    // account without a type passes again, which makes 2.
    update();
    authentication->SignIn("Web");
    update();
    authentication->SignIn(std::nullopt);
    update();
    EXPECT_EQ(inner->updates, 2);
}

}  // namespace
}  // namespace core::initiators
