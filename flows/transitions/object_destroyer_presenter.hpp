#pragma once
// Lets an object of a template outlive the template for a while after a screen completes (a
// celebration still playing while the next scene comes): the object leaves the template, survives
// scene loads, and is destroyed after the delay.

#include "engine/scene/scene_manager.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"

namespace flows::transitions {

class ObjectDestroyerPresenter final : public engine::Object,
                                       public engine::IInitializable,
                                       public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ObjectDestroyerPresenter>;
    // `delaySeconds` in game time.
    void Construct(engine::Ref<screens::IScreenController> screenController, engine::Handle<engine::SceneObject> target,
                   float delaySeconds);
    void Initialize() override;
    void Dispose() override;

private:
    void OnCompleted();

    engine::Ref<screens::IScreenController> _screenController;
    engine::Handle<engine::SceneObject> _target;
    float _delaySeconds = 2;
    engine::ListenerId _listener = 0;
};

class ObjectDestroyerPresenterInstaller final : public BridgeInstaller {
public:
    engine::Handle<engine::SceneObject> _objectToDestroy;
    float _delaySeconds = 2;

protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
