// Flows played by a child's taps on drawn buttons: a linear flow forward, back and to its end, and
// a graph flow whose choice screen branches.
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/screens_manager.hpp"
#include "flows/screens/testing/tap_fixture.hpp"
#include "flows/screens_graph/branching_screen.hpp"
#include "flows/screens_graph/screens_graph_manager.hpp"
#include "flows/screens_graph/screens_graph_manager_installer.hpp"

namespace flows::graph {
namespace {

using screens::ButtonClickableView;
using screens::IClickableView;
using screens::IScreensManager;
using screens::testing::Hex;
using Reference = ComponentInterfaceReference<IClickableView>;

struct TapOpened {
    std::string from;
};
class TapHost final : public BridgeHost<TapOpened> {};

const glm::vec4 Sky = Hex(0xA8DDFF), Violet = Hex(0x9B7BFF), VioletDark = Hex(0x7557DB), Sun = Hex(0xFFD449),
                SunDark = Hex(0xE8B11F), Paper = Hex(0xFFF9EC), Coral = Hex(0xFF7A6B), CoralDark = Hex(0xE0574B);

class TappedFlowsTest : public screens::testing::TapFlowTest {
protected:
    // Has to run before Page and Current are of use: it creates the root the pages hang from and
    // sets `host`, which is null until then.
    engine::SceneObject& Template() {
        auto& root = Create("Flow", nullptr);
        root.AddComponent<engine::ObjectContext>();
        host = &root.AddComponent<TapHost>();
        return root;
    }
    // A screen with "Next" at the bottom right and "Back" at the bottom left.
    std::shared_ptr<screens::ScreenControllerInstaller> Page(engine::SceneObject& root, const std::string& title) {
        // The title also names the canvas object, and Current finds screens by that name. A page
        // with a new title needs adding to the list there.
        auto& canvas = ScreenCanvas(title, &root, Sky, title);
        // The anchor {1, 0} is the bottom right corner and the offset moves 120 left and 60 up
        // from it. The tests tap at fixed points worked out from these numbers, so moving a button
        // means changing the taps too.
        auto& next = PillButton(canvas, "Next", Violet, VioletDark, {1, 0}, {-120, 60}, {180, 70});
        auto& back = PillButton(canvas, "Back", Paper, Sun, {0, 0}, {120, 60}, {180, 70});
        auto installer = std::make_shared<screens::ScreenControllerInstaller>();
        installer->_rootCanvas = engine::Handle<engine::SceneObject>(&canvas);
        // These lists give the buttons their meaning: a tap on a continue view completes the
        // screen, and a tap on a back view returns to the one before.
        installer->_continueViews = {Reference(next)};
        installer->_backViews = {Reference(back)};
        return installer;
    }
    // Needs an initialized host. An active object counts only while the manager has a current
    // screen, so a finished flow reads as "(none)" whatever is still active.
    std::string Current() {
        auto* screen = host->Context().Resolve<IScreensManager>()->CurrentScreenController();
        for (const char* name : {"Hello", "Name", "Age", "Pick", "Cats", "Dogs"})
            if (auto* object = host->Owner().Find(name); object && object->ActiveSelf() && screen) return name;
        return "(none)";
    }
    TapHost* host = nullptr;
};

TEST_F(TappedFlowsTest, ALinearFlowGoesOnBackAndToItsEndByTaps) {
    auto& root = Template();
    // The pages are shown in the order they are installed here; the screens manager's installer is
    // added after them.
    for (const char* title : {"Hello", "Name", "Age"}) host->Installers.push_back(Page(root, title));
    host->Installers.push_back(std::make_shared<screens::ScreensManagerInstaller>());
    host->InitializeAsync(TapOpened{"menu"}).Forget();
    auto manager = host->Context().Resolve<IScreensManager>();
    int completed = 0;
    // Counts completions, so that the last tap can be shown not to complete the flow twice.
    manager->FlowCompleted.Add([&completed] { ++completed; });
    Shot("flow_linear_hello");

    // Tap points measure y from the top, whereas the button offsets measure it upwards. In the 640
    // by 360 view "Next" is at (520, 300) and "Back" at (120, 300).
    const glm::vec2 next{640 - 120, 360 - 60}, back{120, 360 - 60};
    TapAt(next);
    EXPECT_EQ(Current(), "Name");
    TapAt(back);
    EXPECT_EQ(Current(), "Hello");
    TapAt(next);
    TapAt(next);
    EXPECT_EQ(Current(), "Age");
    // The index follows the taps: 0, on to 1, back to 0, then 1 and 2.
    EXPECT_EQ(manager->CurrentIndex(), 2);
    // "Age" is the last page, so its "Next" completes the flow instead of showing another screen.
    TapAt(next);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Current(), "(none)");
    TapAt(next);  // nothing is left to tap
    EXPECT_EQ(completed, 1);
}

TEST_F(TappedFlowsTest, AChoiceScreenBranchesToTheScreenOfTheTappedChoice) {
    auto& root = Template();
    auto& pick = ScreenCanvas("Pick", &root, Sky, "Who shall we visit?");
    auto& cats = PillButton(pick, "Cats", Sun, SunDark, {0.5f, 0.5f}, {-130, -20}, {200, 90});
    auto& dogs = PillButton(pick, "Dogs", Coral, CoralDark, {0.5f, 0.5f}, {130, -20}, {200, 90});
    auto choice = std::make_shared<BranchingScreenControllerInstaller>();
    choice->_rootCanvas = engine::Handle<engine::SceneObject>(&pick);
    // Each key must equal the key of an OnBranchTrigger below, including its case. It is separate
    // from the button's name: "Cats" is the object, "cats" the branch.
    choice->_branchChoices = {BranchChoiceConfig{Reference(cats), "cats", false, std::nullopt},
                              BranchChoiceConfig{Reference(dogs), "dogs", false, std::nullopt}};

    auto graph = std::make_shared<ScreensGraphManagerInstaller>();
    // Transitions use the lower-case ids, while Current reports the capitalized object names.
    graph->_screens = {ScreenEntry{"pick", choice}, ScreenEntry{"cats", Page(root, "Cats")},
                       ScreenEntry{"dogs", Page(root, "Dogs")}};
    graph->_entryConditions = {ConditionalEntryScreen{"pick", {}}};
    auto data = std::make_shared<InspectorScreensGraphDataSource>();
    // Both branches start at "pick" and differ only in their key. The empty target of the last two
    // ends the flow once the animal's page is completed.
    data->_transitions = {Transition{"pick", std::make_shared<OnBranchTrigger>("cats"), "cats"},
                          Transition{"pick", std::make_shared<OnBranchTrigger>("dogs"), "dogs"},
                          Transition{"cats", std::make_shared<OnCompletedTrigger>(), ""},
                          Transition{"dogs", std::make_shared<OnCompletedTrigger>(), ""}};
    graph->_dataSource = data;
    host->Installers = {graph};
    host->InitializeAsync(TapOpened{"menu"}).Forget();
    Shot("flow_branching_pick");

    // The offset {130, -20} from the centre is 20 below it, so in tap coordinates it is added:
    // (450, 200).
    TapAt({320 + 130, 180 + 20});  // "Dogs"
    EXPECT_EQ(Current(), "Dogs");
    TapAt({120, 360 - 60});  // back along the way it came
    EXPECT_EQ(Current(), "Pick");
    TapAt({320 - 130, 180 + 20});  // "Cats"
    EXPECT_EQ(Current(), "Cats");
    auto manager = host->Context().Resolve<IScreensManager>();
    // "Next" on the "Cats" page takes the completed edge with the empty target, which ends the
    // flow.
    TapAt({640 - 120, 360 - 60});
    EXPECT_TRUE(manager->IsCompleted());
}

}  // namespace
}  // namespace flows::graph
