/*
 * Builds the permission, sign-up, feature toggle, name and worksheet views on a bare page object
 * and checks how they pass input on. References are assigned in the callback given to Attach, and
 * a test then raises clicks or types into the field and compares the events that come out. The
 * events field collects short words in the order they were raised, so one comparison covers both
 * content and order. Some tests also end a subscription or destroy the page, to check that the
 * views let go of their buttons.
 */
#include "engine/ui/input_field.hpp"
#include "screens/onboarding/account_page_views.hpp"
#include "screens/onboarding/name_page_views.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "ui/tools/state_button.hpp"

namespace screens::onboarding {
namespace {

// Records what the toggle's effects were asked to show.
class RecordedState final : public engine::Component, public ui::tools::IButtonStateEffect {
public:
    // One pair of state and speed for each call, in call order, so a repeated or missing animation
    // shows up as a wrong length. The force flag is dropped.
    std::vector<std::pair<bool, float>> states;
    void Initialize() override {}
    void SetState(bool state, float speed, bool force) override { states.emplace_back(state, speed); }
};

class AccountViewsTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        scenes->CreateScene("page");
        page = &Create("Page");
        page->AddComponent<engine::Canvas>();
    }
    engine::Button& Button(const std::string& name) { return Child(*page, name).AddComponent<engine::Button>(); }
    // Null until SetUp has run. Objects made by Button hang below it, so destroying the page takes
    // the buttons along with the views.
    engine::SceneObject* page = nullptr;
    std::vector<std::string> events;
};

TEST_F(AccountViewsTest, PermissionAndSignUpPagesRelayTheButtonsTheyHave) {
    auto& enable = Button("Enable");
    // No not-now button is assigned, so the page must also work with just one of its two buttons.
    auto& permission = Attach<PermissionPageView>(*page, [&](PermissionPageView& v) { v.enableButton = &enable; });
    permission.NotNowClicked.Add([this] { events.push_back("not now"); });
    permission.EnableClicked.Add([this] { events.push_back("enable"); });
    enable.Clicked.Raise();

    auto& signUpPage = Child(*page, "SignUp");
    auto& later = Button("Later");
    // The cross button stays unassigned, and the view has to skip it when it wires its buttons.
    auto& signUp = Attach<SignUpPageView>(signUpPage, [&](SignUpPageView& v) { v.maybeLaterButton = &later; });
    signUp.CrossButtonClicked.Add([this] { events.push_back("cross"); });
    signUp.MaybeLaterButtonClicked.Add([this] { events.push_back("later"); });
    // This click comes before the first frame and is lost, while the permission page above relayed
    // its click right after Attach. Code that needs the sign-up page's events has to let a frame
    // pass first.
    later.Clicked.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"enable"})) << "the sign-up page wires its buttons when it starts";
    Frames(1);
    later.Clicked.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "later"}));

    // Both views must take their listeners off the buttons when they go; a count of zero shows
    // that none is left behind.
    page->DestroyImmediate();
    EXPECT_EQ(enable.Clicked.Count(), 0u);
    EXPECT_EQ(later.Clicked.Count(), 0u);
}

TEST_F(AccountViewsTest, AFeatureToggleFlipsWithEachTapAndAnimatesItsButtonUntilUnsubscribed) {
    std::vector<ui::tools::StateButton*> buttons;
    RecordedState* effect = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto& object = Child(*page, "Toggle" + std::to_string(i));
        object.AddComponent<engine::Button>();
        // The recording effect sits on the second toggle's object alone, so its list tells nothing
        // about taps on the other three.
        if (i == 1) effect = &object.AddComponent<RecordedState>();
        // Locking is turned off for all four, as the test taps one button twice and expects it to
        // go on and then off.
        buttons.push_back(
            &Attach<ui::tools::StateButton>(object, [](ui::tools::StateButton& b) { b.lockOnSelect = false; }));
    }
    auto& view = Attach<MultiFeaturesPermissionPageView>(*page, [&](MultiFeaturesPermissionPageView& v) {
        v.speechPracticeToggle.stateButton = buttons[0];
        v.skillsTestsToggle.stateButton = buttons[1];
        v.progressRemindersToggle.stateButton = buttons[2];
        v.adaptiveLearningsToggle.stateButton = buttons[3];
    });
    auto record = [this](const char* name) {
        // The inner lambda copies the pointer to the name, which stays valid because the callers
        // pass string literals. A tap that switches on the second toggle gives "skills on".
        return [this, name](bool on) { events.push_back(std::string(name) + (on ? " on" : " off")); };
    };
    view.SpeechPracticeToggled.Add(record("speech"));
    view.SkillsTestsToggled.Add(record("skills"));
    view.ProgressRemindersToggled.Add(record("reminders"));
    view.AdaptiveLearningsToggled.Add(record("adaptive"));
    // Two taps on the second button give on and off, and one on the fourth gives on. The effect
    // receives just the first two, both with speed 0.15.
    buttons[1]->Button().Clicked.Raise();
    buttons[1]->Button().Clicked.Raise();
    buttons[3]->Button().Clicked.Raise();
    EXPECT_EQ(events, (std::vector<std::string>{"skills on", "skills off", "adaptive on"}));
    EXPECT_EQ(effect->states, (std::vector<std::pair<bool, float>>{{true, 0.15f}, {false, 0.15f}}));

    // Unsubscribing cuts both paths: the next tap adds neither a fourth event nor a third
    // animation, so the lists stay at three and two.
    view.skillsTestsToggle.UnsubscribeEvents();
    buttons[1]->Button().Clicked.Raise();
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(effect->states.size(), 2u);
}

