#pragma once
// The transitions between the live screens of a graph flow, with its entry and restart entry.
// Built once per flow (by hand through the builders, or from data with FromData) and then only
// read by the graph manager.

#include "flows/screens/screen_controller.hpp"
#include "flows/screens_graph/screens_graph_data.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flows::graph {

using screens::IScreenController;
using ScreenRef = engine::Ref<IScreenController>;

class NodeBuilder;

struct Arrival {
    ScreenRef next;
    std::shared_ptr<OnArrivalTrigger> trigger;
};

class ScreensGraph {
public:
    // The branch key of a plain completion.
    static constexpr const char* DefaultBranch = "";

    NodeBuilder From(ScreenRef screen);
    ScreensGraph& SetEntry(ScreenRef screen);
    ScreensGraph& SetRestartEntry(ScreenRef screen);
    ScreensGraph& WithArrival(ScreenRef from, ScreenRef to, std::shared_ptr<OnArrivalTrigger> trigger);
    // A null `to` makes the edge complete the flow. A later edge for the same key replaces it.
    void RegisterTransition(ScreenRef from, const std::string& branchKey, ScreenRef to);
    void EnsureInGraph(const ScreenRef& screen);

    // True when an edge is defined; `next` may then be null (the flow ends). A plain completion
    // without its own edge follows the arrival's target.
    bool TryGetNext(const IScreenController* current, const std::string& branchKey, ScreenRef& next) const;
    bool TryGetArrival(const IScreenController* screen, ScreenRef& next,
                       std::shared_ptr<OnArrivalTrigger>& trigger) const;

    const ScreenRef& Entry() const { return _entry; }
    // The restart entry, or the entry without one.
    const ScreenRef& RestartEntry() const { return _restartEntry ? _restartEntry : _entry; }
    // In the order the graph came to know them.
    std::vector<ScreenRef> AllScreens() const;

    // Bad data is logged and left out, never thrown. The restart entry is left to the caller.
    static std::shared_ptr<ScreensGraph> FromData(const ScreensGraphData& data,
                                                  const std::map<std::string, ScreenRef>& screens,
                                                  const std::string& resolvedEntryId);

private:
    struct Node {
        ScreenRef screen;
        std::vector<std::pair<std::string, ScreenRef>> edges;
        std::optional<Arrival> arrival;
    };
    Node* Find(const IScreenController* screen);
    const Node* Find(const IScreenController* screen) const;
    Node& Ensure(const ScreenRef& screen);

    ScreenRef _entry;
    ScreenRef _restartEntry;
    std::vector<Node> _nodes;
};

class TransitionBuilder;

// Adds the edges that leave one screen.
class NodeBuilder {
public:
    // Throws std::invalid_argument naming "graph" or "screen" when either is missing.
    NodeBuilder(ScreensGraph* graph, ScreenRef screen);
    TransitionBuilder On(std::string branchKey);
    TransitionBuilder OnCompleted();
    NodeBuilder From(ScreenRef screen);
    ScreensGraph& SetEntry(ScreenRef screen);
    ScreensGraph& Graph() const { return *_graph; }
    const ScreenRef& Screen() const { return _screen; }

private:
    ScreensGraph* _graph;
    ScreenRef _screen;
};

class TransitionBuilder {
public:
    TransitionBuilder(ScreensGraph* graph, NodeBuilder* nodeBuilder, ScreenRef from, std::string branchKey);
    NodeBuilder& GoTo(ScreenRef next);
    // The edge ends the flow.
    NodeBuilder& Complete();

private:
    ScreensGraph* _graph;
    NodeBuilder* _nodeBuilder;
    ScreenRef _from;
    std::string _branchKey;
};

}  // namespace flows::graph
