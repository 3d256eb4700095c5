/*
 * Makes screen views on request, either by running a drawing on a fresh scene object or by passing
 * the request to a template factory. Each static maker fills just one source: the table of
 * drawings, the single drawing or the templates. A request by screen type is first turned into a
 * view key, then takes the same path as a request by key. Objects that were drawn are remembered
 * by handle so that disposal can destroy them.
 */
#include "ui/core/screen_views.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "ui/core/base_screen_view.hpp"

#include <stdexcept>

namespace ui::core {

std::shared_ptr<ScreenViews> ScreenViews::Drawn(engine::Handle<engine::SceneObject> screensRoot,
                                                std::map<std::string, Draw> drawings) {
    if (drawings.empty()) throw std::invalid_argument("Drawn screen views need at least one drawing");
    std::shared_ptr<ScreenViews> views(new ScreenViews());
    views->_screensRoot = screensRoot;
    for (auto& [key, draw] : drawings) {
        if (!draw) throw std::invalid_argument("The view '" + key + "' has no drawing");
        // Wraps the drawing to accept and drop the key, so that table entries and the single
        // drawing share one signature in DrawView.
        views->_drawings[key] = [draw = std::move(draw)](const std::string&, engine::SceneObject& object,
                                                         glm::ivec2 screen) { draw(object, screen); };
    }
    return views;
}

std::shared_ptr<ScreenViews> ScreenViews::DrawnByKey(engine::Handle<engine::SceneObject> screensRoot, DrawAny draw) {
    if (!draw) throw std::invalid_argument("Drawn screen views need a drawing");
    std::shared_ptr<ScreenViews> views(new ScreenViews());
    views->_screensRoot = screensRoot;
    views->_drawAny = std::move(draw);
    return views;
}

std::shared_ptr<ScreenViews> ScreenViews::FromTemplates(std::shared_ptr<IViewFactory> templates) {
    if (!templates) throw std::invalid_argument("Screen views from templates need the view factory");
    std::shared_ptr<ScreenViews> views(new ScreenViews());
    views->_templates = std::move(templates);
    return views;
}

std::shared_ptr<ScreenViews> ScreenViews::ForScreen(ScreenType screen, std::string key) {
    // A second call for the same screen replaces its key. The key is not checked here: an unknown
    // one fails only when the view is requested.
    _screens[screen] = std::move(key);
    return shared_from_this();
}

ScreenViews::~ScreenViews() { ScreenViews::Dispose(); }

void ScreenViews::Dispose() {
    for (auto& made : _made)
        if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
    _made.clear();
}

std::string ScreenViews::Known() const {
    std::string known;
    // Keys come in the map's sorted order: "review" and "gate" give "gate, review".
    for (const auto& [key, draw] : _drawings) known += (known.empty() ? "" : ", ") + key;
    return known;
}

engine::Component* ScreenViews::CreateView(const std::string& key, engine::SceneObject*, const ViewLookup& lookup) {
    if (key.empty()) throw std::invalid_argument("A screen view needs a key");
    if (_templates) {
        auto* view = _templates->Create<BaseScreenView>(key);
        if (!view || lookup.is(view)) return view;
        // The view made is not of the wanted type itself, so that type is looked up on the same
        // object.
        return lookup.find(view->Owner());
    }
    if (_drawAny) return DrawView(key, lookup, _drawAny);
    auto found = _drawings.find(key);
    if (found == _drawings.end())
        throw std::invalid_argument("No view '" + key + "' is drawn here; there are: " + Known());
    return DrawView(key, lookup, found->second);
}

engine::Component* ScreenViews::CreateScreenView(ScreenType screen, const ViewLookup& lookup) {
    auto found = _screens.find(screen);
    if (found == _screens.end())
        throw std::invalid_argument("No view is given to the screen " + std::string(engine::EnumName(screen)));
    return CreateView(found->second, nullptr, lookup);
}

engine::Component* ScreenViews::DrawView(const std::string& key, const ViewLookup& lookup, const DrawAny& draw) {
    auto* screensRoot = _screensRoot.TryGet();
    if (!screensRoot) throw std::logic_error("The screens' root is gone");
    // Drops handles of dead objects, so the list does not grow as views are destroyed and drawn
    // again.
    std::erase_if(_made, [](const engine::Handle<engine::SceneObject>& made) { return !made.IsAlive(); });
    auto& object = screensRoot->GetScene().CreateObject(key);
    glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                      static_cast<int>(foundation::ScreenUtils::Height()));
    engine::Component* view = nullptr;
    try {
        draw(key, object, screen);
        view = lookup.find(object);
        if (!view) throw std::logic_error("View '" + key + "' with type '" + lookup.typeName + "' not found.");
    } catch (...) {
        // The object is not yet in _made, so Dispose would never reach it; it must be destroyed
        // here before the error goes on.
        object.Destroy();
        throw;
    }
    _made.emplace_back(&object);
    return view;
}

}  // namespace ui::core
