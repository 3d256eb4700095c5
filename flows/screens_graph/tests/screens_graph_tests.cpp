/*
 * Exercises the graph-driven screen manager without an installer. Graphs are built in code or read
 * from JSON, handed to a ScreensGraphManager, and walked by completing a screen, choosing a branch
 * or going back. Run connects the manager's events to the shared `events` list before starting it,
 * so tests can compare the exact order of what happened, while Advance moves the clock for arrival
 * triggers. Other tests ask the graph or the triggers directly, with no manager involved.
 */
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "flows/screens/tests/screens_fixture.hpp"
#include "flows/screens_graph/branching_screen_controller.hpp"
#include "flows/screens_graph/screens_graph_json.hpp"
#include "flows/screens_graph/screens_graph_manager.hpp"

namespace flows::graph {
namespace {

using screens::ScreenController;
using screens::testing::ScreensTest;
using screens::testing::SkippingScreen;

// Raises BranchCompleted on demand, so a test picks the branch key without needing buttons.
class BranchScreen final : public ScreenController, public IBranchingScreenController {
public:
    void Choose(const std::string& key) { BranchCompleted.Raise(key); }
};

class GraphFlowTest : public ScreensTest {
protected:
    // Listeners go on before Initialize, because that call already raises "started" and the first
    // "changed"; added afterwards they would miss both. A second Run in the same test would append
    // to the same `events` list.
    engine::Ref<ScreensGraphManager> Run(std::shared_ptr<ScreensGraph> graph) {
        auto manager = engine::New<ScreensGraphManager>();
        manager->Construct(std::move(graph));
        manager->FlowStarted.Add([this] { events.push_back("started"); });
        manager->FlowCompleted.Add([this] { events.push_back("completed"); });
        manager->FlowClosed.Add([this] { events.push_back("closed"); });
        manager->ScreenChanged.Add(
            [this](screens::IScreenController& s) { events.push_back("changed " + NameOf(&s)); });
        manager->Initialize();
        return manager;
    }
    // Built afresh from the screens made so far, keyed by the names they were given. A screen made
    // after the call is not in the returned map.
    std::map<std::string, ScreenRef> Map() const {
        std::map<std::string, ScreenRef> map;
        for (const auto& [screen, name] : names) map[name] = ScreenRef(const_cast<screens::IScreenController*>(screen));
        return map;
    }
    // Frames of 1/60 s.
    void Advance(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame rather than down: 1.9 s gives 114
        // steps and 0.2 s gives 12.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) runtime->Step(1.0f / 60.0f);
    }
    std::vector<std::string> events;
};

TEST_F(GraphFlowTest, BranchesLeadToTheirScreensAndAnUnknownBranchCompletesWithAnError) {
    auto choice = MakeScreen<BranchScreen>("Choice");
    auto yes = MakeScreen("Yes");
    auto no = MakeScreen("No");
    auto graph = std::make_shared<ScreensGraph>();
    // "Yes" ends the flow when completed. "No" has no outgoing edge, so the test leaves it by
    // going back.
    graph->From(choice).On("yes").GoTo(yes).On("no").GoTo(no).From(yes).OnCompleted().Complete().SetEntry(choice);
    auto manager = Run(graph);
    choice->Choose("no");
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "No");
    Back("No");
    choice->Choose("yes");
    Continue("Yes");
    // The second "changed Choice" comes from going back from "No", which lets the same screen
    // choose again.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed Choice", "changed No", "changed Choice",
                                                "changed Yes", "completed"}));

    // A completed flow can be restarted, and the choice screen is current again.
    manager->RestartFlow();
    choice->Choose("Yes");  // keys are case-sensitive
    EXPECT_TRUE(manager->IsCompleted());
    EXPECT_EQ(Count("No transition defined from 'BranchScreen' with branch 'Yes'. Completing flow."), 1);
    engine::Log::ResetCounts();
}

TEST_F(GraphFlowTest, HistoryKeepsOverlaysOverTheirScreenAndBackFromTheEntryCloses) {
    auto a = MakeScreen("A");
    // The `true` makes B an overlay: A stays visible beneath it. Going back therefore does not
    // show A a second time, and `shownA` stays at the 1 counted on entry.
    auto b = MakeScreen("B", true);
    int shownA = 0;
    a->Shown.Add([&] { ++shownA; });
    auto graph = std::make_shared<ScreensGraph>();
    graph->From(a).OnCompleted().GoTo(b).SetEntry(a);
    auto manager = Run(graph);
    Continue("A");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"A", "B"}));
    Back("B");
    EXPECT_EQ(Visible(), std::vector<std::string>{"A"});
    EXPECT_EQ(shownA, 1);
    Back("A");
    EXPECT_EQ(events.back(), "closed");

    // After closing there is no current screen. Going on only logs a message, while going back
    // raises "closed" again, which makes two.
    manager->ShowNext();
    EXPECT_EQ(Count("Navigate called with no current screen."), 1);
    manager->ShowPrevious();
    EXPECT_EQ(std::count(events.begin(), events.end(), "closed"), 2);
}

