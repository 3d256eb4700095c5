// The text input views on a drawn canvas: validation and selection indicators, the clear button,
// the password switch, the space filter, and the room made for the on-screen keyboard.
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/inputs/text_input_views.hpp"
#include "ui/tools/state_button.hpp"

namespace ui::inputs {
namespace {

// A fixed size makes the simulated keyboard height predictable, whatever the size of the test
// canvas.
class TallScreen final : public foundation::IScreenSizeProvider {
public:
    float GetWidth() override { return 1200; }
    float GetHeight() override { return 2000; }
};

class TextInputViewsTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        root = &CanvasRoot("Canvas");
    }
    // The keyboard flag and the providers are static and would leak into the next test, so they
    // are put back before the base fixture is taken down.
    void TearDown() override {
        foundation::ScreenUtils::SetKeyboardVisible(false);
        foundation::ScreenUtils::Reset();
        foundation::ScreenUtils::SetProviders(nullptr, nullptr);
        TapTest::TearDown();
    }
    // Handles are filled before Awaken because ValidationTextInputView::OnCreated uses InputField
    // at once. Components that find what they need on their own object are added with AddComponent
    // instead.
    template <class T, class Setup>
    T& Authored(engine::SceneObject& object, Setup setup) {
        auto component = engine::New<T>();
        T& result = *component;
        setup(result);
        object.AttachComponent(std::move(component), false);
        result.Awaken();
        return result;
    }
    // The position counts from the middle of the canvas with y upwards, so {0, 60} is above the
    // centre. The view under test is later attached to the same object.
    engine::InputField& Field(const std::string& name, glm::vec2 position) {
        auto& object = Create(name, root);
        engine::testing::PlaceRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {300, 44});
        engine::testing::AddShape(object, ui::testing::Hex(0xFFFFFF), rounded);
        auto& text = Label(object, "", 24, ui::testing::Hex(0x2E2A5A));
        auto& field = object.AddComponent<engine::InputField>();
        field.textComponent = &text;
        return field;
    }
    // The starting state is chosen opposite to the one expected after selection, so a handler that
    // does nothing is noticed.
    engine::SceneObject& Indicator(const std::string& name, bool shown) {
        auto& object = Create(name, root);
        object.SetActive(shown);
        return object;
    }

    engine::SceneObject* root = nullptr;
};

TEST_F(TextInputViewsTest, SelectingClearsTheVerdictAndEndingReportsTheTextBeforeTheSelection) {
    auto& field = Field("Email", {0, 60});
    auto& wrong = Indicator("Wrong", true);
    auto& focus = Indicator("Focus", false);
    auto& clearObject = Create("Clear", root);
    auto& clear = clearObject.AddComponent<engine::Button>();
    auto& view = Authored<EmailTextInputView>(field.Owner(), [&](EmailTextInputView& c) {
        c.InputField = &field;
        c.wrongIndicators = {&wrong};
        c.selectIndicators = {&focus};
        c.clearButton = &clear;
    });
    // Both events write into one list, which makes their relative order testable.
    std::vector<std::string> order;
    view.InputCompleted.Add([&](const std::string& text) { order.push_back("completed " + text); });
    view.Selected.Add([&](bool selected) { order.push_back(selected ? "selected" : "left"); });

    TapAt({320, 120});  // the field
    EXPECT_TRUE(field.IsFocused());
    EXPECT_FALSE(wrong.ActiveSelf());
    EXPECT_TRUE(focus.ActiveSelf());
    EXPECT_TRUE(clearObject.ActiveSelf());
    field.TypeText("mia@example.org");
    // OnInputEnded raises InputCompleted before it reports the lost selection, so the text arrives
    // between "selected" and "left".
    TapAt({20, 340});  // elsewhere: the edit ends
    EXPECT_EQ(order, (std::vector<std::string>{"selected", "completed mia@example.org", "left"}));
    EXPECT_FALSE(clearObject.ActiveSelf());
    EXPECT_FALSE(focus.ActiveSelf());

    view.SetValidationState(false);
    EXPECT_TRUE(wrong.ActiveSelf());
    order.clear();
    // Reset raises Selected(false) without looking at the earlier state, so "left" comes although
    // no selection preceded it.
    view.Reset();  // not being edited
    EXPECT_EQ(order, (std::vector<std::string>{"left"}));
    EXPECT_EQ(field.Text(), "");
    EXPECT_FALSE(wrong.ActiveSelf());

    TapAt({320, 120});
    field.TypeText("x");
    order.clear();
    // The clear button has no shape to tap, so its click is raised directly. The field is still
    // focused with "x" typed; Reset detaches the end-of-edit handler before it ends the edit, so
    // no "completed" entry appears.
    clear.Clicked.Raise();
    EXPECT_EQ(field.Text(), "");
    EXPECT_FALSE(field.IsFocused());
    EXPECT_FALSE(clearObject.ActiveSelf());
    EXPECT_EQ(order, (std::vector<std::string>{"left"}));  // a cleared field completes nothing
}

