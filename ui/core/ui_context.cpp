/*
 * Tracks open screens and window history in two separate stacks, and opens screens through
 * controllers found by key. Direct calls and controller requests meet in ShowScreen, which asks
 * the interrupters, closes what a window replaces, records the key, starts the controller and then
 * reports the change. Going back and hiding work on the same stacks. Initialize must come before
 * the first ShowScreen, since without controllers no key is found.
 */
#include "ui/core/ui_context.hpp"

#include "core/conditions/conditions_counter_register.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>
#include <stdexcept>

namespace ui::core {
namespace {

// Built on first use, so it does not depend on the order in which static objects of other sources
// are initialized.
const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::UI()};
    return tag;
}

}  // namespace

void UIContext::Initialize(std::vector<ScreenControllerPtr> windows, std::vector<ScreenControllerPtr> popup,
                           engine::EnumKey defaultScreenKey) {
    _windows = std::move(windows);
    _popup = std::move(popup);
    _defaultScreenKey = defaultScreenKey;
    _currentScreensStack.clear();
    _previousWindowsStack.clear();
    // Interrupters added before this point are dropped, so add them after Initialize.
    _interrupters.clear();
    for (auto& controller : _windows) Subscribe(controller);
    for (auto& controller : _popup) Subscribe(controller);
}

// The listeners capture this, so their ids are kept with the controller for Dispose to remove
// them.
void UIContext::Subscribe(const ScreenControllerPtr& controller) {
    Subscription subscription{controller, 0, 0};
    subscription.screenRequested =
        controller->ScreenRequested().Add([this](engine::EnumKey key, ScreenDataPtr data) { ShowScreen(key, data); });
    subscription.previousWindowRequested =
        controller->PreviousWindowRequested().Add([this](ScreenDataPtr data) { ShowPreviousWindow(data); });
    _subscriptions.push_back(std::move(subscription));
}

// Popups never enter this stack, so a popup opened over window A still leaves A current.
OptionalScreenKey UIContext::CurrentWindowKey() const {
    if (_previousWindowsStack.empty()) return std::nullopt;
    return _previousWindowsStack.back();
}

OptionalScreenKey UIContext::PreviousWindowKey() const {
    if (_previousWindowsStack.size() < 2) return std::nullopt;
    return _previousWindowsStack[_previousWindowsStack.size() - 2];
}

void UIContext::ShowScreen(const engine::EnumKey& screenKey, const ScreenDataPtr& screenData) {
    if (!screenKey.IsSet()) throw std::invalid_argument("screenKey");
    foundation::DevLog::LogMessage(Tag(), foundation::FormatExtension::Color("Request screen : " + screenKey.Name(),
                                                                             foundation::LogColor::Yellow));

    auto current = CurrentWindowKey();
    // The size is read again on each pass, so an interrupter added during the loop is asked too.
    for (size_t i = 0; i < _interrupters.size(); ++i) {
        auto interrupter = _interrupters[i];  // an interrupter may add others while it runs
        if (interrupter->TryToInterrupt(current, screenKey)) return;
    }

    if (IsWindow(screenKey)) {
        CompleteOpenScreens();
        // Reaching the default screen starts the history afresh: with default A, showing A on [A,
        // B, C] leaves [A], and going back from there hides the context.
        if (screenKey == _defaultScreenKey) _previousWindowsStack.clear();
        _previousWindowsStack.push_back(screenKey);
    }
    ::core::conditions::ConditionsCounterRegister::IncreaseCounter(screenKey.Name());
    // Pushed before Initialize, so a screen opened from inside it lands above this one.
    _currentScreensStack.push_back(screenKey);

    auto* controller = FindController(screenKey);
    if (controller == nullptr) throw std::logic_error("No screen controller is registered under " + screenKey.Name());
    controller->Initialize(screenData);

    if (_screenChanged.Count() > 0) _screenChanged.Raise(PreviousWindowKey(), screenKey);
}

void UIContext::ShowPreviousWindow(const ScreenDataPtr& screenData) {
    if (_previousWindowsStack.size() < 2) {
        HideContext();
        return;
    }
    // Both entries come off because ShowScreen pushes the reopened one again: [A, B, C] becomes
    // [A], then [A, B].
    _previousWindowsStack.pop_back();
    auto previous = _previousWindowsStack.back();
    _previousWindowsStack.pop_back();
    ShowScreen(previous, screenData);
}

void UIContext::HideContext() {
    foundation::DevLog::LogMessage(Tag(), "Hide ui context requested");
    CompleteOpenScreens();
    _previousWindowsStack.clear();
    _contextHidden.Raise();
}

void UIContext::AddInterrupter(std::shared_ptr<ITransitionScreenInterrupter> interrupter) {
    if (std::find(_interrupters.begin(), _interrupters.end(), interrupter) != _interrupters.end())
        throw std::logic_error("interrupter already added!");
    _interrupters.push_back(std::move(interrupter));
}

void UIContext::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    // Disconnecting comes first, so a request raised during a controller's Dispose no longer
    // reaches ShowScreen.
    for (auto& subscription : _subscriptions) {
        subscription.controller->ScreenRequested().Remove(subscription.screenRequested);
        subscription.controller->PreviousWindowRequested().Remove(subscription.previousWindowRequested);
    }
    _subscriptions.clear();
    auto windows = _windows;
    auto popup = _popup;
    for (auto& controller : windows) controller->Dispose();
    for (auto& controller : popup) controller->Dispose();
}

void UIContext::CompleteOpenScreens() {
    // Last opened first; a Complete that opens screens itself pushes onto the same stack.
    while (!_currentScreensStack.empty()) {
        auto key = _currentScreensStack.back();
        _currentScreensStack.pop_back();
        // A key whose ShowScreen threw for lack of a controller may still be on the stack, and is
        // skipped here.
        if (auto* controller = FindController(key)) controller->Complete();
    }
}

bool UIContext::IsWindow(const engine::EnumKey& key) const {
    return std::any_of(_windows.begin(), _windows.end(),
                       [&](const ScreenControllerPtr& c) { return engine::EnumKey(c->ScreenKey()) == key; });
}

std::vector<IScreenController*> UIContext::OpenWindowControllers() const {
    std::vector<IScreenController*> open;
    for (const auto& key : _currentScreensStack)
        if (IsWindow(key))
            if (auto* controller = FindController(key)) open.push_back(controller);
    return open;
}

// Windows are searched before popups, so a key present in both lists gives the window. The pointer
// is borrowed; the context keeps the reference.
IScreenController* UIContext::FindController(const engine::EnumKey& key) const {
    for (auto& c : _windows)
        if (engine::EnumKey(c->ScreenKey()) == key) return c.Raw();
    for (auto& c : _popup)
        if (engine::EnumKey(c->ScreenKey()) == key) return c.Raw();
    return nullptr;
}

}  // namespace ui::core
