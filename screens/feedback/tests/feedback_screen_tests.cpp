// The feedback form on a view built in code: when send unlocks, what closing asks, and what a send
// leads to, offline, accepted and refused, against the local backend.
#include "core/initiators/testing/settable_authentication.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/video/testing/json_configs.hpp"
#include "screens/feedback/feedback_screen.hpp"
#include "screens/feedback/tests/one_view_factory.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "tools/backend/backend_server.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/inputs/text_input_views.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace screens::feedback {
namespace {

using ui::core::ScreenType;

class FeedbackScreenTest : public services::testing::ServiceTest {
protected:
    // The base comes first because the scene manager is built on its runtime, and the server
    // starts before its Url goes into the settings. The controller is created but not initialized
    // here, so a test can still sign in or change the settings before it opens the form.
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        server.Start();
        configs->values["FeedbackSettings"] =
            services::remote_configs::ConfigJson{{"Endpoint", {{"Url", server.Url() + "/feedback"}}}};
        BuildView();
        model = std::make_shared<FeedbackModel>(configs, std::make_shared<services::device_data::DefaultDeviceData>(),
                                                accounts);
        controller = engine::New<FeedbackScreenController>(views, model, connection);
        // Requests are only recorded, in order, with their data. No other screen opens, so the
        // form stays usable after a close or a send and one test can go through several steps.
        controller->ScreenRequested().Add([this](const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) {
            requested.emplace_back(key.Name(), data);
        });
    }
    // Runs backwards through SetUp: the controller is let go while the scene still holds its view,
    // and the scenes go before the base they were built on.
    void TearDown() override {
        controller = nullptr;
        scenes.reset();
        ServiceTest::TearDown();
        server.Stop();
    }
    void BuildView() {
        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Feedback");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<FeedbackScreenView>();
        auto& emailObject = scene.CreateObject("Email", &root);
        emailField = &emailObject.AddComponent<engine::InputField>();
        auto emailView = engine::New<ui::inputs::ValidationTextInputView>();
        // Handles and raw pointers are taken from the new view before std::move hands it to its
        // scene object, since the local reference can't be relied on afterwards.
        emailView->InputField = engine::Handle<engine::InputField>(emailField);
        made->_emailInput = engine::Handle<ui::inputs::ValidationTextInputView>(emailView.Raw());
        emailObject.AttachComponent(std::move(emailView), true);
        message = &scene.CreateObject("Message", &root).AddComponent<engine::InputField>();
        made->_messageInput = engine::Handle<engine::InputField>(message);
        send = &scene.CreateObject("Send", &root).AddComponent<engine::Button>();
        close = &scene.CreateObject("Close", &root).AddComponent<engine::Button>();
        made->_sendButton = engine::Handle<engine::Button>(send);
        made->_closeButton = engine::Handle<engine::Button>(close);
        // The view is attached last, with its inputs and buttons filled in. From then on the scene
        // root holds it, and the factory keeps just a plain pointer.
        views->view = made.Raw();
        root.AttachComponent(std::move(made), true);
    }
    // Call it before Open, so that the account is already there when the controller is
    // initialized.
    void SignIn(const std::string& email) {
        auto data = std::make_shared<integrations::UserData>();
        data->Email = email;
        accounts->user = std::make_shared<integrations::User>(data);
    }
    void Open() { controller->Initialize(std::make_shared<ui::core::ScreenData>("GameSelection")); }
    // The e-mail typed and its editing ended.
    void TypeEmail(const std::string& email) { views->view->OnEmailChanged.Raise(email); }
    // Drops the data and keeps the keys in order. Comparing the whole list also proves that no
    // further screen was asked for.
    std::vector<std::string> Requested() const {
        std::vector<std::string> keys;
        for (const auto& [key, data] : requested) keys.push_back(key);
        return keys;
    }
    // Needs at least one recorded request, because back() on an empty vector is undefined. Data
    // that is null or of another type gives an empty string, which matches none of the expected
    // keys.
    std::string LastMessageKey() const {
        auto data = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(requested.back().second);
        return data ? data->MessageTextKey() : std::string();
    }

    std::optional<engine::SceneManager> scenes;
    backend::BackendServer server;
    std::shared_ptr<menu::video::testing::JsonConfigs> configs = std::make_shared<menu::video::testing::JsonConfigs>();
    engine::Ref<core::initiators::testing::SettableAuthentication> accounts =
        engine::New<core::initiators::testing::SettableAuthentication>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>();
    std::shared_ptr<testing::OneViewFactory<FeedbackScreenView>> views =
        std::make_shared<testing::OneViewFactory<FeedbackScreenView>>();
    std::shared_ptr<FeedbackModel> model;
    engine::Ref<FeedbackScreenController> controller;
    // These four point into objects the scene owns: BuildView fills them, and they dangle once
    // TearDown has reset the scenes.
    engine::InputField* emailField = nullptr;
    engine::InputField* message = nullptr;
    engine::Button* send = nullptr;
    engine::Button* close = nullptr;
    std::vector<std::pair<std::string, ui::core::ScreenDataPtr>> requested;
};