TEST_F(TextInputViewsTest, ThePasswordSwitchShowsAndMasksAndAResetMasksAgain) {
    auto& field = Field("Password", {0, 0});
    field.contentType = engine::ContentType::Password;
    auto& switchObject = Create("Eye", root);
    switchObject.AddComponent<engine::Button>();
    // The switch keeps its default locking, unlike the selectors of the pickers, so it is not
    // interactable while the password is visible.
    auto& eye = switchObject.AddComponent<tools::StateButton>();
    auto& view = Authored<PasswordTextInputView>(field.Owner(), [&](PasswordTextInputView& c) {
        c.InputField = &field;
        c.showPassword = &eye;
    });
    // Text() of the label is what is drawn, while the field itself keeps "abc". Three characters
    // give three asterisks.
    field.SetText("abc");
    EXPECT_EQ(field.textComponent->Text(), "***");
    eye.Button().Clicked.Raise();
    EXPECT_EQ(field.textComponent->Text(), "abc");
    EXPECT_FALSE(eye.Button().Interactable());  // on (locked until switched off)
    eye.Button().SetInteractable(true);
    eye.Button().Clicked.Raise();
    EXPECT_EQ(field.textComponent->Text(), "***");
    // The password is visible again at this point, so the reset has something to undo: it must
    // restore both the content type and the switch.
    eye.Button().Clicked.Raise();
    view.Reset();
    EXPECT_EQ(field.contentType, engine::ContentType::Password);
    EXPECT_TRUE(eye.Button().Interactable());
}

TEST_F(TextInputViewsTest, SpacesAreDroppedBehindTheFiltersAlreadyThere) {
    auto& field = Field("Name", {0, 0});
    // This filter is installed before the validator is added, because the validator takes over
    // whatever it finds at creation.
    field.validateInput = [](const std::string&, size_t, char32_t added) -> char32_t {
        return added == U'!' ? 0 : added;
    };
    // No field handle is set, so the validator falls back to the InputField on its own object.
    field.Owner().AddComponent<NoSpacesInputValidator>();
    field.ActivateInputField();
    // The space passes the first filter and is dropped by the validator; the exclamation mark is
    // already turned into 0 by the first filter. The letters pass both.
    field.TypeText("a b!c");
    EXPECT_EQ(field.Text(), "abc");
}