TEST_F(GraphFlowTest, AnArrivalCompletesTheScreenAfterItsDelayUnlessTheScreenWasLeft) {
    auto a = MakeScreen("A");
    auto b = MakeScreen("B");
    auto graph = std::make_shared<ScreensGraph>();
    // A gets an arrival edge and no completed edge. Completing A by hand still leads to B, because
    // plain completion falls back to the arrival's target.
    graph->SetEntry(a).WithArrival(a, b, std::make_shared<OnArrivalTrigger>(2.0f));
    graph->From(b).OnCompleted().GoTo(a);
    auto manager = Run(graph);
    // 1.9 s falls short of the 2 s delay; the next 0.2 s brings the total to 2.1 s and passes it.
    Advance(1.9f);
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "A");
    Advance(0.2f);
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "B");

    Continue("B");  // back on A, with a fresh arrival
    Advance(1.0f);
    Continue("A");  // left by hand: the pending arrival must not fire on B
    // By now 1.0 + 1.5 = 2.5 s have passed since the return to A, beyond its 2 s delay. An arrival
    // still pending would have fired and added a further change to `events`.
    Advance(1.5f);
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "B");
    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed A", "changed B", "changed A", "changed B"}));
}

TEST_F(GraphFlowTest, AnArrivalWithoutDelayNavigatesAtOnce) {
    // Zero and negative delays both navigate inside the Execute call, with no frame stepped. A
    // cancelled token stops even that immediate call, so the count stays at 1.
    for (float delay : {0.0f, -1.0f}) {
        int calls = 0;
        engine::CancellationSource source;
        OnArrivalTrigger(delay).Execute([&] { ++calls; }, source.Token());
        EXPECT_EQ(calls, 1) << delay;
        source.Cancel();
        OnArrivalTrigger(delay).Execute([&] { ++calls; }, source.Token());
        EXPECT_EQ(calls, 1) << delay;
    }
}

TEST_F(GraphFlowTest, ACompletedEdgeWinsOverTheArrivalAndABranchNeverFallsBack) {
    auto a = MakeScreen("A");
    auto b = MakeScreen("B");
    ScreensGraph graph;
    // The empty key stands for plain completion. With only the arrival edge present it leads to B,
    // whereas the key "left" finds nothing and reports false.
    graph.WithArrival(a, b, std::make_shared<OnArrivalTrigger>(1.0f));
    ScreenRef next;
    EXPECT_TRUE(graph.TryGetNext(a.Raw(), "", next));
    EXPECT_EQ(next.Raw(), b.Raw());
    EXPECT_FALSE(graph.TryGetNext(a.Raw(), "left", next));
    // An empty target means the end of the flow. TryGetNext then returns true with an empty
    // `next`, which differs from false, where no edge was found. This edge now takes precedence
    // over the arrival to B.
    graph.RegisterTransition(a, "", ScreenRef());
    EXPECT_TRUE(graph.TryGetNext(a.Raw(), "", next));
    EXPECT_FALSE(next);
}

TEST_F(GraphFlowTest, AScreenThatEndsWhileShownIsPassedByAndLeftOffTheHistory) {
    auto a = MakeScreen("A");
    auto skip = MakeScreen<SkippingScreen>("Skip");
    auto c = MakeScreen("C");
    auto graph = std::make_shared<ScreensGraph>();
    graph->From(a).OnCompleted().GoTo(skip).From(skip).OnCompleted().GoTo(c).SetEntry(a);
    graph->WithArrival(skip, c, std::make_shared<OnArrivalTrigger>(5.0f));
    auto manager = Run(graph);
    Continue("A");
    EXPECT_EQ(events, (std::vector<std::string>{"started", "changed A", "changed C"}));
    EXPECT_EQ(Visible(), std::vector<std::string>{"C"});
    // A is at index 0 and C at 1; "Skip" takes no place in the history and raised no "changed"
    // event either.
    EXPECT_EQ(manager->CurrentIndex(), 1);
    Advance(6.0f);  // the skipped screen's arrival was never scheduled
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "C");
    Back("C");
    EXPECT_EQ(NameOf(manager->CurrentScreenController()), "A");
}

