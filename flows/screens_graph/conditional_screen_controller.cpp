/*
 * Checks the entry conditions at each Show, not at construction, and then either takes the
 * ordinary show path or only raises Completed.
 */
#include "flows/screens_graph/conditional_screen_controller.hpp"

#include "flows/screens_graph/screens_graph_manager_installer.hpp"

namespace flows::graph {

void ConditionalScreenController::Construct(EntryConditionList conditions,
                                            engine::Handle<engine::Container> container) {
    _conditions = std::move(conditions);
    // Kept for Show, which dereferences it, so the container must still be valid whenever the
    // screen is shown.
    _container = container;
}

void ConditionalScreenController::Show() {
    if (ScreensGraphManagerInstaller::AllConditionsMet(*_container, _conditions)) {
        ScreenController::Show();
        return;
    }
    Completed.Raise();
}

void ConditionalScreenControllerInstaller::BindController(screens::ScreenSetup setup) {
    BindScreen<ConditionalScreenController>(std::move(setup), _conditions);
}

}  // namespace flows::graph
