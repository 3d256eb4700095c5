#pragma once
// The one way a screen's views are made and handed to its controllers: a ScreenViews answers by
// view key (IViewFactory) and by screen type (IScreenViewFactory), each view either drawn in code
// or made from a template of the menu's view factory. A registration says which views it draws, or
// which templates it takes, and which view each screen type gets; a key it does not know is an
// error that names the ones it does.
//
//     auto review = ScreenViews::Drawn(setup.screensRoot, {{"custom_review", drawReview}});
//     auto gate = ScreenViews::Drawn(setup.screensRoot, {{"ParentalGate", drawGate}})
//                     ->ForScreen(ScreenType::ParentalGate, "ParentalGate");
//     auto page = ScreenViews::FromTemplates(menuViews)->ForScreen(ScreenType::OnBoarding, "onboarding_screen");
//
// A drawn view goes on a new root object of the scene that holds the screens' root, named after its
// key and drawn for the screen's size; what was drawn goes when the views are disposed or destroyed,
// or with the scene.

#include "engine/scene/scene_object.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/view_factory.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui::core {

class ScreenViews final : public IViewFactory,
                          public IScreenViewFactory,
                          public std::enable_shared_from_this<ScreenViews> {
public:
    // Draws the view of one key on `object` for a screen of that many pixels.
    using Draw = std::function<void(engine::SceneObject& object, glm::ivec2 screenPixels)>;
    // Draws the view of any key it is asked for; throws std::invalid_argument for a key it lacks.
    using DrawAny = std::function<void(const std::string& key, engine::SceneObject& object, glm::ivec2 screenPixels)>;

    // The views of these keys, drawn in code. Throws std::invalid_argument for an empty table or a
    // drawing that is empty.
    static std::shared_ptr<ScreenViews> Drawn(engine::Handle<engine::SceneObject> screensRoot,
                                              std::map<std::string, Draw> drawings);
    // Every key's view drawn by one drawing (a family of views, as the information popups).
    static std::shared_ptr<ScreenViews> DrawnByKey(engine::Handle<engine::SceneObject> screensRoot, DrawAny draw);
    // The views of the templates `templates` makes (the menu's view factory).
    static std::shared_ptr<ScreenViews> FromTemplates(std::shared_ptr<IViewFactory> templates);

    // The view a screen type asks for is the view of `key`. Returns itself, to be handed on.
    std::shared_ptr<ScreenViews> ForScreen(ScreenType screen, std::string key);

    ScreenViews(const ScreenViews&) = delete;
    ScreenViews& operator=(const ScreenViews&) = delete;
    ~ScreenViews() override;

    using IScreenViewFactory::Create;
    using IViewFactory::Create;
    // Removes every view drawn; the template factory keeps what it made until it is disposed itself.
    void Dispose() override;

protected:
    // Throws std::invalid_argument for a key it does not make, std::logic_error once the screens'
    // root is gone, and "View '<key>' with type '<type>' not found." when the view made is another
    // type; an object whose drawing failed is removed.
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root, const ViewLookup& lookup) override;
    // Throws std::invalid_argument for a screen type it was not given.
    engine::Component* CreateScreenView(ScreenType screen, const ViewLookup& lookup) override;

private:
    ScreenViews() = default;
    engine::Component* DrawView(const std::string& key, const ViewLookup& lookup, const DrawAny& draw);
    std::string Known() const;

    engine::Handle<engine::SceneObject> _screensRoot;
    std::map<std::string, DrawAny> _drawings;
    DrawAny _drawAny;
    std::shared_ptr<IViewFactory> _templates;
    std::map<ScreenType, std::string> _screens;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

}  // namespace ui::core
