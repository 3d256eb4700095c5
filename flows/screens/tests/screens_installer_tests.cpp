/*
 * Runs whole flows built from installers and checks the path from a host's installer list to a
 * working screens manager. The first test gives the host one screen installer per child canvas,
 * then the manager's installer, initializes it with an opening event and drives the flow by
 * raising Clicked on the continue views. The second gives it an installer with no canvas and
 * expects initialization to fail.
 */
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens/screens_manager.hpp"
#include "screens_fixture.hpp"

namespace flows::screens::testing {
namespace {

class ViewComponent final : public engine::Component, public IClickableView {
public:
    bool IsEnabled() const override { return Owner().ActiveSelf(); }
    void SetIsEnabled(bool value) override { Owner().SetActive(value); }
};

struct Opened {
    std::string from;
};
class FlowHost final : public BridgeHost<Opened> {};

TEST_F(ScreensTest, ATemplateInstallsOneScreenPerLayerAndTheManagerRunsThemInOrder) {
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
    root.AddComponent<engine::ObjectContext>();
    auto& host = root.AddComponent<FlowHost>();
    std::vector<ViewComponent*> buttons;
    for (const char* name : {"Welcome", "Name"}) {
        engine::SceneObject& canvas = scenes->ActiveScene().CreateObject(name, &root);
        engine::SceneObject& button = scenes->ActiveScene().CreateObject("Next", &canvas);
        buttons.push_back(&button.AddComponent<ViewComponent>());
        auto installer = std::make_shared<ScreenControllerInstaller>();
        installer->_rootCanvas = engine::Handle<engine::SceneObject>(&canvas);
        // The empty second entry has to be tolerated: the flow must still advance from the one
        // real view.
        installer->_continueViews = {ComponentInterfaceReference<IClickableView>(*buttons.back()), std::nullopt};
        EXPECT_EQ(installer->Label(), name);
        host.Installers.push_back(installer);
    }
    host.Installers.push_back(std::make_shared<ScreensManagerInstaller>());
    host.InitializeAsync(Opened{"menu"}).Forget();

    // Resolved with no frame stepped since InitializeAsync, so the bindings and the first screen
    // have to be ready synchronously.
    auto manager = host.Context().Resolve<IScreensManager>();
    EXPECT_EQ(manager->ScreensCount(), 2);
    EXPECT_EQ(manager->CurrentIndex(), 0);
    EXPECT_TRUE(root.Find("Welcome")->ActiveSelf());
    EXPECT_FALSE(root.Find("Name")->ActiveSelf());
    buttons[0]->Clicked.Raise(*buttons[0]);
    EXPECT_EQ(manager->CurrentIndex(), 1);
    EXPECT_FALSE(root.Find("Welcome")->ActiveSelf());
    // Index 1 is the last of two screens, so continuing from it completes the flow.
    buttons[1]->Clicked.Raise(*buttons[1]);
    EXPECT_TRUE(manager->IsCompleted());
}

TEST_F(ScreensTest, AScreenInstallerWithoutCanvasStopsTheTemplate) {
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
    root.AddComponent<engine::ObjectContext>();
    auto& host = root.AddComponent<FlowHost>();
    host.Installers = {std::make_shared<ScreenControllerInstaller>()};
    // The call itself must not throw; the failure is stored in the task and surfaces when Result
    // is read.
    auto task = host.InitializeAsync(Opened{});
    EXPECT_THROW(task.Result(), std::invalid_argument);
    EXPECT_EQ(Count("[ScreenControllerInstaller] Root Canvas is null!"), 1);
    engine::Log::ResetCounts();
}

}  // namespace
}  // namespace flows::screens::testing
