/*
 * The presenter listens for the screen's completion from Initialize until Dispose. On completion
 * it moves the target out of the template and starts a delayed destruction that no longer depends
 * on the presenter.
 */
#include "flows/transitions/object_destroyer_presenter.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace flows::transitions {

namespace {
// A free function with its own copies of handle and delay, so it can finish after the presenter is
// gone; a target destroyed earlier is left alone.
engine::Task<> DestroyLater(engine::Handle<engine::SceneObject> target, float seconds) {
    co_await engine::Delay(seconds);
    if (target.IsAlive()) target->Destroy();
}
}  // namespace

void ObjectDestroyerPresenter::Construct(engine::Ref<screens::IScreenController> screenController,
                                         engine::Handle<engine::SceneObject> target, float delaySeconds) {
    _screenController = std::move(screenController);
    _target = target;
    _delaySeconds = delaySeconds;
}

void ObjectDestroyerPresenter::Initialize() {
    // The id is kept because Dispose needs it to remove the listener, whose function captures
    // this.
    _listener = _screenController->Completed.Add(this, [this] { OnCompleted(); });
}

void ObjectDestroyerPresenter::Dispose() { _screenController->Completed.Remove(_listener); }

void ObjectDestroyerPresenter::OnCompleted() {
    if (!_target.IsAlive()) return;
    engine::SceneObject& target = *_target;
    // Detached first, so that destroying the template doesn't take the target along as its child.
    target.SetParent(nullptr);
    engine::SceneManager::Current().DontDestroyOnLoad(target);
    if (!target.ActiveSelf()) target.SetActive(true);
    foundation::FrameTaskExtensions::Run(DestroyLater(_target, _delaySeconds));
}

void ObjectDestroyerPresenterInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<ObjectDestroyerPresenter>().AsCached().NonLazy().WithArguments(_objectToDestroy,
                                                                                                    _delaySeconds);
}

}  // namespace flows::transitions
