#pragma once
// A graph flow as data: its transitions between screens named by string ids, and the conditions
// that choose its entry screen. Written to and read from JSON by screens_graph_json.hpp.

#include "engine/container/container.hpp"
#include "engine/data/field_table.hpp"
#include "flows/screens_graph/transition_trigger.hpp"

#include <memory>
#include <string>
#include <vector>

namespace flows::graph {

// A test of the app's state that the entry selection asks; it resolves what it reads from the
// flow's container.
class IEntryCondition {
public:
    virtual ~IEntryCondition() = default;
    static void Fields(engine::FieldTable<IEntryCondition>&) {}
    virtual bool Evaluate(engine::Container& container) const = 0;
};

struct TransitionData {
    std::string From;
    std::shared_ptr<ITransitionTrigger> Trigger;
    // Empty: the transition completes the flow.
    std::string To;
};

struct ConditionalEntryData {
    std::string ScreenId;
    std::vector<std::shared_ptr<IEntryCondition>> Conditions;
};

struct ScreensGraphData {
    std::vector<ConditionalEntryData> EntryConditions;
    std::vector<TransitionData> Transitions;
};

// An authored transition of the template's list.
struct Transition {
    std::string SourceId;
    std::shared_ptr<ITransitionTrigger> Trigger;
    // Empty: the transition completes the flow.
    std::string TargetId;

    // "Intro [Completed] → Name", with "(complete)" for an empty target.
    std::string Label() const;
};

class IScreensGraphDataSource {
public:
    virtual ~IScreensGraphDataSource() = default;
    virtual ScreensGraphData GetData(engine::Container& container) const = 0;
};

// The transitions authored with the template, in order; no entry conditions.
class InspectorScreensGraphDataSource final : public IScreensGraphDataSource {
public:
    std::vector<Transition> _transitions;
    ScreensGraphData GetData(engine::Container& container) const override;
};

}  // namespace flows::graph
