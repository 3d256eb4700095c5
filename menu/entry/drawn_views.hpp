#pragma once
// The view factory of the menu's popups whose views are drawn in code: each view on a new object of
// the menu scene beside its screens, fitted to the screen when it is made. What it made goes when it
// is disposed or destroyed, or with the menu scene.

#include "engine/scene/scene_object.hpp"
#include "ui/core/view_factory.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace menu::entry {

class DrawnMenuViews final : public ui::core::IViewFactory {
public:
    // Draws the view named `key` on `object`, a new root of the menu scene, for a screen of that many
    // pixels; throws std::invalid_argument for a key it does not draw.
    using Draw = std::function<void(const std::string& key, engine::SceneObject& object, glm::ivec2 screenPixels)>;

    // Throws std::invalid_argument without a drawing.
    DrawnMenuViews(engine::Handle<engine::SceneObject> screensRoot, Draw draw);
    DrawnMenuViews(const DrawnMenuViews&) = delete;
    DrawnMenuViews& operator=(const DrawnMenuViews&) = delete;
    ~DrawnMenuViews() override;

    void Dispose() override;

protected:
    // Throws std::logic_error once the screens' root is gone, and "View '<key>' with type '<type>'
    // not found." when the drawn object lacks the view; an object whose drawing failed is removed.
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup& lookup) override;

private:
    engine::Handle<engine::SceneObject> _screensRoot;
    Draw _draw;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

}  // namespace menu::entry
