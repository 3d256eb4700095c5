/*
 * Drives a linear flow by listening to its screens' endings. Initialize hides the screens,
 * subscribes and starts the flow; endings then arrive in OnScreenEnded, which moves forward or
 * back or closes. Moves between screens go through SwitchToScreen, the one place that makes a
 * screen current, while HideAllActiveScreens clears it again. Showing a screen can raise an ending
 * before the switch is done, so _switchingTo and _heldEnding carry that ending over to the end of
 * the switch.
 */
#include "flows/screens/screens_manager.hpp"

#include "engine/data/value_type.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>
#include <algorithm>

namespace flows::screens {

namespace {
// The screen's class, as the log names it.
std::string ScreenName(const IScreenController& screen) { return engine::ReadableTypeName(typeid(screen)); }
bool Contains(const std::vector<engine::Ref<IScreenController>>& list, const IScreenController* screen) {
    return std::any_of(list.begin(), list.end(), [screen](const auto& s) { return s.Raw() == screen; });
}
}  // namespace

void ScreensManager::Construct(std::vector<engine::Ref<IScreenController>> screens) {
    _screens = std::move(screens);
    _logTag = engine::ReadableTypeName(typeid(*this));
}

// An empty flow raises FlowCompleted without FlowStarted and subscribes to nothing.
void ScreensManager::Initialize() {
    _isInitialized = true;
    _isCompleted = false;
    if (_screens.empty()) {
        _isCompleted = true;
        foundation::DevLog::LogWarning(_logTag, "Initialized with NO screens. Completing flow immediately.");
        FlowCompleted.Raise();
        return;
    }
    std::string sequence;
    for (const auto& screen : _screens) sequence += (sequence.empty() ? "" : " -> ") + ScreenName(*screen);
    foundation::DevLog::LogMessage(
        _logTag, fmt::format("Initialized with {0} screens sequence: [{1}]", _screens.size(), sequence));
    // The screens and _activeScreens must agree before the first switch: SwitchToScreen does not
    // call Show on a screen that is already in the list.
    for (const auto& screen : _screens) screen->Hide();
    _activeScreens.clear();
    Subscribe();
    StartFlow();
}

void ScreensManager::Subscribe() {
    // Drops earlier listeners first, so a repeated call does not make one ending count twice.
    UnSubscribe();
    for (const auto& screen : _screens) {
        // The lambda captures a raw pointer, because a Ref stored in the screen's own event would
        // keep the screen alive through itself. _listeners holds the owning Ref.
        IScreenController* s = screen.Raw();
        std::vector<engine::ListenerId> ids;
        // The order of these three ids is fixed: UnSubscribe removes them by position, 0 for
        // Completed, 1 for Revoked and 2 for Closed.
        ids.push_back(screen->Completed.Add(this, [this, s] { OnScreenEnded(*s, ScreenEnding::Completed); }));
        ids.push_back(screen->Revoked.Add(this, [this, s] { OnScreenEnded(*s, ScreenEnding::Revoked); }));
        ids.push_back(screen->Closed.Add(this, [this, s] { OnScreenEnded(*s, ScreenEnding::Closed); }));
        _listeners.emplace_back(screen, std::move(ids));
    }
}

void ScreensManager::UnSubscribe() {
    for (auto& [screen, ids] : _listeners) {
        screen->Completed.Remove(ids[0]);
        screen->Revoked.Remove(ids[1]);
        screen->Closed.Remove(ids[2]);
    }
    _listeners.clear();
}

void ScreensManager::OnScreenEnded(IScreenController& screen, ScreenEnding ending) {
    // Must come before the check against _current, which still names the previous screen during a
    // switch and would make this ending look stale.
    if (&screen == _switchingTo) {
        _heldEnding = ending;
        return;
    }
    if (&screen != _current.Raw()) {
        foundation::DevLog::LogMessage(_logTag,
                                       "Ignoring the ending of " + ScreenName(screen) + ", which is not current.");
        return;
    }
    switch (ending) {
        case ScreenEnding::Completed:
            ShowNext();
            break;
        case ScreenEnding::Revoked:
            ShowPrevious();
            break;
        case ScreenEnding::Closed:
            CloseFlow();
            break;
    }
}

void ScreensManager::StartFlow() {
    _currentIndex = -1;
    foundation::DevLog::LogMessage(_logTag, "Flow started.");
    FlowStarted.Raise();
    ShowNext();
}

void ScreensManager::ShowNext() {
    foundation::DevLog::LogMessage(_logTag, "ShowNext requested.");
    if (_isCompleted) {
        foundation::DevLog::LogWarning(_logTag, "ShowNext called on a completed flow. Ignoring.");
        return;
    }
    _movingBack = false;
    // With three screens, index -1 leads to 0 and index 1 to 2, while index 2 completes the flow.
    // With no screens, -1 is not below -1, so a restart completes at once.
    if (_currentIndex < ScreensCount() - 1)
        SwitchToScreen(_currentIndex + 1);
    else
        CompleteFlow();
}

void ScreensManager::ShowPrevious() {
    foundation::DevLog::LogMessage(_logTag, "ShowPrevious requested.");
    _movingBack = true;
    // Covers the first screen and also -1, when no screen has been reached yet.
    if (_currentIndex < 1)
        CloseFlow();
    else
        SwitchToScreen(_currentIndex - 1);
}

void ScreensManager::SwitchToScreen(int index) {
    std::vector<engine::Ref<IScreenController>> visible;
    // Walks down from the target to the nearest screen that is not an overlay. If 0 is a plain
    // screen and 1 and 2 are overlays, switching to 2 collects 2, 1, 0, and the reversal below
    // makes them show from the bottom up.
    for (int i = index; i >= 0; --i) {
        visible.push_back(_screens[static_cast<size_t>(i)]);
        if (!_screens[static_cast<size_t>(i)]->IsOverlay()) break;
    }
    std::reverse(visible.begin(), visible.end());

    // Iterates over a copy because the loop erases from _activeScreens.
    for (const auto& screen : std::vector(_activeScreens)) {
        if (Contains(visible, screen.Raw())) continue;
        screen->Hide();
        std::erase(_activeScreens, screen);
    }
    engine::Ref<IScreenController> target = _screens[static_cast<size_t>(index)];
    // Show can run listeners that start another switch, so the outer target is kept and put back
    // afterwards.
    IScreenController* outerSwitch = _switchingTo;
    _switchingTo = target.Raw();
    _heldEnding.reset();
    for (const auto& screen : visible) {
        if (Contains(_activeScreens, screen.Raw())) continue;
        _activeScreens.push_back(screen);
        screen->Show();
    }
    _switchingTo = outerSwitch;
    // Emptied before it is acted on, since the calls below can enter SwitchToScreen again.
    std::optional<ScreenEnding> held = std::exchange(_heldEnding, std::nullopt);

    // Set before a held ending is handled, so that the next move counts from the screen being
    // passed by. If screen 1 completes while shown, the flow goes on to 2 when it came from 0, and
    // to 0 when it came from 2.
    _currentIndex = index;
    _current = target;
    foundation::DevLog::LogMessage(_logTag, fmt::format("Switching to screen [{0}/{1}]. Active layers: {2}", index + 1,
                                                        ScreensCount(), _activeScreens.size()));
    if (held) {
        // The screen ended while it was being shown: pass it by in the direction of travel.
        if (*held == ScreenEnding::Completed)
            _movingBack ? ShowPrevious() : ShowNext();
        else if (*held == ScreenEnding::Revoked)
            ShowPrevious();
        else
            CloseFlow();
        return;
    }
    ScreenChanged.Raise(*target);
}

// Clearing _current makes OnScreenEnded ignore endings that arrive later. _currentIndex keeps its
// value until StartFlow resets it.
void ScreensManager::HideAllActiveScreens() {
    for (const auto& screen : _activeScreens) screen->Hide();
    _activeScreens.clear();
    _current.Reset();
}

void ScreensManager::CloseFlow() {
    HideAllActiveScreens();
    foundation::DevLog::LogMessage(_logTag, "Flow closed.");
    FlowClosed.Raise();
}

void ScreensManager::CompleteFlow() {
    // Set before FlowCompleted is raised, so a listener that calls ShowNext is ignored;
    // RestartFlow clears the flag before it starts again.
    _isCompleted = true;
    HideAllActiveScreens();
    foundation::DevLog::LogMessage(_logTag, "Flow completed.");
    FlowCompleted.Raise();
}

void ScreensManager::RestartFlow() {
    foundation::DevLog::LogMessage(_logTag, "Restarting flow requested...");
    _isCompleted = false;
    HideAllActiveScreens();
    StartFlow();
}

void ScreensManager::Dispose() { UnSubscribe(); }

void ScreensManagerInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<ScreensManager>().AsSingle().NonLazy();
}

}  // namespace flows::screens
