/*
 * Turns authored transitions into readable labels and into graph data, one record per transition
 * in authored order.
 */
#include "flows/screens_graph/screens_graph_data.hpp"

namespace flows::graph {

std::string Transition::Label() const {
    return SourceId + " [" + TriggerLabel(Trigger.get()) + "] \u2192 " + (TargetId.empty() ? "(complete)" : TargetId);
}

ScreensGraphData InspectorScreensGraphDataSource::GetData(engine::Container&) const {
    ScreensGraphData data;
    // The trigger is shared with the authored transition, not cloned.
    for (const auto& transition : _transitions)
        data.Transitions.push_back(TransitionData{transition.SourceId, transition.Trigger, transition.TargetId});
    return data;
}

}  // namespace flows::graph
