// A flow's sign-in buttons, tapped on a drawn canvas, over a recorded account screens' context.
#include "core/initiators/testing/settable_authentication.hpp"
#include "engine/container/object_context.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/testing/tap_fixture.hpp"
#include "flows/sign_in/sign_in.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/sign_in_screen_data.hpp"
#include "ui/core/testing/recorded_ui_context.hpp"

namespace flows::sign_in {
namespace {

using ui::testing::Hex;

using AccountScreens = ui::testing::RecordedUIContext;
using Accounts = ::core::initiators::testing::SettableAuthentication;

struct Opened {};
// An empty context type is enough here, because the accounts, screens and screen type come from
// the container that SetUp binds.
class FlowHost final : public BridgeHost<Opened> {};

class SignInTest : public screens::testing::TapFlowTest {
protected:
    void SetUp() override {
        TapFlowTest::SetUp();
        screens = std::make_shared<AccountScreens>();
        accounts = engine::New<Accounts>();
        menu.Bind<std::shared_ptr<ui::core::IUIContext>>()
            .FromInstance(std::shared_ptr<ui::core::IUIContext>(screens))
            .WithId("Authentication");
        menu.Bind<integrations::IAuthenticationService>().FromInstance(accounts);
        // The first test reads this value back as the From() of the data passed to the sign-in
        // screen.
        menu.Bind<engine::EnumKey>().FromInstance(engine::EnumKey(ui::core::ScreenType::OnBoarding));
        root = &ScreenCanvas("Flow", nullptr, Hex(0xE8F6FF), "Save your progress");
        root->AddComponent<engine::ObjectContext>().SetParentContainer(menu);
        host = &root->AddComponent<FlowHost>();
        // Offsets here run from the canvas centre with y upward, while taps count from the top
        // left with y downward. The left pill at (-150, -40) is therefore tapped at (320 - 150,
        // 180 + 40), which is (170, 220).
        for (float x : {-150.0f, 150.0f}) {
            auto& pill = TapTest::PillButton(*root, x < 0 ? "Sign in" : "Log in", Hex(0x6FCF6A), Hex(0x4E9E4B),
                                             {0.5f, 0.5f}, {x, -40}, {220, 64});
            // The scene owns the views and these are raw pointers, so ButtonsShown and
            // ButtonsHidden must not be called after root is destroyed.
            buttons.push_back(&pill.Owner().AddComponent<SignInButtonView>());
        }
    }
    // Kept apart from SetUp so that a test can use the bound parts without a running flow. The
    // service installer goes ahead of the presenter's, and the log listeners are added last, so
    // the log holds only what happens after initialisation.
    void Start() {
        auto presenter = std::make_shared<SignInPresenterInstaller>();
        presenter->Validate(*root);
        host->Installers = {std::make_shared<SignInServiceInstaller>(), presenter};
        host->InitializeAsync(Opened{}).Result();
        service = host->Context().Resolve<ISignInService>();
        service->SignInRequested.Add([this] { log.push_back("requested"); });
        service->SignInFinished.Add([this] { log.push_back("finished"); });
    }
    bool ButtonsShown() const { return buttons[0]->IsEnabled() && buttons[1]->IsEnabled(); }
    // Not the negation of ButtonsShown: with one button enabled and the other disabled, both
    // helpers return false, so a half-updated pair fails either expectation.
    bool ButtonsHidden() const { return !buttons[0]->IsEnabled() && !buttons[1]->IsEnabled(); }

    std::shared_ptr<AccountScreens> screens;
    engine::Ref<Accounts> accounts;
    engine::Container menu;
    engine::SceneObject* root = nullptr;
    FlowHost* host = nullptr;
    std::vector<SignInButtonView*> buttons;
    engine::Ref<ISignInService> service;
    std::vector<std::string> log;
};

TEST_F(SignInTest, ATapOpensTheSignInScreenAndASignInEndsTheRequestOnce) {
    Start();
    EXPECT_TRUE(ButtonsShown());
    Shot("flow_sign_in_buttons");
    TapAt({320 - 150, 180 + 40});
    ASSERT_EQ(screens->shown.size(), 1u);
    EXPECT_EQ(screens->shown[0].first, "SignIn");
    auto data = std::dynamic_pointer_cast<const ui::core::SignInScreenData>(screens->shown[0].second);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->From(), "OnBoarding");
    EXPECT_TRUE(data->IsBackAvailable);
    EXPECT_FALSE(data->IsSignUpAvailable);
    EXPECT_FALSE(data->IsForgotPasswordAvailable);

    accounts->SignIn(std::nullopt);
    EXPECT_EQ(screens->hidden, 1);  // the account screens close over the flow
    // A sign-in and a closing of the screens can each end a request. The exact list shows that
    // hiding the screens after a sign-in adds no second "finished".
    EXPECT_EQ(log, (std::vector<std::string>{"requested", "finished"}));
    EXPECT_TRUE(ButtonsHidden());

    accounts->SignOut();  // elsewhere, with no request open
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(SignInTest, ClosingTheAccountScreensEndsTheRequestAndTheButtonsStay) {
    Start();
    TapAt({320 + 150, 180 + 40});
    TapAt({320 + 150, 180 + 40});  // again while open: shown again
    EXPECT_EQ(screens->shown.size(), 2u);
    screens->ShowPreviousWindow(nullptr);
    screens->HideContext();
    // Each tap logs its own request, yet one closing ends them together: two "requested" entries,
    // one "finished".
    EXPECT_EQ(log, (std::vector<std::string>{"requested", "requested", "finished"}));
    EXPECT_TRUE(ButtonsShown());

    accounts->user = std::make_shared<integrations::User>(nullptr);  // a user without user data is nobody
    // Assigning the field tells nobody, so the change is raised by hand.
    accounts->UserChanged.Raise();
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(screens->hidden, 2);

    root->Destroy();
    Step();
    accounts->SignIn(std::nullopt);
    screens->HideContext();
    // The fixture still holds a reference to the service, so an unchanged log shows that it
    // stopped listening, not merely that it was freed.
    EXPECT_EQ(log.size(), 3u);  // the template's services are gone
}

TEST_F(SignInTest, MissingPartsAreRefused) {
    auto installer = std::make_shared<SignInPresenterInstaller>();
    EXPECT_THROW(installer->RefreshSignInClickableViews(), std::logic_error);
    engine::Container container;
    EXPECT_THROW(installer->Install(container), std::invalid_argument);

    auto service = engine::New<SignInService>();
    // Each call leaves out one part and passes valid ones for the rest, so the exception can be
    // traced to that part.
    EXPECT_THROW(service->Construct(nullptr, {screens}, std::nullopt), std::invalid_argument);
    EXPECT_THROW(service->Construct(accounts, {nullptr}, std::nullopt), std::invalid_argument);
    auto model = engine::New<SignInModel>();
    EXPECT_THROW(model->Construct(nullptr), std::invalid_argument);
    // The model gets its accounts here so that the presenter checks below can fail only on their
    // own missing argument.
    model->Construct(accounts);
    auto presenter = engine::New<SignInViewPresenter>();
    EXPECT_THROW(presenter->Construct({}, model, nullptr), std::invalid_argument);
    EXPECT_THROW(presenter->Construct({}, nullptr, engine::New<SignInService>()), std::invalid_argument);
}

}  // namespace
}  // namespace flows::sign_in
