/*
 * Checks that a screen's completion can be written to player preferences and read back by an entry
 * condition, so that a later run of the flow starts further on. MakeFlow builds a two-screen flow
 * on a bare runtime; the first test runs it twice over the same storage, and the second evaluates
 * the condition alone. The value under "intro_state" is the link between the two runs.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/screen_player_prefs_string_service.hpp"
#include "flows/screens/screens_manager.hpp"
#include "flows/screens_graph/player_prefs_string_entry_condition.hpp"
#include "flows/screens_graph/screens_graph_manager_installer.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/storage/tests/storage_fixture.hpp"

namespace flows::graph {
namespace {

struct Opened {
    std::string from;
};
class FlowHost final : public BridgeHost<Opened> {};

class ScreenMemoryTest : public foundation::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
    }
    // Undoes SetUp in reverse: the scene manager was built on the runtime, so it goes first, and
    // the base fixture ends last.
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        StorageTest::TearDown();
    }
    // Intro remembers its completion; a flow that finds it remembered starts at Back.
    FlowHost& MakeFlow() {
        engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
        root.AddComponent<engine::ObjectContext>();
        auto& host = root.AddComponent<FlowHost>();
        auto installer = std::make_shared<ScreensGraphManagerInstaller>();
        for (const char* id : {"intro", "back"}) {
            engine::SceneObject& canvas = scenes->ActiveScene().CreateObject(id, &root);
            auto screen = std::make_shared<screens::ScreenControllerInstaller>();
            screen->_rootCanvas = engine::Handle<engine::SceneObject>(&canvas);
            if (std::string(id) == "intro") {
                auto memory = std::make_shared<screens::ScreenPlayerPrefsStringServiceInstaller>();
                memory->_key = "intro_state";
                memory->_value = "seen";
                screen->Installers = {memory};
            }
            installer->_screens.push_back(ScreenEntry{id, screen});
        }
        // The order decides. "back" is tried first and needs the stored "seen"; "intro" has no
        // conditions and catches the run where nothing is stored. Swapped, "intro" would win both
        // times.
        installer->_entryConditions = {
            ConditionalEntryScreen{"back", {std::make_shared<PlayerPrefsStringEntryCondition>("intro_state", "seen")}},
            ConditionalEntryScreen{"intro", {}}};
        host.Installers = {installer};
        return host;
    }
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
};

TEST_F(ScreenMemoryTest, AScreenThatWasCompletedOnceIsPassedByTheNextTime) {
    FlowHost& first = MakeFlow();
    first.InitializeAsync(Opened{}).Forget();
    EXPECT_TRUE(first.Owner().Find("intro")->ActiveSelf());
    // Being shown stores nothing; the value is written by Complete() below.
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("intro_state", ""), "");
    first.Context().Resolve<screens::IScreensManager>()->CurrentScreenController()->Complete();
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("intro_state", ""), "seen");
    first.CompleteAsync().Forget();
    runtime->Step(1.0f / 60.0f);

    OpenPreferences();  // as on the next launch
    FlowHost& second = MakeFlow();
    second.InitializeAsync(Opened{}).Forget();
    // Looked up under the second flow's own root, since the first flow created objects with the
    // same names.
    EXPECT_TRUE(second.Owner().Find("back")->ActiveSelf());
    EXPECT_FALSE(second.Owner().Find("intro")->ActiveSelf());
}

// A key that was never stored reads as empty, so it matches "" and not "x". An empty key fails
// even against an empty value.
TEST_F(ScreenMemoryTest, AConditionOnAKeyNeverStoredHoldsOnlyForAnEmptyValue) {
    engine::Container container("Flow");
    EXPECT_TRUE(PlayerPrefsStringEntryCondition("never_stored", "").Evaluate(container));
    EXPECT_FALSE(PlayerPrefsStringEntryCondition("never_stored", "x").Evaluate(container));
    EXPECT_FALSE(PlayerPrefsStringEntryCondition("", "").Evaluate(container));
}

}  // namespace
}  // namespace flows::graph
