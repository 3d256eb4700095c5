/*
 * Keeps a table of functions that make developer panels by path, and opens and closes one such
 * panel on demand. Invoke reuses a panel that is still alive; otherwise it looks up the path,
 * makes the panel in the active scene and injects its services. It then shows the panel and
 * listens for its close event. Closing hides the panel, destroys it if so configured, and raises
 * Closed.
 */
#include "ui/development/panel_invoker.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"
#include "ui/development/development_view.hpp"

#include <map>

namespace ui::development {

namespace {

// A static inside the function is built on first use, so panels can be registered however early
// other static objects are initialised.
std::map<std::string, DevelopmentPanels::Template>& PanelTemplates() {
    static std::map<std::string, DevelopmentPanels::Template> templates;
    return templates;
}

}  // namespace

// Registering a path again replaces its former function.
void DevelopmentPanels::Register(const std::string& path, Template made) { PanelTemplates()[path] = std::move(made); }

// The pointer refers into the table and is valid until Reset clears it; adding other paths does
// not move it.
const DevelopmentPanels::Template* DevelopmentPanels::Find(const std::string& path) {
    auto found = PanelTemplates().find(path);
    return found == PanelTemplates().end() ? nullptr : &found->second;
}

void DevelopmentPanels::Reset() { PanelTemplates().clear(); }

PanelInvoker::PanelInvoker(const std::string& name, engine::Handle<engine::SceneObject> root, bool destroyWhenClose)
    : Path(name.starts_with(DevelopmentPanels::Folder) ? name : std::string(DevelopmentPanels::Folder) + name),
      _root(std::move(root)),
      _destroyWhenClose(destroyWhenClose) {}

// The listener captures this invoker, so it has to be removed from a panel that outlives it.
PanelInvoker::~PanelInvoker() {
    if (auto* panel = Panel(); panel && _closeListener) panel->CloseClicked.Remove(*_closeListener);
}

// Only a pointer is kept, so the container has to outlive later calls to Invoke.
void PanelInvoker::ConstructService(engine::Container& container) { _diContainer = &container; }

// A panel queued for destruction counts as gone, so Invoke makes a new one instead of showing one
// about to vanish.
DevelopmentView* PanelInvoker::Panel() const {
    auto* panel = _developmentView.TryGet();
    return panel && panel->HasOwner() && !panel->Owner().IsDestroyQueued() ? panel : nullptr;
}

void PanelInvoker::Invoke() {
    auto* panel = Panel();
    if (!panel) {
        const auto* made = DevelopmentPanels::Find(Path);
        if (!made) {
            foundation::DevLog::LogError(LogTag, "Not found panel at: " + Path);
            return;
        }
        // The old id belongs to the former panel and must not be used to remove a listener from
        // the new one.
        _closeListener.reset();
        panel = &(*made)(engine::SceneManager::Current().ActiveScene(), _root.TryGet());
        _developmentView = engine::Handle<DevelopmentView>(panel);
        // Services are injected before Show because a panel may need them there, as the milestones
        // panel does.
        if (_diContainer)
            if (auto* injected = dynamic_cast<IInjectedDevelopmentPart*>(panel)) injected->Construct(*_diContainer);
    }
    panel->Show();
    // Removing the former listener first keeps repeated calls to Invoke from handling one close
    // several times.
    if (_closeListener) panel->CloseClicked.Remove(*_closeListener);
    _closeListener = panel->CloseClicked.Add([this] { OnCloseClicked(); });
    Shown.Raise();
}

void PanelInvoker::OnCloseClicked() {
    auto* panel = Panel();
    if (!panel) return;
    panel->Hide();
    if (_closeListener) panel->CloseClicked.Remove(*_closeListener);
    _closeListener.reset();
    // Without this flag the hidden panel stays alive and the next Invoke shows it again.
    if (_destroyWhenClose) panel->Owner().Destroy();
    Closed.Raise();
}

}  // namespace ui::development
