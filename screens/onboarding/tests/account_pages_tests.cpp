#include "engine/tasks/completion_source.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "screens/onboarding/greeting_pages.hpp"
#include "screens/onboarding/tests/account_fakes.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"
#include "ui/core/ui_context.hpp"

namespace screens::onboarding {
namespace {

using namespace testing;

class AccountPagesTest : public PagesTest {
protected:
    using enum PageType;

    void SetUp() override {
        PagesTest::SetUp();
        services.authentication = accounts;
        services.authenticationContext = &screens;
        container = engine::New<engine::Container>("Pages");
        container->Bind<PageServices>().FromInstance(services);
        factory.emplace(container, views);
        integrations::NotificationSystem::Initialize(prompt);
    }
    // Initialize and Reset are called on the class and not on an object, so without the reset this
    // test's prompt would still be installed when the next one begins.
    void TearDown() override {
        integrations::NotificationSystem::Reset();
        PagesTest::TearDown();
    }
    engine::Ref<Accounts> accounts = engine::New<Accounts>();
    AccountScreens screens;
    std::shared_ptr<Prompt> prompt = std::make_shared<Prompt>();
};

TEST_F(AccountPagesTest, TheGreetingOffersSignInByItsSettingsAndMovesOnOnceSignedIn) {
    auto& view = Open<AccountView>(Greeting, "account/");
    EXPECT_EQ(view.authenticationActive, false);
    page->Complete();
    // The same view shows the sign-in button after this restart, so the setting is read when the
    // page starts and not just when it is created.
    Start(Greeting, {{"IsAuthEnabled", true}});
    EXPECT_EQ(view.authenticationActive, true);
    view.AuthenticationClicked.Raise();
    EXPECT_EQ(screens.shown, std::vector<std::string>{"SignIn from OnBoarding"});
    EXPECT_EQ(events->Of("login_start_click").size(), 1u);
    std::vector<std::string> requested;
    page->ScreenRequested().Add([&](engine::EnumKey key, ui::core::ScreenDataPtr) { requested.push_back(key.Name()); });
    view.PolicyClicked.Raise(integrations::PolicyType::TermsOfService);
    EXPECT_EQ(requested, std::vector<std::string>{"Policies"});
    // The sign-in comes from the account service and not from the view. It alone hides the sign-in
    // screen and ends the page, which leaves a single log entry.
    accounts->SignIn();
    EXPECT_EQ(screens.hidden, 1);
    EXPECT_EQ(log, std::vector<std::string>{"completed"});
}

TEST_F(AccountPagesTest, SignUpOpensItsScreenAndReportsHowItWasLeft) {
    auto& view = Open<AccountView>(SignUp, "account/");
    EXPECT_EQ(screens.shown, std::vector<std::string>{"SignUp from OnBoarding"});
    view.MaybeLaterButtonClicked.Raise();
    EXPECT_EQ(log, std::vector<std::string>{"skipped"});
    EXPECT_EQ(Interaction()["answer_0"], "maybe_later");
    page->Complete();
    EXPECT_EQ(screens.hidden, 1);

    // With the account signed in beforehand, starting the page is enough to complete it; no view
    // event is raised.
    accounts->SignIn();
    Start(SignUp);
    EXPECT_EQ(log.back(), "completed") << "already signed in";
}

TEST_F(AccountPagesTest, PushPermissionAsksAndCompletesOnlyAfterTheAnswer) {
    auto& view = Open<AccountView>(PushNotificationsPermission, "account/", {{"IsAllowSkipPermission", false}});
    view.NotNowClicked.Raise();
    EXPECT_EQ(prompt->asked, 1) << "not now without skipping asks all the same";
    EXPECT_TRUE(log.empty());
    // The page waits for this result. The short wait after it gives the continuation time to run
    // before the log is read.
    prompt->answer->TrySetResult();
    Wait(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"completed"});
    EXPECT_EQ((*page->GetBaseAnalyticsData())["answer_0"], "Not_Now");

    page->Complete();
    // With the status at Denied, enabling opens the system settings instead of ending the page, so
    // the log stays at one entry.
    prompt->status = integrations::PermissionStatus::Denied;
    Start(PushNotificationsPermission, {{"IsAllowSkipPermission", true}});
    view.EnableClicked.Raise();
    EXPECT_EQ(prompt->settingsOpened, 1) << "denied: the system settings open and the page stays";
    EXPECT_EQ(log.size(), 1u);
    // The status has to change before the event is raised, because the event carries no value and
    // the page must look the status up.
    prompt->status = integrations::PermissionStatus::Authorized;
    prompt->PermissionStatusChanged.Raise();
    EXPECT_EQ(log.size(), 2u) << "enabled in the settings, the page moves on";
}

TEST_F(AccountPagesTest, APushAnswerAfterThePageWasLeftMovesNothing) {
    auto& view = Open<AccountView>(PushNotificationsPermission, "account/");
    view.EnableClicked.Raise();
    // Leaving the page between the question and its answer is the point here. Without the wait
    // below, the empty log would prove nothing, as a late continuation might not have run yet.
    page->Complete();
    prompt->answer->TrySetResult();
    Wait(0.1f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace screens::onboarding