TEST_F(TextInputViewsTest, TheKeyboardLiftsLowViewsAboveItAndASpacerTakesItsHeight) {
    foundation::ScreenUtils::SetProviders(std::make_shared<TallScreen>(), nullptr);
    // Overlay canvas: world units are screen pixels from the bottom.
    auto& low = Create("Low", root);
    auto& lowRect = engine::testing::PlaceRect(low, {0.5f, 0}, {0.5f, 0}, {0, 0}, {100, 100});
    // With the pivot on the bottom edge, the anchored y is the height of that edge: 300 here and
    // 1000 for the other view.
    lowRect.SetPivot({0.5f, 0});
    lowRect.SetAnchoredPosition({0, 300});
    // The riser records its resting place on creation, so it is added after the rectangle is in
    // position.
    auto& lowRiser = low.AddComponent<KeyBoardViewRiser>();
    auto& high = Create("High", root);
    auto& highRect = engine::testing::PlaceRect(high, {0.5f, 0}, {0.5f, 0}, {0, 0}, {100, 100});
    highRect.SetPivot({0.5f, 0});
    highRect.SetAnchoredPosition({0, 1000});
    high.AddComponent<KeyBoardViewRiser>();
    float lowY = low.GetTransform().Position().y, highY = high.GetTransform().Position().y;

    auto& column = Create("Column", root);
    engine::testing::PlaceRect(column, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 300});
    // The group leaves the heights of its children alone, so the size the placeholder gives the
    // spacer is kept.
    column.AddComponent<engine::VerticalLayoutGroup>().childControlHeight = false;
    auto& hidden = Create("Logo", &column);
    engine::testing::PlaceRect(hidden, {0, 0}, {0, 0}, {0, 0}, {200, 80});
    auto& spacer = Create("Spacer", &column);
    auto& spacerRect = engine::testing::PlaceRect(spacer, {0, 0}, {0, 0}, {0, 0}, {200, 10});
    auto& placeHolder = Authored<KeyPadPlaceHolder>(column, [&](KeyPadPlaceHolder& c) {
        c.keyPadHolder = &spacerRect;
        c.holdersToDisable = {&hidden};
        c.layoutGroupTransform = column.GetComponent<engine::RectTransform>();
    });
    (void)placeHolder;

    foundation::ScreenUtils::SetKeyboardVisible(true);  // 45% of 2000: 900 pixels
    Step();
    // The bottom edge at 300 has to reach 900, a lift of 600. For the other view 900 - 1000 is
    // negative and is cut to 0.
    EXPECT_FLOAT_EQ(low.GetTransform().Position().y, lowY + 600);
    EXPECT_FLOAT_EQ(high.GetTransform().Position().y, highY);  // above the keyboard already
    EXPECT_FLOAT_EQ(spacerRect.SizeDelta().y, 900);
    EXPECT_FALSE(hidden.ActiveSelf());
    // A nudge of 5 shows whether the riser moves the view again: a second lift would put it back
    // at 600 and lose the nudge.
    low.GetTransform().SetPosition(low.GetTransform().Position() + glm::vec3(0, 5, 0));
    Step();  // once per opening
    EXPECT_FLOAT_EQ(low.GetTransform().Position().y, lowY + 605);

    foundation::ScreenUtils::SetKeyboardVisible(false);
    Step();
    // The view returns to its recorded position, so the nudge is gone too.
    EXPECT_FLOAT_EQ(low.GetTransform().Position().y, lowY);
    EXPECT_FLOAT_EQ(spacerRect.SizeDelta().y, 10);
    EXPECT_TRUE(hidden.ActiveSelf());

    lowRiser.HideKeyboard();  // not following: stays down
    foundation::ScreenUtils::SetKeyboardVisible(true);
    Step();
    EXPECT_FLOAT_EQ(low.GetTransform().Position().y, lowY);
    // The keyboard is still up, so allowing the lift again is enough for the next update to raise
    // the view.
    lowRiser.ShowKeyboard();
    Step();
    EXPECT_FLOAT_EQ(low.GetTransform().Position().y, lowY + 600);
    // Disabling resets the view at once, without a step, since a disabled riser gets no update to
    // do it in.
    lowRiser.SetEnabled(false);
    EXPECT_FLOAT_EQ(low.GetTransform().Position().y, lowY);
    EXPECT_FALSE(lowRiser.KeyboardOpened());
}

}  // namespace
}  // namespace ui::inputs
