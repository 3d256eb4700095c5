/*
 * Follows a dialog from Show to its answer with a presenter that draws nothing and leaves the
 * pressing to the test. The controller and presenter are process-wide, so the fixture renews them
 * around each test. Answers are compared before and after Step, which lets the queued ones run.
 */
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "services/testing/service_test.hpp"

namespace integrations {
namespace {

// Holds the captions and the press handler of the latest Present, so a test can press any button,
// repeatedly or late.
class PressingPresenter final : public IModalPresenter {
public:
    void Present(const std::string& title, const std::string& message, const std::vector<std::string>& captions,
                 std::function<void(size_t)> pressed) override {
        shown = captions;
        press = std::move(pressed);
    }
    std::vector<std::string> shown;
    std::function<void(size_t)> press;
};

class NativePopupTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        foundation::NextFrameCall::Initialize();  // as the engine's start-up does
        // Reset drops the registered presenter, so it has to come before SetPresenter.
        NativePopup::Reset();
        AndroidNativePopupController::SetPresenter(presenter);
    }
    void TearDown() override {
        NativePopup::Reset();
        foundation::NextFrameCall::Reset();
        ServiceTest::TearDown();
    }
    std::shared_ptr<PressingPresenter> presenter = std::make_shared<PressingPresenter>();
    std::vector<AnswerType> answers;
};

TEST_F(NativePopupTest, APressAnswersOnceAtTheNextFrame) {
    NativePopup::Show({"", "Update?", {{AnswerType::Yes, ""}, {AnswerType::No, "Later"}, {AnswerType::None, ""}}},
                      [this](AnswerType answer) { answers.push_back(answer); });
    EXPECT_TRUE(Logged("HeaderText is empty!"));
    // Empty captions get their defaults: Yes becomes "Yes", while None has no default and stays
    // empty.
    EXPECT_EQ(presenter->shown, (std::vector<std::string>{"Yes", "Later", ""}));
    // Index 1 is the No button. The answer is only queued here, so the list stays empty until
    // Step.
    presenter->press(1);
    EXPECT_TRUE(answers.empty());
    Step();
    // The first answer emptied the slot, so this press of Yes adds nothing.
    presenter->press(0);
    Step();
    EXPECT_EQ(answers, std::vector<AnswerType>{AnswerType::No});
}

TEST_F(NativePopupTest, ASecondDialogTakesOverTheCallback) {
    std::vector<std::string> got;
    NativePopup::Show({"t", "m", {{AnswerType::Yes, ""}}}, [&](AnswerType) { got.push_back("first"); });
    // Copied now because the second Present overwrites `press`.
    auto firstPress = presenter->press;
    NativePopup::Show({"t", "m", {{AnswerType::Skip, ""}}},
                      [&](AnswerType answer) { got.push_back("second " + engine::EnumName(answer)); });
    // The old dialog maps index 0 with its own button list, giving Yes, but the shared slot
    // already holds the second callback: hence "second Yes" and not "second Skip".
    firstPress(0);
    Step();
    EXPECT_EQ(got, std::vector<std::string>{"second Yes"});
}

TEST_F(NativePopupTest, StandInControllersAnswerYes) {
    NativePopup::SetPopupController(std::make_shared<EditorPopupController>());
    NativePopup::Show({"t", "m", {}}, [this](AnswerType answer) { answers.push_back(answer); });
    // No Step is needed, as the editor controller answers within Show.
    EXPECT_EQ(answers, std::vector<AnswerType>{AnswerType::Yes});
    EXPECT_TRUE(Logged("You can`t show native popup in editor. Showing simulated with result: Yes"));
    NativePopup::SetPopupController(std::make_shared<IOSNativePopupController>());
    NativePopup::Show({"t", "m", {}}, [this](AnswerType answer) { answers.push_back(answer); });
    // The iOS controller queues its answer, so the count goes from 1 to 2 only after Step.
    EXPECT_EQ(answers.size(), 1u);
    Step();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_THROW(NativePopup::SetPopupController(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace integrations
