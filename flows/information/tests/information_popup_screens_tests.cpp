// A flow screen that is the information popup: its buttons end the screen as configured, and the
// popup's showing and answers are reported.
#include "flows/information/information_popup_screens.hpp"
#include "integrations/analytics/statistic.hpp"

#include <gtest/gtest.h>

namespace flows::information {
namespace {

using ui::information::AnswerType;

// Keeps what was asked to be shown; presses buttons as the popup would.
class RecordedContext final : public ui::core::IUIContext {
public:
    std::vector<std::pair<std::string, ui::core::ScreenDataPtr>> shown;
    void ShowScreen(const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) override {
        shown.emplace_back(key.Name(), data);
    }
    void Press(AnswerType answer) const {
        auto data = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(shown.back().second);
        data->FindButton(answer)->Action();
    }
    ui::core::OptionalScreenKey CurrentWindowKey() const override { return std::nullopt; }
    ui::core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void ShowPreviousWindow(const ui::core::ScreenDataPtr&) override {}
    void HideContext() override {}
    void AddInterrupter(std::shared_ptr<ui::core::ITransitionScreenInterrupter>) override {}
    ui::core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hidden; }

private:
    ui::core::ScreenChangedEvent _changed;
    engine::Event<> _hidden;
};

class ChildName final : public ::core::formatting::IFormatParametersProvider {
public:
    ::core::formatting::FormatParameters GetParameters() override { return {std::string("Mia"), std::nullopt}; }
};

class RecordedEvents final : public integrations::IAnalyticService {
public:
    void SendEvent(const std::string& eventName, const integrations::EventData& data) override {
        events.push_back(eventName + " " + data.dump());
    }
    std::string TypeName() const override { return "RecordedEvents"; }
    std::vector<std::string> events;
};

class InformationPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        integrations::Statistic::Reset();
        integrations::Statistic::AddAnalyticService(recorded);
    }
    void TearDown() override { integrations::Statistic::Reset(); }
    engine::Ref<ActionInformationPopupScreenController> MakePopup() {
        auto popup = engine::New<ActionInformationPopupScreenController>();
        popup->Construct(context,
                         {"parents_header",
                          "parents_message",
                          {ButtonEventConfig{AnswerType::Yes, "yes_key", ScreenEvent::Completed},
                           ButtonEventConfig{AnswerType::No, "no_key", ScreenEvent::Closed},
                           ButtonEventConfig{AnswerType::Skip, "later_key", ScreenEvent::Shown}},
                          false},
                         std::make_shared<ChildName>());
        for (auto [event, name] : {std::pair{&popup->Completed, "completed"}, std::pair{&popup->Closed, "closed"},
                                   std::pair{&popup->Revoked, "revoked"}, std::pair{&popup->Shown, "shown"}})
            event->Add([this, name = std::string(name)] { ended.push_back(name); });
        return popup;
    }
    std::shared_ptr<RecordedContext> context = std::make_shared<RecordedContext>();
    std::shared_ptr<RecordedEvents> recorded = std::make_shared<RecordedEvents>();
    std::vector<std::string> ended;
};

TEST_F(InformationPopupTest, ThePopupsButtonsEndTheScreenAsConfiguredAndItsAnswersAreReported) {
    auto popup = MakePopup();
    auto analytics = engine::New<ActionInformationPopupAnalyticsHandler>();
    analytics->Construct(popup, {"", "parents", "ask_parents", {{ScreenEvent::Closed, "no"}}});
    analytics->Initialize();

    popup->Show();
    ASSERT_EQ(context->shown.size(), 1u);
    EXPECT_EQ(context->shown[0].first, "Information");
    auto data = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(context->shown[0].second);
    EXPECT_EQ(data->ViewId(), "popup-default_action");
    EXPECT_EQ(data->HeaderTextKey(), "parents_header");
    EXPECT_EQ(data->MessageTextKey(), "parents_message");
    ASSERT_TRUE(data->MessageFormatters());
    EXPECT_EQ(std::get<std::string>(data->MessageFormatters()->at(0)), "Mia");

    context->Press(AnswerType::Skip);  // a button mapped to Shown moves nothing
    context->Press(AnswerType::No);
    popup->Revoke();  // no answer mapped: no click event
    EXPECT_EQ(ended, (std::vector<std::string>{"shown", "closed", "revoked"}));
    EXPECT_EQ(recorded->events,
              (std::vector<std::string>{R"(information_pop_up {"type":"parents","message":"ask_parents"})",
                                        R"(pop_up_click {"type":"parents","answer_0":"no"})"}));

    analytics->Dispose();
    context->Press(AnswerType::Yes);
    EXPECT_EQ(ended.back(), "completed");
    EXPECT_EQ(recorded->events.size(), 2u);
}

TEST_F(InformationPopupTest, ItsInstallerExposesThePopupAsOneScreenOfTheFlow) {
    engine::Container root;
    root.Bind<std::shared_ptr<ui::core::IUIContext>>().FromInstance(std::shared_ptr<ui::core::IUIContext>(context));
    root.Bind<std::shared_ptr<::core::formatting::IFormatParametersProvider>>().FromInstance(
        std::shared_ptr<::core::formatting::IFormatParametersProvider>(std::make_shared<ChildName>()));
    auto installer = std::make_shared<ActionInformationPopupScreenControllerInstaller>();
    installer->_messageKey = "parents_message";
    installer->_buttons = {ButtonEventConfig{AnswerType::Yes, "yes_key", ScreenEvent::Completed}};
    EXPECT_EQ(installer->Label(), "parents_message");
    installer->Install(root);
    auto screen = root.Resolve<screens::IScreenController>();
    bool completed = false;
    screen->Completed.Add([&completed] { completed = true; });
    screen->Show();
    context->Press(AnswerType::Yes);
    EXPECT_TRUE(completed);
}

TEST_F(InformationPopupTest, TheAutoPopupShowsItsOneMessage) {
    auto invoker = engine::New<AutoInformationPopupInvoker>();
    invoker->Construct(context, "profile_saved", nullptr);
    invoker->Invoke();
    auto data = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(context->shown.at(0).second);
    EXPECT_EQ(data->ViewId(), "popup-default_auto");
    EXPECT_EQ(data->MessageTextKey(), "profile_saved");
    EXPECT_EQ(data->ViewType(), ui::information::ViewType::CustomAuto);
}

}  // namespace
}  // namespace flows::information
