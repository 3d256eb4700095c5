// The debug console's learning expectations panel: the stored answer as toggles, at most three on,
// and setting it back.
#include "engine/container/container.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "screens/onboarding/learning_expectations_view.hpp"
#include "ui/core/testing/offscreen_window.hpp"
#include "ui/development/panel_invoker.hpp"
#include "view_fixture.hpp"

namespace screens::onboarding {
namespace {

using Names = std::vector<std::string>;

// Opens the debug panel over a real storage in a folder of the test's own. A test stores its
// answer first and calls Open afterwards, since the panel shows what is stored when it opens.
class LearningExpectationsViewTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        ui::testing::OffscreenWindow().MakeCurrent();   // the panel's pictures are textures
        foundation::PersistentData::SetFolder(folder);  // the answers' store, the test's own
        // Made after the folder is set, so that its files belong to the test.
        storage = std::make_shared<core::onboarding::OnBoardingStorage>();
    }
    LearningExpectationsDevelopmentView& Open() {
        fonts = engine::New<engine::FontLibrary>();
        // The folder macro is joined to the path as adjacent string literals, so the build has to
        // define it as a quoted string.
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        fonts->SetDefaultFamily("Andika");
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<core::onboarding::OnBoardingStorage>>().FromInstance(storage);
        LearningExpectationsDevelopmentView::Register(fonts, [] { return glm::ivec2(1280, 720); });
        invoker.ConstructService(*container);
        invoker.Invoke();
        // Gives the new panel one step of time before a test looks at its rows.
        RunFor(Step);
        return *dynamic_cast<LearningExpectationsDevelopmentView*>(invoker.Panel());
    }
    // Finds a row by its expectation, not by its position, and throws if there is none, so a
    // missing row ends the test instead of yielding an invalid reference.
    static engine::Toggle& Toggle(LearningExpectationsDevelopmentView& panel, choice::LearningExpectation expectation) {
        for (auto& row : panel.rows)
            if (row.Expectation == expectation) return row.Toggle.Get();
        throw std::runtime_error("no row");
    }
    void TearDown() override {
        ui::development::DevelopmentPanels::Reset();
        storage.reset();
        // Queued writes are finished while the test's folder is still in force; after the next
        // line they could land in the default one.
        engine::FileWriter::Shared().Flush();
        foundation::PersistentData::SetFolder(std::nullopt);
        ViewTest::TearDown();
    }

    std::shared_ptr<core::onboarding::OnBoardingStorage> storage;
    engine::Ref<engine::Container> container;
    ui::development::PanelInvoker invoker{"LearningExpectations"};
};

TEST_F(LearningExpectationsViewTest, TheAnswerShowsAsTogglesAndAtThreeOnTheOthersWait) {
    storage->SetParameter("LearningExpectation", Names{"PracticeBasicMath", "ImproveSpeech", "BoostVocabulary"});
    auto& panel = Open();
    EXPECT_EQ(panel.rows.size(), 11u);
    EXPECT_TRUE(Toggle(panel, choice::LearningExpectation::PracticeBasicMath).IsOn());
    EXPECT_FALSE(Toggle(panel, choice::LearningExpectation::JustExploring).IsOn());
    EXPECT_TRUE(Toggle(panel, choice::LearningExpectation::JustExploring).Interactable())
        << "not limited before a change";
    // One off leaves two on, so the others stay open. Turning JustExploring on makes three again,
    // and now ImproveSpeech, being off, is blocked. Toggles that are on stay usable, or the choice
    // could never be changed.
    Toggle(panel, choice::LearningExpectation::ImproveSpeech).SetIsOn(false);
    EXPECT_TRUE(Toggle(panel, choice::LearningExpectation::JustExploring).Interactable());
    Toggle(panel, choice::LearningExpectation::JustExploring).SetIsOn(true);
    EXPECT_FALSE(Toggle(panel, choice::LearningExpectation::ImproveSpeech).Interactable());
    EXPECT_TRUE(Toggle(panel, choice::LearningExpectation::BoostVocabulary).Interactable()) << "an on toggle stays";

    int changes = 0;
    // Set before the counter is attached, so this change is not counted.
    storage->SetIsOnBoardingCompleted(true);
    storage->OnBoardingCompletionChanged.Add([&] { ++changes; });
    // Completion is taken back and set again, which makes two changes and leaves it true, so
    // followers react even though the final value is the same.
    panel.setButton.Get().Clicked.Raise();
    EXPECT_EQ(storage->GetParameter<Names>("LearningExpectation"),
              (Names{"PracticeBasicMath", "BoostVocabulary", "JustExploring"}));
    EXPECT_EQ(changes, 2) << "its followers hear the completion change";
    EXPECT_TRUE(storage->IsOnBoardingCompleted());
}

TEST_F(LearningExpectationsViewTest, WithoutAnAnswerEveryToggleIsOff) {
    auto& panel = Open();
    for (auto& row : panel.rows) EXPECT_FALSE(row.Toggle.Get().IsOn()) << engine::EnumName(row.Expectation);
    // With every toggle off the stored answer reads back as an empty list.
    panel.setButton.Get().Clicked.Raise();
    EXPECT_TRUE(storage->GetParameter<Names>("LearningExpectation").empty());
}

}  // namespace
}  // namespace screens::onboarding
