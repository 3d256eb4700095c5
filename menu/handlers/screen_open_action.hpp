#pragma once
// A home-screen quick action that opens a menu screen: its data names the screen under
// "ScreenType"; performing it completes the onboarding, turns the device to landscape, leaves the
// wish in the menu selection record and loads the menu, which then opens the screen as it would
// for a link: past the parental gate when game selection gates it, and not at all when it is no
// window of the menu.

#include "core/quick_actions/quick_actions_handler.hpp"
#include "engine/tasks/task.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "services/scenes/scene_system.hpp"

#include <optional>

namespace menu::handlers {

using core::quick_actions::ActionBehaviour;
using core::quick_actions::IActionBehaviour;
using core::quick_actions::QuickActionItem;

class ScreenOpenActionBehaviour final : public ActionBehaviour {
public:
    static constexpr std::string_view FromKey = "from";
    static constexpr std::string_view ScreenTypeKey = "ScreenType";
    // Who asks for the screen, as the menu's log lines name it.
    static constexpr std::string_view RequesterName = "quick action";

    ScreenOpenActionBehaviour(MenuStorage& menuStorage, core::onboarding::OnBoardingStorage& onBoardingStorage,
                              services::scenes::ISceneSystem& sceneSystem)
        : ActionBehaviour(onBoardingStorage, sceneSystem), _menuStorage(menuStorage) {}

    bool IsPerformAvailable(const QuickActionItem* item) override;
    // Throws std::invalid_argument when "ScreenType" names no screen type.
    engine::Task<> PerformActionAsync(std::optional<QuickActionItem> item) override;

private:
    MenuStorage& _menuStorage;
};

}  // namespace menu::handlers
