#pragma once
// Hints decided by remote configuration: a game registers named hint actions and reports player
// actions by type; each report is counted, then the configured hints are asked in order whether
// one should run now. The first that fits is activated, awaited, deactivated, and its configured
// counters are reset. TimeWithoutAction reports a second of idleness once a second.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "games/framework/game_actions_register.hpp"
#include "games/framework/game_condition.hpp"
#include "games/framework/game_helpers_settings.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace games {

class IHelperAction : public virtual engine::Object, public GameAction {
public:
    using GameAction::GameAction;
    virtual bool IsActivated() const = 0;
    virtual engine::Task<> ActivateAsync() = 0;
    virtual engine::Task<> DeactivateAsync(bool force) = 0;
};

class HelperAction final : public IHelperAction {
public:
    using Activate = std::function<engine::Task<>()>;
    // `force` asks the game to hide its hint at once rather than with its animation.
    using Deactivate = std::function<engine::Task<>(bool force)>;

    // A missing activate function throws "activate"; deactivate may be missing.
    HelperAction(std::string id, Activate activate, Deactivate deactivate = {});

    bool IsActivated() const override { return _isActivated; }
    engine::Task<> ActivateAsync() override;
    engine::Task<> DeactivateAsync(bool force) override;

private:
    Activate _activate;
    Deactivate _deactivate;
    bool _isActivated = false;
};

class HelpersManager final : public engine::Object {
public:
    HelpersManager(std::shared_ptr<IGameActionsRegister> gameActionsRegister,
                   std::shared_ptr<GameConditionChecker> gameConditionChecker,
                   std::optional<GameHelpersSettings> helpersSettings);

    bool IsEnabled() const { return IsSettingsValid() && _isEnabled; }
    void SetEnabled(bool enabled);
    void RegisterHelper(engine::Ref<IHelperAction> helperAction);
    void UnRegisterHelper(const engine::Ref<IHelperAction>& helperAction);
    void UnRegisterAllHelpers();
    // True when a configured hint was selected and its run finished.
    engine::Task<bool> TryToInvokeActionAsync(std::string actionType);
    void InvokeAction(const std::string& actionType);
    void ResetAction(const std::string& actionType) { _register->ResetForSession(actionType); }
    void ResetAllActions();
    void DeactivateAll();
    void Dispose();

    const std::vector<engine::Ref<IHelperAction>>& Helpers() const noexcept { return _helpers; }

private:
    bool IsSettingsValid() const { return _settings && !_settings->Helpers.empty(); }
    const HelperSettings* SelectHelper();
    engine::Task<> RunHelper(HelperSettings settings);
    void ResetCounters(const HelperSettings& settings);
    engine::Ref<IHelperAction> Find(const std::string& id) const;

    std::shared_ptr<IGameActionsRegister> _register;
    std::shared_ptr<GameConditionChecker> _checker;
    std::optional<GameHelpersSettings> _settings;
    std::vector<engine::Ref<IHelperAction>> _helpers;
    bool _isEnabled = false;
};

class TimeWithoutAction final : public engine::Object {
public:
    static constexpr const char* ActionType = "time_without_action";

    explicit TimeWithoutAction(engine::Ref<HelpersManager> helpersManager)
        : _helpersManager(std::move(helpersManager)) {}
    // Starts the once-a-second loop, until disposed or the game is left.
    void Initialize();
    void Dispose();

private:
    engine::Task<> Loop(engine::CancellationToken token);

    engine::Ref<HelpersManager> _helpersManager;
    std::optional<engine::CancellationSource> _disposeSource;
    std::optional<engine::CancellationSource> _allSource;
};

}  // namespace games
