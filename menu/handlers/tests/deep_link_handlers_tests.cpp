/*
 * Exercises the deep-link handlers for menu screens, sign-in and password reset against fakes that
 * record what they are told. One group of tests registers two UI contexts and hands links to
 * TryUseLogic directly; the other lets a fake listener raise its event and watches what the
 * handler opens. For gated screens the tests take the gate's data from the recording context and
 * call its ConfirmAction themselves, playing the parent's answer. The screen orientation comes
 * from providers shared through ScreenUtils, so tests that replace them also reset them.
 */
#include "menu/handlers/deep_link_handlers.hpp"

#include "foundation/screen/screen_utils.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "menu/handlers/tests/received_parameter.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace menu::handlers {
namespace {

using testing::ReceivedParameter;
using ui::core::ScreenType;

// Records instead of drawing. `current` stays as the test sets it: ShowScreen does not update it,
// so the changed event repeats the same first value until a test assigns another.
class Context final : public ui::core::IUIContext {
public:
    ui::core::OptionalScreenKey CurrentWindowKey() const override { return current; }
    ui::core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void ShowScreen(const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) override {
        shown.push_back(key.As<ScreenType>());
        lastData = data;
        _changed.Raise(current, key);
    }
    void ShowPreviousWindow(const ui::core::ScreenDataPtr&) override {}
    void HideContext() override { ++hidden; }
    void AddInterrupter(std::shared_ptr<ui::core::ITransitionScreenInterrupter>) override {}
    ui::core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hiddenEvent; }

    ui::core::OptionalScreenKey current;
    std::vector<ScreenType> shown;
    ui::core::ScreenDataPtr lastData;
    int hidden = 0;

private:
    ui::core::ScreenChangedEvent _changed;
    engine::Event<> _hiddenEvent;
};

struct Fixture : ::testing::Test {
    std::shared_ptr<Context> main = std::make_shared<Context>();
    std::shared_ptr<Context> auth = std::make_shared<Context>();
    // The handler's predicate reads this list on each call, so a test may extend it after the
    // handler is built.
    std::vector<ScreenType> offered{ScreenType::GameSelection, ScreenType::ParentalGate, ScreenType::ProfilesManager};
    ScreenOpenDeepLinkHandler screen{"screen_type", [this](const ui::core::IUIContext&, ScreenType type) {
                                         return std::find(offered.begin(), offered.end(), type) != offered.end();
                                     }};
};

// Registration needs both contexts: a null authentication context counts as none. A refusal at
// this stage leaves the parameter received, so the same link succeeds once both are there.
TEST_F(Fixture, HandlersDeclineUntilBothContextsAreRegistered) {
    ReceivedParameter link("screen_type", "GameSelection");
    EXPECT_FALSE(screen.TryUseLogic(link));
    screen.RegisterUIContext(main, nullptr);
    EXPECT_FALSE(screen.TryUseLogic(link));
    EXPECT_TRUE(link.IsParameterReceived());
    screen.RegisterUIContext(main, auth);
    EXPECT_TRUE(screen.TryUseLogic(link));
    screen.UnregisterUIContext();
    // The first link was used up by the success above, so a fresh one is needed to show that a
    // refusal after unregistering keeps its parameter.
    ReceivedParameter later("screen_type", "GameSelection");
    EXPECT_FALSE(screen.TryUseLogic(later));
    EXPECT_TRUE(later.IsParameterReceived());
}

TEST_F(Fixture, ScreenLinkHidesSignInAndOpensTheScreenFromTheLink) {
    screen.RegisterUIContext(main, auth);
    // The number of a screen type is accepted like its name; "36" stands for GameSelection.
    ReceivedParameter link("screen_type", "36");
    ASSERT_TRUE(screen.TryUseLogic(link));
    EXPECT_FALSE(link.IsParameterReceived());
    EXPECT_EQ(auth->hidden, 1);
    ASSERT_EQ(main->shown, std::vector{ScreenType::GameSelection});
    EXPECT_EQ(main->lastData->From(), "deeplink");
}

