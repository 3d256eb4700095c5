// The popup tester: the typed texts and answer rows make the information popup it shows.
#include "engine/container/container.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/development/popup_test_panel.hpp"
#include "ui/development/tests/development_fixture.hpp"

#include <optional>

namespace ui::development {
namespace {

using information::AnswerType;
using information::InformationScreenData;

// Drives the popup tester and the sign-in success panel against a context that records screens
// instead of showing them. The fixture binds a DevelopmentUiContext whose callback answers with
// that recorder, registers the panel, and only then has the invoker construct its service and open
// it. The tests type texts, add answer rows and ask for the popup, then read the last recorded key
// and data, or the log where the panel refused. Each request asks the callback again, so a test
// can change the open context under a living panel.
class ShownScreens final : public core::IUIContext {
public:
    std::vector<std::pair<engine::EnumKey, core::ScreenDataPtr>> shown;
    core::OptionalScreenKey CurrentWindowKey() const override { return std::nullopt; }
    core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void ShowScreen(const engine::EnumKey& key, const core::ScreenDataPtr& data) override {
        shown.emplace_back(key, data);
    }
    void ShowPreviousWindow(const core::ScreenDataPtr&) override {}
    void HideContext() override {}
    void AddInterrupter(std::shared_ptr<core::ITransitionScreenInterrupter>) override {}
    core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hidden; }

private:
    // The interface hands out references to these two events, so they need a home here; this class
    // raises neither.
    core::ScreenChangedEvent _changed;
    engine::Event<> _hidden;
};

class PopupTestPanelTest : public testing::DevelopmentUiTest {
protected:
    PopupTestPanel& Open(core::IUIContext* context) {
        auto source = std::make_shared<DevelopmentUiContext>();
        // The context is captured by value but `open` is read at every call. An unset `open` gives
        // the context passed to Open, while an `open` that holds nullptr gives nullptr: set to
        // null is not the same as not set.
        source->current = [this, context] { return open.value_or(context); };
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<DevelopmentUiContext>>().FromInstance(source);
        PopupTestPanel::Register(SharedFonts(), [this] { return screen; });
        // Bindings and registration come first, as the service is constructed from this container
        // and Invoke then opens the registered panel.
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<PopupTestPanel*>(invoker.Panel());
    }
    static void Type(const engine::Handle<engine::InputField>& field, const std::string& text) {
        field.Get().SetText(text);
    }
    // Adds a row and fills in the newest one, so it relies on AddButtonModel appending at the end.
    // The reference returned is to the model behind the handle, not to the element of Rows(), so
    // the tests keep it while they add more rows.
    TestAnswerButtonModel& Row(PopupTestPanel& panel, const std::string& key, const std::string& log, AnswerType type) {
        panel.AddButtonModel();
        auto& row = panel.Rows().back().Get();
        Type(row.text, key);
        Type(row.completeLogMessage, log);
        // The enum's number is used as the dropdown's value, so the options must stand in the
        // order of AnswerType.
        row.answerTypeDropdown.Get().SetValue(static_cast<int>(type));
        Step();
        return row;
    }
    // Gives null both when nothing was shown and when the last data is of another type, so callers
    // assert on it before reading. A wrong key fails the test but does not stop it.
    std::shared_ptr<const InformationScreenData> LastPopup() const {
        if (screens.shown.empty()) return nullptr;
        EXPECT_EQ(screens.shown.back().first, engine::EnumKey(core::ScreenType::Information));
        return std::dynamic_pointer_cast<const InformationScreenData>(screens.shown.back().second);
    }

    // Declared before the container and the invoker and so destroyed after them, since the panel's
    // source holds only a raw pointer to it.
    ShownScreens screens;
    // Set, the context open now, as the menu's screens come and go.
    std::optional<core::IUIContext*> open;
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"PopupTest"};
};

