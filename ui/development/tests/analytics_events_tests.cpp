// The analytics events seen by the testers: in the developer log and the log panel exactly while
// development mode is on, numbered on across switches, the panel's log cut to its newest part.
#include "core/development/development.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/development/analytics_events.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using ::core::development::Development;

// The receiver's instance is shared by the whole process, so it is made anew for each test. That
// is why every test can count its events from [1].
class AnalyticsEventsTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        EventsLogger::Initialize();
        AnalyticsEventReceiver::Initialize();
    }
    void TearDown() override {
        EventsLogger::Reset();
        AnalyticsEventReceiver::Reset();
        DevelopmentUiTest::TearDown();
    }
    const std::string& Events() { return AnalyticsEventReceiver::Instance()->Events(); }
};

TEST_F(AnalyticsEventsTest, EventsAreSeenOnlyWhileTheModeIsOnAndNumberedOnAcrossSwitches) {
    // Sent while the mode is off, this event is neither shown nor counted: the next one still
    // becomes [1].
    integrations::Statistic::Send("level_started", {{"game", "memory_cards"}});
    EXPECT_EQ(Events(), "");
    Development::SetEnabled(true);
    integrations::Statistic::Send("level_started", {{"game", "memory_cards"}, {"level", 2}});
    integrations::Statistic::Send("app_opened");
    // An event without parameters keeps its second line, which then holds only the eight spaces of
    // the indent.
    EXPECT_EQ(Events(),
              "[1]: level_started\n        {\"game\":\"memory_cards\",\"level\":2}\n\n\n"
              "[2]: app_opened\n        \n\n\n");
    Development::SetEnabled(false);
    integrations::Statistic::Send("level_finished");
    Development::SetEnabled(true);
    integrations::Statistic::Send("level_finished");
    // The same event was sent once with the mode off and once with it on. The number 3 shows that
    // the count went on from 2 and that the unseen one took no number.
    EXPECT_NE(Events().find("[3]: level_finished"), std::string::npos);
}

TEST_F(AnalyticsEventsTest, TheLogKeepsItsNewest9000Characters) {
    Development::SetEnabled(true);
    // From the 101st event on an entry takes 31 characters, so the last 300 alone make 9300 and
    // the log must be cut. Numbers start at 1 and n at 0, hence [400] beside 399.
    for (int event = 0; event < 400; ++event) integrations::Statistic::Send("tap", {{"n", event}});
    EXPECT_EQ(Events().size(), AnalyticsEventReceiver::MaxEventsCharacters);
    EXPECT_TRUE(Events().ends_with("[400]: tap\n        {\"n\":399}\n\n\n"));
}

TEST_F(AnalyticsEventsTest, ThePanelFoldsToItsButtonsAndFollowsTheEvents) {
    Development::SetEnabled(true);
    AnalyticsEventsView::Register(SharedFonts(), [this] { return screen; });
    PanelInvoker invoker{std::string(AnalyticsEventsView::PanelPath)};
    invoker.Invoke();
    auto* panel = dynamic_cast<AnalyticsEventsView*>(invoker.Panel());
    ASSERT_NE(panel, nullptr);
    integrations::Statistic::Send("game_opened", {{"game", "jigsaw"}});
    EXPECT_NE(panel->eventsText->Text().find("game_opened"), std::string::npos);
    Shot("development_analytics_1280x720");
    // Folding hides the view but leaves the panel alive with its buttons, so the show button can
    // bring it back. Closing is different: the invoker then has no panel.
    panel->hideButton->Clicked.Raise();
    EXPECT_FALSE(panel->View->ActiveSelf());
    EXPECT_TRUE(panel->showButton->Owner().ActiveSelf());
    EXPECT_TRUE(panel->buttonsRoot->ActiveSelf());
    panel->showButton->Clicked.Raise();
    EXPECT_TRUE(panel->IsShown());
    panel->closeButtons[0]->Clicked.Raise();
    Step();
    EXPECT_EQ(invoker.Panel(), nullptr);
}

}  // namespace
}  // namespace ui::development
