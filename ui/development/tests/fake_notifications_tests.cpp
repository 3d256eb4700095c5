// A push typed by a tester reaches the app as a received one; the rows added can be taken away
// again, never the panel's fixed ones.
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "integrations/notifications/notification_system.hpp"
#include "ui/development/fake_notifications.hpp"
#include "ui/development/key_value_list.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

class FakeNotificationsTest : public testing::DevelopmentUiTest {
protected:
    void TearDown() override {
        scenes.reset();  // the panels go while the notification system still knows their provider
        DevelopmentUiTest::TearDown();
        integrations::NotificationSystem::Reset();
    }
};

TEST_F(FakeNotificationsTest, TheRowsAreDeliveredAsAReceivedPush) {
    FakeNotificationPanel::Register(SharedFonts(), [this] { return screen; }, {{"screen_to_open", "GameSelection"}});
    PanelInvoker invoker{std::string(FakeNotificationPanel::PanelPath)};
    invoker.Invoke();
    auto* panel = dynamic_cast<FakeNotificationPanel*>(invoker.Panel());
    ASSERT_NE(panel, nullptr);
    std::vector<integrations::NotificationData> received;
    integrations::NotificationSystem::OnNotificationReceived().Add(
        [&](const integrations::NotificationData& data) { received.push_back(data); });

    panel->addParamButton->Clicked.Raise();
    panel->addParamButton->Clicked.Raise();
    auto& list = panel->listView.Get();
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Row(1).Model(), (KeyValueView::Pair{"0", "True"}));
    list.Row(2).Owner().Find("Key")->GetComponent<engine::InputField>()->SetText("game_id");
    list.Row(2).Owner().Find("Value")->GetComponent<engine::InputField>()->SetText("memory_cards");
    Shot("development_fake_push_1280x720");
    panel->invokeButton->Clicked.Raise();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (integrations::NotificationData{
                               {"0", "True"}, {"game_id", "memory_cards"}, {"screen_to_open", "GameSelection"}}));
    EXPECT_EQ(integrations::NotificationSystem::LastReceivedNotificationData(), received[0]);

    for (int tap = 0; tap < 4; ++tap) panel->removeParamButton->Clicked.Raise();
    EXPECT_EQ(list.Count(), 1u) << "the fixed row stays";
    panel->closeButtons[0]->Clicked.Raise();
    Step();
    EXPECT_EQ(invoker.Panel(), nullptr);
    // A new panel registers its own provider again without a complaint.
    invoker.Invoke();
    EXPECT_FALSE(Logged("is already added"));
}

}  // namespace
}  // namespace ui::development
