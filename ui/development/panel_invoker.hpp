#pragma once
// The console option that opens a developer panel: it makes the panel from the app's panel
// templates, by path, the first time and again after each closing that destroyed it, shows it and
// tells when it is shown and closed. The templates are registered by the modules that own them.

#include "engine/core/object.hpp"
#include "ui/development/development_contracts.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Container;
class Scene;
class SceneObject;
}  // namespace engine

namespace ui::development {

class DevelopmentView;

class DevelopmentPanels final {
public:
    static constexpr std::string_view Folder = "Development/";
    // Makes a panel under `parent`, or at the root of `scene` (with a canvas of its own) when null.
    using Template = std::function<DevelopmentView&(engine::Scene& scene, engine::SceneObject* parent)>;

    static void Register(const std::string& path, Template made);
    static const Template* Find(const std::string& path);
    static void Reset();
};

class PanelInvoker final : public IDevelopmentFeature, public IDevelopmentPanel, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view LogTag = "PanelInvoker";

    // `name` is a template under the panels' folder unless it is a full path.
    explicit PanelInvoker(const std::string& name, engine::Handle<engine::SceneObject> root = {},
                          bool destroyWhenClose = true);
    ~PanelInvoker() override;

    std::string Path;

    // The container that injects every panel made from now on.
    void Construct(engine::Container& container) override { ConstructService(container); }
    void ConstructService(engine::Container& container);
    void Invoke() override;
    void OnCloseClicked();
    // The panel made and not destroyed, or null.
    DevelopmentView* Panel() const;

private:
    engine::Handle<engine::SceneObject> _root;
    bool _destroyWhenClose;
    engine::Handle<DevelopmentView> _developmentView;
    std::optional<engine::ListenerId> _closeListener;
    engine::Container* _diContainer = nullptr;
};

}  // namespace ui::development
