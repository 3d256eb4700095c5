#pragma once
// A transition template: a bridge host for a TransitionContext whose container holds one
// ITransitionController. Showing, waiting and hiding are the controller's; completing hides and
// then destroys the template.

#include "engine/tasks/cancellation.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/transitions/transition_context.hpp"

#include <optional>
#include <vector>

namespace flows::transitions {

class ITransitionController : public virtual engine::Object {
public:
    virtual engine::Task<> ShowAsync() = 0;
    virtual engine::Task<> WaitAsync() = 0;
    virtual engine::Task<> HideAsync() = 0;
};

class ITransitionView : public virtual engine::Object {
public:
    virtual engine::Task<> ShowAsync() = 0;
    virtual engine::Task<> WaitAsync() = 0;
    virtual engine::Task<> HideAsync() = 0;
};

// Work that goes along with showing and hiding (fading the music, reporting the split test).
class ITransitionFeature : public virtual engine::Object {
public:
    virtual engine::Task<> OnShowAsync() = 0;
    virtual engine::Task<> OnHideAsync() = 0;
};

class IBridgeTransitionHost : public IBridgeHost<TransitionContext> {
public:
    virtual engine::Task<> ShowAsync() = 0;
    virtual engine::Task<> WaitAsync() = 0;
};

class BridgeTransitionHost : public BridgeHost<TransitionContext>, public IBridgeTransitionHost {
public:
    engine::Container& Context() override { return BridgeHost::Context(); }
    engine::Task<> InitializeAsync(TransitionContext data) override {
        return BridgeHost::InitializeAsync(std::move(data));
    }
    void InstallBindings(engine::Container& container) override;
    // Throws std::logic_error before the host is initialized.
    ITransitionController& Controller();
    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override;
    engine::Task<> CompleteAsync() override;

private:
    engine::Ref<ITransitionController> _controller;
};

// Runs one view with every feature of the container, in parallel.
class TransitionController : public ITransitionController, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ITransitionController>;

    void Construct(engine::Ref<ITransitionView> view, std::vector<engine::Ref<ITransitionFeature>> features,
                   TransitionContext context);
    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override;
    engine::Task<> HideAsync() override;
    void Dispose() override;

protected:
    const TransitionContext& Context() const { return _context; }
    ITransitionView& View() const { return *_view; }
    engine::CancellationToken Token() const;

private:
    engine::Task<> Run(bool show);

    engine::Ref<ITransitionView> _view;
    std::vector<engine::Ref<ITransitionFeature>> _features;
    TransitionContext _context;
    std::optional<engine::CancellationSource> _cancellation{std::in_place};
};

// Shows nothing: every step completes at once.
class EmptyTransitionController final : public ITransitionController {
public:
    using Contracts = engine::ContractList<ITransitionController>;
    engine::Task<> ShowAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> WaitAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> HideAsync() override { return engine::Task<>::Completed(); }
};

class EmptyTransitionControllerInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

class FadeTransitionScreenControllerInstaller final : public BridgeInstaller {
public:
    std::optional<ComponentInterfaceReference<ITransitionView>> _fadeTransitionView;
    // Takes the one ITransitionView under the root when the reference is not valid.
    void Validate(engine::SceneObject& root) override;

protected:
    void InstallBindings() override;
};

}  // namespace flows::transitions
