// The milestones panel: the current child's milestones shown and set from what is typed.
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/container/container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "ui/development/milestone_values_view.hpp"
#include "ui/development/tests/development_fixture.hpp"

namespace ui::development {
namespace {

using ::core::milestones::MilestoneType;

// Joins a real milestones system to a profiles fake with one child. Values go in through the
// panel's input fields and are read back from the system, so the tests see what was stored and not
// merely what is displayed.
class MilestoneValuesTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        // The child is added before the milestones system is built on the same profiles object, so
        // there is a current profile from the start.
        profiles->Child("Mia", 5);
        milestones = std::make_shared<::core::milestones::MilestonesSystem>(*profiles);
    }
    // A value meant to be shown when the panel appears has to be stored before this call, as the
    // first test does with Math.
    MilestoneValuesDevelopmentView& Open() {
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<::core::milestones::IMilestonesSystem>>().FromInstance(
            std::shared_ptr<::core::milestones::IMilestonesSystem>(milestones));
        container->Bind<std::shared_ptr<::core::profiles::IProfilesManager>>().FromInstance(
            std::shared_ptr<::core::profiles::IProfilesManager>(profiles));
        MilestoneValuesDevelopmentView::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        Step();
        return *dynamic_cast<MilestoneValuesDevelopmentView*>(invoker.Panel());
    }
    static engine::InputField& Input(MilestoneValuesDevelopmentView& panel, MilestoneType type) {
        for (auto& row : panel.rows)
            if (row.Type == type) return row.ValueInput.Get();
        // Throws so that a missing row ends the test with a clear message instead of handing back
        // a reference to nothing.
        throw std::runtime_error("no row");
    }
    float Value(MilestoneType type) { return milestones->GetMilestoneValue(profiles->profile->Id(), type); }

    std::shared_ptr<::core::profiles::testing::OneProfile> profiles =
        std::make_shared<::core::profiles::testing::OneProfile>();
    std::shared_ptr<::core::milestones::MilestonesSystem> milestones;
    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"MilestoneValues"};
};

TEST_F(MilestoneValuesTest, TheRowsShowTheChildsValuesAndSetWhatReadsAsOneOrMore) {
    milestones->SetMilestoneValue(profiles->profile->Id(), MilestoneType::Math, 3);
    auto& panel = Open();
    EXPECT_EQ(panel.rows.size(), 10u);
    EXPECT_EQ(Input(panel, MilestoneType::Math).Text(), "3");
    Input(panel, MilestoneType::ABC).SetText("4");
    Input(panel, MilestoneType::Math).SetText("0");
    Input(panel, MilestoneType::Speech).SetText("");
    Input(panel, MilestoneType::Logic).SetText("6");
    // Rows that still read -1 are given a 2, so that none of them goes in as a negative number.
    for (auto& row : panel.rows)
        if (row.ValueInput.Get().Text() == "-1") row.ValueInput.Get().SetText("2");
    panel.setButton.Get().Clicked.Raise();
    // A row that is passed over does not stop the others: Math with 0 and Speech with nothing
    // typed are skipped, yet ABC gets its 4 and Logic its 6.
    EXPECT_EQ(Value(MilestoneType::ABC), 4);
    EXPECT_EQ(Value(MilestoneType::Math), 3) << "0 is passed over";
    // The text is matched as logged; a typed 0 gets this message too, since the smallest value
    // accepted is 1.
    EXPECT_TRUE(Logged("Value can't be less zero, for: Math, will be skipped."));
    EXPECT_TRUE(Logged("Value can't be empty, for: Speech, will be skipped."));
    EXPECT_EQ(Value(MilestoneType::Logic), 6);
}

// Unlike an empty or too small value, text that does not read as a whole number ends the whole
// run. Math comes before Speech and keeps its new 5, so nothing is rolled back, while Logic comes
// after it and is never reached.
TEST_F(MilestoneValuesTest, AValueThatIsNoWholeNumberLeavesTheRowsAfterItUnset) {
    auto& panel = Open();
    for (auto& row : panel.rows) row.ValueInput.Get().SetText("5");
    Input(panel, MilestoneType::Speech).SetText("2.5");
    panel.setButton.Get().Clicked.Raise();
    EXPECT_EQ(Value(MilestoneType::Math), 5);
    EXPECT_NE(Value(MilestoneType::Speech), 2.5f);
    EXPECT_NE(Value(MilestoneType::Logic), 5) << "a row after the fault";
    EXPECT_TRUE(Logged("'2.5' is not a whole number, for: Speech"));
}

}  // namespace
}  // namespace ui::development
