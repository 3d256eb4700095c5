// The question before deleting the app, on a view built in code: what unlocks continue, what each
// kind of reason sends and opens, where closing leads, and the order of the shuffled rows.
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/feedback/delete_feedback_screen.hpp"
#include "screens/feedback/tests/one_view_factory.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/feedback_screen_data.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"
#include "ui/tools/state_button.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <set>

namespace screens::feedback {
namespace {

using ui::core::ScreenType;

// Stands in for an analytics service and keeps the events in the order they were sent, so tests
// can check both their data and their sequence.
class Recorded final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> events;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        events.emplace_back(name, data);
    }
    std::string TypeName() const override { return "Recorded"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events) names.push_back(name);
        return names;
    }
    // Searches from the end, so repeated events give the latest one. A missing name throws, which
    // fails the test with a clear reason. The returned reference points into events and lasts only
    // until that list is changed.
    const integrations::EventData& Last(const std::string& name) const {
        for (auto at = events.rbegin(); at != events.rend(); ++at)
            if (at->first == name) return at->second;
        throw std::out_of_range("no " + name);
    }
};

// The shuffled rows, then two that stay in place.
const std::vector<std::string> Reasons{"Too expensive",        "My child lost interest", "Not enough games",
                                       "Too much screen time", "Technical issues",       "Contact support"};
// The first four reasons, indexes 0 to 3, may change places; "Technical issues" and "Contact
// support" at 4 and 5 may not.
constexpr size_t Shuffled = 4;

