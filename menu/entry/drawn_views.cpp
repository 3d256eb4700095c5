/*
 * Creates a scene object for each requested view, has the injected drawing fill it and looks the
 * view up on it. Handles to finished objects are kept until disposal destroys them.
 */
#include "menu/entry/drawn_views.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <stdexcept>

namespace menu::entry {

DrawnMenuViews::DrawnMenuViews(engine::Handle<engine::SceneObject> screensRoot, Draw draw)
    : _screensRoot(screensRoot), _draw(std::move(draw)) {
    if (!_draw) throw std::invalid_argument("DrawnMenuViews needs a drawing");
}

DrawnMenuViews::~DrawnMenuViews() { DrawnMenuViews::Dispose(); }

void DrawnMenuViews::Dispose() {
    // The scene may have destroyed an object already or queued it, so those are passed over.
    for (auto& made : _made)
        if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
    _made.clear();
}

engine::Component* DrawnMenuViews::CreateView(const std::string& key, engine::SceneObject*,
                                              const ui::core::ViewLookup& lookup) {
    auto* screensRoot = _screensRoot.TryGet();
    if (!screensRoot) throw std::logic_error("The menu's screen root is gone");
    // Forgets views that have gone meanwhile, so the list does not grow with each popup.
    std::erase_if(_made, [](const engine::Handle<engine::SceneObject>& made) { return !made.IsAlive(); });
    auto& object = screensRoot->GetScene().CreateObject(key);
    glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                      static_cast<int>(foundation::ScreenUtils::Height()));
    engine::Component* view = nullptr;
    try {
        _draw(key, object, screen);
        view = lookup.find(object);
        if (!view) throw std::logic_error("View '" + key + "' with type '" + lookup.typeName + "' not found.");
    } catch (...) {
        // The object is not yet in _made, so Dispose would not find it.
        object.Destroy();
        throw;
    }
    _made.emplace_back(&object);
    return view;
}

}  // namespace menu::entry
