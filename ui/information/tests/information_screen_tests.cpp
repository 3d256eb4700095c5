/*
 * Checks how popups behave without drawing them: which texts and buttons they show, which callback
 * an answer runs, what is reported to analytics and when a note closes. Each test opens data
 * through the fixture's mediator and then raises a button's Clicked event directly or steps time.
 * The views stay in the scene after closing, so the tests look at visibility and at the list of
 * built views to tell closing, reuse and replacement apart. Native dialogs are answered through a
 * recorded completion instead of a view.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/tests/information_fixture.hpp"

#include <gtest/gtest.h>

namespace ui::information {
namespace {

using F = InformationScreenDataFactory;
using Names = std::vector<std::string>;

// Adds ways to look into the popup and the note that the active scene holds at the moment.
class InformationScreenTest : public testing::InformationTest {
protected:
    // Needs an action view to exist, open or closed. Gives null when none of its slots has that
    // answer.
    AnswerButton* ButtonFor(AnswerType answer) const {
        for (auto& handle : ActionView()->answerButtons)
            if (handle->AnswerType() == answer) return handle.TryGet();
        return nullptr;
    }
    // Captions in slot order, with their markup, as in "<b>OK</b>". It looks at each button's own
    // active flag, so slots the data does not ask for are left out.
    Names ShownButtons() const {
        Names shown;
        for (auto& handle : ActionView()->answerButtons)
            if (handle->Owner().ActiveSelf()) shown.push_back(handle->Text()->Text().Text());
        return shown;
    }
    // A view that was not built counts as not visible, so callers need no null check of their own.
    bool Visible(core::IView* view) const { return view != nullptr && view->Root()->Enabled(); }
    // Takes the first note, which is enough because one note view serves all notes.
    AutoInformationScreenView* Note() const {
        auto notes = scenes->ActiveScene().FindObjectsOfType<AutoInformationScreenView>();
        return notes.empty() ? nullptr : notes.front();
    }
};

TEST_F(InformationScreenTest, AnAnswerClosesThePopupThenRunsItsOneCallback) {
    Names ran;
    auto data = F::CreateDiscardChangesScreenData(
        [&] {
            ran.push_back("sure");
            EXPECT_FALSE(Visible(ActionView()));  // closed before the callback
        },
        [&] { ran.push_back("cancel"); });
    Open(data);
    auto* view = ActionView();
    ASSERT_TRUE(Visible(view));
    EXPECT_TRUE(view->twoLineMessageView->ActiveSelf());
    EXPECT_FALSE(view->oneLineMessageView->ActiveSelf());
    EXPECT_EQ(view->messageHeader->Text().Text(), "<b>Leave without saving?</b>");
    EXPECT_EQ(ShownButtons(), (Names{"<b>Cancel</b>", "<b>I'm sure</b>"}));  // the No slot is not asked for

    // Raising the event skips hit testing, so the second raise reaches a button whose popup has
    // already closed.
    ButtonFor(AnswerType::Yes)->Button().Clicked.Raise();
    ButtonFor(AnswerType::Yes)->Button().Clicked.Raise();  // closed: a second tap does nothing
    EXPECT_EQ(ran, (Names{"sure"}));
    // Completing after the answer must not run a callback again.
    mediator->Complete();
    EXPECT_EQ(ran, (Names{"sure"}));
}

TEST_F(InformationScreenTest, AnUntitledPopupIsOneMessageAndAnUnnamedLabelStaysAsDrawn) {
    Open(F::CreatePrintablesNoInternetScreenData());
    EXPECT_TRUE(ActionView()->oneLineMessageView->ActiveSelf());
    EXPECT_FALSE(ActionView()->twoLineMessageView->ActiveSelf());
    EXPECT_EQ(ShownButtons(), (Names{"<b>OK</b>"}));
    ButtonFor(AnswerType::Skip)->Button().Clicked.Raise();  // no callback: it only closes
    EXPECT_FALSE(Visible(ActionView()));

    Open(F::CreateGalleryPermissionWithOpenSettingsData("Printables"));
    EXPECT_EQ(ShownButtons(), (Names{"<b>Not now</b>", "<b>Open settings</b>"}));
    ActionView()->backButton->Clicked.Raise();  // closes without an answer
    EXPECT_FALSE(Visible(ActionView()));
    // Two popups were opened, yet there is one event in all.
    EXPECT_TRUE(analytics->events.size() == 1);  // the show event; neither answer was reported
    // The two popups name different view keys, so the second could not reuse the view of the
    // first.
    EXPECT_EQ(views->made, (Names{"popup-default_action", "popup-gallery_permission"}));
}

TEST_F(InformationScreenTest, APopupOpenedFromItsOwnButtonReplacesTheViewThatRaisedIt) {
    // Declared before the first popup because its callback captures this variable by reference. It
    // is filled before the button is raised, so the callback opens the finished data.
    std::shared_ptr<InformationScreenData> second;
    auto first = F::CreateUserExistScreenData([&] { Open(second); }, [] {});
    second = F::CreateWrongPasswordScreenData();
    Open(first);
    auto* firstView = ActionView();
    // The handle can tell that the view has been destroyed, which the plain pointer cannot.
    engine::Handle<ActionInformationScreenView> old(firstView);
    ButtonFor(AnswerType::Yes)->Button().Clicked.Raise();  // its callback opens the next popup
    // Gives the replaced view time to be destroyed, since that need not happen inside its own
    // callback.
    Frames(2);
    EXPECT_FALSE(old.IsAlive());
    ASSERT_NE(ActionView(), nullptr);
    EXPECT_TRUE(Visible(ActionView()));
    EXPECT_EQ(ActionView()->messageHeader->Text().Text(), "<b>Wrong password</b>");
}

TEST_F(InformationScreenTest, ANoteFadesInStaysAndOutThenClosesAndAnotherRestartsIt) {
    Names ran;
    Open(F::CreateDiscardFeedbackScreenData([&] { ran.push_back("sure"); }, [&] { ran.push_back("cancel"); }));
    Open(F::CreatePlayMoreAutoData());  // 1 s in, 1.5 s on screen, 1 s out
    EXPECT_FALSE(Visible(ActionView()));
    EXPECT_TRUE(ran.empty());  // replaced without an answer
    auto* note = Note();
    // This reference stays usable across the next Open because that note is shown in the same
    // view.
    auto& group = *note->canvasGroup;
    // The kind of message picks the entry: this note takes its colour from entry 1, the error note
    // below its sprite from entry 2.
    EXPECT_EQ(note->massageText->Settings().color, note->messageViewBinds[1].Color);
    StepFor(1.0f);
    EXPECT_NEAR(group.alpha, 1, 1e-3);
    // Now 3 s in: the fade out began at 1 + 1.5 = 2.5 s and ends at 3.5 s, so the note is half a
    // second into it and still visible.
    StepFor(2.0f);
    EXPECT_GT(group.alpha, 0.01f);
    EXPECT_TRUE(Visible(note));
    Open(F::CreateSomethingWrongAutoData());  // restarts from transparent
    // Checked before any frame runs, so the restart must reset the alpha at once and not at the
    // next step.
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(note->icon->sprite, note->messageViewBinds[2].Sprite);
    StepFor(1.9f);
    EXPECT_TRUE(Visible(note));
    // Visible at 1.9 s and gone at 2.1 s puts the end of this note at about 2 s, counted from its
    // own opening and not from that of the note before.
    StepFor(0.2f);
    EXPECT_FALSE(Visible(note));
    EXPECT_EQ(views->made, (Names{"popup-default_action", "popup-default_auto"}));  // one note view for all
}

TEST_F(InformationScreenTest, TheShowEventCarriesReachabilityAndTheOriginOnlyWhenGiven) {
    // Set before anything is opened, because the event carries the state of the connection.
    connection->reachable = false;
    Open(F::CreateNoInternetScreenData("Feedback", [] {}));
    Open(F::CreateSignedInAutoData());  // no event
    // The type None has no view to show but names an event, "quiet_popup", which still has to be
    // sent.
    auto none = std::make_shared<InformationScreenData>("popup-default_action", ViewType::None, "m", MessageType::None,
                                                        std::nullopt, "quiet_popup", "", 0.0f);
    Open(none);
    // Three openings, two events: the signed-in note sends none.
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].first, "no_internet_popup_view");
    // Comparing the dumped text also fixes the order of the fields, with reachability first.
    EXPECT_EQ(analytics->events[0].second.dump(), R"({"internet_reachable":false,"from":"Feedback"})");
    EXPECT_EQ(analytics->events[1].second.dump(), R"({"internet_reachable":false})");
    EXPECT_FALSE(Visible(ActionView()));  // None shows nothing, and the older popup went away
    EXPECT_FALSE(Visible(Note()));
}

TEST_F(InformationScreenTest, TheNativeDialogMatchesAnswersByNameAndAnUnknownOneRunsNothing) {
    // Takes the place of the system dialog: it writes down what it is asked to show and keeps the
    // completion, so the test decides when and how to answer.
    class Dialog final : public integrations::INativePopupController {
    public:
        std::vector<std::string> shown;
        integrations::PopupCompletion answer;
        void Show(const integrations::NativePopupData& data, integrations::PopupCompletion onComplete) override {
            // One line "header|message", then one "answer=caption" for each button, in the order
            // received.
            shown.push_back(data.HeaderText + "|" + data.MessageText);
            for (auto& [type, text] : data.ButtonsList) shown.push_back(engine::EnumName(type) + "=" + text);
            answer = std::move(onComplete);
        }
    };
    auto dialog = std::make_shared<Dialog>();
    integrations::NativePopup::SetPopupController(dialog);
    Names ran;
    auto data = std::make_shared<InformationScreenData>(
        "", ViewType::NativeAction,
        std::vector<ButtonAction>{{AnswerType::No, [&] { ran.push_back("no"); }, "delete_button"},
                                  {AnswerType::Skip, [&] { ran.push_back("skip"); }, "button_cancel"}},
        "localization_change_information_header", "localization_change_information_description",
        Formatters(std::vector<foundation::FormatArgument>{std::string("English")}), std::nullopt, "", 0.0f);
    // The data holds text keys and the argument "English". The dialog must receive finished texts,
    // with the argument put into the message.
    Open(data);
    EXPECT_EQ(dialog->shown,
              (Names{"Change the language?|Pello will speak and show texts in English.", "No=Delete", "Skip=Cancel"}));
    // This answer type belongs to the integrations module and the data uses the popup module's
    // own, so the two have to be matched.
    dialog->answer(integrations::AnswerType::Skip);
    dialog->answer(static_cast<integrations::AnswerType>(7));  // no member of that number
    dialog->answer(integrations::AnswerType::Yes);             // no button for it
    EXPECT_EQ(ran, (Names{"skip"}));
}

TEST_F(InformationScreenTest, ArabicTextsKeepTheirReadingOrderAndReadRightToLeft) {
    // Comes before Open, where the texts, direction and font of the popup are set.
    texts->SetLanguage(services::localization::Language::Arabic);
    Open(F::CreateNoInternetScreenData([] {}));
    auto& header = ActionView()->messageHeader->Text();
    EXPECT_EQ(header.Text(), "لا يوجد اتصال");  // bold is dropped in Arabic; the string is never reversed
    EXPECT_EQ(header.Settings().direction, engine::TextDirection::RightToLeft);
    EXPECT_EQ(header.Settings().font, "Noto Sans Arabic");
    texts->SetLanguage(services::localization::Language::English);
    // Opened again so that the header is set anew in English; the direction must go back from
    // right-to-left to Auto.
    Open(F::CreateNoInternetScreenData([] {}));
    EXPECT_EQ(ActionView()->messageHeader->Text().Settings().direction, engine::TextDirection::Auto);
}

}  // namespace
}  // namespace ui::information
