/*
 * Runs the permission, the providers, the push map, the mediator and the desktop settings dialog
 * through the app's real static hubs, and judges them largely by the analytics events a recording
 * service hears. Those hubs outlive a test, so the fixture installs its recorder and bridge before
 * each one and resets the hubs after it. Two tests imitate an app restart with a start lambda,
 * which resets the notification hub and builds a new provider while the recorded permission stays.
 */
#include "foundation/platform/platform_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/analytics/tests/analytics_fixture.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "integrations/notifications/desktop_platform_utils.hpp"
#include "integrations/notifications/notification_mediator.hpp"
#include "integrations/notifications/push_messaging.hpp"
#include "services/testing/service_test.hpp"

#include <gmock/gmock.h>

namespace integrations {
namespace {

// The data of each event of that name, as JSON text.
std::vector<std::string> Named(const testing::RecordingService& recorder, std::string_view name) {
    // Keeps the order of arrival, so a test can compare the whole history of an event and would
    // notice an extra one.
    std::vector<std::string> found;
    for (const auto& [event, data] : recorder.events)
        if (event == name) found.push_back(data.dump());
    return found;
}

class NotificationsTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        recorder = std::make_shared<testing::RecordingService>();
        Statistic::AddAnalyticService(recorder);
        bridge = std::make_shared<foundation::RecordingPlatformUtilsBridge>();
        foundation::AndroidUtils::SetBridge(bridge);
    }
    // Tests add listeners that capture their local variables by reference. Those variables are
    // gone by now, so the hubs must drop the listeners before anything raises again. The base
    // class goes last, as it came first in SetUp.
    void TearDown() override {
        NotificationSystem::Reset();
        LocalPushMessaging::Reset();
        Statistic::Reset();
        foundation::AndroidUtils::Reset();
        NativePopup::Reset();
        ServiceTest::TearDown();
    }
    std::shared_ptr<testing::RecordingService> recorder;
    std::shared_ptr<foundation::RecordingPlatformUtilsBridge> bridge;
};

// Covers the three ways a status can be met: never recorded before, equal to the recorded one, and
// different from it.
TEST_F(NotificationsTest, ThePermissionIsRecordedAtTheFirstStartAndOnlyChangesAreReportedLater) {
    std::vector<PermissionStatus> raised;
    auto start = [&] {
        // Forgets the provider and the listeners but not the recorded status, which is what lets
        // the second start find Denied unchanged.
        NotificationSystem::Reset();
        auto provider = std::make_shared<AndroidNotificationsPermissionProvider>();
        provider->Initialize();
        NotificationSystem::Initialize(provider);
        // Added after Initialize, so the change recorded during the first start doesn't reach
        // raised; that is why raised ends with Authorized alone.
        NotificationSystem::OnPermissionStatusChanged().Add([&](PermissionStatus status) { raised.push_back(status); });
        return provider;
    };
    bridge->permitted = false;
    auto provider = start();
    EXPECT_EQ(Named(*recorder, "push_notification_settings_changed"),
              std::vector<std::string>{R"({"state":"Denied"})"});
    EXPECT_TRUE(Logged("Notifications permission status changed: Denied"));

    // A second start with the same status only logs it.
    provider = start();
    EXPECT_EQ(Named(*recorder, "push_notification_settings_changed").size(), 1u);
    EXPECT_TRUE(Logged("Permission status: Denied"));

    // Granted in the system settings: noticed when the app comes back, once.
    bridge->permitted = true;
    provider->CheckStatusChange();
    // The first call has stored Authorized as the status seen, so this one finds no difference and
    // must add no event.
    provider->CheckStatusChange();
    EXPECT_EQ(Named(*recorder, "push_notification_settings_changed"),
              (std::vector<std::string>{R"({"state":"Denied"})", R"({"state":"Authorized"})"}));
    // The listener of the first start was dropped by the reset in the second, so the change is
    // heard once, not twice.
    EXPECT_EQ(raised, std::vector<PermissionStatus>{PermissionStatus::Authorized});
    EXPECT_TRUE(NotificationSystem::IsGranted());

    provider->OpenNotificationSettings();
    EXPECT_THAT(bridge->calls, ::testing::Contains("OpenAppSettings"));
}

