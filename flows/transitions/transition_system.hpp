#pragma once
// Covers the screen while the app changes scene or level. For each transition it chooses a flow
// and a setting from the settings, makes the setting's template, and drives it through show,
// wait and complete. A newer transition cancels an older one that has not completed: the older
// one's pending steps end quietly and its template is released.

#include "core/conditions/condition_checker.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/tasks/cancellation.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "flows/transitions/transition_content.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <memory>
#include <optional>
#include <utility>

namespace flows::transitions {

// The scene system's transitions, and the games' between levels.
class TransitionSystem final : public ::services::scenes::ITransitionSystem, public engine::IDisposable {
public:
    // Throws std::invalid_argument naming "configsProvider" or "conditionChecker" when missing.
    // A key the provider lacks fails the transition's initialization with the provider's error.
    TransitionSystem(std::shared_ptr<::services::remote_configs::IConfigsProvider> configsProvider,
                     std::shared_ptr<core::conditions::IConditionChecker> conditionChecker,
                     std::shared_ptr<ITransitionContent> content);

    engine::Task<> InitializeAsync(std::shared_ptr<ITransition> transition) override;
    engine::Task<> ShowAsync() override;
    engine::Task<> WaitAsync() override;
    engine::Task<> CompleteAsync() override;
    void Dispose() override;

    // The flow and setting chosen for a transition id, when any.
    std::optional<std::pair<std::shared_ptr<Flow>, TransitionSettings>> Choose(const std::string& transitionId);
    bool IsActive() const { return _host.IsSet(); }

private:
    const std::vector<TransitionSettings>& Settings();
    engine::Task<> ExecuteAsync(std::shared_ptr<const ITransition> transition, std::shared_ptr<Flow> flow,
                                TransitionSettings settings, engine::CancellationToken token);
    engine::Task<engine::Handle<IBridgeTransitionHost>> CreateTemplateAsync(std::string prefabId,
                                                                            engine::CancellationToken token);
    void ReleaseTemplate();

    std::shared_ptr<::services::remote_configs::IConfigsProvider> _configsProvider;
    std::shared_ptr<core::conditions::IConditionChecker> _conditionChecker;
    std::shared_ptr<ITransitionContent> _content;
    engine::CancellationSource _systemSource;
    std::optional<engine::CancellationSource> _flowSource;
    std::shared_ptr<TransitionsFlow> _transitionsFlow;
    bool _transitionsFlowRead = false;
    std::shared_ptr<const std::vector<TransitionSettings>> _settings;
    engine::Handle<engine::SceneObject> _instance;
    engine::Handle<IBridgeTransitionHost> _host;
};

}  // namespace flows::transitions
