// The popups on a drawn screen, answered by real taps, in both orientations and in English and
// Arabic. The pictures go to $PELLO_PICTURES when it is set.
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/modal_dialog.hpp"
#include "ui/information/tests/information_fixture.hpp"

#include <gtest/gtest.h>

namespace ui::information {
namespace {

using F = InformationScreenDataFactory;
using Names = std::vector<std::string>;

// Adds drawing and touch input to the shared fixture, both on the one offscreen window. A test
// here reads pixels back and taps at screen positions, so a popup is answered by way of its layout
// and hit testing, not by raising a button's event.
class InformationDrawnTest : public testing::InformationTest {
protected:
    // The base class comes first: the render and event systems are built on the runtime it sets up
    // and on the window it makes current.
    void SetUp() override {
        InformationTest::SetUp();
        render = std::make_unique<engine::RenderSystem>(*runtime, SharedWindow());
        render->SetPresents(false);
        events = std::make_unique<engine::EventSystem>(*runtime, &SharedWindow());
    }
    // Both systems were built on the runtime, so they go before the base class takes it down.
    void TearDown() override {
        events.reset();
        render.reset();
        InformationTest::TearDown();
    }
    // Starts a pass in a new screen shape: the window is resized and polled, what the last pass
    // left in the active scene is destroyed, and a frame runs before the new backdrop is made.
    void Turn(glm::ivec2 size) {
        SharedWindow().SetSize(size);
        SharedWindow().PollEvents();
        // BuiltViews reads this size when it builds a view, so it has to be set before the next
        // Open.
        views->screen = size;
        auto roots = scenes->ActiveScene().Roots();
        for (auto& root : roots) root->Destroy();  // views are built for one shape
        Step();
        Backdrop(size);
    }
    // A screen behind the popups: pale sky over a green meadow.
    void Backdrop(glm::ivec2 size) {
        auto& root = scenes->ActiveScene().CreateObject("Backdrop");
        root.AddComponent<engine::Canvas>().Fit(size);
        // Anchors start at corner (0, 0) and a zero size delta adds nothing to them, so a layer
        // covers exactly the anchored share of the canvas: (1, 1) is all of it, (1, 0.3) its full
        // width and 30% of its height.
        auto layer = [&](const char* name, glm::vec2 anchorMax, glm::vec4 color) {
            auto& object = scenes->ActiveScene().CreateObject(name, &root);
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.SetAnchors({0, 0}, anchorMax);
            rect.SetSizeDelta({0, 0});
            object.AddComponent<engine::UiImage>().color = color;
        };
        layer("Sky", {1, 1}, {0.66f, 0.86f, 1, 1});
        layer("Meadow", {1, 0.3f}, {0.56f, 0.85f, 0.5f, 1});
    }
    // A tap in the middle of the object, as a finger would.
    void TapOn(const engine::SceneObject& object) {
        // Corners 0 and 2 lie opposite each other, so their average is the centre: (100, 200) and
        // (300, 260) give a tap at (200, 230). The object must have a RectTransform.
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        events->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        Step();
    }
    // Runs a frame first, so the picture includes what changed since the last one. That frame also
    // moves running fades on a little.
    engine::Image Shot(const std::string& name) {
        Step();
        auto image = render->GetRenderer().ReadScreen(SharedWindow().Size());
        engine::testing::SaveTestPicture(image, name);
        return image;
    }

