#pragma once
// A home-screen quick action that opens a menu screen: its data names the screen under
// "ScreenType"; performing it completes the onboarding, turns the device to landscape, leaves the
// wish in the menu selection record and loads the menu, which then opens the screen.

#include "core/onboarding/onboarding_storage.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "services/scenes/scene_system.hpp"

#include <map>
#include <optional>
#include <string>

namespace menu::handlers {

// One home-screen action; `UserInfo` is free data for the app, a JSON object by convention.
struct QuickActionItem {
    std::string Id;
    std::string Title;
    std::optional<std::string> SubTitle;
    int32_t IconType = 0;
    std::optional<std::string> UserInfo;
};

class IActionBehaviour : public engine::Object {
public:
    virtual ~IActionBehaviour() = default;
    virtual bool IsPerformAvailable(const QuickActionItem* item) = 0;
    // The item by value: the action may outlive the caller's copy.
    virtual engine::Task<> PerformActionAsync(std::optional<QuickActionItem> item) = 0;
};

class ActionBehaviour : public IActionBehaviour {
public:
    static constexpr std::string_view Source = "quick_action";
    ActionBehaviour(core::onboarding::OnBoardingStorage& onBoardingStorage, services::scenes::ISceneSystem& sceneSystem)
        : _onBoardingStorage(onBoardingStorage), SceneSystem(sceneSystem) {}

protected:
    // The item's data as string members; empty (and logged) when it is not a JSON object.
    static std::map<std::string, std::string> GetActionData(const QuickActionItem& item);
    void CompleteOnBoarding();

    core::onboarding::OnBoardingStorage& _onBoardingStorage;
    services::scenes::ISceneSystem& SceneSystem;
};

class ScreenOpenActionBehaviour final : public ActionBehaviour {
public:
    static constexpr std::string_view FromKey = "from";
    static constexpr std::string_view ScreenTypeKey = "ScreenType";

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