TEST_F(FeedbackScreenTest, SignedInABlankMessageKeepsSendLockedAndClosingAsksNothing) {
    SignIn("parent@example.org");
    Open();
    EXPECT_EQ(emailField->Text(), "parent@example.org");
    // Three spaces are not an empty text, yet they count neither as a message to send nor as a
    // change worth asking about.
    message->SetText("   ");
    EXPECT_FALSE(send->Interactable());
    close->Clicked.Raise();
    EXPECT_EQ(Requested(), std::vector<std::string>{"GameSelection"});
}

TEST_F(FeedbackScreenTest, SignedInAMessageUnlocksSendAtOnceAndClosingAsksToDiscardIt) {
    SignIn("parent@example.org");
    Open();
    // Setting the text is enough: no end of editing is raised before the button is checked.
    message->SetText("Lovely games");
    EXPECT_TRUE(send->Interactable());
    close->Clicked.Raise();
    EXPECT_EQ(Requested(), std::vector<std::string>{"Information"});
    EXPECT_EQ(LastMessageKey(), "discard_feedback_message");
}

TEST_F(FeedbackScreenTest, WithoutAnAccountTheAddressMustBeGoodAndAnotherAddressCountsAsAChange) {
    Open();
    message->SetText("Lovely games");
    EXPECT_FALSE(send->Interactable());
    // 101 letters plus the 12 characters of "@example.org" make 113: the shape is that of an
    // address, but it is far too long.
    TypeEmail(std::string(101, 'a') + "@example.org");
    EXPECT_FALSE(send->Interactable());
    // Capitals are accepted, and send unlocks without the message being touched again.
    TypeEmail("PARENT@EXAMPLE.ORG");
    EXPECT_TRUE(send->Interactable());
    // With the message emptied, the typed address is the one change left, so the question on
    // closing can come from nothing else.
    message->SetText("");
    close->Clicked.Raise();
    EXPECT_EQ(Requested(), std::vector<std::string>{"Information"}) << "a typed address asks before it goes";
}

TEST_F(FeedbackScreenTest, ASendGoesOnlyOnlineIsThankedWhenAcceptedAndCanBeRetriedWhenRefused) {
    SignIn("parent@example.org");
    Open();
    message->SetText("Lovely games");
    connection->reachable = false;
    // The offline answer is expected within the click itself, so nothing is awaited before the
    // checks.
    send->Clicked.Raise();
    EXPECT_EQ(LastMessageKey(), "information_check_internet_message_breakline") << "offline";
    EXPECT_TRUE(server.Accounts().Feedback().empty());

    connection->reachable = true;
    send->Clicked.Raise();
    // The offline message was the first request, so the thanks for the accepted send is the
    // second.
    RunUntil([&] { return requested.size() == 2; });
    EXPECT_EQ(Requested().back(), "WeWillContactYouSoon");
    ASSERT_EQ(server.Accounts().Feedback().size(), 1u);
    EXPECT_EQ(server.Accounts().Feedback()[0]["feedback_message"], "Lovely games");

    // From here the server refuses the same post with a 500, although the connection is up.
    server.SetAnswer("POST", "/feedback", 500, R"({"error":"down"})");
    send->Clicked.Raise();
    // Checked before RunUntil lets the answer in: send locks while the message is on its way and
    // unlocks when the refusal has been shown.
    EXPECT_FALSE(send->Interactable());
    RunUntil([&] { return requested.size() == 3; });
    EXPECT_EQ(Requested().back(), "Information");
    EXPECT_TRUE(send->Interactable());
}

// A send that throws (here, the feedback settings are missing) is the generic error, as a refused
// one is, and leaves Send to be tapped again.
TEST_F(FeedbackScreenTest, ASendThatThrowsShowsTheGenericErrorAndCanBeRetried) {
    // SetUp has already filled this in, so it is erased before the form opens.
    configs->values.erase("FeedbackSettings");
    SignIn("parent@example.org");
    Open();
    message->SetText("Lovely games");
    send->Clicked.Raise();
    RunUntil([&] { return !requested.empty(); }, 100);
    EXPECT_EQ(Requested(), std::vector<std::string>{"Information"});
    EXPECT_EQ(LastMessageKey(), "something_went_wrong_popup_text");
    EXPECT_TRUE(send->Interactable());
}

// The add-a-device screen opens the form with its own data: closing goes back there, and an
// accepted message opens the screen that data names, with the data it gives.
TEST_F(FeedbackScreenTest, TheOpenersDataSaysWhereClosingAndAnAcceptedSendLead) {
    SignIn("parent@example.org");
    auto after = std::make_shared<ui::core::ScreenData>("AddDeviceGuide");
    // In this call the third argument is where closing leads, the fourth is where an accepted send
    // leads, and the last is the data passed along with it.
    controller->Initialize(std::make_shared<ui::core::FeedbackScreenData>(
        "AddDeviceGuide", ScreenType::Information, ScreenType::ProfilesManager, ScreenType::Settings, after));
    close->Clicked.Raise();
    EXPECT_EQ(Requested(), std::vector<std::string>{"ProfilesManager"});

    // The close above was merely recorded, so the same form goes on to send, and its result is
    // request number two.
    message->SetText("The code does not scan");
    send->Clicked.Raise();
    RunUntil([&] { return requested.size() == 2; });
    EXPECT_EQ(Requested().back(), "Settings");
    // Compares the pointers, so the very object the opener gave must arrive, not an equal copy.
    EXPECT_EQ(requested.back().second, after);
}

}  // namespace
}  // namespace screens::feedback
