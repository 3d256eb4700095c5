#pragma once
// The screens of one part of the app and which of them are open. Opening a window closes whatever
// is open and records the window for going back; opening a popup lays it over what is open. Before
// a change the interrupters may take it over; after it ScreenChanged reports (from, to). Every open
// is counted under the key's name in the condition counters. Main thread only; re-entrant: a
// listener or a controller's Initialize may open another screen before the first call returns.

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "ui/core/screen_controller_interface.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/transition_screen_interrupter.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace ui::core {

using OptionalScreenKey = std::optional<engine::EnumKey>;
// (from, to); `from` is absent when no window lies below.
using ScreenChangedEvent = engine::Event<OptionalScreenKey, engine::EnumKey>;
using ScreenControllerPtr = engine::Ref<IScreenController>;

class IUIContext {
public:
    virtual ~IUIContext() = default;
    virtual OptionalScreenKey CurrentWindowKey() const = 0;
    virtual OptionalScreenKey PreviousWindowKey() const = 0;
    virtual void ShowScreen(const engine::EnumKey& screenKey, const ScreenDataPtr& screenData) = 0;
    virtual void ShowPreviousWindow(const ScreenDataPtr& screenData) = 0;
    virtual void HideContext() = 0;
    virtual void AddInterrupter(std::shared_ptr<ITransitionScreenInterrupter> interrupter) = 0;
    virtual ScreenChangedEvent& ScreenChanged() = 0;
    virtual engine::Event<>& ContextHidden() = 0;
};

class UIContext : public IUIContext {
public:
    UIContext() = default;
    UIContext(const UIContext&) = delete;
    UIContext& operator=(const UIContext&) = delete;
    // Disposes when Dispose was not called, so no controller keeps calling into a dead context.
    ~UIContext() override { UIContext::Dispose(); }

    // Takes the controllers over (they are disposed with the context) and listens to their requests.
    void Initialize(std::vector<ScreenControllerPtr> windows, std::vector<ScreenControllerPtr> popup,
                    engine::EnumKey defaultScreenKey);

    // The top of the back stack, and the key below it.
    OptionalScreenKey CurrentWindowKey() const override;
    OptionalScreenKey PreviousWindowKey() const override;
    // Throws std::invalid_argument "screenKey" for an unset key, and std::logic_error for a key no
    // controller is registered under (after it was counted and pushed).
    void ShowScreen(const engine::EnumKey& screenKey, const ScreenDataPtr& screenData) override;
    // Reopens the window below the current one, or hides the context when there is none.
    void ShowPreviousWindow(const ScreenDataPtr& screenData) override;
    // Completes every open screen and forgets the back stack; the context stays usable.
    void HideContext() override;
    // Throws std::logic_error "interrupter already added!" for one added before.
    void AddInterrupter(std::shared_ptr<ITransitionScreenInterrupter> interrupter) override;
    ScreenChangedEvent& ScreenChanged() override { return _screenChanged; }
    engine::Event<>& ContextHidden() override { return _contextHidden; }

    // Disconnects from the controllers and disposes them, windows first. Once; raises nothing.
    virtual void Dispose();

    // Bottom to top, for inspection.
    const std::vector<engine::EnumKey>& PreviousWindowsStack() const noexcept { return _previousWindowsStack; }
    const std::vector<engine::EnumKey>& CurrentScreensStack() const noexcept { return _currentScreensStack; }
    // The controllers of the open windows, bottom to top.
    std::vector<IScreenController*> OpenWindowControllers() const;

protected:
    bool IsDisposed() const noexcept { return _isDisposed; }

private:
    struct Subscription {
        ScreenControllerPtr controller;
        engine::ListenerId screenRequested;
        engine::ListenerId previousWindowRequested;
    };

    void Subscribe(const ScreenControllerPtr& controller);
    void CompleteOpenScreens();
    bool IsWindow(const engine::EnumKey& key) const;
    IScreenController* FindController(const engine::EnumKey& key) const;

    std::vector<ScreenControllerPtr> _windows;
    std::vector<ScreenControllerPtr> _popup;
    std::vector<Subscription> _subscriptions;
    std::vector<engine::EnumKey> _currentScreensStack;
    std::vector<engine::EnumKey> _previousWindowsStack;
    std::vector<std::shared_ptr<ITransitionScreenInterrupter>> _interrupters;
    engine::EnumKey _defaultScreenKey;
    bool _isDisposed = false;
    ScreenChangedEvent _screenChanged;
    engine::Event<> _contextHidden;
};

}  // namespace ui::core
