#pragma once
// Runs a graph flow: starts at the entry, follows the edge each ending screen chooses, waits out
// arrival triggers, goes back along the history, and completes or closes the flow.
//
// As in the linear manager, endings count only from the current screen, and a screen that ends
// while it is being shown hands over once the navigation that showed it has finished: it is
// taken off the history, so going back passes it by, and ScreenChanged and the pending arrival
// belong to the screen actually shown.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screens_manager.hpp"
#include "flows/screens_graph/screens_graph.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flows::graph {

class ScreensGraphManager : public screens::IScreensManager {
public:
    using Contracts = engine::ContractList<screens::IScreensManager>;

    void Construct(std::shared_ptr<ScreensGraph> graph);

    IScreenController* CurrentScreenController() const override { return _current.Raw(); }
    int CurrentIndex() const override { return static_cast<int>(_history.size()) - 1; }
    int ScreensCount() const override { return static_cast<int>(_graph->AllScreens().size()); }
    bool IsInitialized() const override { return _isInitialized; }
    bool IsCompleted() const override { return _isCompleted; }
    const std::vector<ScreenRef>& History() const { return _history; }

    void Initialize() override;
    void ShowNext() override { Navigate(ScreensGraph::DefaultBranch); }
    void ShowPrevious() override;
    void RestartFlow() override;
    void Dispose() override;
    // Follows the current screen's edge for the key.
    void Navigate(const std::string& branchKey);

protected:
    virtual void StartFlow();
    virtual void CloseFlow();
    virtual void CompleteFlow();
    const std::string& LogTag() const { return _logTag; }
    // For subclasses that complete the flow their own way.
    void MarkCompleted() { _isCompleted = true; }

private:
    enum class Ending { Completed, Branch, Revoked, Closed };
    struct HeldEnding {
        Ending ending;
        std::string branchKey;
    };

    void StartFlowFrom(const ScreenRef& screen);
    // Makes `screen` current after the visible screens were applied; false when it ended while
    // being shown and the flow moved on without it.
    bool Arrive(const ScreenRef& screen);
    void ApplyVisibleScreens(const IScreenController* arriving);
    void ScheduleArrival(const ScreenRef& screen);
    void PushArrival();
    void CancelPendingArrival();
    void HideAllActiveScreens();
    void Subscribe();
    void UnSubscribe();
    void OnScreenEnded(IScreenController& screen, Ending ending, const std::string& branchKey);
    void Dispatch(Ending ending, const std::string& branchKey);

    std::shared_ptr<ScreensGraph> _graph;
    std::vector<ScreenRef> _history;
    std::vector<ScreenRef> _activeScreens;
    std::string _logTag;
    std::optional<engine::CancellationSource> _arrivalCts;
    ScreenRef _current;
    bool _isInitialized = false;
    bool _isCompleted = false;
    const IScreenController* _switchingTo = nullptr;
    std::optional<HeldEnding> _held;
    std::vector<std::pair<ScreenRef, std::vector<engine::ListenerId>>> _listeners;
};

}  // namespace flows::graph
