// The account screens' own rules over views made in the test's scene: what a parent types decides
// whether the screen's button can be pressed, a press sends exactly what was typed, and an answer
// that misses leads to the popup that says so.

#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "screens/accounts/password_screens.hpp"
#include "screens/accounts/sign_in_screen.hpp"
#include "screens/accounts/sign_in_success.hpp"
#include "screens/accounts/sign_up_screen.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/information/information_screen_data.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace screens::accounts {
namespace {

using ui::core::ScreenType;

// Answers every request with `answer` and writes down what was asked.
class Model final : public IAuthenticationScreenModel {
public:
    // Settings with one horizontal entry for each of the four screens. An entry carries the
    // screen's enum name, the same text under which View registers the finished view in Views. The
    // object is filled in through a pointer to a mutable type first, because settings points to a
    // const one.
    Model() {
        auto made = std::make_shared<AuthenticationFlowSettings>();
        for (auto screen :
             {ScreenType::SignIn, ScreenType::SignUp, ScreenType::RestorePassword, ScreenType::ResetPassword})
            made->HorizontalAuthenticationViewSettings.push_back({std::string(engine::EnumName(screen)), screen, {}});
        settings = made;
    }
    std::shared_ptr<const AuthenticationFlowSettings> GetAuthenticationFlowSettings() override { return settings; }
    std::string GetUserEmail() const override { return ""; }
    engine::Task<Result> SignInWithHashedEmailAsync(std::string hashedEmail) override {
        return Asked("link " + hashedEmail);
    }
    engine::Task<Result> SignInAsync(std::string token) override { return Asked("token " + token); }
    engine::Task<Result> SignInAsync(std::string email, std::string password) override {
        return Asked("sign-in " + email + " " + password);
    }
    // The extra request fields of a sign-up are dropped here, so asked can't show whether the
    // progress switch or the caller's fields were sent. A test of those would have to keep the
    // JSON as well.
    engine::Task<Result> SignUpAsync(std::string email, std::string password, nlohmann::json) override {
        return Asked("sign-up " + email + " " + password);
    }
    engine::Task<Result> ResetPasswordAsync(std::string token, std::string password) override {
        return Asked("reset " + token + " " + password);
    }
    engine::Task<Result> RestorePasswordAsync(std::string email) override { return Asked("restore " + email); }
    // Accepts whatever token it gets and leaves no line in asked, so a check of asked in the reset
    // test sees the reset request alone.
    engine::Task<Result> ValidateResetPasswordTokenAsync(std::string) override {
        return engine::Task<Result>::FromResult(Result::Success());
    }

    std::shared_ptr<const AuthenticationFlowSettings> settings;
    std::vector<std::string> asked;
    // Copied into the task of each later request, so a test sets it before the press that is to
    // get it.
    Result answer = Result::Success();

private:
    // The task is already finished when it is returned, and the tests look at the outcome right
    // after a press without waiting. The line is written down whatever the answer is, so a request
    // that gets an error is in the list too.
    engine::Task<Result> Asked(std::string what) {
        asked.push_back(std::move(what));
        return engine::Task<Result>::FromResult(answer);
    }
};

// Hands out views the test has built beforehand instead of making them. The map doesn't own them:
// its pointers go to components attached to scene objects. A key without a view makes at throw
// std::out_of_range, so View has to run before a controller asks for its view.
class Views final : public ui::core::IViewFactory {
public:
    std::map<std::string, engine::Component*> made;
    void Dispose() override {}

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ui::core::ViewLookup&) override {
        return made.at(key);
    }
};

class NoParameters final : public core::formatting::IFormatParametersProvider {
public:
    core::formatting::FormatParameters GetParameters() override { return {}; }
};

// A deep link parameter that has arrived before the screen opens: _received starts out true and
// Initialize has nothing to do. The accessors return references to the members, and the screen
// data is given a plain pointer to the listener, so it should outlive the controller that uses it.
class Listener final : public integrations::IDeeplinkParameterListener {
public:
    Listener(std::string name, std::string parameter) : _name(std::move(name)), _parameter(std::move(parameter)) {}
    const std::string& ParameterName() const override { return _name; }
    const std::string& Parameter() const override { return _parameter; }
    bool IsParameterReceived() const override { return _received; }
    void Initialize() override {}
    void ResetReceived() override { _received = false; }
    void Dispose() override {}

private:
    std::string _name, _parameter;
    bool _received = true;
};

