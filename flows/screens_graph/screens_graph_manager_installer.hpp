#pragma once
// Installs a graph flow: its screens, the graph built from the flow's transition data when the
// manager first needs it, the entry and restart screens chosen by entry conditions, and the graph
// manager as the flow's IScreensManager.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens_graph/screens_graph.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flows::graph {

struct ScreenEntry {
    // The id that transitions and conditions use.
    std::string Id;
    std::shared_ptr<screens::IScreenControllerInstaller> Installer =
        std::make_shared<screens::ScreenControllerInstaller>();
};

struct ConditionalEntryScreen {
    std::string ScreenId;
    // All must hold; an empty list always holds.
    std::vector<std::shared_ptr<IEntryCondition>> Conditions;
};

class ScreensGraphManagerInstaller : public BridgeInstaller {
public:
    std::vector<ScreenEntry> _screens;
    // Tried top to bottom; the first whose conditions hold names the entry screen.
    std::vector<ConditionalEntryScreen> _entryConditions{ConditionalEntryScreen{}};
    // The same for restarts; without a match a restart uses the entry.
    std::vector<ConditionalEntryScreen> _restartConditions;
    std::shared_ptr<IScreensGraphDataSource> _dataSource = std::make_shared<InspectorScreensGraphDataSource>();

    void Validate(engine::SceneObject& root) override;
    // The flow's data with the installer's entry conditions.
    ScreensGraphData Export(engine::Container& container) const;

    // The first candidate with a screen id whose conditions all hold; none without one.
    static std::optional<std::string> ResolveEntryId(engine::Container& container,
                                                     const std::vector<ConditionalEntryData>& candidates);
    static bool AllConditionsMet(engine::Container& container,
                                 const std::vector<std::shared_ptr<IEntryCondition>>& conditions);

protected:
    void InstallBindings() override;
    // With a graph: that graph; without one: the graph binding made by BuildGraph.
    virtual void BindManager(std::shared_ptr<ScreensGraph> emptyGraph);
    std::shared_ptr<ScreensGraph> BuildGraph(engine::Container& container) const;

private:
    ScreensGraphData SyncedData(engine::Container& container) const;
};

}  // namespace flows::graph
