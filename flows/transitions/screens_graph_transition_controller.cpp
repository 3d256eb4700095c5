/*
 * Lets a flow of screens act as a transition, in two ways. The plain controller watches a separate
 * screens manager and folds its completed and closed events into one flag; the fading controller
 * is itself the manager and sets its flag as it completes or closes its own flow. In both, the
 * wait polls that flag, so a flow that ended before the wait began still ends it. The fading one
 * also holds back a flow start until it is shown, and leaves the fade itself to its view.
 */
#include "flows/transitions/screens_graph_transition_controller.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"

#include <stdexcept>

namespace flows::transitions {

void ScreensGraphTransitionController::Construct(engine::Ref<screens::IScreensManager> screensManager) {
    _screensManager = std::move(screensManager);
    // The order matters: Dispose takes the first id for FlowCompleted and the second for
    // FlowClosed.
    _listeners.push_back(_screensManager->FlowCompleted.Add(this, [this] { _completed = true; }));
    _listeners.push_back(_screensManager->FlowClosed.Add(this, [this] { _completed = true; }));
}

engine::Task<> ScreensGraphTransitionController::WaitAsync() {
    // The coroutine outlives this call, so it holds a reference of its own to the controller whose
    // flag it polls.
    engine::Ref<ScreensGraphTransitionController> self(this);
    co_await engine::Until([self] { return self->_completed; });
}

void ScreensGraphTransitionController::Dispose() {
    // Before Construct and on a second Dispose the list is empty, so the manager is not touched.
    if (_listeners.size() == 2) {
        _screensManager->FlowCompleted.Remove(_listeners[0]);
        _screensManager->FlowClosed.Remove(_listeners[1]);
    }
    _listeners.clear();
}

void ScreensGraphTransitionControllerInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<ScreensGraphTransitionController>().AsSingle().NonLazy();
}

void FadingScreensGraphTransitionController::Construct(engine::Ref<ITransitionView> fadeView) {
    if (!fadeView) throw std::invalid_argument("fadeView");
    _fadeView = std::move(fadeView);
    FlowCompleted.Add(this, [this] { _flowDone = true; });
}

engine::Task<> FadingScreensGraphTransitionController::ShowAsync() {
    _shown = true;
    // Makes up for a start requested before the show. Clearing the request first means that a
    // second show does not start the flow again.
    if (_startOnShow) {
        _startOnShow = false;
        graph::ScreensGraphManager::StartFlow();
    }
    return _fadeView->ShowAsync();
}

void FadingScreensGraphTransitionController::StartFlow() {
    // The screens' own containers start after this one: before the transition shows, they would
    // miss the first screen's showing.
    if (_shown)
        graph::ScreensGraphManager::StartFlow();
    else
        _startOnShow = true;
}

engine::Task<> FadingScreensGraphTransitionController::WaitAsync() {
    engine::Ref<FadingScreensGraphTransitionController> self(this);
    co_await engine::Until([self] { return self->_flowDone; });
}

// Does not go through the base CompleteFlow. The completed mark and the flag are set before the
// event is raised, so listeners already find the flow finished.
void FadingScreensGraphTransitionController::CompleteFlow() {
    MarkCompleted();
    _flowDone = true;
    FlowCompleted.Raise();
}

void FadingScreensGraphTransitionController::CloseFlow() {
    _flowDone = true;
    ScreensGraphManager::CloseFlow();
}

void FadingScreensGraphTransitionControllerInstaller::InstallBindings() {
    // Both an unset reference and one that yields no view end in the exception, before anything is
    // bound.
    ITransitionView* view = _fadeView ? _fadeView->Value() : nullptr;
    if (!view) throw std::invalid_argument("[" + TypeName() + "] Invalid ITransitionView");
    RootContainer().Bind<ITransitionView>().FromInstance(engine::Ref<ITransitionView>(view));
    ScreensGraphManagerInstaller::InstallBindings();
}

void FadingScreensGraphTransitionControllerInstaller::BindManager(std::shared_ptr<graph::ScreensGraph> emptyGraph) {
    auto binding = RootContainer().BindInterfacesTo<FadingScreensGraphTransitionController>();
    binding.AsSingle().NonLazy();
    // Without a graph no argument is bound at all, rather than a null one.
    if (emptyGraph) binding.WithArguments(std::move(emptyGraph));
}

}  // namespace flows::transitions