// staysReceived separates two kinds of refusal. Text that gives no screen type, or a link of
// another parameter, is left received; a screen that parses but may not be opened is used up.
// ParentalGate is in `offered` and still refused, because it cannot be opened on its own.
TEST_F(Fixture, MalformedOrUnofferedScreenLinksAreRefused) {
    screen.RegisterUIContext(main, auth);
    struct Case {
        std::string name, parameter;
        bool staysReceived;
    };
    for (const auto& c : std::vector<Case>{{"screen_type", "gameselection", true},
                                           {"screen_type", "12abc", true},
                                           {"screen_type", "", true},
                                           {"hashed_email", "GameSelection", true},
                                           {"screen_type", "SignIn", false},
                                           {"screen_type", "None", false},
                                           {"screen_type", "Printables", false},
                                           {"screen_type", "ParentalGate", false}}) {
        ReceivedParameter link(c.name, c.parameter);
        EXPECT_FALSE(screen.TryUseLogic(link)) << c.parameter;
        EXPECT_EQ(link.IsParameterReceived(), c.staysReceived) << c.parameter;
    }
    EXPECT_TRUE(main->shown.empty());
    EXPECT_EQ(auth->hidden, 0);
}

struct Portrait final : foundation::IScreenOrientationProvider {
    foundation::ScreenOrientation GetScreenOrientation() override { return foundation::ScreenOrientation::Portrait; }
    void SetOrientation(foundation::ScreenOrientation) override {}
};

// Portrait refuses the link and also clears it, unlike a missing context, which leaves it for a
// later try.
TEST_F(Fixture, ScreenLinkInPortraitIsUsedUpWithoutEffect) {
    screen.RegisterUIContext(main, auth);
    foundation::ScreenUtils::SetProviders(nullptr, std::make_shared<Portrait>());
    ReceivedParameter link("screen_type", "GameSelection");
    EXPECT_FALSE(screen.TryUseLogic(link));
    // ScreenUtils keeps its providers outside the fixture, so the portrait device has to be
    // removed before the next test.
    foundation::ScreenUtils::Reset();
    EXPECT_FALSE(link.IsParameterReceived());
    EXPECT_TRUE(main->shown.empty());
}

// Every screen game selection gates: each tab of the parents' zone, the printables, the language.
TEST_F(Fixture, GatedScreenOpensOnlyOnceTheGatePasses) {
    const std::vector<ScreenType> gated{
        ScreenType::ProfilesManager, ScreenType::MoreActivities, ScreenType::Feedback,
        ScreenType::Settings,        ScreenType::TimeLimit,      ScreenType::ReviewCollection,
        ScreenType::ProgressReport,  ScreenType::Printables,     ScreenType::LocalizationPopup};
    offered.insert(offered.end(), gated.begin(), gated.end());
    screen.RegisterUIContext(main, auth);
    for (auto type : gated) {
        for (bool passed : {false, true}) {
            SCOPED_TRACE(engine::EnumName(type) + (passed ? " passed" : " refused"));
            // One context serves all 18 rounds, nine types with two answers each, so the previous
            // record has to go first.
            main->shown.clear();
            ReceivedParameter link("screen_type", engine::EnumName(type));
            ASSERT_TRUE(screen.TryUseLogic(link));
            ASSERT_EQ(main->shown, std::vector{ScreenType::ParentalGate});
            auto gate = std::dynamic_pointer_cast<const menu::ParentalScreenData>(main->lastData);
            ASSERT_TRUE(gate);
            // Plays the parent's answer. The record is not cleared in between, so the gate stays
            // first in the expected list.
            gate->ConfirmAction(passed);
            auto expected =
                passed ? std::vector{ScreenType::ParentalGate, type} : std::vector{ScreenType::ParentalGate};
            EXPECT_EQ(main->shown, expected);
        }
    }
}

// A listener whose parameter arrives when the test says.
class Arriving final : public integrations::IDeeplinkParameterListener {
public:
    const std::string& ParameterName() const override { return _name; }
    const std::string& Parameter() const override { return _parameter; }
    bool IsParameterReceived() const override { return _received; }
    void Initialize() override {}
    void ResetReceived() override {
        _received = false;
        _parameter.clear();
    }
    void Dispose() override { ++disposed; }
    // Stores the parameter and the flag before raising the event, because the handler reads both
    // while the event runs.
    void Receive(std::string parameter) {
        _parameter = std::move(parameter);
        _received = true;
        ParameterReceived();
    }
    int disposed = 0;

private:
    std::string _name{DeepLinkScreenOpenHandler::ParameterName}, _parameter;
    bool _received = false;
};

