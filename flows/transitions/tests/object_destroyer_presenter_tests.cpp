/*
 * Follows an object that has to outlive the flow it was authored in. Completing its screen
 * switches it on and detaches it from the template, it survives the load of the next scene, and it
 * is destroyed about two seconds later.
 */
#include "flows/bridge/bridge_host.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens/tests/screens_fixture.hpp"
#include "flows/transitions/object_destroyer_presenter.hpp"

namespace flows::transitions {
namespace {

using screens::testing::ScreensTest;

struct Opened {
    std::string from;
};
class FlowHost final : public BridgeHost<Opened> {};

TEST_F(ScreensTest, AnObjectOutlivesItsTemplateForTheDelayAfterTheScreenCompletes) {
    // Stands in for real scene content: any key loads as a scene with a single root object.
    scenes->SetLoader([](engine::Scene& scene, const std::string& key) { scene.CreateObject(key + " root"); });
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Flow");
    root.AddComponent<engine::ObjectContext>();
    auto& host = root.AddComponent<FlowHost>();
    engine::SceneObject& canvas = scenes->ActiveScene().CreateObject("Screen", &root);
    engine::SceneObject& confetti = scenes->ActiveScene().CreateObject("Confetti", &canvas);
    confetti.SetActive(false);
    auto screen = std::make_shared<screens::ScreenControllerInstaller>();
    screen->_rootCanvas = engine::Handle<engine::SceneObject>(&canvas);
    auto presenter = std::make_shared<ObjectDestroyerPresenterInstaller>();
    presenter->_objectToDestroy = engine::Handle<engine::SceneObject>(&confetti);
    // The presenter is nested in the screen's installer and that in the host's, so the presenter
    // is set up together with the screen it reacts to.
    screen->Installers = {presenter};
    host.Installers = {screen};
    host.InitializeAsync(Opened{}).Forget();

    // A handle can be asked whether its object is still alive; the plain reference could not be
    // used once the object is destroyed.
    engine::Handle<engine::SceneObject> kept(&confetti);
    host.Context().Resolve<screens::IScreenController>()->Complete();
    EXPECT_TRUE(kept->ActiveSelf());
    host.CompleteAsync().Forget();
    runtime->Step(1.0f / 60.0f);
    scenes->LoadScene("Next");
    auto advance = [&](float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) runtime->Step(1.0f / 60.0f);
    };
    // 108 frames on top of the one already run: still alive, and without a parent, so the removal
    // of the flow did not take it along. 18 more frames go past the delay.
    advance(1.8f);
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_EQ(kept->Parent(), nullptr);
    advance(0.3f);
    EXPECT_FALSE(kept.IsAlive());
}

}  // namespace
}  // namespace flows::transitions
