/*
 * Joins the caller's question services with the menu's own: once the setup is checked, the merged
 * set is bound in a new child container, which the view factory and the question factory then
 * share.
 */
#include "screens/questions/question_flow_setup.hpp"

#include "menu/entry/menu_scene.hpp"

#include <stdexcept>

namespace screens::questions {

std::shared_ptr<QuestionFactory> MakeQuestionFactory(menu::entry::MenuScreenSetup& setup,
                                                     const QuestionServices& services) {
    if (!setup.screensRoot) throw std::logic_error("The question views need the menu's screens root");
    if (!setup.container.HasBinding<menu::entry::MenuSceneServices>())
        throw std::logic_error("The question views need the menu's services");
    auto menu = setup.container.Resolve<menu::entry::MenuSceneServices>();
    // A copy, so the caller's services stay as passed. Configs, connection checker and
    // authentication are then replaced by the menu's, whatever the caller gave.
    auto given = services;
    given.configs = menu.configs;
    given.connection = engine::Ref<services::web::IConnectionChecker>(menu.connection);
    given.authentication = menu.authentication;
    auto container = setup.container.CreateChild("Questions");
    container->Bind<QuestionServices>().FromInstance(given);
    auto views = std::make_shared<menu::entry::TemplateViewFactory>(menu.instantiate, container, *setup.screensRoot);
    return std::make_shared<QuestionFactory>(container, views);
}

}  // namespace screens::questions