struct ScreenLinkTest : services::testing::ServiceTest {
    std::shared_ptr<Arriving> link = std::make_shared<Arriving>();
    std::shared_ptr<Context> main = std::make_shared<Context>();
    // Declared after `link` and `main`, since members are initialised in declaration order and the
    // handler is built from both.
    DeepLinkScreenOpenHandler handler{link, main, [](const ui::core::IUIContext&, ScreenType type) {
                                          return type == ScreenType::GameSelection ||
                                                 type == ScreenType::ParentalGate ||
                                                 type == ScreenType::MoreActivities || type == ScreenType::OnBoarding;
                                      }};
};

// Sends several links through one listener and handler, which shows that neither a refusal nor a
// success stops the next one. A null `logged` leaves the log unchecked. The empty parameter yields
// two spaces in its message, as nothing stands between "parse: " and " to".
TEST_F(ScreenLinkTest, EachReceptionOpensItsScreenOrIsRefused) {
    struct Case {
        std::string parameter;
        std::vector<ScreenType> shown;
        bool staysReceived;
        const char* logged;
    };
    for (const auto& c : std::vector<Case>{
             {"GameSelection", {ScreenType::GameSelection}, false, nullptr},
             {"36", {ScreenType::GameSelection}, false, nullptr},
             {"NoSuchScreen", {}, true, "Can`t parse: NoSuchScreen to type: ScreenType"},
             {"", {}, true, "Can`t parse:  to type: ScreenType"},
             {"SignIn", {}, false, "The link names the screen SignIn, which the menu does not offer"},
             {"MoreActivities", {ScreenType::ParentalGate}, false, nullptr},
             // The gate is offered, but only before another screen: alone it would have no record.
             {"ParentalGate",
              {},
              false,
              "The link names the screen ParentalGate, which opens only with its caller's own data"},
         }) {
        SCOPED_TRACE(c.parameter);
        main->shown.clear();
        link->Receive(c.parameter);
        EXPECT_EQ(main->shown, c.shown);
        EXPECT_EQ(link->IsParameterReceived(), c.staysReceived);
        if (c.logged) EXPECT_TRUE(Logged(c.logged));
        if (!c.shown.empty()) EXPECT_EQ(main->lastData->From(), "deeplink");
    }
    // The event of a listener that holds nothing changes nothing.
    main->shown.clear();
    link->ResetReceived();
    link->ParameterReceived();
    EXPECT_TRUE(main->shown.empty());
}

TEST_F(ScreenLinkTest, AGatedScreenOpensOnlyOnceTheGatePasses) {
    // The refused round comes first, so the second shows that a refusal does not block a later
    // link to the same screen.
    for (bool passed : {false, true}) {
        main->shown.clear();
        link->Receive("MoreActivities");
        auto gate = std::dynamic_pointer_cast<const menu::ParentalScreenData>(main->lastData);
        ASSERT_TRUE(gate);
        EXPECT_EQ(gate->From(), "deeplink");
        gate->ConfirmAction(passed);
        auto expected = passed ? std::vector{ScreenType::ParentalGate, ScreenType::MoreActivities}
                               : std::vector{ScreenType::ParentalGate};
        EXPECT_EQ(main->shown, expected);
    }
}

// A device that turns when asked.
struct Turning final : foundation::IScreenOrientationProvider {
    foundation::ScreenOrientation orientation = foundation::ScreenOrientation::LandscapeLeft;
    foundation::ScreenOrientation GetScreenOrientation() override { return orientation; }
    void SetOrientation(foundation::ScreenOrientation to) override { orientation = to; }
};

