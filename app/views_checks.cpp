/*
 * Packs the app's services into one block shared by the factories that build views for the
 * consistency checks. Screens and onboarding pages go through one helper that instantiates pack
 * templates and differs in the container it is given, while the survey's proposal comes from a
 * builder that draws it in code. No view is made here: the returned functions make a view factory
 * when they are called.
 */
#include "app/views_checks.hpp"

#include "menu/entry/menu_scene.hpp"
#include "screens/survey/survey_registration.hpp"
#include "ui/core/screen_views.hpp"

#include <stdexcept>

namespace app {

screens::config_checks::CheckViewFactories MakeViewsChecksFactories(ViewsChecksServices services) {
    if (!services.content) throw std::invalid_argument("content");
    if (!services.project) throw std::invalid_argument("project");
    if (!services.root) throw std::invalid_argument("root");
    // The returned functions outlive this call and share this block. Its content pointer is not
    // owned, so the content scenes must live as long as the factories.
    auto shared = std::make_shared<const ViewsChecksServices>(std::move(services));
    auto proposal = std::make_shared<const screens::survey::ProposalViewBuilder>(shared->fonts, shared->localization);
    // The templates of the pack, as the menu's screens make them.
    auto templates = [shared](engine::Ref<engine::Container> container) -> std::shared_ptr<ui::core::IViewFactory> {
        // Looked up on each call, since the root may have been destroyed after the factories were
        // made.
        auto* root = shared->root.TryGet();
        if (!root) throw std::logic_error("The views checks' root is gone");
        auto* content = shared->content;
        return std::make_shared<menu::entry::TemplateViewFactory>(
            [content](const std::string& key, engine::SceneObject& parent) -> engine::SceneObject& {
                return content->Instantiate(parent.GetScene(), key, {}, &parent);
            },
            std::move(container), *root, shared->localization);
    };
    screens::config_checks::CheckViewFactories factories;
    // The survey's proposal is drawn in code, under the key its settings name.
    factories.surveys = [shared, proposal]() -> std::shared_ptr<ui::core::IViewFactory> {
        return ui::core::ScreenViews::Drawn(
            shared->root,
            {{screens::survey::ProposalViewBuilder::ViewKey,
              [proposal](engine::SceneObject& object, glm::ivec2 screen) { proposal->Build(object, screen); }}});
    };
    factories.screens = [shared, templates] { return templates(shared->project); };
    factories.onboardingPages = [templates] { return templates(nullptr); };
    return factories;
}

}  // namespace app