// Builds the whole view by hand and drives a real controller through it. Tests act through Open,
// Choose and Tap, and read the results from the scene objects, the recorded events and the
// requested screens.
class DeleteFeedbackScreenTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        scenes.emplace(*runtime);
        fonts = engine::New<engine::FontLibrary>();
        integrations::Statistic::AddAnalyticService(recorded);
        // The view must exist before the controller is used, because the factory passed to the
        // controller hands out this one view.
        BuildView();
        controller = engine::New<DeleteFeedbackScreenController>(views);
        // Keeps the name and data of each requested screen; no screen is opened in these tests.
        controller->ScreenRequested().Add([this](const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) {
            requested.emplace_back(key.Name(), data);
        });
    }
    // Undoes SetUp in reverse. The recorder leaves Statistic first, as that is shared beyond this
    // test, then the controller goes before the scene that owns its view, and the fonts after the
    // texts that use them.
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(recorded);
        controller = nullptr;
        scenes.reset();
        fonts = nullptr;
        ServiceTest::TearDown();
    }
    // The object carries both components because Tap and Continues reach the plain button through
    // the StateButton.
    ui::tools::StateButton& AddButton(const std::string& name, engine::SceneObject& parent) {
        auto& object = scenes->ActiveScene().CreateObject(name, &parent);
        object.AddComponent<engine::Button>();
        return object.AddComponent<ui::tools::StateButton>();
    }
    void BuildView() {
        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("DeleteFeedback");
        root.AddComponent<engine::Canvas>();
        // The view starts loose, so its handles can be filled before it joins the scene.
        auto made = engine::New<DeleteFeedbackScreenView>();
        auto& form = scene.CreateObject("Form", &root);
        auto& thanks = scene.CreateObject("Thanks", &root);
        auto& content = scene.CreateObject("Content", &form);
        made->_contentHolder = engine::Handle<engine::RectTransform>(&content.AddComponent<engine::RectTransform>());
        for (size_t i = 0; i < Reasons.size(); ++i) {
            // The row's object is named after its reason, which is how Order can later read the
            // sequence from the scene.
            auto& row = AddButton(Reasons[i], content);
            rows.push_back(&row);
            ReasonSelector selector;
            selector._reason = Reasons[i];
            selector._button = engine::Handle<ui::tools::StateButton>(&row);
            made->_selectors.push_back(selector);
            // Only these rows are handed to the view for shuffling.
            if (i < Shuffled) made->_selectorsToRandomize.emplace_back(&row.Owner());
        }
        // The free-text form sits among the rows under the same parent, so Order has to leave it
        // out.
        inputForm = &scene.CreateObject("Input", &content);
        field = &scene.CreateObject("Field", inputForm).AddComponent<engine::InputField>();
        wrong = &scene.CreateObject("Wrong", inputForm);
        counter = &scene.CreateObject("Counter", inputForm).AddComponent<engine::UiText>(fonts);
        made->_inputForm = engine::Handle<engine::SceneObject>(inputForm);
        made->_inputField = engine::Handle<engine::InputField>(field);
        made->_wrongInputIndicators.emplace_back(wrong);
        made->_charactersText = engine::Handle<engine::UiText>(counter);
        // This limit is the second number of the counter, as in "0/300".
        made->_maxInputCharacters = 300;
        continueButton = &AddButton("Continue", form);
        made->_continueButton = engine::Handle<ui::tools::StateButton>(continueButton);
        formClose = &AddButton("Close", form);
        thanksClose = &AddButton("Close", thanks);
        // One button belongs to the form and one to the thanks; both are given to the view in a
        // single list.
        made->_closeButton = {engine::Handle<ui::tools::StateButton>(formClose),
                              engine::Handle<ui::tools::StateButton>(thanksClose)};
        made->_feddbackView = engine::Handle<engine::SceneObject>(&form);
        made->_thanksView = engine::Handle<engine::SceneObject>(&thanks);
        formObject = &form;
        thanksObject = &thanks;
        // The raw pointer is taken before the move on the next line, which hands ownership to the
        // root object. It is valid only while the scene lives.
        views->view = made.Raw();
        // Attached last, so that the view already has its handles when it becomes part of the
        // scene.
        root.AttachComponent(std::move(made), true);
    }
    void Open(const std::string& from = "quick_action") {
        controller->Initialize(std::make_shared<ui::core::ScreenData>(from));
    }
    // Raises the click directly, whether or not the button is interactable. A tap on a locked
    // button therefore still reaches its listeners, and a test can show that they ignore it.
    void Tap(ui::tools::StateButton* button) { button->Button().Clicked.Raise(); }
    // The rows vector keeps creation order, so index i matches Reasons[i] however the rows were
    // shuffled on screen. A reason that is not in the list taps nothing.
    void Choose(const std::string& reason) {
        for (size_t i = 0; i < Reasons.size(); ++i)
            if (Reasons[i] == reason) Tap(rows[i]);
    }
    bool Continues() { return continueButton->Button().Interactable(); }
    // The reasons in the order the rows stand.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        // Walks the children in their current order. Six reasons and the free-text form make seven
        // children, of which six names remain.
        for (const auto& child : rows.front()->Owner().Parent()->Children())
            if (child->Name() != "Input") names.push_back(child->Name());
        return names;
    }

    // Optional because it can be built only in SetUp, once the base class has prepared the
    // runtime.
    std::optional<engine::SceneManager> scenes;
    engine::Ref<engine::FontLibrary> fonts;
    std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
    std::shared_ptr<testing::OneViewFactory<DeleteFeedbackScreenView>> views =
        std::make_shared<testing::OneViewFactory<DeleteFeedbackScreenView>>();
    engine::Ref<DeleteFeedbackScreenController> controller;
    // These pointers do not own anything. The objects belong to the scene and are gone once
    // TearDown resets it.
    std::vector<ui::tools::StateButton*> rows;
    engine::SceneObject* inputForm = nullptr;
    engine::SceneObject* wrong = nullptr;
    engine::SceneObject* formObject = nullptr;
    engine::SceneObject* thanksObject = nullptr;
    engine::InputField* field = nullptr;
    engine::UiText* counter = nullptr;
    ui::tools::StateButton* continueButton = nullptr;
    ui::tools::StateButton* formClose = nullptr;
    ui::tools::StateButton* thanksClose = nullptr;
    std::vector<std::pair<std::string, ui::core::ScreenDataPtr>> requested;
};