// The questionnaire renames the profile and changes every answer: past the gate only, drawn in
// portrait as at the first launch, and the menu turns back once it hands over to game selection.
TEST_F(ScreenLinkTest, TheQuestionnaireOpensOnlyPastTheGateInPortrait) {
    foundation::ScreenUtils::Reset();
    auto device = std::make_shared<Turning>();
    foundation::ScreenUtils::SetProviders(nullptr, device);
    // "21" is the numeric form of OnBoarding. The second round also needs the first to have turned
    // the device back: a link that arrives in portrait is used up without opening anything.
    for (const char* name : {"OnBoarding", "21"}) {
        SCOPED_TRACE(name);
        main->shown.clear();
        link->Receive(name);
        ASSERT_EQ(main->shown, std::vector{ScreenType::ParentalGate});
        auto gate = std::dynamic_pointer_cast<const menu::ParentalScreenData>(main->lastData);
        ASSERT_TRUE(gate);
        gate->ConfirmAction(true);
        // Gives the work that follows the answer a step to run before the screen and the
        // orientation are checked.
        StepFor(1);
        EXPECT_EQ(main->shown, (std::vector{ScreenType::ParentalGate, ScreenType::OnBoarding}));
        EXPECT_EQ(device->orientation, foundation::ScreenOrientation::Portrait);
        // Stands for the questionnaire handing over: the fake's changed event is the signal after
        // which the device must be back in landscape.
        main->ShowScreen(ScreenType::GameSelection, nullptr);
        StepFor(1);
        EXPECT_EQ(device->orientation, foundation::ScreenOrientation::LandscapeLeft);
    }
    foundation::ScreenUtils::Reset();
}

TEST_F(ScreenLinkTest, InPortraitTheLinkIsUsedUpAndAfterDisposeNothingIsFollowed) {
    foundation::ScreenUtils::SetProviders(nullptr, std::make_shared<Portrait>());
    link->Receive("GameSelection");
    foundation::ScreenUtils::Reset();
    EXPECT_FALSE(link->IsParameterReceived());
    EXPECT_TRUE(main->shown.empty());

    handler.Dispose();
    // The second Dispose must do nothing more, so the listener is disposed once.
    handler.Dispose();
    EXPECT_EQ(link->disposed, 1);
    link->Receive("GameSelection");
    EXPECT_TRUE(main->shown.empty());
    // With the handler disposed nothing takes the parameter, so it stays received; in portrait
    // above it was cleared.
    EXPECT_TRUE(link->IsParameterReceived());
    EXPECT_THROW(DeepLinkScreenOpenHandler(nullptr, main), std::invalid_argument);
    EXPECT_THROW(DeepLinkScreenOpenHandler(link, nullptr), std::invalid_argument);
}

TEST_F(Fixture, SignInAndResetLinksOpenInTheAuthenticationContext) {
    main->current = engine::EnumKey(ScreenType::GameSelection);
    SignInWithTokenDeepLinkHandler token("web2app_signin_token");
    ResetPasswordDeepLinkHandler reset("reset-password-token");
    token.RegisterUIContext(main, auth);
    reset.RegisterUIContext(main, auth);
    ReceivedParameter tokenLink("web2app_signin_token", "t0k");
    // Each handler is bound to its own parameter name, so the reset handler declines the token
    // link and leaves it usable for the token handler.
    EXPECT_FALSE(reset.TryUseLogic(tokenLink));
    ASSERT_TRUE(token.TryUseLogic(tokenLink));
    auto signIn = std::dynamic_pointer_cast<const SignInScreenData>(auth->lastData);
    ASSERT_TRUE(signIn);
    // Taken from the main context's current window, set at the start of the test; with no window,
    // as for the second link, From is null.
    EXPECT_EQ(signIn->From(), "GameSelection");
    EXPECT_TRUE(signIn->IsBackAvailable);
    EXPECT_FALSE(signIn->IsSignUpAvailable || signIn->IsForgotPasswordAvailable);
    // Compared by address: the screen data refers to the link itself, not to a copy of its text.
    EXPECT_EQ(signIn->Listener, &tokenLink);

    main->current.reset();
    ReceivedParameter resetLink("reset-password-token", "r3set");
    ASSERT_TRUE(reset.TryUseLogic(resetLink));
    EXPECT_EQ(auth->shown, (std::vector{ScreenType::SignIn, ScreenType::ResetPassword}));
    EXPECT_TRUE(auth->lastData->IsNullFrom());
}

}  // namespace
}  // namespace menu::handlers