// The screens accept both of these. The refused cases mostly change one thing about them, such as
// five characters instead of eight or a blank in the middle of the password.
constexpr auto Email = "parent@example.org";
constexpr auto Password = "secret12";

// Builds a screen's view by hand, opens its real controller over it and plays the parent through
// Type and Press. Model records what would go to the backend, and requested records the other
// screens the controller asks for. The pointers in inputs, authenticate and views go to the screen
// built last, so a test works with one open screen at a time.
class AccountScreensTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        // The text function gives back the key it is asked for, so the tests need no translations.
        services = {views, model, std::make_shared<NoParameters>(),
                    [](const std::string& key, std::vector<foundation::FormatArgument>) { return key; }};
    }
    void TearDown() override {
        scenes.reset();
        ServiceTest::TearDown();
    }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scenes->ActiveScene().CreateObject(name, parent);
    }
    ui::tools::StateButton& Button(engine::SceneObject& parent, const std::string& name) {
        auto& object = Object(name, &parent);
        // The engine's button goes on the object before the StateButton, through whose Button()
        // the tests press it and read whether it can be pressed.
        object.AddComponent<engine::Button>();
        return object.AddComponent<ui::tools::StateButton>();
    }
    ui::inputs::ValidationTextInputView& Input(engine::SceneObject& parent, const std::string& name) {
        auto& object = Object(name, &parent);
        auto& field = object.AddComponent<engine::InputField>();
        // The component is made on its own and attached only once its field and indicator are set,
        // so it never sits on the object half filled in.
        auto input = engine::New<ui::inputs::ValidationTextInputView>();
        input->InputField = engine::Handle<engine::InputField>(&field);
        auto& wrong = Object(name + "Wrong", &object);
        // Hidden at the start, so Marked is false until the view itself shows the indicator.
        wrong.SetActive(false);
        input->wrongIndicators = {engine::Handle<engine::SceneObject>(&wrong)};
        // Taken before the move, which leaves input empty. The component stays where it is in
        // memory and now belongs to the object, so the reference holds.
        auto& made = *input;
        object.AttachComponent(std::move(input), true);
        inputs[name] = &made;
        return made;
    }
    // A view of the screen with an e-mail field (not on the reset screen), a password field and, on
    // the reset screen, the confirmation's.
    template <class TView>
    TView& View(ScreenType screen) {
        auto& root = Object(std::string(engine::EnumName(screen)));
        root.AddComponent<engine::Canvas>();
        auto view = engine::New<TView>();
        if (screen != ScreenType::ResetPassword)
            view->_emailInput = engine::Handle<ui::inputs::ValidationTextInputView>(&Input(root, "Email"));
        // The restore screen asks for an address alone, so its view is left without a password
        // input.
        if (screen != ScreenType::RestorePassword)
            view->_passwordInput = engine::Handle<ui::inputs::ValidationTextInputView>(&Input(root, "Password"));
        authenticate = &Button(root, "Authenticate");
        view->_authenticateButton = engine::Handle<ui::tools::StateButton>(authenticate);
        view->_backButton = engine::Handle<ui::tools::StateButton>(&Button(root, "Back"));
        view->_loading = engine::Handle<engine::SceneObject>(&Object("Loading", &root));
        // These members exist in the sign-in view only, so the choice has to fall at compile time;
        // with a plain if the template wouldn't compile for the other views.
        if constexpr (std::is_same_v<TView, SignInScreenView>) {
            view->_forgotPasswordButton = engine::Handle<ui::tools::StateButton>(&Button(root, "Forgot"));
            view->_signUpLink = engine::Handle<ui::tools::StateButton>(&Button(root, "SignUpLink"));
            view->_forgotPasswordObject = engine::Handle<engine::SceneObject>(&Object("ForgotHolder", &root));
            view->_signUpObject = engine::Handle<engine::SceneObject>(&Object("SignUpHolder", &root));
        }
        // The sign-up view's link to the sign-in screen and its holder stay unset, which that view
        // allows.
        if constexpr (std::is_same_v<TView, SignUpScreenView>)
            view->_receiveProgressToggle = engine::Handle<ui::tools::StateButton>(&Button(root, "Progress"));
        if constexpr (std::is_same_v<TView, ResetPasswordScreenView>)
            view->_confirmationPasswordInput =
                engine::Handle<ui::inputs::ValidationTextInputView>(&Input(root, "Confirmation"));
        auto& made = *view;
        root.AttachComponent(std::move(view), true);
        // Registered last, when the view is complete, and replaces the entry of an earlier screen
        // of the same kind.
        views->made[std::string(engine::EnumName(screen))] = &made;
        return made;
    }
    // Opens the screen as its context would, listening to what it asks for.
    template <class TController, class TView, class... Extra>
    engine::Ref<TController> Open(ScreenType screen, ui::core::ScreenDataPtr data, Extra... extra) {
        // The view has to be there before Initialize, since Views can only hand out what is
        // already in its map.
        View<TView>(screen);
        auto controller = engine::New<TController>(services, extra...);
        // Added before Initialize, because a screen can ask for another one while it opens: the
        // empty link at the end of ASignInThatMissesShowsThePopupOfItsError gets its popup without
        // a press.
        controller->ScreenRequested().Add([this](engine::EnumKey key, ui::core::ScreenDataPtr with) {
            requested.emplace_back(key.As<ScreenType>(), with);
        });
        controller->Initialize(data);
        return controller;
    }
    // The sign-in or the sign-up screen, opened as the account popup opens them.
    ui::core::ScreenControllerPtr OpenSignInOrUp(ScreenType screen) {
        // Controller and view types are template arguments, so each screen needs a call of its
        // own. Of the two, only the sign-in adapter takes a further argument, a function that
        // returns a text.
        if (screen == ScreenType::SignIn)
            return Open<SignInScreenAdapter, SignInScreenView>(
                screen, std::make_shared<ui::core::SignInScreenData>("test", true, true, true),
                std::function<std::string()>([] { return "App"; }));
        return Open<SignUpScreenAdapter, SignUpScreenView>(
            screen, std::make_shared<ui::core::SignUpScreenData>("test", true, true));
    }
    // What the field gives its screen when the parent has typed `text` and left it.
    void Type(const std::string& field, const std::string& text) { inputs.at(field)->InputCompleted.Raise(text); }
    // Type only raises the field's event and leaves the InputField's own text alone, so the state
    // read here comes from what the event brought to the screen.
    bool Offered() { return authenticate->Button().IsInteractable(); }
    // Input gives each field exactly one indicator, so index 0 is the one to read. The name must
    // be that of a field already built, or at throws.
    bool Marked(const std::string& field) const { return inputs.at(field)->wrongIndicators[0]->ActiveSelf(); }
    void Press() { authenticate->Button().Press(); }
    // The header of the newest information popup asked for, or the message of a note that has none.
    std::string PopupHeader() const {
        // Goes from the newest request back and passes over other screens, and over information
        // requests whose data is of another type. With no match the result is an empty text, which
        // equals none of the headers the tests expect.
        for (auto at = requested.rbegin(); at != requested.rend(); ++at)
            if (at->first == ScreenType::Information)
                if (auto popup = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(at->second))
                    return popup->HeaderTextKey().empty() ? popup->MessageTextKey() : popup->HeaderTextKey();
        return "";
    }

    // Optional, so that it can be made on the runtime after ServiceTest::SetUp and be destroyed
    // before ServiceTest::TearDown.
    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<Views> views = std::make_shared<Views>();
    engine::Ref<Model> model = engine::New<Model>();
    AuthenticationScreenServices services;
    std::map<std::string, ui::inputs::ValidationTextInputView*> inputs;
    ui::tools::StateButton* authenticate = nullptr;
    // Grows for as long as the fixture lives. A test with several cases that reads it clears it
    // before each, or PopupHeader could find the popup of an earlier case.
    std::vector<std::pair<ScreenType, ui::core::ScreenDataPtr>> requested;
};

