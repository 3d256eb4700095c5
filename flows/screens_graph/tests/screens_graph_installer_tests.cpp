/*
 * Runs flows set up through ScreensGraphManagerInstaller and checks which screen is shown at
 * entry, after a transition and on restart, and what happens when screens are absent, share an id
 * or fail their condition. MakeFlow turns a list of ids into scene objects and screen entries and
 * hands the installer to a host. The tests then initialize the host, drive the resolved manager,
 * and read the outcome back from the active objects through Current. Conditions and transitions
 * have to be on the installer before InitializeAsync.
 */
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/tests/screens_fixture.hpp"
#include "flows/screens_graph/conditional_screen_controller.hpp"
#include "flows/screens_graph/screens_graph_manager.hpp"
#include "flows/screens_graph/screens_graph_manager_installer.hpp"

namespace flows::graph {
namespace {

using screens::testing::ScreensTest;

struct GraphOpened {
    std::string from;
};
class GraphHost final : public BridgeHost<GraphOpened> {};

// A condition with a fixed answer, so a test decides which candidate is passed over without
// needing stored state.
class Holds final : public IEntryCondition {
public:
    explicit Holds(bool value) : _value(value) {}
    bool Evaluate(engine::Container&) const override { return _value; }

private:
    bool _value;
};

class GraphInstallerTest : public ScreensTest {
protected:
    // Appends one entry per id, but only the first `screensWithCanvas` of them get a canvas.
    // Canvases are created under the root in id order, so a sibling index equals the id's index.
    // The host is returned uninitialized, which leaves the caller free to change the installer
    // first.
    GraphHost& MakeFlow(std::shared_ptr<ScreensGraphManagerInstaller> installer, const std::vector<std::string>& ids,
                        int screensWithCanvas) {
        engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
        root.AddComponent<engine::ObjectContext>();
        auto& host = root.AddComponent<GraphHost>();
        for (size_t i = 0; i < ids.size(); ++i) {
            auto screen = std::make_shared<screens::ScreenControllerInstaller>();
            if (static_cast<int>(i) < screensWithCanvas) {
                engine::SceneObject& canvas = scenes->ActiveScene().CreateObject(ids[i], &root);
                canvas.SetActive(false);  // as authored: the manager shows what is current
                screen->_rootCanvas = engine::Handle<engine::SceneObject>(&canvas);
            }
            installer->_screens.push_back(ScreenEntry{ids[i], screen});
        }
        host.Installers = {installer};
        return host;
    }
    // Judges by what is visible: the first name in the list whose object is active. "(none)" means
    // the manager has no current screen, "(hidden)" that it has one but no listed object is
    // active. A test with a new screen name must add it to the list, or it reads as "(hidden)".
    std::string Current(GraphHost& host) {
        auto* current = host.Context().Resolve<screens::IScreensManager>()->CurrentScreenController();
        if (!current) return "(none)";
        for (const char* name : {"intro", "name", "age", "dup"})
            if (auto* object = host.Owner().Find(name); object && object->ActiveSelf()) return name;
        return "(hidden)";
    }
};

TEST_F(GraphInstallerTest, TheFirstCandidateWhoseConditionsHoldIsTheEntry) {
    auto installer = std::make_shared<ScreensGraphManagerInstaller>();
    // "intro" fails its condition and the candidate with an empty id is passed over, which leaves
    // "name" as the entry.
    installer->_entryConditions = {ConditionalEntryScreen{"intro", {std::make_shared<Holds>(false)}},
                                   ConditionalEntryScreen{"", {}}, ConditionalEntryScreen{"name", {}}};
    // No screen has the id "ghost", so the restart below logs once and goes to the entry, "name".
    installer->_restartConditions = {ConditionalEntryScreen{"ghost", {}}};
    auto source = std::make_shared<InspectorScreensGraphDataSource>();
    source->_transitions = {Transition{"name", std::make_shared<OnCompletedTrigger>(), "age"},
                            Transition{"age", std::make_shared<OnCompletedTrigger>(), ""}};
    installer->_dataSource = source;
    GraphHost& host = MakeFlow(installer, {"intro", "name", "age"}, 3);
    host.InitializeAsync(GraphOpened{"menu"}).Forget();

    auto manager = host.Context().Resolve<screens::IScreensManager>();
    EXPECT_EQ(Current(host), "name");
    EXPECT_EQ(manager->ScreensCount(), 3);
    manager->ShowNext();
    EXPECT_EQ(Current(host), "age");
    manager->RestartFlow();
    EXPECT_EQ(Current(host), "name");
    EXPECT_EQ(Count("Restart screen 'ghost' not found in screen map. Falling back to Entry."), 1);
    // The export keeps the candidate with the empty id too, hence three and not two.
    EXPECT_EQ(installer->Export(host.Context()).EntryConditions.size(), 3u);
}

TEST_F(GraphInstallerTest, AFlowWithoutScreensCompletesAtOnce) {
    GraphHost& host = MakeFlow(std::make_shared<ScreensGraphManagerInstaller>(), {}, 0);
    host.InitializeAsync(GraphOpened{}).Forget();
    // With no screen to show, the flow is already completed when initialization returns, yet the
    // manager can still be resolved.
    EXPECT_TRUE(host.Context().Resolve<screens::IScreensManager>()->IsCompleted());
    EXPECT_EQ(Count("No screens configured. Installing with empty graph."), 1);
}

TEST_F(GraphInstallerTest, ALaterEntryWithTheSameIdIsTheOneTransitionsReach) {
    auto installer = std::make_shared<ScreensGraphManagerInstaller>();
    installer->_entryConditions = {ConditionalEntryScreen{"intro", {}}};
    auto source = std::make_shared<InspectorScreensGraphDataSource>();
    source->_transitions = {Transition{"intro", std::make_shared<OnCompletedTrigger>(), "name"}};
    installer->_dataSource = source;
    GraphHost& host = MakeFlow(installer, {"intro", "name", "name"}, 3);
    host.InitializeAsync(GraphOpened{}).Forget();
    host.Context().Resolve<screens::IScreensManager>()->ShowNext();
    // Both "name" objects exist; the later one is shown.
    int shownNames = 0;
    engine::SceneObject* shown = nullptr;
    // Find gives back a single object, so the tree is walked instead to count the active objects
    // named "name".
    host.Owner().Visit(true, [&](const engine::SceneObject& o) {
        if (o.Name() == "name" && o.ActiveSelf()) {
            ++shownNames;
            shown = const_cast<engine::SceneObject*>(&o);
        }
        return false;
    });
    EXPECT_EQ(shownNames, 1);
    ASSERT_TRUE(shown);
    // Indices under the root are "intro" 0, the first "name" 1 and the second "name" 2.
    EXPECT_EQ(shown->SiblingIndex(), 2u);
}

TEST_F(GraphInstallerTest, AConditionalScreenWhoseConditionFailsIsPassedByUnseen) {
    auto installer = std::make_shared<ScreensGraphManagerInstaller>();
    installer->_entryConditions = {ConditionalEntryScreen{"intro", {}}};
    auto source = std::make_shared<InspectorScreensGraphDataSource>();
    source->_transitions = {Transition{"intro", std::make_shared<OnCompletedTrigger>(), "name"},
                            Transition{"name", std::make_shared<OnCompletedTrigger>(), "age"}};
    installer->_dataSource = source;
    GraphHost& host = MakeFlow(installer, {"intro", "name", "age"}, 3);
    // Replaces the middle entry's installer after MakeFlow built it but before the flow starts.
    // The canvas already made for "name" is carried over, so the object checked below is the one
    // this screen controls.
    auto conditional = std::make_shared<ConditionalScreenControllerInstaller>();
    conditional->_rootCanvas =
        std::dynamic_pointer_cast<screens::ScreenControllerInstaller>(installer->_screens[1].Installer)->_rootCanvas;
    conditional->_conditions = {std::make_shared<Holds>(false)};
    installer->_screens[1].Installer = conditional;
    host.InitializeAsync(GraphOpened{}).Forget();

    auto manager = host.Context().Resolve<screens::IScreensManager>();
    std::vector<std::string> changed;
    // Added after initialization, so the entry's own change is not recorded. Each item is what was
    // visible when the event was raised; a single "age" shows that no event was raised for "name".
    manager->ScreenChanged.Add([&](screens::IScreenController&) { changed.push_back(Current(host)); });
    manager->ShowNext();
    EXPECT_EQ(changed, std::vector<std::string>{"age"});
    EXPECT_FALSE(host.Owner().Find("name")->ActiveSelf());
    // Going back from "age" lands on "intro": the screen passed by was left off the history.
    manager->ShowPrevious();
    EXPECT_EQ(Current(host), "intro");
}

}  // namespace
}  // namespace flows::graph
