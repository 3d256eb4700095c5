/*
 * Checks its three services, then registers one shared factory for the information screen in both
 * menu contexts. The factory runs later, when a popup is made, and wires a text-driven, an
 * automatic and an action controller behind one mediator. The two view controllers share a single
 * set of views, drawn under that popup's own screen root.
 */
#include "menu/entry/information_popup.hpp"

#include "menu/entry/menu_screens.hpp"
#include "ui/core/screen_views.hpp"
#include "ui/information/information_controllers.hpp"
#include "ui/information/information_view_builder.hpp"

#include <stdexcept>

namespace menu::entry {

void RegisterInformationPopup(engine::Ref<engine::FontLibrary> fonts,
                              std::shared_ptr<services::localization::ILocalizationSystem> texts,
                              engine::Ref<services::web::IConnectionChecker> connection) {
    if (!fonts) throw std::invalid_argument("fonts");
    if (!texts) throw std::invalid_argument("texts");
    if (!connection) throw std::invalid_argument("connection");
    // One builder serves both contexts; the lambdas hold it by shared_ptr, so it outlives this
    // call.
    auto builder = std::make_shared<const ui::information::InformationViewBuilder>(fonts, texts);
    auto make = [builder, texts, connection](MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
        // No root means nowhere to draw, so the caller gets a null controller.
        if (!setup.screensRoot) return nullptr;
        // Each context its own popup and views.
        auto views = ui::core::ScreenViews::DrawnByKey(
            setup.screensRoot, [builder](const std::string& key, engine::SceneObject& object, glm::ivec2 screen) {
                builder->Build(key, object, screen);
            });
        return engine::New<ui::information::InformationScreenControllerMediator>(
            std::make_shared<ui::information::NativeInformationScreenController>(texts),
            engine::New<ui::information::AutoInformationScreenController>(views),
            engine::New<ui::information::ActionInformationScreenController>(views), connection);
    };
    // Both registrations copy the same factory; a context's own root reaches it through its setup.
    for (auto context : {MenuContextKind::Main, MenuContextKind::Authentication})
        MenuScreens::Register(ui::core::ScreenType::Information, MenuScreenKind::Popup, context, make);
}

}  // namespace menu::entry