TEST_F(NotificationsTest, ProvidersAreAddedOnceAndNotificationsAreRecordedAndReported) {
    // This provider is used because its events are public and nothing arrives by itself: the test
    // raises each token and notification.
    auto provider = std::make_shared<NullNotificationsProvider>();
    EXPECT_THROW(NotificationSystem::AddNotificationsProvider(nullptr), std::invalid_argument);
    // Caught by hand rather than with EXPECT_THROW because the text is checked too; FAIL ends the
    // test if nothing is thrown. The provider is refused here because it hasn't been added yet.
    try {
        NotificationSystem::RemoveNotificationsProvider(provider);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Notifications provider NullNotificationsProvider is not added");
    }
    NotificationSystem::AddNotificationsProvider(provider);
    try {
        NotificationSystem::AddNotificationsProvider(provider);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Notifications provider NullNotificationsProvider is already added");
    }

    std::vector<std::string> tokens;
    std::vector<NotificationData> received;
    NotificationSystem::OnTokenReceived().Add([&](std::string token) { tokens.push_back(token); });
    NotificationSystem::OnNotificationReceived().Add([&](NotificationData data) { received.push_back(data); });
    // Raised on the provider but expected at the hub, which shows that adding a provider connects
    // its events.
    provider->TokenReceived.Raise("secret-push-token");
    provider->NotificationReceived.Raise({"m1", NotificationData::object()});
    provider->NotificationReceived.Raise({"m2", {{"game_id", "x"}}});
    EXPECT_EQ(tokens, std::vector<std::string>{"secret-push-token"});
    // The token must reach the listeners without leaving a trace in the log.
    EXPECT_FALSE(Logged("secret-push-token"));
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(Named(*recorder, "push_received"), (std::vector<std::string>{"{}", R"({"game_id":"x"})"}));
    // The second notification has replaced the first as the last one received.
    EXPECT_EQ(NotificationSystem::LastReceivedNotificationId(), "m2");

    NotificationSystem::RemoveNotificationsProvider(provider);
    // The removed provider is still alive and still raises, but the hub no longer listens, so the
    // last id stays m2 and not m3.
    provider->NotificationReceived.Raise({"m3", NotificationData::object()});
    EXPECT_EQ(NotificationSystem::LastReceivedNotificationId(), "m2");
}

// Each case goes from the raw message through FromJson and BuildData to the finished map. The
// cases cover a plain payload, a nested "data" text that is lifted out, one that is no JSON and is
// skipped, the two readings of is_remote, and a message without payload.
TEST_F(NotificationsTest, APushBecomesItsDataMap) {
    struct Case {
        const char* message;
        const char* data;
    };
    // The maps are compared as text, so the order of the keys counts as well: the two flags come
    // first, then the payload in the order delivered.
    for (auto [message, data] : std::initializer_list<Case>{
             {R"({"id":"a","data":{"game_id":"x"},"opened":true})",
              R"({"is_remote":false,"is_push_clicked":true,"game_id":"x"})"},
             {R"({"id":"b","data":{"data":"{\"screen_to_open\":\"Parents\",\"n\":2}","k":"v"}})",
              R"({"is_remote":false,"is_push_clicked":false,"screen_to_open":"Parents","n":2,"k":"v"})"},
             {R"({"id":"c","data":{"data":"not json","k":"v"}})",
              R"({"is_remote":false,"is_push_clicked":false,"k":"v"})"},
             {R"({"id":"d","data":{"is_remote":" TRUE "}})", R"({"is_remote":true,"is_push_clicked":false})"},
             {R"({"id":"e","data":{"is_remote":"yes"}})", R"({"is_remote":"yes","is_push_clicked":false})"},
             {R"({"id":"f","opened":true})", R"({"is_remote":true,"is_push_clicked":true})"},
         })
        EXPECT_EQ(BaseFirebaseNotificationsProvider::BuildData(PushMessage::FromJson(message)).dump(), data) << message;
    // In turn: an array instead of an object, a number as id, text as opened, an array as data,
    // and text that breaks off.
    for (const char* refused : {"[1]", "{\"id\": 5}", "{\"opened\": \"yes\"}", "{\"data\": [1]}", "{\"id\""})
        EXPECT_THROW(PushMessage::FromJson(refused), std::invalid_argument) << refused;

    // Nesting as deep as a hostile sender likes would overflow the stack as the data is copied.
    const int deep = 100000;
    // The depth lies in the message itself here, so FromJson refuses the whole message.
    std::string nested = R"({"id":"g","data":{"k":)" + std::string(deep, '[') + std::string(deep, ']') + "}}";
    EXPECT_THROW(PushMessage::FromJson(nested), std::invalid_argument);
    std::string inner;
    // The backslashes stay in the raw string on purpose: this text ends up inside a JSON string,
    // where its quotes must be escaped. The closing braces need no escape.
    for (int i = 0; i < deep; ++i) inner += R"({\"a\":)";
    inner += "1" + std::string(deep, '}');
    // Here the depth is hidden in a text value, so FromJson accepts the message and BuildData's
    // own parse refuses the text. That entry alone is lost; "k" comes through.
    EXPECT_EQ(BaseFirebaseNotificationsProvider::BuildData(
                  PushMessage::FromJson(R"({"id":"h","data":{"data":")" + inner + R"(","k":"v"}})"))
                  .dump(),
              R"({"is_remote":false,"is_push_clicked":false,"k":"v"})");
}