TEST_F(DeleteFeedbackScreenTest, ContinueUnlocksWithAReasonAndOnlyTheChosenRowIsSelected) {
    Open();
    // The opening reports its origin unchanged, unlike the later submit, which uses a prefixed
    // form of it.
    EXPECT_EQ(recorded->Last("delete_feedback_screen"), (integrations::EventData{{"from", "quick_action"}}));
    EXPECT_FALSE(Continues());
    EXPECT_EQ(counter->Text(), "0/300");
    // No reason is chosen yet, so this click must lead to neither an event nor a screen.
    Tap(continueButton);
    EXPECT_TRUE(requested.empty());
    EXPECT_EQ(recorded->Names(), std::vector<std::string>{"delete_feedback_screen"})
        << "a locked continue sends nothing";

    Choose("Too expensive");
    EXPECT_TRUE(Continues());
    // Selection is read through the button's state: the chosen row cannot be tapped, the others
    // can.
    EXPECT_FALSE(rows[0]->Button().Interactable()) << "the chosen row locks";
    Choose("My child lost interest");
    EXPECT_TRUE(rows[0]->Button().Interactable()) << "the row chosen before is unselected";
    EXPECT_FALSE(rows[1]->Button().Interactable());
}

// Each kind of reason: what the submit carries, what follows, and whether the free text shows.
TEST_F(DeleteFeedbackScreenTest, EachKindOfReasonSubmitsAndLeadsOnAsItShould) {
    // For the text, no value means that the submit must lack the "text" key altogether, while an
    // empty string means the key must be there with nothing in it.
    struct Case {
        std::vector<std::string> chosen;  // in turn; the last one is submitted
        std::string typed;
        std::optional<std::string> text;  // the submit's "text"
        bool inputShown;
        bool thanked;
    };
    // Only "Technical issues" opens the free text, which may be left empty. In the fourth case
    // "Slow" is typed and another reason is chosen afterwards, so the text must be dropped and its
    // form hidden. "Contact support" is the one reason that leads to another screen and not to the
    // thanks.
    const std::vector<Case> cases{
        {{"Too expensive"}, "", std::nullopt, false, true},
        {{"Technical issues"}, "", std::string(), true, true},
        {{"Technical issues"}, "It froze at the puzzle", std::string("It froze at the puzzle"), true, true},
        {{"Technical issues", "Too much screen time"}, "Slow", std::nullopt, false, true},
        {{"Contact support"}, "", std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.back() + " typed '" + c.typed + "'");
        // Cleared for each case, because Last would otherwise find a submit from an earlier case
        // and pass on old data.
        recorded->events.clear();
        requested.clear();
        Open();
        EXPECT_FALSE(inputForm->ActiveSelf()) << "every showing starts without the free text";
        for (const auto& reason : c.chosen) {
            Choose(reason);
            if (reason == "Technical issues") {
                EXPECT_TRUE(inputForm->ActiveSelf());
                EXPECT_TRUE(wrong->ActiveSelf()) << "empty text";
                field->SetText(c.typed);
                // Setting the text does not by itself end an edit, so the event that a finished
                // input would send is raised by hand.
                field->EditEnded.Raise(c.typed);
                EXPECT_EQ(wrong->ActiveSelf(), c.typed.empty());
                // "It froze at the puzzle" has 22 characters and must show "22/300"; "Slow" must
                // show "4/300".
                EXPECT_EQ(counter->Text(), std::to_string(c.typed.size()) + "/300");
                EXPECT_TRUE(Continues()) << "an empty text does not hold continue back";
            }
        }
        EXPECT_EQ(inputForm->ActiveSelf(), c.inputShown);
        Tap(continueButton);

        // The reference stays good to the end of this case because nothing below sends another
        // event before it is last read.
        const auto& submit = recorded->Last("delete_feedback_submit");
        // The origin "quick_action" appears here in its prefixed form, and the same value is
        // passed on to the contact form.
        EXPECT_EQ(submit.at("from"), "delete_feedback_QuickAction");
        EXPECT_EQ(submit.at("answer"), c.chosen.back());
        EXPECT_EQ(submit.contains("text"), c.text.has_value());
        if (c.text) EXPECT_EQ(submit.at("text"), *c.text);
        // Exactly one of the two parts is visible after continue: the thanks, or the form when the
        // user is sent on to contact support.
        EXPECT_EQ(thanksObject->ActiveSelf(), c.thanked);
        EXPECT_EQ(formObject->ActiveSelf(), !c.thanked);
        if (c.thanked) {
            // The completed event must come after the submit, so the last name is checked and not
            // just its presence.
            EXPECT_EQ(recorded->Names().back(), "delete_feedback_completed");
            EXPECT_EQ(recorded->Last("delete_feedback_completed").at("from"), "delete_feedback_QuickAction");
            EXPECT_TRUE(requested.empty());
        } else {
            auto names = recorded->Names();
            EXPECT_EQ(std::count(names.begin(), names.end(), "delete_feedback_completed"), 0);
            // An assertion that stops the test, since the lines below read element 0.
            ASSERT_EQ(requested.size(), 1u);
            EXPECT_EQ(requested[0].first, "ContactSupport");
            auto form = std::dynamic_pointer_cast<const ui::core::FeedbackScreenData>(requested[0].second);
            ASSERT_TRUE(form);
            EXPECT_EQ(form->From(), "delete_feedback_QuickAction");
            EXPECT_EQ(form->InformationPopupKey, ScreenType::Information);
            // Closing the contact form must come back to this question. The form gets this from
            // the data passed here, where its own default would lead to game selection.
            EXPECT_EQ(form->TransitionKey, ScreenType::DeleteFeedback);
            EXPECT_EQ(form->ScreenToOpenAfterSend, ScreenType::WeWillContactYouSoon);
            auto after = std::dynamic_pointer_cast<const ui::shared_screens::WeWillContactYouSoonScreenData>(
                form->ScreenToOpenData);
            ASSERT_TRUE(after);
            EXPECT_EQ(after->From(), "DeleteFeedback");
        }
        // Ends the showing, so the next case opens the same controller again from a finished
        // state.
        controller->Complete();
    }
}

