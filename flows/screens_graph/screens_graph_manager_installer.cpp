/*
 * Sets up the bindings for a graph flow and builds its graph on demand. InstallBindings runs the
 * screens' installers and binds the graph to BuildGraph, which resolves the controllers, matches
 * them to their ids and joins them with the transition data. The entry and restart screens are
 * picked at that moment, so their conditions see the state at build time, not at install time.
 * With no screens configured, the manager gets an empty graph directly.
 */
#include "flows/screens_graph/screens_graph_manager_installer.hpp"

#include "flows/screens_graph/screens_graph_manager.hpp"
#include "foundation/log/dev_log.hpp"

#include <map>

namespace flows::graph {

namespace {
constexpr std::string_view InstallerTag = "ScreensGraphManagerInstaller";

std::vector<ConditionalEntryData> AsData(const std::vector<ConditionalEntryScreen>& screens) {
    std::vector<ConditionalEntryData> data;
    for (const auto& screen : screens) data.push_back(ConditionalEntryData{screen.ScreenId, screen.Conditions});
    return data;
}
}  // namespace

void ScreensGraphManagerInstaller::InstallBindings() {
    if (_screens.empty()) {
        foundation::DevLog::LogWarning(InstallerTag, "No screens configured. Installing with empty graph.");
        BindManager(std::make_shared<ScreensGraph>());
        return;
    }
    for (const auto& entry : _screens)
        if (entry.Installer) entry.Installer->Install(RootContainer());
    // A copy of the installer's settings: the graph is built when the manager is first made.
    auto self = std::make_shared<ScreensGraphManagerInstaller>(*this);
    RootContainer()
        .Bind<std::shared_ptr<ScreensGraph>>()
        .FromMethod([self](engine::Container& container) { return self->BuildGraph(container); })
        .AsSingle();
    BindManager(nullptr);
}

// NonLazy has the container create the manager without waiting for something to ask for it, and
// that in turn makes the graph get built.
void ScreensGraphManagerInstaller::BindManager(std::shared_ptr<ScreensGraph> emptyGraph) {
    auto binding = RootContainer().BindInterfacesTo<ScreensGraphManager>();
    binding.AsSingle().NonLazy();
    if (emptyGraph) binding.WithArguments(std::move(emptyGraph));
}

ScreensGraphData ScreensGraphManagerInstaller::SyncedData(engine::Container& container) const {
    ScreensGraphData data = _dataSource ? _dataSource->GetData(container) : ScreensGraphData{};
    // Entry conditions that came with the data source are replaced, so the installer's list is the
    // one that counts.
    data.EntryConditions = AsData(_entryConditions);
    return data;
}

ScreensGraphData ScreensGraphManagerInstaller::Export(engine::Container& container) const {
    return SyncedData(container);
}

std::shared_ptr<ScreensGraph> ScreensGraphManagerInstaller::BuildGraph(engine::Container& container) const {
    std::vector<engine::Ref<IScreenController>> screens = container.ResolveAll<IScreenController>();
    std::map<std::string, ScreenRef> byId;
    // Ids are matched to controllers by position, so the resolved order must follow _screens with
    // one controller for each entry. If two entries share an Id, the later controller takes it.
    for (size_t i = 0; i < screens.size() && i < _screens.size(); ++i) byId[_screens[i].Id] = screens[i];
    ScreensGraphData data = SyncedData(container);
    std::optional<std::string> entryId = ResolveEntryId(container, data.EntryConditions);
    auto graph = ScreensGraph::FromData(data, byId, entryId.value_or(""));
    std::optional<std::string> restartId = ResolveEntryId(container, AsData(_restartConditions));
    // With no matching candidate the graph is returned without a restart entry of its own.
    if (!restartId || restartId->empty()) return graph;
    auto found = byId.find(*restartId);
    if (found != byId.end())
        graph->SetRestartEntry(found->second);
    else
        foundation::DevLog::LogWarning(
            InstallerTag, "Restart screen '" + *restartId + "' not found in screen map. Falling back to Entry.");
    return graph;
}

std::optional<std::string> ScreensGraphManagerInstaller::ResolveEntryId(
    engine::Container& container, const std::vector<ConditionalEntryData>& candidates) {
    // Order decides: if the second and third candidates both hold, the second is returned. A
    // candidate with no screen id is passed over even when its conditions hold.
    for (const auto& candidate : candidates)
        if (!candidate.ScreenId.empty() && AllConditionsMet(container, candidate.Conditions)) return candidate.ScreenId;
    return std::nullopt;
}

bool ScreensGraphManagerInstaller::AllConditionsMet(engine::Container& container,
                                                    const std::vector<std::shared_ptr<IEntryCondition>>& conditions) {
    // Null conditions are skipped, and the first one that fails ends the check.
    for (const auto& condition : conditions)
        if (condition && !condition->Evaluate(container)) return false;
    return true;
}

void ScreensGraphManagerInstaller::Validate(engine::SceneObject& root) {
    for (const auto& entry : _screens)
        if (entry.Installer) entry.Installer->Validate(root);
}

}  // namespace flows::graph
