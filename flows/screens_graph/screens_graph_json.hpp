#pragma once
// The JSON form of graph data. A trigger is {"type": "completed"}, {"type": "branch", "key": K}
// or {"type": "arrival", "delay": seconds}. Faults are engine::DataError with the place.

#include "engine/data/data_value.hpp"
#include "flows/screens_graph/screens_graph_data.hpp"

#include <functional>
#include <memory>

namespace flows::graph {

class TransitionTriggerConverter final {
public:
    static constexpr const char* TypeKey = "type";
    static std::shared_ptr<ITransitionTrigger> Read(const engine::DataValue& value);
    static engine::DataValue Write(const ITransitionTrigger& trigger);
};

// Entry conditions have converters of their own; the graph's JSON reads them with a function.
struct EntryConditionsJson {
    std::function<std::shared_ptr<IEntryCondition>(const engine::DataValue&)> read;
};

ScreensGraphData ReadScreensGraphData(const engine::DataValue& value, const EntryConditionsJson& conditions = {});

}  // namespace flows::graph