// Closing only requests a screen and leaves the form working, so one opening can test the first
// button, go on to the thanks and test the second. Both requests must carry the original origin,
// without the prefix used in the submit.
TEST_F(DeleteFeedbackScreenTest, BothCloseButtonsLeadToGameSelectionWithTheOpeningsOrigin) {
    Open("quick_action");
    Tap(formClose);
    Choose("Too expensive");
    Tap(continueButton);
    Tap(thanksClose);
    ASSERT_EQ(requested.size(), 2u);
    for (const auto& [key, data] : requested) {
        EXPECT_EQ(key, "GameSelection");
        EXPECT_EQ(data->From(), "quick_action");
    }
}

// A new showing starts from an empty form, and only the shuffled rows move, among their own places.
TEST_F(DeleteFeedbackScreenTest, EachShowingShufflesOnlyItsRowsAndStartsAfresh) {
    // A set keeps each order once, so its size is the number of different orders seen.
    std::set<std::vector<std::string>> orders;
    for (int showing = 0; showing < 30; ++showing) {
        Open();
        auto order = Order();
        // Must hold before the tails are compared, because the iterators below step four places
        // into the list.
        ASSERT_EQ(order.size(), Reasons.size());
        EXPECT_EQ(std::vector<std::string>(order.begin() + Shuffled, order.end()),
                  std::vector<std::string>(Reasons.begin() + Shuffled, Reasons.end()));
        orders.insert(order);
        // Leaves a chosen reason, a typed text and a changed counter behind, so the second opening
        // has something to clear.
        Choose("Technical issues");
        field->SetText("Crash");
        field->EditEnded.Raise("Crash");
        controller->Complete();
        Open();
        EXPECT_FALSE(Continues());
        EXPECT_EQ(field->Text(), "");
        EXPECT_EQ(counter->Text(), "0/300");
        // ActiveSelf is the object's own flag and ignores its parents, so the mark is on for the
        // empty text even while the form around it is hidden.
        EXPECT_TRUE(wrong->ActiveSelf());
        EXPECT_FALSE(inputForm->ActiveSelf());
        controller->Complete();
    }
    // Four rows have 24 possible orders. If they are equally likely, 30 showings giving five or
    // fewer is far below a one in a million chance, so the test does not depend on luck.
    EXPECT_GT(orders.size(), 5u) << "the shuffled rows take new orders";
}

}  // namespace
}  // namespace screens::feedback
