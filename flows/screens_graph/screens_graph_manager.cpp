/*
 * Runs a flow over a graph by reacting to the events its screens raise when they end. An ending
 * that counts goes through OnScreenEnded to Dispatch, which follows an edge, goes back or closes
 * the flow. A move updates _history, lets ApplyVisibleScreens hide and show screens to match it,
 * and finishes in Arrive. Because a screen can end inside its own Show, _switchingTo and _held put
 * that ending aside until the move is done. Construct must come before Initialize, which
 * subscribes to the screens and starts the flow; Dispose drops the subscriptions and the pending
 * arrival.
 */
#include "flows/screens_graph/screens_graph_manager.hpp"

#include "engine/data/value_type.hpp"
#include "flows/screens_graph/branching_screen_controller.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>

namespace flows::graph {

using foundation::DevLog;

namespace {
// The screen's class, as the log names it.
std::string ScreenName(const IScreenController& screen) { return engine::ReadableTypeName(typeid(screen)); }
bool Contains(const std::vector<ScreenRef>& list, const IScreenController* screen) {
    return std::any_of(list.begin(), list.end(), [screen](const auto& s) { return s.Raw() == screen; });
}
}  // namespace

void ScreensGraphManager::Construct(std::shared_ptr<ScreensGraph> graph) {
    _graph = graph ? std::move(graph) : std::make_shared<ScreensGraph>();
    // typeid on *this gives the dynamic class, so a subclass logs under its own name.
    _logTag = engine::ReadableTypeName(typeid(*this));
}

void ScreensGraphManager::Initialize() {
    _isInitialized = true;
    _isCompleted = false;
    for (const auto& screen : _graph->AllScreens()) screen->Hide();
    _activeScreens.clear();
    _history.clear();
    if (!_graph->Entry()) {
        _isCompleted = true;
        DevLog::LogWarning(_logTag, "Initialized with no entry screen. Completing flow immediately.");
        FlowCompleted.Raise();
        return;
    }
    Subscribe();
    StartFlow();
}

// The ids are stored in a fixed order: Completed, Revoked, Closed, then BranchCompleted for a
// branching screen. UnSubscribe relies on these positions, so a change to the order must be made
// in both. Unsubscribing first keeps a repeated Initialize from handling one ending twice.
void ScreensGraphManager::Subscribe() {
    UnSubscribe();
    for (const auto& screen : _graph->AllScreens()) {
        IScreenController* s = screen.Raw();
        std::vector<engine::ListenerId> ids;
        ids.push_back(screen->Completed.Add(this, [this, s] { OnScreenEnded(*s, Ending::Completed, {}); }));
        ids.push_back(screen->Revoked.Add(this, [this, s] { OnScreenEnded(*s, Ending::Revoked, {}); }));
        ids.push_back(screen->Closed.Add(this, [this, s] { OnScreenEnded(*s, Ending::Closed, {}); }));
        if (auto* branching = dynamic_cast<IBranchingScreenController*>(s))
            ids.push_back(branching->BranchCompleted.Add(
                this, [this, s](const std::string& key) { OnScreenEnded(*s, Ending::Branch, key); }));
        _listeners.emplace_back(screen, std::move(ids));
    }
}

void ScreensGraphManager::UnSubscribe() {
    for (auto& [screen, ids] : _listeners) {
        screen->Completed.Remove(ids[0]);
        screen->Revoked.Remove(ids[1]);
        screen->Closed.Remove(ids[2]);
        // A fourth id exists only when the cast in Subscribe succeeded, so this reference cast
        // finds the same interface.
        if (ids.size() > 3) dynamic_cast<IBranchingScreenController&>(*screen).BranchCompleted.Remove(ids[3]);
    }
    _listeners.clear();
}

void ScreensGraphManager::OnScreenEnded(IScreenController& screen, Ending ending, const std::string& branchKey) {
    // Acting now would start a second navigation in the middle of the first. If the screen raises
    // several endings while it is shown, the last one is kept.
    if (&screen == _switchingTo) {
        _held = HeldEnding{ending, branchKey};
        return;
    }
    if (&screen != _current.Raw()) {
        DevLog::LogMessage(_logTag, "Ignoring the ending of " + ScreenName(screen) + ", which is not current.");
        return;
    }
    Dispatch(ending, branchKey);
}

void ScreensGraphManager::Dispatch(Ending ending, const std::string& branchKey) {
    switch (ending) {
        case Ending::Completed:
            ShowNext();
            break;
        case Ending::Branch:
            Navigate(branchKey);
            break;
        case Ending::Revoked:
            ShowPrevious();
            break;
        case Ending::Closed:
            CloseFlow();
            break;
    }
}

void ScreensGraphManager::StartFlow() { StartFlowFrom(_graph->Entry()); }

void ScreensGraphManager::StartFlowFrom(const ScreenRef& screen) {
    DevLog::LogMessage(_logTag, "Flow started.");
    FlowStarted.Raise();
    _history.push_back(screen);
    ApplyVisibleScreens(screen.Raw());
    Arrive(screen);
}

void ScreensGraphManager::Navigate(const std::string& branchKey) {
    if (_isCompleted) {
        DevLog::LogWarning(_logTag, "Navigate called on a completed flow. Ignoring.");
        return;
    }
    if (!_current) {
        DevLog::LogWarning(_logTag, "Navigate called with no current screen.");
        return;
    }
    ScreenRef next;
    // A missing edge and an edge with an empty target both complete the flow; only the first is
    // logged as an error.
    if (!_graph->TryGetNext(_current.Raw(), branchKey, next)) {
        DevLog::LogError(_logTag, "No transition defined from '" + ScreenName(*_current) + "' with branch '" +
                                      branchKey + "'. Completing flow.");
        CompleteFlow();
        return;
    }
    if (!next) {
        CompleteFlow();
        return;
    }
    DevLog::LogMessage(
        _logTag, "Navigating '" + ScreenName(*_current) + "' --[" + branchKey + "]--> '" + ScreenName(*next) + "'.");
    CancelPendingArrival();
    _history.push_back(next);
    // Set before the screens change, so an ending raised by the screen being left, while it is
    // hidden, is ignored as not current.
    _current = next;
    ApplyVisibleScreens(next.Raw());
    Arrive(next);
}

void ScreensGraphManager::ShowPrevious() {
    DevLog::LogMessage(_logTag, "ShowPrevious requested.");
    // Going back needs the current screen and one before it. With one entry or none there is
    // nowhere to go, so the flow closes instead.
    if (_history.size() < 2) {
        CloseFlow();
        return;
    }
    _history.pop_back();
    CancelPendingArrival();
    ScreenRef previous = _history.back();
    DevLog::LogMessage(_logTag, "Going back to " + ScreenName(*previous) + ".");
    ApplyVisibleScreens(previous.Raw());
    _current = previous;
    // Following the ending forward could lead straight back to the screen just left. With history
    // [A, B, C], going back to a B that completes at once drops B too and lands on A.
    if (_held && (_held->ending == Ending::Completed || _held->ending == Ending::Branch)) {
        // The screen passed itself by: keep going back past it.
        _held.reset();
        ShowPrevious();
        return;
    }
    Arrive(previous);
}

bool ScreensGraphManager::Arrive(const ScreenRef& screen) {
    _current = screen;
    // The exchange empties _held before Dispatch, which can navigate and enter Arrive again for
    // the next screen.
    if (std::optional<HeldEnding> held = std::exchange(_held, std::nullopt)) {
        Dispatch(held->ending, held->branchKey);
        // Passed by: off the history, so that going back does not land on it.
        if (_history.size() >= 2 && _history[_history.size() - 2] == screen) {
            // From [A, B], a B that completes while being shown gives [A, B, C] after Dispatch;
            // erasing B leaves [A, C]. If C is an overlay, B was kept visible beneath it, so the
            // visible screens are worked out again.
            _history.erase(_history.end() - 2);
            ApplyVisibleScreens(nullptr);
        }
        return false;
    }
    ScreenChanged.Raise(*screen);
    // A listener may have moved the flow on already.
    if (_current == screen) ScheduleArrival(screen);
    return true;
}

// Walks the history back to the newest screen that is not an overlay. With [A, B, C] where only C
// is an overlay, B and C are visible and A is hidden. Screens that are already active are not
// shown again.
void ScreensGraphManager::ApplyVisibleScreens(const IScreenController* arriving) {
    std::vector<ScreenRef> visible;
    for (auto it = _history.rbegin(); it != _history.rend(); ++it) {
        visible.insert(visible.begin(), *it);
        if (!(*it)->IsOverlay()) break;
    }
    // The loop runs over a copy because it erases from _activeScreens.
    for (const auto& screen : std::vector(_activeScreens)) {
        if (Contains(visible, screen.Raw())) continue;
        screen->Hide();
        std::erase(_activeScreens, screen);
    }
    const IScreenController* outer = _switchingTo;
    if (arriving) {
        _switchingTo = arriving;
        _held.reset();
    }
    for (const auto& screen : visible) {
        if (Contains(_activeScreens, screen.Raw())) continue;
        _activeScreens.push_back(screen);
        screen->Show();
    }
    // Restored rather than cleared, since a Show can lead to another switch nested inside this
    // one.
    _switchingTo = outer;
}

void ScreensGraphManager::ScheduleArrival(const ScreenRef& screen) {
    ScreenRef next;
    std::shared_ptr<OnArrivalTrigger> trigger;
    if (!_graph->TryGetArrival(screen.Raw(), next, trigger) || !trigger) return;
    CancelPendingArrival();
    _arrivalCts.emplace();
    engine::Ref<ScreensGraphManager> self(this);
    trigger->Execute([self] { self->PushArrival(); }, _arrivalCts->Token());
}

void ScreensGraphManager::PushArrival() {
    DevLog::LogMessage(_logTag, "Arrival trigger fired; auto-completing current screen.");
    if (_current) _current->Complete();
}

void ScreensGraphManager::CancelPendingArrival() {
    if (!_arrivalCts) return;
    // The member is emptied before Cancel, so a nested call made during Cancel finds nothing
    // pending and returns at once.
    engine::CancellationSource source = *_arrivalCts;
    _arrivalCts.reset();
    source.Cancel();
}

void ScreensGraphManager::HideAllActiveScreens() {
    CancelPendingArrival();
    for (const auto& screen : _activeScreens) screen->Hide();
    _activeScreens.clear();
    _history.clear();
    _current.Reset();
}

void ScreensGraphManager::CloseFlow() {
    HideAllActiveScreens();
    DevLog::LogMessage(_logTag, "Flow closed.");
    FlowClosed.Raise();
}

void ScreensGraphManager::CompleteFlow() {
    // Set before the screens are hidden, so a Navigate made during a Hide is refused.
    _isCompleted = true;
    HideAllActiveScreens();
    DevLog::LogMessage(_logTag, "Flow completed.");
    FlowCompleted.Raise();
}

void ScreensGraphManager::RestartFlow() {
    DevLog::LogMessage(_logTag, "Restarting flow...");
    // Navigate refuses a completed flow, so the flag must be cleared before starting again. The
    // subscriptions made by Initialize stay in place.
    _isCompleted = false;
    HideAllActiveScreens();
    ScreenRef start = _graph->RestartEntry();
    if (!start) {
        _isCompleted = true;
        DevLog::LogWarning(_logTag, "Restart requested with no entry screen. Completing flow immediately.");
        FlowCompleted.Raise();
        return;
    }
    StartFlowFrom(start);
}

void ScreensGraphManager::Dispose() {
    CancelPendingArrival();
    UnSubscribe();
}

}  // namespace flows::graph
