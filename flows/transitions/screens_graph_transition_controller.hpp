#pragma once
// Transitions that are whole flows of screens: the transition's wait lasts until the flow has
// completed or closed, so that the next scene loads only after the child went through the flow.

#include "flows/screens_graph/screens_graph_manager.hpp"
#include "flows/screens_graph/screens_graph_manager_installer.hpp"
#include "flows/transitions/bridge_transition_host.hpp"

namespace flows::transitions {

// Only waits: showing and hiding are the screens' own.
class ScreensGraphTransitionController final : public ITransitionController, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<ITransitionController>;
    void Construct(engine::Ref<screens::IScreensManager> screensManager);
    engine::Task<> ShowAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> WaitAsync() override;
    engine::Task<> HideAsync() override { return engine::Task<>::Completed(); }
    void Dispose() override;

private:
    engine::Ref<screens::IScreensManager> _screensManager;
    std::vector<engine::ListenerId> _listeners;
    bool _completed = false;
};

class ScreensGraphTransitionControllerInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

// The graph manager itself, fading a view in and out around the flow. The flow starts when the
// transition shows, once every screen of the template and what listens to it runs; completing
// leaves the last screen visible under the fade until the template goes.
class FadingScreensGraphTransitionController final : public graph::ScreensGraphManager, public ITransitionController {
public:
    using ConstructBase = graph::ScreensGraphManager;
    using Contracts = engine::ContractList<screens::IScreensManager, ITransitionController>;
    void Construct(engine::Ref<ITransitionView> fadeView);
    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override;
    engine::Task<> HideAsync() override { return _fadeView->HideAsync(); }

protected:
    void StartFlow() override;
    void CloseFlow() override;
    void CompleteFlow() override;

private:
    engine::Ref<ITransitionView> _fadeView;
    bool _flowDone = false;
    bool _shown = false;
    bool _startOnShow = false;
};

class FadingScreensGraphTransitionControllerInstaller final : public graph::ScreensGraphManagerInstaller {
public:
    std::optional<ComponentInterfaceReference<ITransitionView>> _fadeView;

protected:
    void InstallBindings() override;
    void BindManager(std::shared_ptr<graph::ScreensGraph> emptyGraph) override;
};

}  // namespace flows::transitions