    std::unique_ptr<engine::RenderSystem> render;
    std::unique_ptr<engine::EventSystem> events;
};

TEST_F(InformationDrawnTest, TapsAnswerPopupsInBothShapesAndBothLanguages) {
    struct Shape {
        const char* name;
        glm::ivec2 size;
    };
    for (auto shape : {Shape{"landscape", {1280, 720}}, Shape{"portrait", {720, 1280}}})
        for (auto language : {services::localization::Language::English, services::localization::Language::Arabic}) {
            // Names the pass, as in "portrait_ar", so a failure can be traced to it and the four
            // passes save their pictures under different names.
            std::string suffix =
                std::string(shape.name) + "_" + (language == services::localization::Language::Arabic ? "ar" : "en");
            SCOPED_TRACE(suffix);
            // Set before any popup of this pass is opened, so its texts are looked up in the right
            // language.
            texts->SetLanguage(language);
            Turn(shape.size);
            Names ran;

            // Three answers: the choice, the destructive one and the way out.
            auto three = std::make_shared<InformationScreenData>(
                std::string(F::DefaultCustomActionViewId), ViewType::CustomAction,
                std::vector<ButtonAction>{{AnswerType::Yes, [&] { ran.push_back("yes"); }, "try_again"},
                                          {AnswerType::No, [&] { ran.push_back("no"); }, "delete_button"},
                                          {AnswerType::Skip, [&] { ran.push_back("skip"); }, "button_cancel"}},
                "are_you_shure", "remove_child_message", std::nullopt, std::nullopt, "", 0.0f);
            Open(three);
            StepFor(0.5f);
            Shot("information_three_answers_" + suffix);
            // The index is a slot of the view, not a place in the data's list: slot 0 takes Skip,
            // 1 takes No and 2 takes Yes.
            TapOn(ActionView()->answerButtons[1]->Owner());  // "No"
            EXPECT_EQ(ran, (Names{"no"}));

            // Its own button opens the next popup, which destroys the view that was tapped.
            auto next = F::CreateNoInternetScreenData([&] { ran.push_back("ok"); });
            // The first callback belongs to Yes. It calls Open while the tap on this popup is
            // still being handled.
            Open(F::CreateUserExistScreenData([&] { Open(next); }, [&] { ran.push_back("cancel"); }));
            StepFor(0.5f);
            Shot("information_question_" + suffix);
            TapOn(ActionView()->answerButtons[2]->Owner());  // "Sign in"
            StepFor(0.5f);
            Shot("information_no_internet_" + suffix);
            TapOn(ActionView()->answerButtons[0]->Owner());  // "OK"
            // "no" is left from the first popup. "cancel" is missing because replacing a popup
            // does not answer it.
            EXPECT_EQ(ran, (Names{"no", "ok"}));
            // The screen with no popup on it, kept to compare with the picture taken after the
            // notes have gone.
            auto cleared = Shot("information_closed_" + suffix);

            Open(F::CreatePrintablesNoInternetScreenData());
            StepFor(0.5f);
            Shot("information_one_line_" + suffix);
            Open(F::CreateGalleryPermissionWithOpenSettingsData("Printables"));
            StepFor(0.5f);
            Shot("information_gallery_" + suffix);
            // The back button closes the popup without choosing an answer, so the notes start on a
            // clear screen.
            TapOn(ActionView()->backButton->Owner());

            Open(F::CreateChildProfileCreatedAutoData());
            StepFor(1.2f);
            Shot("information_note_success_" + suffix);
            Open(F::CreateSomethingWrongAutoData());
            StepFor(1.2f);
            Shot("information_note_error_" + suffix);
            // With the 1.2 s before the picture this makes 3.2 s, well past the roughly 2 s this
            // note stays open.
            StepFor(2);
            auto after = Shot("information_note_gone_" + suffix);
            // A point near the left edge at half height, (10, 360) in landscape and (10, 640) in
            // portrait, must have its colour from before the notes back.
            EXPECT_TRUE(engine::testing::PixelNear(after, 10, shape.size.y / 2, cleared.At(10, shape.size.y / 2)));
        }
}

TEST_F(InformationDrawnTest, TheSystemDialogIsDrawnAboveEverythingAndAnswersThePressedButtonAtTheNextFrame) {
    // The size is given as a function, so the dialog can ask for the current one after each Turn.
    auto dialog = std::make_shared<ModalDialog>(fonts, [] { return SharedWindow().Size(); });
    integrations::AndroidNativePopupController::SetPresenter(dialog);
    for (auto shape : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}}) {
        SCOPED_TRACE(shape.x);
        Turn(shape);
        Names ran;
        // A native record: the answers in the order given, an empty caption shown by its answer.
        auto record = std::make_shared<InformationScreenData>(
            "", ViewType::NativeAction,
            std::vector<ButtonAction>{{AnswerType::Yes, [&] { ran.push_back("yes"); }, "try_again"},
                                      {AnswerType::No, [&] { ran.push_back("no"); }, ""}},
            "are_you_shure", "remove_child_message", std::nullopt, std::nullopt, "", 0.0f);
        Open(record);
        Step();
        auto* open = dialog->Open();
        ASSERT_NE(open, nullptr);
        // Buttons are numbered from 0 in the order of the record, so Button1 is the No answer.
        auto* second = open->Find("Card/Buttons/Button1/Label");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetComponent<engine::UiText>()->Text(), "No");
        // The sky behind has a green of 0.86, about 219 of 255, so a value under 200 at the edge
        // means something dark lies over it.
        auto picture = Shot(fmt::format("modal_dialog_{}x{}", shape.x, shape.y));
        // The screen around the card is dimmed; the card, centred, is light inside its left edge.
        EXPECT_LT(picture.At(10, shape.y / 2).g, 200);
        auto corners = open->Find("Card")->GetComponent<engine::RectTransform>()->WorldCorners();
        // Eight pixels in from the card's left edge at half its height, away from the edge itself.
        auto inside =
            picture.At(static_cast<int>(corners[0].x) + 8, static_cast<int>((corners[0].y + corners[2].y) / 2));
        EXPECT_GT(inside.r, 220);

        // A touch beside the card does nothing; the second button answers No, once.
        events->Tap({5, 5});
        Step();
        EXPECT_TRUE(ran.empty());
        TapOn(*open->Find("Card/Buttons/Button1"));
        EXPECT_EQ(dialog->Open(), nullptr);
        // The callback runs a frame after the press. Two frames give it time and would also let an
        // unwanted second call show up.
        Frames(2);
        EXPECT_EQ(ran, (Names{"no"}));
    }

    // The permission prompt: "Allow" is the second button. A new dialog replaces the open one.
    std::vector<bool> answers;
    dialog->Ask("Pello would like to use the microphone.", [&](bool granted) { answers.push_back(granted); });
    dialog->Ask("Pello would like to use the microphone.", [&](bool granted) { answers.push_back(granted); });
    Step();
    // The dialog lives in the persistent scene, which Turn does not clear. Two questions in a row
    // must leave one canvas there.
    EXPECT_EQ(scenes->PersistentScene().FindObjectsOfType<engine::Canvas>().size(), 1u);
    Shot("modal_dialog_permission");
    TapOn(*dialog->Open()->Find("Card/Buttons/Button1"));
    // One answer for two questions: the callback of the replaced dialog has not run.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
}

}  // namespace
}  // namespace ui::information
