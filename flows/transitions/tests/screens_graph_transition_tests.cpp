/*
 * Tests both controllers that turn a flow of screens into a transition, using a small graph of two
 * screens. The waits are polled, so a frame has to run before a test can see that one has ended.
 */
#include "flows/screens/tests/screens_fixture.hpp"
#include "flows/transitions/screens_graph_transition_controller.hpp"

namespace flows::transitions {
namespace {

using screens::testing::ScreensTest;

// Finishes each step at once and notes its name, so a test can check which steps a controller
// passed on to its view.
class QuickView final : public ITransitionView {
public:
    engine::Task<> ShowAsync() override { return Step("show"); }
    engine::Task<> WaitAsync() override { return Step("wait"); }
    engine::Task<> HideAsync() override { return Step("hide"); }
    std::vector<std::string> steps;

private:
    engine::Task<> Step(const char* name) {
        steps.emplace_back(name);
        return engine::Task<>::Completed();
    }
};

class FlowTransitionTest : public ScreensTest {
protected:
    // A leads to B, and completing B completes the flow, so two calls of ShowNext from the start
    // run it to its end.
    std::shared_ptr<graph::ScreensGraph> TwoScreens() {
        auto a = MakeScreen("A");
        auto b = MakeScreen("B");
        auto graph = std::make_shared<graph::ScreensGraph>();
        graph->From(a).OnCompleted().GoTo(b).From(b).OnCompleted().Complete().SetEntry(a);
        return graph;
    }
    void Frame() { runtime->Step(1.0f / 60.0f); }
};

TEST_F(FlowTransitionTest, TheWaitLastsUntilTheFlowCompletesOrCloses) {
    // One pass ends the flow by completing it, the other by closing the current screen; either
    // must release the wait.
    for (bool close : {false, true}) {
        auto manager = engine::New<graph::ScreensGraphManager>();
        manager->Construct(TwoScreens());
        auto controller = engine::New<ScreensGraphTransitionController>();
        // Comes before Initialize, which starts the flow, so that the listeners are in place for
        // an end raised during the start.
        controller->Construct(manager);
        manager->Initialize();
        auto wait = controller->WaitAsync();
        Frame();
        EXPECT_FALSE(wait.IsDone());
        if (close) {
            manager->CurrentScreenController()->Close();
        } else {
            manager->ShowNext();
            manager->ShowNext();
        }
        Frame();
        EXPECT_TRUE(wait.IsDone()) << close;
        controller->Dispose();
        // Drops the screens of this pass, as the next one makes its own A and B.
        screens.clear();
    }
}

TEST_F(FlowTransitionTest, AFlowWithoutEntryEndsTheWaitAtItsFirstCheck) {
    auto manager = engine::New<graph::ScreensGraphManager>();
    manager->Construct(std::make_shared<graph::ScreensGraph>());
    auto controller = engine::New<ScreensGraphTransitionController>();
    controller->Construct(manager);
    // An empty graph has no entry, so the flow ends right here, before the wait begins. The
    // controller has to remember it.
    manager->Initialize();
    auto wait = controller->WaitAsync();
    Frame();
    EXPECT_TRUE(wait.IsDone());
    controller->Dispose();
}

TEST_F(FlowTransitionTest, TheFadingControllerStartsTheFlowAsItShowsAndKeepsTheLastScreenUnderItsFade) {
    auto view = engine::New<QuickView>();
    auto controller = engine::New<FadingScreensGraphTransitionController>();
    // Qualified because the controller's own Construct, which takes the view, hides the manager's.
    // The graph goes in first, and Initialize comes after both.
    controller->graph::ScreensGraphManager::Construct(TwoScreens());
    controller->Construct(view);
    controller->Initialize();
    EXPECT_TRUE(Visible().empty()) << "the flow waits for the transition to show";
    controller->ShowAsync().Forget();
    // No frame has run since the show: the flow starts within the ShowAsync call.
    EXPECT_EQ(Visible(), std::vector<std::string>{"A"});
    auto wait = controller->WaitAsync();
    controller->ShowNext();
    controller->ShowNext();
    Frame();
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(controller->IsCompleted());
    EXPECT_EQ(Visible(), std::vector<std::string>{"B"});
    controller->HideAsync().Forget();
    // The view's own wait is never used, since the controller waits for the flow instead.
    EXPECT_EQ(view->steps, (std::vector<std::string>{"show", "hide"}));
    controller->Dispose();
}

}  // namespace
}  // namespace flows::transitions