// Fits data that has its key, whatever the value, and answers with a fixed result while counting
// how often it was asked.
class Handler final : public INotificationHandler {
public:
    Handler(std::string key, bool result) : key(std::move(key)), result(result) {}
    bool IsNotificationDataFit(const NotificationData& data) override { return data.contains(key); }
    engine::Task<bool> TryUseNotificationLogicAsync(NotificationData) override {
        ++asked;
        return engine::Task<bool>::FromResult(result);
    }
    std::string key;
    bool result;
    int asked = 0;
};

// Walks through each reason for not acting on a push, one call per reason, then a push that
// reaches a handler, and last the subscription.
TEST_F(NotificationsTest, TheMediatorActsOnlyOnATappedPushInLandscapeAndAsksTheFirstFittingHandler) {
    // Both handlers fit the same key, so their order in the list alone decides which is asked. The
    // first answers false to show that a refusal isn't passed on to the second.
    auto game = std::make_shared<Handler>("game_id", false);
    auto screen = std::make_shared<Handler>("game_id", true);
    bool portrait = false;
    // The orientation is a function over the local variable, so the test can turn the screen
    // between calls on the same mediator.
    NotificationMediator mediator({game, screen}, std::make_shared<PushNotificationAnalytics>(),
                                  [&] { return portrait; });
    auto use = [&](NotificationData data) { return Await(mediator.TryUseNotificationLogic(std::move(data))); };

    EXPECT_FALSE(use({{"is_push_clicked", false}, {"game_id", "x"}}));
    EXPECT_FALSE(use(NotificationData::object()));
    // The text "TRUE" counts as a tap: the error recorded for this call is UnhandledNotification,
    // not PushHandledWithoutClick.
    EXPECT_FALSE(use({{"is_push_clicked", "TRUE"}, {"other", 1}}));
    portrait = true;
    // The same data is handled once portrait is false again, so the orientation alone stops it
    // here.
    EXPECT_FALSE(use({{"is_push_clicked", true}, {"game_id", "x"}}));
    portrait = false;
    // Both fit; only the first is asked, and its false stands.
    EXPECT_FALSE(use({{"is_push_clicked", true}, {"game_id", "x"}}));
    // One request from five calls: the four refused pushes never got as far as a handler.
    EXPECT_EQ(game->asked, 1);
    EXPECT_EQ(screen->asked, 0);
    // Four entries, in the order of the refused calls. The fifth call went to a handler and adds
    // none, although its answer was false as well.
    EXPECT_EQ(
        Named(*recorder, "push_logic_used"),
        (std::vector<std::string>{
            R"({"result":false,"error":"PushHandledWithoutClick"})", R"({"result":false,"error":"EmptyPushReceived"})",
            R"({"result":false,"error":"UnhandledNotification"})", R"({"result":false,"error":"VerticalContext"})"}));

    // Subscribed, later pushes are handled as they come.
    mediator.SubscribeOnNotificationReceived();
    NotificationSystem::OnNotificationReceived().Raise({{"is_push_clicked", true}, {"game_id", "y"}});
    // The event has no result to await, so the test runs on until the count goes from 1 to 2.
    RunUntil([&] { return game->asked == 2; }, 10);
    // A mediator needs at least one handler and an analytics object; either one missing is refused
    // at construction.
    EXPECT_THROW(NotificationMediator({}, std::make_shared<PushNotificationAnalytics>()), std::invalid_argument);
    EXPECT_THROW(NotificationMediator({game}, nullptr), std::invalid_argument);
}