auto SignInData() { return std::make_shared<ui::core::SignInScreenData>("test", true, true, true); }

// One screen opened with what is typed, field by field in order.
struct Typing {
    std::string name;
    // Pairs in a list and not a map, because the order counts and a field may come twice, as when
    // a valid address is followed by "nobody".
    std::vector<std::pair<std::string, std::string>> fields;
    bool offered;
};

// Eight cases, each on a newly opened sign-in screen and again on sign-up, make 16 rounds. The
// last case takes the button both ways: after the second entry both fields are right, and the
// third, "nobody", has to turn it grey again.
TEST_F(AccountScreensTest, SignInAndSignUpAreOfferedOnlyForAValidAddressAndPassword) {
    const std::vector<Typing> cases{
        {"nothing", {}, false},
        {"address only", {{"Email", Email}}, false},
        {"password only", {{"Password", Password}}, false},
        {"no address", {{"Email", "parent@"}, {"Password", Password}}, false},
        {"short password", {{"Email", Email}, {"Password", "12345"}}, false},
        {"password with a blank", {{"Email", Email}, {"Password", "secret 12"}}, false},
        {"both right", {{"Email", Email}, {"Password", Password}}, true},
        {"right, then the address spoilt", {{"Email", Email}, {"Password", Password}, {"Email", "nobody"}}, false},
    };
    for (auto screen : {ScreenType::SignIn, ScreenType::SignUp}) {
        for (const auto& typing : cases) {
            SCOPED_TRACE(std::string(engine::EnumName(screen)) + ", " + typing.name);
            // The model serves all rounds, so the requests of the round before have to go, or the
            // count of one below would be off.
            model->asked.clear();
            auto controller = OpenSignInOrUp(screen);
            for (const auto& [field, text] : typing.fields) Type(field, text);
            EXPECT_EQ(Offered(), typing.offered);
            // Pressed in the refused cases as well: the button must not only look grey, a press on
            // it must send nothing.
            Press();
            if (typing.offered) {
                // An ASSERT, because the next check reads element 0 and must not be reached with
                // an empty list.
                ASSERT_EQ(model->asked.size(), 1u);
                EXPECT_EQ(model->asked[0], (screen == ScreenType::SignIn ? "sign-in " : "sign-up ") +
                                               std::string(Email) + " " + Password);
            } else {
                // The message is put together only when the check fails, which means asked has an
                // element, so asked[0] isn't read from an empty list.
                EXPECT_TRUE(model->asked.empty()) << "a press on the button sent " << model->asked[0];
            }
            // The screen is closed before the next round builds one with the same field names and
            // points the helpers at it.
            controller->Complete();
            controller->Dispose();
        }
    }
}

