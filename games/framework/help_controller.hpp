#pragma once
// The fixed-rule hints of a game: invokers call the game's registered actions after some seconds
// without an action (TimeHelpInvoker) or after some taps that hit nothing useful
// (MisTapHelpInvoker); a GameHelp is the game's show and hide pair for its hint.

#include "engine/core/event.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace games {

using HelpAction = std::function<void()>;

class GameHelp final {
public:
    GameHelp(HelpAction showAction, std::function<void()> hideAction)
        : _showAction(std::move(showAction)), _hideAction(std::move(hideAction)) {}
    void Show() const {
        if (_showAction) _showAction();
    }
    void Hide() const {
        if (_hideAction) _hideAction();
    }

private:
    HelpAction _showAction;
    std::function<void()> _hideAction;
};

struct HelpInvokerAction {
    HelpAction Help;
    bool IsInvoked = false;
    bool IsLoop = false;
};

// Registered actions by key (ascending), and their armed copies. An action is identified by the
// id its registration returned.
template <class T>
class HelpInvoker {
public:
    using ActionId = uint64_t;
    virtual ~HelpInvoker() = default;

    virtual void Reset() {
        for (auto& [key, entry] : _updateList) entry.IsInvoked = false;
        _onReset.Raise();
    }
    virtual void Clear() {
        _registered.clear();
        _updateList.clear();
        _keys.reset();
    }
    // A missing action is ignored (returns 0); a second action under one key throws.
    virtual ActionId ActionRegistration(T invokeKey, HelpAction action, bool isLoop) {
        if (!action) return 0;
        if (_registered.count(invokeKey))
            throw std::invalid_argument("An item with the same key has already been added");
        ActionId id = ++_nextId;
        _registered.emplace(invokeKey, Registration{id, std::move(action), isLoop});
        ResetUpdateList();
        return id;
    }
    virtual void ActionUnregistration(ActionId action) {
        for (auto it = _registered.begin(); it != _registered.end(); ++it)
            if (it->second.id == action) {
                _registered.erase(it);
                break;
            }
        ResetUpdateList();
    }
    std::map<T, HelpAction> GetRegisteredActions() const {
        std::map<T, HelpAction> actions;
        for (const auto& [key, registration] : _registered) actions.emplace(key, registration.action);
        return actions;
    }
    engine::Event<>& OnReset() { return _onReset; }
    engine::Event<T>& OnInvoke() { return _onInvoke; }

protected:
    struct Registration {
        ActionId id;
        HelpAction action;
        bool isLoop;
    };
    virtual void ResetUpdateList() {
        _updateList.clear();
        std::vector<T> keys;
        for (const auto& [key, registration] : _registered) {
            _updateList.emplace(key, HelpInvokerAction{registration.action, false, registration.isLoop});
            keys.push_back(key);
        }
        _keys = std::move(keys);
    }
    // Calls the entry's action, then raises OnInvoke.
    void Fire(T key, HelpInvokerAction& entry) {
        auto help = entry.Help;
        help();
        _onInvoke.Raise(key);
    }

    std::map<T, HelpInvokerAction> _updateList;
    std::optional<std::vector<T>> _keys;

private:
    std::map<T, Registration> _registered;
    ActionId _nextId = 0;
    engine::Event<> _onReset;
    engine::Event<T> _onInvoke;
};

class MisTapHelpInvoker final : public HelpInvoker<int> {
public:
    void Reset() override;
    void Clear() override;
    // Counts a tap that hit nothing useful, then fires what is due.
    void MisTap();
    int MisTapCount() const noexcept { return _misTapCount; }

private:
    int _misTapCount = 0;
};

class TimeHelpInvoker final : public HelpInvoker<float> {
public:
    void Reset() override;
    // Adds the scaled game time since the last update, then fires what is due.
    void Update();
    float IdleTime() const noexcept { return _time; }

protected:
    void ResetUpdateList() override;

private:
    float _time = 0;
    float _lastUpdateTime = -1;
    std::map<float, int> _loopsCycles;
};

class IHelpController {
public:
    virtual ~IHelpController() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetHelpAction(GameHelp helpAction, bool appendToPreviousAction) = 0;
    virtual void ShowHelp() = 0;
    virtual void HideHelp() = 0;
    virtual void IncreaseMisTapsCount() = 0;
    virtual void ResetMisTapsCount() = 0;
    virtual void UpdateTimeWithoutAction() = 0;
    virtual void ResetTimeWithoutAction() = 0;
    virtual void ResetAllHelpers() = 0;
    virtual void Dispose() = 0;
};

class HelpController final : public IHelpController {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void AddTimeHelperInvoker(std::shared_ptr<TimeHelpInvoker> invoker);
    void RemoveTimeHelperInvoker(const std::shared_ptr<TimeHelpInvoker>& invoker);
    void AddMisTapHelperInvoker(std::shared_ptr<MisTapHelpInvoker> invoker);
    void RemoveMisTapHelperInvoker(const std::shared_ptr<MisTapHelpInvoker>& invoker);

    void SetHelpAction(GameHelp helpAction, bool appendToPreviousAction) override;
    void ShowHelp() override;
    void HideHelp() override;
    void IncreaseMisTapsCount() override;
    void ResetMisTapsCount() override;
    void UpdateTimeWithoutAction() override;
    void ResetTimeWithoutAction() override;
    void ResetAllHelpers() override;
    void Dispose() override;

private:
    std::vector<std::shared_ptr<MisTapHelpInvoker>> _misTapHelpInvokers;
    std::vector<std::shared_ptr<TimeHelpInvoker>> _timeHelpInvokers;
    std::vector<GameHelp> _helpActions;
    bool _enabled = false;
};

}  // namespace games
