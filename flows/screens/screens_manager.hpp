#pragma once
// Runs the screens of a flow. The linear manager takes them in installation order: completing a
// screen shows the next, revoking it the previous, closing it closes the flow, and completing the
// last completes the flow. Overlay screens keep the screens below them visible.
//
// Endings are taken only from the current screen: a screen that was left already (a late tap,
// effects that ended after the switch) changes nothing. A screen that ends while it is being
// shown (a conditional screen whose conditions fail) hands over once the switch has finished, in
// the direction the flow was moving, and is never announced by ScreenChanged.

#include "engine/container/container.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/core/event.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"

#include <optional>
#include <string>
#include <vector>

namespace flows::screens {

class IScreensManager : public virtual engine::Object, public engine::IInitializable, public engine::IDisposable {
public:
    // Null when no screen is current.
    virtual IScreenController* CurrentScreenController() const = 0;
    virtual int CurrentIndex() const = 0;
    virtual int ScreensCount() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual void ShowNext() = 0;
    virtual void ShowPrevious() = 0;
    virtual void RestartFlow() = 0;

    engine::Event<> FlowStarted;
    engine::Event<> FlowCompleted;
    engine::Event<> FlowClosed;
    engine::Event<IScreenController&> ScreenChanged;
};

// How a screen ended, for endings held back while a switch runs.
enum class ScreenEnding { Completed, Revoked, Closed };

class ScreensManager : public IScreensManager {
public:
    using Contracts = engine::ContractList<IScreensManager>;

    void Construct(std::vector<engine::Ref<IScreenController>> screens);

    IScreenController* CurrentScreenController() const override { return _current.Raw(); }
    int CurrentIndex() const override { return _currentIndex; }
    int ScreensCount() const override { return static_cast<int>(_screens.size()); }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsCompleted() const override { return _isCompleted; }
    const std::vector<engine::Ref<IScreenController>>& ActiveScreens() const { return _activeScreens; }

    void Initialize() override;
    void RestartFlow() override;
    void ShowNext() override;
    void ShowPrevious() override;
    void Dispose() override;

protected:
    virtual void StartFlow();
    virtual void SwitchToScreen(int index);
    virtual void HideAllActiveScreens();
    virtual void CloseFlow();
    virtual void CompleteFlow();
    virtual void Subscribe();
    virtual void UnSubscribe();

private:
    void OnScreenEnded(IScreenController& screen, ScreenEnding ending);

    std::string _logTag;
    std::vector<engine::Ref<IScreenController>> _screens;
    std::vector<engine::Ref<IScreenController>> _activeScreens;
    engine::Ref<IScreenController> _current;
    int _currentIndex = -1;
    bool _isInitialized = false;
    bool _isCompleted = false;
    // The screen being shown by the switch in progress, and an ending it raised meanwhile.
    IScreenController* _switchingTo = nullptr;
    std::optional<ScreenEnding> _heldEnding;
    bool _movingBack = false;
    std::vector<std::pair<engine::Ref<IScreenController>, std::vector<engine::ListenerId>>> _listeners;
};

class ScreensManagerInstaller final : public BridgeInstaller {
protected:
    void InstallBindings() override;
};

}  // namespace flows::screens
