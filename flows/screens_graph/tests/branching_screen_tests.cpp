/*
 * Tests a screen that offers several choices, first alone and then driving a graph flow. The
 * fixture builds one screen with four choices and a shared confirm button, and its listeners write
 * each event to ended in order. The first two tests compare that record after a series of clicks,
 * while the last lets a manager follow the chosen branches.
 */
#include "flows/screens/tests/screens_fixture.hpp"
#include "flows/screens_graph/branching_screen.hpp"
#include "flows/screens_graph/screens_graph_manager.hpp"

namespace flows::graph {
namespace {

using screens::testing::ScreensTest;
using screens::testing::TestView;

// A choice screen: "Later" completes plainly, "Cats" at once, "Dogs" and "Fish" wait for "Go".
class BranchingFlowTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        for (const char* name : {"Later", "Cats", "Dogs", "Fish", "Go"}) buttons[name] = engine::New<TestView>();
        engine::SceneObject& root = scenes->ActiveScene().CreateObject("Choice");
        screens::ScreenSetup setup;
        setup.rootCanvas = engine::Handle<engine::SceneObject>(&root);
        choice = engine::New<BranchingScreenController>();
        // The base class has a Construct of its own, which the derived one hides, so it is called
        // by its qualified name.
        choice->screens::ScreenController::Construct(setup, std::nullopt);
        // The third value defers a choice to the confirm button given last. Dogs and Fish share
        // Go, so one click there must end the screen with a single branch.
        choice->Construct({BranchChoice{buttons["Later"], "", false, {}},
                           BranchChoice{buttons["Cats"], "cats", false, {}},
                           BranchChoice{buttons["Dogs"], "dogs", true, buttons["Go"]},
                           BranchChoice{buttons["Fish"], "fish", true, buttons["Go"]}});
        choice->Initialize();
        names[choice.Raw()] = "Choice";
        choice->BranchCompleted.Add([this](const std::string& key) { ended.push_back("branch " + key); });
        choice->Completed.Add([this] { ended.push_back("completed"); });
        choice->BranchSelected.Add([this](const std::string& key) { ended.push_back("selected " + key); });
    }
    void Click(const char* name) { buttons[name]->Click(); }
    engine::Ref<BranchingScreenController> choice;
    std::map<std::string, engine::Ref<TestView>> buttons;
    std::vector<std::string> ended;
};

TEST_F(BranchingFlowTest, DeferredChoicesWaitForTheirConfirmAndTheLastSelectedGoesOn) {
    Click("Go");  // nothing selected
    Click("Dogs");
    Click("Fish");
    Click("Go");
    // The first confirm used up the selection, so this second click adds nothing to the record.
    Click("Go");
    EXPECT_EQ(ended, (std::vector<std::string>{"selected dogs", "selected fish", "branch fish"}));
}

TEST_F(BranchingFlowTest, ImmediateChoicesEndAtOnceAndHidingDropsASelection) {
    Click("Cats");
    Click("Later");
    Click("Dogs");
    // Hiding clears the pending Dogs choice. Go then does nothing, and the record stops at
    // "selected dogs".
    choice->Hide();
    Click("Go");
    EXPECT_EQ(ended, (std::vector<std::string>{"branch cats", "completed", "selected dogs"}));
}

TEST_F(BranchingFlowTest, TheGraphFollowsTheChosenBranch) {
    auto cats = MakeScreen("CatsScreen");
    auto fish = MakeScreen("FishScreen");
    auto graph = std::make_shared<ScreensGraph>();
    // The plain completion edge has no target screen, so following it completes the flow.
    graph->From(choice).On("cats").GoTo(cats).On("fish").GoTo(fish).OnCompleted().Complete().SetEntry(choice);
    auto manager = engine::New<ScreensGraphManager>();
    manager->Construct(graph);
    manager->Initialize();
    Click("Fish");
    Click("Go");
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "FishScreen");
    // Going back returns to the choice screen, where a different branch can then be taken from the
    // same graph.
    Back("FishScreen");
    Click("Cats");
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "CatsScreen");
    Back("CatsScreen");
    Click("Later");
    EXPECT_TRUE(manager->IsCompleted());
}

}  // namespace
}  // namespace flows::graph