// A press on the grey button marks each field that keeps it grey, also one not typed in yet or not
// left yet, and no other; it sends nothing.
TEST_F(AccountScreensTest, APressOnTheGreyButtonMarksTheFieldsThatFail) {
    struct Case {
        std::string name;
        std::vector<std::pair<std::string, std::string>> fields;
        // Which field must show its indicator after the press. With "short password" the address
        // is valid and stays unmarked, while 12345 is refused and marked: false, true.
        bool emailMarked, passwordMarked;
    };
    const std::vector<Case> cases{
        {"nothing", {}, true, true},
        {"address only", {{"Email", Email}}, false, true},
        {"short password", {{"Email", Email}, {"Password", "12345"}}, false, true},
        {"password only", {{"Password", Password}}, true, false},
    };
    for (auto screen : {ScreenType::SignIn, ScreenType::SignUp}) {
        for (const auto& typing : cases) {
            SCOPED_TRACE(std::string(engine::EnumName(screen)) + ", " + typing.name);
            model->asked.clear();
            auto controller = OpenSignInOrUp(screen);
            // What is typed in a field counts once it is left; a field not left yet is as empty.
            for (const auto& [field, text] : typing.fields) Type(field, text);
            // Each case here must leave the button grey. If it could be pressed, the press would
            // be a normal request and the marks would say nothing, so the test stops.
            ASSERT_FALSE(Offered());
            Press();
            EXPECT_EQ(Marked("Email"), typing.emailMarked);
            EXPECT_EQ(Marked("Password"), typing.passwordMarked);
            EXPECT_TRUE(model->asked.empty());
            controller->Complete();
            controller->Dispose();
        }
    }
}