TEST_F(GraphFlowTest, FromDataMapsIdsAndLeavesBadTransitionsOut) {
    MakeScreen("intro");
    MakeScreen("name");
    MakeScreen("lonely");
    // Three of the six transitions survive: "intro" completed to "name", "intro" on "skip" to the
    // end of the flow, and "name" on arrival to "intro". An empty "to" is a valid ending, while an
    // id not in the map is logged and dropped.
    auto data = ReadScreensGraphData(engine::JsonData::Parse(R"({"transitions": [
        {"from": "intro", "trigger": {"type": "completed"}, "to": "name"},
        {"from": "intro", "trigger": {"type": "branch", "key": "skip"}, "to": ""},
        {"from": "name", "trigger": {"type": "arrival", "delay": 3}, "to": "intro"},
        {"from": "name", "trigger": {"type": "completed"}, "to": "nowhere"},
        {"from": "ghost", "trigger": {"type": "completed"}, "to": "name"},
        {"from": "name", "to": "intro"}
    ]})"));
    auto graph = ScreensGraph::FromData(data, Map(), "intro");
    auto map = Map();
    EXPECT_EQ(graph->Entry(), map["intro"]);
    // "lonely" has no transitions but still counts as a screen of the graph.
    EXPECT_EQ(graph->AllScreens().size(), 3u);
    ScreenRef next;
    EXPECT_TRUE(graph->TryGetNext(map["intro"].Raw(), "", next));
    EXPECT_EQ(next, map["name"]);
    EXPECT_TRUE(graph->TryGetNext(map["intro"].Raw(), "skip", next));
    EXPECT_FALSE(next);
    // With the completed edge dropped, the empty key falls back to the arrival edge to "intro"
    // instead of ending the flow.
    EXPECT_TRUE(graph->TryGetNext(map["name"].Raw(), "", next));  // the unknown target was skipped
    EXPECT_EQ(next, map["intro"]);
    EXPECT_EQ(Count("Transition target 'nowhere' not found."), 1);
    EXPECT_EQ(Count("Transition source 'ghost' not found."), 1);
    EXPECT_EQ(Count("Transition from 'name' has no trigger. Skipping."), 1);

    // Reads the same data again and so meets the same bad transitions; the counts above have to be
    // checked before this call. An unknown entry still yields a graph, only one without an entry.
    auto missing = ScreensGraph::FromData(data, Map(), "absent");
    EXPECT_FALSE(missing->Entry());
    EXPECT_EQ(Count("Entry screen 'absent' not found in screen map."), 1);
    auto manager = Run(missing);
    // Without an entry the manager completes at once, raising neither "started" nor "changed".
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    engine::Log::ResetCounts();
}

TEST_F(GraphFlowTest, TriggersReadAndWriteTheirJson) {
    auto parse = [](const char* text) { return TransitionTriggerConverter::Read(engine::JsonData::Parse(text)); };
    auto arrival = std::dynamic_pointer_cast<OnArrivalTrigger>(parse(R"({"type": "arrival", "delay": 1.5})"));
    ASSERT_TRUE(arrival);
    EXPECT_EQ(arrival->DelaySeconds, 1.5f);
    EXPECT_EQ(engine::JsonData::Write(TransitionTriggerConverter::Write(OnBranchTrigger("left"))),
              R"({"type":"branch","key":"left"})");
    struct Case {
        const char* json;
        const char* message;
    };
    // A null key is treated like an absent one, a delay given as text counts as missing, and an
    // object without a type is reported as the unknown type ''.
    for (const Case& c :
         {Case{R"({"type": "branch"})", "Missing 'key' for branch trigger"},
          Case{R"({"type": "branch", "key": null})", "Missing 'key' for branch trigger"},
          Case{R"({"type": "arrival", "delay": "soon"})", "Missing 'delay' for arrival trigger"},
          Case{R"({"type": "later"})", "Unknown trigger type: 'later'"}, Case{R"({})", "Unknown trigger type: ''"}}) {
        try {
            parse(c.json);
            // Reached only if the read did not throw; without it such a case would pass unnoticed.
            ADD_FAILURE() << c.json;
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.Problem(), c.message);
        }
    }
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. An empty target is labelled "(complete)".
    EXPECT_EQ((Transition{"intro", std::make_shared<OnArrivalTrigger>(2.0f), ""}.Label()),
              "intro [Arrival(2s)] \u2192 (complete)");
}

}  // namespace
}  // namespace flows::graph
