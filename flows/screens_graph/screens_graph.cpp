/*
 * Holds the links between screens as a list of nodes, one per screen, found by a linear search on
 * the raw pointer. Sources, targets and entries all get a node, so AllScreens also covers screens
 * that nothing leads to. The builders and FromData both add edges through RegisterTransition, and
 * FromData adds arrivals through WithArrival. Lookups return false for no link, but true with a
 * null target for a link that ends the flow.
 */
#include "flows/screens_graph/screens_graph.hpp"

#include "engine/data/value_type.hpp"
#include "foundation/log/dev_log.hpp"

#include <stdexcept>

namespace flows::graph {

namespace {
constexpr std::string_view GraphTag = "ScreensGraph";
}

ScreensGraph::Node* ScreensGraph::Find(const IScreenController* screen) {
    for (auto& node : _nodes)
        if (node.screen.Raw() == screen) return &node;
    return nullptr;
}

const ScreensGraph::Node* ScreensGraph::Find(const IScreenController* screen) const {
    for (const auto& node : _nodes)
        if (node.screen.Raw() == screen) return &node;
    return nullptr;
}

// The reference points into _nodes, and adding another node may move them, so finish using it
// before the next Ensure of a new screen.
ScreensGraph::Node& ScreensGraph::Ensure(const ScreenRef& screen) {
    if (Node* node = Find(screen.Raw())) return *node;
    _nodes.push_back(Node{screen, {}, std::nullopt});
    return _nodes.back();
}

void ScreensGraph::EnsureInGraph(const ScreenRef& screen) {
    if (screen) Ensure(screen);
}

NodeBuilder ScreensGraph::From(ScreenRef screen) {
    EnsureInGraph(screen);
    return NodeBuilder(this, std::move(screen));
}

ScreensGraph& ScreensGraph::SetEntry(ScreenRef screen) {
    EnsureInGraph(screen);
    _entry = std::move(screen);
    return *this;
}

ScreensGraph& ScreensGraph::SetRestartEntry(ScreenRef screen) {
    EnsureInGraph(screen);
    _restartEntry = std::move(screen);
    return *this;
}

// The target is registered first, because `to` is moved away on the next line. A second arrival
// for the same screen replaces the first.
ScreensGraph& ScreensGraph::WithArrival(ScreenRef from, ScreenRef to, std::shared_ptr<OnArrivalTrigger> trigger) {
    EnsureInGraph(to);
    if (from) Ensure(from).arrival = Arrival{std::move(to), std::move(trigger)};
    return *this;
}

// The target gets its node first, so that adding it cannot invalidate the reference to the
// source's node taken below. This also puts a new target ahead of a new source in AllScreens.
void ScreensGraph::RegisterTransition(ScreenRef from, const std::string& branchKey, ScreenRef to) {
    EnsureInGraph(to);
    if (!from) return;
    Node& node = Ensure(from);
    for (auto& [key, next] : node.edges)
        if (key == branchKey) {
            next = std::move(to);
            return;
        }
    node.edges.emplace_back(branchKey, std::move(to));
}

// Clears `next` before searching, so a false result does not leave an earlier target in it. An
// edge under the empty key wins over the arrival: with an arrival to B and a completion edge to C,
// the empty key gives C.
bool ScreensGraph::TryGetNext(const IScreenController* current, const std::string& branchKey, ScreenRef& next) const {
    next.Reset();
    const Node* node = Find(current);
    if (!node) return false;
    for (const auto& [key, target] : node->edges)
        if (key == branchKey) {
            next = target;
            return true;
        }
    if (branchKey.empty() && node->arrival) {
        next = node->arrival->next;
        return true;
    }
    return false;
}

bool ScreensGraph::TryGetArrival(const IScreenController* screen, ScreenRef& next,
                                 std::shared_ptr<OnArrivalTrigger>& trigger) const {
    next.Reset();
    trigger.reset();
    const Node* node = Find(screen);
    if (!node || !node->arrival) return false;
    // This may be null, since WithArrival accepts an arrival without a target.
    next = node->arrival->next;
    trigger = node->arrival->trigger;
    return true;
}

std::vector<ScreenRef> ScreensGraph::AllScreens() const {
    std::vector<ScreenRef> all;
    for (const auto& node : _nodes) all.push_back(node.screen);
    return all;
}

// Adds the entry first, then the transitions in data order, then the screens not yet known, in id
// order. With screens A to D, entry A and one transition from B to C, the nodes end up as A, C, B,
// D.
std::shared_ptr<ScreensGraph> ScreensGraph::FromData(const ScreensGraphData& data,
                                                     const std::map<std::string, ScreenRef>& screens,
                                                     const std::string& resolvedEntryId) {
    using foundation::DevLog;
    auto graph = std::make_shared<ScreensGraph>();
    if (!resolvedEntryId.empty()) {
        auto found = screens.find(resolvedEntryId);
        if (found != screens.end())
            graph->SetEntry(found->second);
        else
            DevLog::LogWarning(GraphTag, "Entry screen '" + resolvedEntryId + "' not found in screen map.");
    }
    for (const auto& transition : data.Transitions) {
        if (!transition.Trigger) {
            DevLog::LogWarning(GraphTag, "Transition from '" + transition.From + "' has no trigger. Skipping.");
            continue;
        }
        auto source = screens.find(transition.From);
        if (source == screens.end()) {
            DevLog::LogError(GraphTag, "Transition source '" + transition.From + "' not found.");
            continue;
        }
        // Stays null for an empty To, which completes the flow. An id that is not found skips the
        // transition instead, so a misspelt target does not turn into an ending.
        ScreenRef target;
        if (!transition.To.empty()) {
            auto found = screens.find(transition.To);
            if (found == screens.end()) {
                DevLog::LogError(GraphTag, "Transition target '" + transition.To + "' not found.");
                continue;
            }
            target = found->second;
        }
        // A raw pointer is enough for the first two kinds, which leave only a key in the edge. An
        // arrival needs the shared pointer, because the graph keeps its trigger.
        ITransitionTrigger* trigger = transition.Trigger.get();
        if (dynamic_cast<OnCompletedTrigger*>(trigger))
            graph->RegisterTransition(source->second, DefaultBranch, target);
        else if (auto* branch = dynamic_cast<OnBranchTrigger*>(trigger))
            graph->RegisterTransition(source->second, branch->BranchKey, target);
        else if (auto arrival = std::dynamic_pointer_cast<OnArrivalTrigger>(transition.Trigger))
            graph->WithArrival(source->second, target, arrival);
        else
            DevLog::LogError(GraphTag,
                             "Unknown trigger type '" + engine::ReadableTypeName(typeid(*trigger)) + "'. Skipping.");
    }
    for (const auto& [id, screen] : screens) graph->EnsureInGraph(screen);
    return graph;
}

NodeBuilder::NodeBuilder(ScreensGraph* graph, ScreenRef screen) : _graph(graph), _screen(std::move(screen)) {
    if (!_graph) throw std::invalid_argument("graph");
    if (!_screen) throw std::invalid_argument("screen");
}

// The returned builder points back at this NodeBuilder and must not outlive it. A chain such as
// From(a).On(k).GoTo(b) works because its temporaries live to the end of the full expression.
TransitionBuilder NodeBuilder::On(std::string branchKey) {
    return TransitionBuilder(_graph, this, _screen, std::move(branchKey));
}
TransitionBuilder NodeBuilder::OnCompleted() { return On(ScreensGraph::DefaultBranch); }
NodeBuilder NodeBuilder::From(ScreenRef screen) { return _graph->From(std::move(screen)); }
ScreensGraph& NodeBuilder::SetEntry(ScreenRef screen) { return _graph->SetEntry(std::move(screen)); }

TransitionBuilder::TransitionBuilder(ScreensGraph* graph, NodeBuilder* nodeBuilder, ScreenRef from,
                                     std::string branchKey)
    : _graph(graph), _nodeBuilder(nodeBuilder), _from(std::move(from)), _branchKey(std::move(branchKey)) {
    if (!_graph) throw std::invalid_argument("graph");
    if (!_nodeBuilder) throw std::invalid_argument("nodeBuilder");
}

// Hands back the node builder of the same source, so further On calls add edges to that screen.
NodeBuilder& TransitionBuilder::GoTo(ScreenRef next) {
    _graph->RegisterTransition(_from, _branchKey, std::move(next));
    return *_nodeBuilder;
}

NodeBuilder& TransitionBuilder::Complete() { return GoTo(ScreenRef()); }

}  // namespace flows::graph
