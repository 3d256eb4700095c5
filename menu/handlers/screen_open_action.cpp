/*
 * Checks the quick action, then runs its side effects in a fixed order: onboarding, rotation,
 * selection record, scene load. The record goes into storage before the load because the menu
 * opens the wanted screen from it. An item that fails the check changes nothing.
 */
#include "menu/handlers/screen_open_action.hpp"

#include "core/scene_tools/transition.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <stdexcept>

namespace menu::handlers {

bool ScreenOpenActionBehaviour::IsPerformAvailable(const QuickActionItem* item) {
    if (!item) return false;
    auto data = GetActionData(*item);
    auto found = data.find(std::string(ScreenTypeKey));
    return found != data.end() && !found->second.empty();
}

engine::Task<> ScreenOpenActionBehaviour::PerformActionAsync(std::optional<QuickActionItem> item) {
    // An absent item is passed on as null, which the check refuses.
    if (!IsPerformAvailable(item ? &*item : nullptr)) co_return;
    CompleteOnBoarding();
    if (foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait)
        co_await foundation::ScreenUtils::SetAsync(foundation::ScreenOrientation::LandscapeLeft);
    // The at() call relies on the check above having found this key with a non-empty value.
    auto name = GetActionData(*item).at(std::string(ScreenTypeKey));
    auto screen = engine::TryParseEnum<ui::core::ScreenType>(name);
    if (!screen) throw std::invalid_argument("The quick action names no screen type: " + name);
    _menuStorage.SetSelectionData(std::make_shared<MenuSelectionData>(
        *screen,
        MenuSelectionData::Parameters{{std::string(FromKey), std::string(Source)},
                                      {std::string(MenuSelectionData::RequestedByKey), std::string(RequesterName)}}));
    SceneSystem.LoadScene(services::scenes::SceneKey::MenuScene,
                          core::scene_tools::Transition::Introduction(std::string(Source)), {});
}

}  // namespace menu::handlers
