/*
 * Drives a linear screens manager through clicks on fixture screens and compares the events
 * raised, the screens visible and the current controller. Tests create their screens first and
 * then call Run, which hands them to a manager, subscribes to its events and initializes it;
 * Continue, Back and CloseClick then act as the user. One test builds its manager by hand so that
 * its own listener can call back into it.
 */
#include "flows/screens/screens_manager.hpp"
#include "screens_fixture.hpp"

namespace flows::screens::testing {
namespace {

class LinearFlowTest : public ScreensTest {
protected:
    engine::Ref<ScreensManager> Run() {
        // The list is taken once here, so a screen made after Run is not part of the flow.
        std::vector<engine::Ref<IScreenController>> list(screens.begin(), screens.end());
        auto manager = engine::New<ScreensManager>();
        manager->Construct(list);
        // The listeners go in before Initialize, which raises "started" and the first "changed";
        // added later, they would miss both.
        manager->FlowStarted.Add([this] { events.push_back("started"); });
        manager->FlowCompleted.Add([this] { events.push_back("completed"); });
        manager->FlowClosed.Add([this] { events.push_back("closed"); });
        manager->ScreenChanged.Add([this](IScreenController& s) { events.push_back("changed " + NameOf(&s)); });
        manager->Initialize();
        return manager;
    }
    std::vector<std::string> events;
};

TEST_F(LinearFlowTest, RunsScreensInOrderForwardAndBackAndCompletesAfterTheLast) {
    MakeScreen("A");
    MakeScreen("B");
    auto manager = Run();
    EXPECT_EQ(Visible(), std::vector<std::string>{"A"});
    // The first "changed A" comes from Initialize. These four clicks then add three changes (B, A,
    // B) and one completion.
    Continue("A");
    Back("B");
    Continue("A");
    Continue("B");
    EXPECT_EQ(events,
              (std::vector<std::string>{"started", "changed A", "changed B", "changed A", "changed B", "completed"}));
    EXPECT_TRUE(manager->IsCompleted());
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(manager->CurrentScreenController(), nullptr);

    // With no current screen left to move on from, ShowNext only logs; RestartFlow is what leads
    // back to the first screen.
    manager->ShowNext();
    EXPECT_EQ(Count("ShowNext called on a completed flow. Ignoring."), 1);
    manager->RestartFlow();
    EXPECT_FALSE(manager->IsCompleted());
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "A");
}

TEST_F(LinearFlowTest, RevokingTheFirstScreenOrClosingAnyClosesTheFlow) {
    MakeScreen("A");
    MakeScreen("B");
    auto manager = Run();
    // Index 0 has nothing before it, so going back closes the flow, which is a different ending
    // from completing it.
    Back("A");
    EXPECT_EQ(events.back(), "closed");
    EXPECT_FALSE(manager->IsCompleted());
    EXPECT_TRUE(Visible().empty());

    manager->RestartFlow();
    Continue("A");
    CloseClick("B");
    EXPECT_EQ(events.back(), "closed");
    // Closing leaves the index where the flow stopped, at B's 1, instead of resetting it.
    EXPECT_EQ(manager->CurrentIndex(), 1);
}

TEST_F(LinearFlowTest, OverlaysKeepTheScreensBelowThemShownWithoutShowingThemAgain) {
    auto a = MakeScreen("A");
    // The second argument makes B and C overlays; D is an ordinary screen again.
    MakeScreen("B", true);
    MakeScreen("C", true);
    MakeScreen("D");
    int shownA = 0;
    a->Shown.Add([&] { ++shownA; });
    auto manager = Run();
    Continue("A");
    Continue("B");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(manager->ActiveScreens().size(), 3u);
    Back("C");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"A", "B"}));
    Continue("B");
    Continue("C");
    // D is no overlay, so A, B and C all leave the display in one move.
    EXPECT_EQ(Visible(), std::vector<std::string>{"D"});
    // A stayed visible under its overlays through the step back to B and forward again, so its
    // Shown must not be raised a second time.
    EXPECT_EQ(shownA, 1);
}

TEST_F(LinearFlowTest, AFlowWithoutScreensCompletesAtOnceWithoutStarting) {
    auto manager = Run();
    // The listeners were attached before Initialize, so this single entry shows that "started" was
    // not raised.
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    EXPECT_TRUE(manager->IsCompleted());
    EXPECT_EQ(Count("Initialized with NO screens. Completing flow immediately."), 1);
}

TEST_F(LinearFlowTest, ADoubleTapDuringExitEffectsLeavesOneScreenOnly) {
    // Held effects keep an exit pending until ReleaseAll, which leaves time for a second click on
    // the same screen.
    auto effects = engine::New<HeldEffects>();
    MakeScreen("A", false, effects);
    MakeScreen("B", false, effects);
    MakeScreen("C", false, effects);
    auto manager = Run();
    Continue("A");
    // This tap lands while A is still on its way out; if it counted as well, the flow would run
    // past B to C.
    Continue("A");
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "A");  // stays visible during its effects
    EXPECT_EQ(Visible(), std::vector<std::string>{"A"});
    effects->ReleaseAll();
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "B");

    // A late ending of a screen already left changes nothing.
    screens[0]->Complete();
    effects->ReleaseAll();
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "B");
    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed A", "changed B"}));
}

TEST_F(LinearFlowTest, AScreenThatEndsWhileShownHandsOverInTheDirectionOfTravel) {
    MakeScreen("A");
    MakeScreen<SkippingScreen>("B");
    MakeScreen("C");
    auto manager = Run();
    Continue("A");
    // B ends itself while it is being shown, so the flow has already left it by the time a change
    // is reported, and "changed B" is missing.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed A", "changed C"}));
    EXPECT_EQ(manager->CurrentIndex(), 2);
    EXPECT_EQ(Visible(), std::vector<std::string>{"C"});

    // Going back from C meets B again. Its ending must now lead on to A; if it led forward, the
    // user would be returned to C.
    Back("C");
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "A");
    EXPECT_EQ(events.back(), "changed A");
    EXPECT_EQ(Visible(), std::vector<std::string>{"A"});
}

TEST_F(LinearFlowTest, AScreenChangedListenerCanMoveTheFlowOn) {
    MakeScreen("A");
    MakeScreen("B");
    MakeScreen("C");
    bool once = false;
    std::vector<engine::Ref<IScreenController>> list(screens.begin(), screens.end());
    auto manager = engine::New<ScreensManager>();
    manager->Construct(list);
    manager->ScreenChanged.Add([&](IScreenController& s) {
        events.push_back("changed " + NameOf(&s));
        // The exchange lets only the first B trigger ShowNext. That call re-enters the manager
        // while it is still raising ScreenChanged for B.
        if (NameOf(&s) == "B" && !std::exchange(once, true)) manager->ShowNext();
    });
    manager->Initialize();
    Continue("A");
    EXPECT_EQ(events, (std::vector<std::string>{"changed A", "changed B", "changed C"}));
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "C");
    EXPECT_EQ(Visible(), std::vector<std::string>{"C"});
}

}  // namespace
}  // namespace flows::screens::testing