TEST_F(PopupTestPanelTest, WithoutAContextOrTextsNothingIsShownAndTheLogSaysWhy) {
    auto& lost = Open(nullptr);
    lost.ShowPopup();
    EXPECT_TRUE(Logged("_uiContext not found"));
    invoker.OnCloseClicked();

    auto& panel = Open(&screens);
    // The panel looks for the context first, then the header, then the message, and stops at the
    // first one lacking. Each call here supplies one more of them, so each log line belongs to its
    // own step.
    panel.ShowPopup();
    EXPECT_TRUE(Logged("Invalid header"));
    Type(panel.headerText, "are_you_shure");
    panel.ShowPopup();
    EXPECT_TRUE(Logged("Invalid message"));
    EXPECT_TRUE(screens.shown.empty());

    Type(panel.messageText, "remove_child_message");
    panel.ShowPopup();
    auto popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ViewId(), "popup-default_action");
    EXPECT_EQ(popup->ViewType(), information::ViewType::CustomAction);
    EXPECT_EQ(popup->HeaderTextKey(), "are_you_shure");
    ASSERT_TRUE(popup->ButtonActions());
    EXPECT_TRUE(popup->ButtonActions()->empty()) << "a popup of no rows has no buttons";

    // The panel stays open while a game takes the menu's place: its screens are not asked again.
    open = nullptr;
    const size_t shown = screens.shown.size();
    panel.ShowPopup();
    // One from the first panel, opened with a null context, and one from this panel after its
    // context went.
    EXPECT_EQ(CountLogged("_uiContext not found"), 2);
    EXPECT_EQ(screens.shown.size(), shown);
}

// One button a type: a second row of the same type is passed over with one error; a button logs
// its row's message as the row reads when it is pressed; a deleted row is gone.
TEST_F(PopupTestPanelTest, TheRowsMakeOneButtonOfEachTypeThatLogsItsMessage) {
    auto& panel = Open(&screens);
    Type(panel.headerText, "are_you_shure");
    Type(panel.messageText, "remove_child_message");
    // Four rows go in: Yes, a second Yes, No and Skip. Deleting Skip leaves three rows, and
    // passing over the second Yes leaves two buttons.
    auto& yes = Row(panel, "button_i_am_sure", "sure", AnswerType::Yes);
    Row(panel, "button_ok", "twice", AnswerType::Yes);
    auto& no = Row(panel, "button_cancel", "cancelled", AnswerType::No);
    auto& gone = Row(panel, "delete_button", "never", AnswerType::Skip);
    gone.Delete();
    // The doubled Yes still counts as a row; it is dropped only when the popup's buttons are made.
    EXPECT_EQ(panel.Rows().size(), 3u);
    panel.popupTypeDropdown.Get().SetValue(static_cast<int>(information::ViewType::NativeAction));
    panel.ShowPopup();
    EXPECT_EQ(CountLogged("Button with answer type Yes is already added. This entity will be skipped"), 1);
    auto popup = LastPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ViewType(), information::ViewType::NativeAction);
    const auto& buttons = *popup->ButtonActions();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].AnswerType, AnswerType::Yes);
    // The earlier of two rows of one type wins, so "button_ok" must not appear.
    EXPECT_EQ(buttons[0].TextKey, "button_i_am_sure");
    EXPECT_EQ(buttons[1].TextKey, "button_cancel");
    // Typed after the popup was made: the action has to read the row when pressed, and a message
    // copied at showing time would log "sure".
    Type(yes.completeLogMessage, "changed after showing");
    buttons[0].Action();
    EXPECT_TRUE(Logged("ButtonAction: type Yes, message: changed after showing"));
    (void)no;
}

TEST_F(PopupTestPanelTest, TheSignInSuccessPanelOpensItsScreenInTheAccountScreensContext) {
    auto contexts = std::make_shared<DevelopmentUiContext>();
    core::IUIContext* accounts = nullptr;
    // Captured by reference, so giving `accounts` a value later changes what the panel already
    // open gets on its next ask.
    contexts->authentication = [&accounts] { return accounts; };
    container = engine::New<engine::Container>();
    container->Bind<std::shared_ptr<DevelopmentUiContext>>().FromInstance(contexts);
    SignInSuccessPanel::Register(SharedFonts(), [this] { return screen; });
    PanelInvoker signedIn("SignInSuccess");
    signedIn.ConstructService(*container);
    signedIn.Invoke();
    Step();
    auto& panel = *dynamic_cast<SignInSuccessPanel*>(signedIn.Panel());
    panel.InvokeSignInSuccess();
    EXPECT_TRUE(Logged("The account screens are not open"));
    accounts = &screens;
    panel.InvokeSignInSuccess();
    // Exactly one screen also proves that the first press, with no account context, recorded
    // nothing.
    ASSERT_EQ(screens.shown.size(), 1u);
    EXPECT_EQ(screens.shown[0].first, engine::EnumKey(core::ScreenType::SignInSuccess));
    EXPECT_EQ(screens.shown[0].second->From(), "DEV");
}

}  // namespace
}  // namespace ui::development