// The two fields must agree at the moment of the press, in whichever order they were typed.
// Agreement alone isn't enough, as 12345 twice is refused, and letter case counts. In the last
// case secret12 is confirmed and the password then becomes secret13, so the older confirmation no
// longer fits and the button has to turn grey.
TEST_F(AccountScreensTest, APasswordResetIsSentOnlyWhenTheConfirmationIsTheSamePassword) {
    const std::vector<Typing> cases{
        {"nothing", {}, false},
        {"no confirmation", {{"Password", Password}}, false},
        {"a different confirmation", {{"Password", Password}, {"Confirmation", "secret13"}}, false},
        {"the same in another case", {{"Password", Password}, {"Confirmation", "SECRET12"}}, false},
        {"both the same but too short", {{"Password", "12345"}, {"Confirmation", "12345"}}, false},
        {"the same", {{"Password", Password}, {"Confirmation", Password}}, true},
        {"confirmed first", {{"Confirmation", Password}, {"Password", Password}}, true},
        {"the same, then the password changed",
         {{"Password", Password}, {"Confirmation", Password}, {"Password", "secret13"}},
         false},
    };
    for (const auto& typing : cases) {
        SCOPED_TRACE(typing.name);
        model->asked.clear();
        // Declared before the controller, which is therefore destroyed first: the screen data
        // holds only a pointer to this listener.
        Listener token("reset-password-token", "token-1");
        auto controller = Open<ResetPasswordScreenController, ResetPasswordScreenView>(
            ScreenType::ResetPassword, std::make_shared<ui::core::ResetPasswordScreenData>("test", true, &token));
        for (const auto& [field, text] : typing.fields) Type(field, text);
        EXPECT_EQ(Offered(), typing.offered);
        Press();
        // Comparing the whole list checks the count and the content at once: one line, "reset
        // token-1 secret12". The token comes from the listener, and the confirmation isn't part of
        // the request.
        if (typing.offered)
            EXPECT_EQ(model->asked, std::vector<std::string>{"reset token-1 " + std::string(Password)});
        else
            EXPECT_TRUE(model->asked.empty()) << "a press on the button sent " << model->asked[0];
        controller->Complete();
        controller->Dispose();
    }
}

// The addresses fail in different ways: empty, no @ sign, no dot after it, and two @ signs. This
// screen runs on the plain AuthenticationScreenView, which here has an e-mail input and no
// password.
TEST_F(AccountScreensTest, APasswordRestoreIsSentOnlyForAValidAddress) {
    for (const auto& [email, offered] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"parent", false}, {"parent@example", false}, {"two@@example.org", false}, {Email, true}}) {
        SCOPED_TRACE(email);
        model->asked.clear();
        auto controller = Open<RestorePasswordScreenController, AuthenticationScreenView>(
            ScreenType::RestorePassword, std::make_shared<ui::core::AuthenticationScreenData>("test", true));
        // The empty address is typed like the others, so that case stands for a field that was
        // visited and left empty, not for one never touched.
        Type("Email", email);
        EXPECT_EQ(Offered(), offered);
        Press();
        EXPECT_EQ(model->asked.size(), offered ? 1u : 0u);
        controller->Complete();
        controller->Dispose();
    }
}