TEST_F(AccountViewsTest, TheNameFieldReportsEveryChangeButNotTheStoredName) {
    auto& fieldObject = Child(*page, "Name");
    auto& text = PlainText(Child(fieldObject, "Text"));
    auto& field = Attach<engine::InputField>(fieldObject, [&](engine::InputField& f) { f.textComponent = &text; });
    auto& view = Attach<NamePageView>(*page, [&](NamePageView& v) { v.inputField = &field; });
    std::vector<std::string> typed;
    view.InputValueChanged.Add([&](std::string name) { typed.push_back(name); });
    // The listener is already in place here, yet the list of typed values starts with "Mi" and not
    // "Mia": setting the name from code raises no change.
    view.SetName("Mia");
    EXPECT_EQ(field.Text(), "Mia");
    view.ActivateInputField();
    EXPECT_TRUE(field.IsFocused());
    // From "Mia", a backspace gives "Mi", the letter makes "Mio", and three more backspaces give
    // "Mi", "M" and the empty text, which is reported too. The last string mixes Arabic letters
    // with an emoji and arrives whole, as one change.
    field.PressKey(engine::EditKey::Backspace);
    field.TypeText("o");
    for (int i = 0; i < 3; ++i) field.PressKey(engine::EditKey::Backspace);
    field.TypeText("ليلى 🌟");
    EXPECT_EQ(typed, (std::vector<std::string>{"Mi", "Mio", "Mi", "M", "", "ليلى 🌟"}));
}

TEST_F(AccountViewsTest, TheWorksheetBoardShowsOnlyTheNamedWorksheetsAndStartsEmptyAgainAfterHiding) {
    using choice::SelectWorksheets;
    auto& frog = Child(*page, "Frog");
    auto& egg = Child(*page, "Egg");
    auto& stray = Child(*page, "Stray");
    // All three start inactive, so an item found active later was switched on by the view.
    for (auto* item : {&frog, &egg, &stray}) item->SetActive(false);
    auto& view = Attach<PlaceImagesPageView>(*page, [&](PlaceImagesPageView& v) {
        v.items = {
            {&frog, SelectWorksheets::SpeechFrog}, {&egg, SelectWorksheets::FindEgg}, {&stray, SelectWorksheets::None}};
    });
    view.PlaceImages({});
    EXPECT_FALSE(frog.ActiveSelf() || egg.ActiveSelf());
    // The first name matches the frog, the second matches no item and is passed over, and the
    // third spells the stray item's own value but still must not show it.
    view.PlaceImages({"SpeechFrog", "Unknown", "None"});
    EXPECT_TRUE(frog.ActiveSelf());
    EXPECT_FALSE(egg.ActiveSelf());
    EXPECT_FALSE(stray.ActiveSelf()) << "an item without a worksheet is never shown";
    // Hiding and showing the page drops the earlier placement, so the caller has to place its
    // images again; the second placement then shows the egg without the frog.
    view.Hide();
    view.Show();
    EXPECT_FALSE(frog.ActiveSelf());
    view.PlaceImages({"FindEgg"});
    EXPECT_TRUE(egg.ActiveSelf());
    EXPECT_FALSE(frog.ActiveSelf());
}

}  // namespace
}  // namespace screens::onboarding
