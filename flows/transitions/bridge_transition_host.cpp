/*
 * Carries a transition from its bridge host to the controller that runs it. The host checks the
 * context, binds the transition and its settings, and after initialization forwards show, wait and
 * complete to a controller resolved from its container. TransitionController runs the view and the
 * features side by side under one cancellation, which Dispose triggers. The installers at the end
 * choose the controller, and one of them finds the view it needs.
 */
#include "flows/transitions/bridge_transition_host.hpp"

#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace flows::transitions {

using foundation::DevLog;
using foundation::LogTags;

// Both checks come before the first binding, so a context with a part missing leaves the container
// as it was.
void BridgeTransitionHost::InstallBindings(engine::Container& container) {
    const std::string& name = Owner().Name();
    if (!Data || !Data->Transition())
        throw std::invalid_argument("BridgeTransitionHost " + name +
                                    " received null Transition in TransitionContext. (Transition)");
    if (!Data->Settings())
        throw std::invalid_argument("BridgeTransitionHost " + name +
                                    " received null Settings in TransitionContext. (Settings)");
    container.Bind<std::shared_ptr<const ITransition>>().FromInstance(Data->Transition());
    container.Bind<std::shared_ptr<const TransitionSettings>>().FromInstance(Data->Settings());
    // Comes last, so that whatever the base installs finds the transition and its settings already
    // bound.
    BridgeHost::InstallBindings(container);
}

ITransitionController& BridgeTransitionHost::Controller() {
    if (!IsInitialized)
        throw std::logic_error("BridgeTransitionHost " + Owner().Name() +
                               " attempted to access ITransitionController before initialization. Make sure "
                               "InitializeAsync is awaited before calling any lifecycle methods.");
    // Resolved at the first use and then kept, so show, wait and hide all reach the same
    // controller.
    if (!_controller) _controller = Context().Resolve<ITransitionController>();
    return *_controller;
}

engine::Task<> BridgeTransitionHost::ShowAsync() { co_await Controller().ShowAsync(); }

engine::Task<> BridgeTransitionHost::WaitAsync() { co_await Controller().WaitAsync(); }

engine::Task<> BridgeTransitionHost::CompleteAsync() {
    // Controller() would throw here, so an uninitialized host only logs a warning; the base
    // completion below still runs.
    if (!IsInitialized)
        DevLog::LogWarning(LogTags::TransitionSystem(),
                           "BridgeTransitionHost " + Owner().Name() + " CompleteAsync called on uninitialized host.");
    else
        co_await Controller().HideAsync();
    co_await BridgeHost::CompleteAsync();
}

void TransitionController::Construct(engine::Ref<ITransitionView> view,
                                     std::vector<engine::Ref<ITransitionFeature>> features, TransitionContext context) {
    if (!view) throw std::invalid_argument("view");
    _view = std::move(view);
    _features = std::move(features);
    _context = std::move(context);
}

engine::CancellationToken TransitionController::Token() const {
    return _cancellation ? _cancellation->Token() : engine::CancellationToken::None();
}

engine::Task<> TransitionController::Run(bool show) {
    // Taken once at the start, because Dispose empties `_cancellation` while this run may still be
    // waiting.
    engine::CancellationToken token = Token();
    std::vector<engine::Task<>> features;
    // Features are started before the view, and empty entries are skipped.
    for (const auto& feature : _features)
        if (feature) features.push_back(show ? feature->OnShowAsync() : feature->OnHideAsync());
    engine::Task<> view = show ? _view->ShowAsync() : _view->HideAsync();
    // The slowest one decides: with a view of 0.3 s and a feature of 0.5 s, the message below
    // comes after 0.5 s.
    co_await engine::WhenAll(std::move(view), engine::WhenAll(std::move(features))).WithCancellation(token);
    // Either part of the context may be null; the message then shows an empty name.
    std::string from = _context.Transition() ? _context.Transition()->From() : std::string();
    std::string id = _context.Settings() ? _context.Settings()->Id : std::string();
    DevLog::LogMessage(LogTags::TransitionSystem(),
                       fmt::format("{} transition settings '{}' from '{}'", show ? "Shown" : "Hidden", id, from));
}

engine::Task<> TransitionController::ShowAsync() { return Run(true); }
engine::Task<> TransitionController::HideAsync() { return Run(false); }

engine::Task<> TransitionController::WaitAsync() {
    engine::CancellationToken token = Token();
    co_await _view->WaitAsync().WithCancellation(token);
}

void TransitionController::Dispose() {
    if (!_cancellation) return;
    // Copied and cleared before the cancel, so code that the cancel wakes finds the controller
    // already disposed, and a second Dispose returns at once.
    engine::CancellationSource source = *_cancellation;
    _cancellation.reset();
    source.Cancel();
}

void EmptyTransitionControllerInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<EmptyTransitionController>().AsCached().NonLazy();
}

void FadeTransitionScreenControllerInstaller::InstallBindings() {
    // A view that was not set gives null and is refused here, before anything is bound.
    ITransitionView* view = _fadeTransitionView ? _fadeTransitionView->Value() : nullptr;
    if (!view) throw std::invalid_argument("[" + TypeName() + "] Invalid ITransitionView");
    RootContainer().BindInterfacesTo<TransitionController>().AsCached().NonLazy().WithArguments(
        engine::Ref<ITransitionView>(view));
}

void FadeTransitionScreenControllerInstaller::Validate(engine::SceneObject& root) {
    if (_fadeTransitionView && _fadeTransitionView->IsValid()) return;
    std::vector<ITransitionView*> found = root.GetComponentsInChildren<ITransitionView>(true);
    // With none or with two views the choice would be a guess, so an error is logged and the field
    // stays as it was.
    if (found.size() != 1) {
        DevLog::LogError(fmt::format("{0} must have 1 and only 1 {1}, but found {2}",
                                     "FadeTransitionScreenControllerInstaller", "ITransitionView", found.size()));
        return;
    }
    // The field is made from a component, so a view that is not one is left unassigned.
    auto* component = dynamic_cast<engine::Component*>(found.front());
    if (component) _fadeTransitionView.emplace(*component);
}

}  // namespace flows::transitions