// The system's settings dialog, answered as the test says.
class AnsweringPopups final : public INativePopupController {
public:
    // Completes before it returns, so the new setting can be checked right after the dialog is
    // opened. The texts are kept to show what was asked, and that nothing was asked at start.
    void Show(const NativePopupData& data, PopupCompletion onComplete) override {
        shown.push_back(data.HeaderText + ": " + data.MessageText);
        onComplete(answer);
    }
    AnswerType answer = AnswerType::Yes;
    std::vector<std::string> shown;
};

// Runs the Android provider on the desktop bridge, so the same change check serves both. The
// dialog is answered No, then None, then Yes, with a restart after the No.
TEST_F(NotificationsTest, OnThisMachineNotificationsAreAllowedUntilTheParentTurnsThemOffInTheSettings) {
    auto popups = std::make_shared<AnsweringPopups>();
    NativePopup::SetPopupController(popups);
    auto start = [&] {
        NotificationSystem::Reset();
        auto desktop = std::make_shared<DesktopPlatformUtilsBridge>();
        // Takes the place of the fixture's recording bridge, so the status now comes from the
        // desktop's own setting.
        foundation::AndroidUtils::SetBridge(desktop);
        auto provider = std::make_shared<AndroidNotificationsPermissionProvider>();
        // Closing the dialog takes the part of coming back from the system settings. The listener
        // holds a plain pointer, so bridge and provider are returned as a pair and kept together.
        desktop->SettingsClosed.Add([provider = provider.get()] { provider->CheckStatusChange(); });
        provider->Initialize();
        NotificationSystem::Initialize(provider);
        return std::pair{desktop, provider};
    };
    auto [desktop, provider] = start();
    EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Authorized);
    // The permission is allowed already, and asking for it must not open the settings dialog.
    Await(NotificationSystem::RequestPermissionAsync());
    EXPECT_TRUE(popups->shown.empty()) << "nothing is asked at start";

    // Refused in the settings: one change, reported as on the phone.
    popups->answer = AnswerType::No;
    NotificationSystem::OpenNotificationSettings();
    EXPECT_EQ(popups->shown, std::vector<std::string>{"Notifications: Allow Pello to send you notifications?"});
    EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Denied);
    EXPECT_FALSE(NotificationSystem::IsGranted());
    // Authorized was recorded by the first start, as the first status ever, and Denied by the
    // dialog.
    EXPECT_EQ(Named(*recorder, "push_notification_settings_changed"),
              (std::vector<std::string>{R"({"state":"Authorized"})", R"({"state":"Denied"})"}));

    // The choice is the install's: the next start reads it and reports nothing new.
    std::tie(desktop, provider) = start();
    EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Denied);
    // Still two: the restarted provider reads Denied, which equals the recorded status.
    EXPECT_EQ(Named(*recorder, "push_notification_settings_changed").size(), 2u);

    // Closed without an answer: the setting stays; allowed again: one more change.
    popups->answer = AnswerType::None;
    NotificationSystem::OpenNotificationSettings();
    EXPECT_EQ(NotificationSystem::PermissionStatus(), PermissionStatus::Denied);
    popups->answer = AnswerType::Yes;
    NotificationSystem::OpenNotificationSettings();
    EXPECT_TRUE(NotificationSystem::IsGranted());
    // Authorized, Denied and Authorized again; the dialog closed without an answer added nothing.
    EXPECT_EQ(Named(*recorder, "push_notification_settings_changed").size(), 3u);
}

}  // namespace
}  // namespace integrations