// A sign-in that misses says why in its popup and keeps the screen for another try; a link whose
// value is empty is refused without asking the backend.
TEST_F(AccountScreensTest, ASignInThatMissesShowsThePopupOfItsError) {
    for (const auto& [error, header] :
         std::vector<std::pair<std::string, std::string>>{{"UNAUTHORIZED", "sign_in_wrong_password_header"},
                                                          {"USER_NOT_FOUND", "sign_in_user_not_found_header"},
                                                          {"no_internet_connection", "check_internet_header"},
                                                          {"TOO_MANY_ATTEMPTS", "something_wrong_header"}}) {
        SCOPED_TRACE(error);
        // Without this the popup of the round before would still be in the list and could pass for
        // this round's.
        requested.clear();
        model->answer = Result::Error(error);
        auto controller = Open<SignInScreenAdapter, SignInScreenView>(
            ScreenType::SignIn, SignInData(), std::function<std::string()>([] { return "App"; }));
        Type("Email", Email);
        Type("Password", Password);
        Press();
        EXPECT_EQ(PopupHeader(), header);
        // Looks at each request of the round and not just the newest, so a success screen asked
        // for before the popup would be noticed too.
        for (const auto& [screen, data] : requested) EXPECT_NE(screen, ScreenType::SignInSuccess);
        EXPECT_TRUE(Offered()) << "the parent may try again";
        controller->Complete();
        controller->Dispose();
    }

    model->asked.clear();
    requested.clear();
    // A parameter that counts as received but has no value. The model still holds the last round's
    // error, but that plays no part, since no request may get as far as the model.
    Listener empty("hashed_email", "");
    auto controller = Open<SignInScreenAdapter, SignInScreenView>(
        ScreenType::SignIn, std::make_shared<ui::core::SignInScreenData>("deeplink", true, false, false, &empty),
        std::function<std::string()>([] { return "App"; }));
    EXPECT_TRUE(model->asked.empty());
    // The same header as for UNAUTHORIZED. It is there straight after opening, which shows that
    // the screen deals with the link during Initialize.
    EXPECT_EQ(PopupHeader(), "sign_in_wrong_password_header");
    controller->Dispose();
}

// Keeps the data of "pop_up_click" events as JSON text and ignores other events. Since whole texts
// are compared, the order of the members counts as well: "type" comes before "answer_0".
struct PopupClicks final : integrations::IAnalyticService {
    std::vector<std::string> lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        if (name == "pop_up_click") lines.push_back(data.dump());
    }
    std::string TypeName() const override { return "PopupClicks"; }
};

// The confirmation that also offers to personalize: each button is told to its listeners and sent
// with the view's pop-up type.
TEST_F(AccountScreensTest, TheSignInSuccessViewWithPersonalizationSendsWhichButtonWasPressed) {
    auto clicks = std::make_shared<PopupClicks>();
    // Statistic is reached through static functions and so isn't tied to this fixture; the service
    // added here has to be taken out again at the end.
    integrations::Statistic::AddAnalyticService(clicks);
    auto& root = Object("SignInSuccess");
    root.AddComponent<engine::Canvas>();
    auto made = engine::New<SignInSuccessWithPersonalizationScreenView>();
    auto& confirm = Button(root, "Confirm");
    auto& personalize = Button(root, "Personalize");
    // Buttons and pop-up type are set before the view is attached to its object, as in the helper
    // that builds the other screens.
    made->_confirmButton = engine::Handle<ui::tools::StateButton>(&confirm);
    made->_personalizationButton = engine::Handle<ui::tools::StateButton>(&personalize);
    made->_popUpType = "sign_in_success";
    // The reference is needed because made is empty after the move, while the listeners below are
    // still to be added to the view.
    auto& view = *made;
    root.AttachComponent(std::move(made), true);
    int confirmed = 0, personalized = 0;
    view.ConfirmClicked.Add([&confirmed] { ++confirmed; });
    view.PersonalizationClicked.Add([&personalized] { ++personalized; });

    // Pressed in the order in which the expected lines stand: "personalized" first, then
    // "get_started".
    personalize.Button().Press();
    confirm.Button().Press();
    EXPECT_EQ(personalized, 1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(clicks->lines, (std::vector<std::string>{R"({"type":"sign_in_success","answer_0":"personalized"})",
                                                       R"({"type":"sign_in_success","answer_0":"get_started"})"}));
    // The checks above are EXPECTs, which carry on after a failure, so a failed check doesn't keep
    // the service from being removed.
    integrations::Statistic::RemoveAnalyticService(clicks);
}

}  // namespace
}  // namespace screens::accounts
