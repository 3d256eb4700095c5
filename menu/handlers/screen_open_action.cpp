#include "menu/handlers/screen_open_action.hpp"

#include "core/scene_tools/transition.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace menu::handlers {

std::map<std::string, std::string> ActionBehaviour::GetActionData(const QuickActionItem& item) {
    std::map<std::string, std::string> data;
    auto document = nlohmann::json::parse(item.UserInfo.value_or(""), nullptr, false);
    if (!document.is_object()) {
        foundation::DevLog::LogException(
            "QuickActions", std::make_exception_ptr(std::invalid_argument("The quick action " + item.Id +
                                                                          " has no JSON object as its data")));
        return data;
    }
    for (const auto& [key, value] : document.items())
        if (value.is_string()) data.emplace(key, value.get<std::string>());
    return data;
}

void ActionBehaviour::CompleteOnBoarding() {
    if (!_onBoardingStorage.IsOnBoardingCompleted()) _onBoardingStorage.SetIsOnBoardingCompleted(true);
}

bool ScreenOpenActionBehaviour::IsPerformAvailable(const QuickActionItem* item) {
    if (!item) return false;
    auto data = GetActionData(*item);
    auto found = data.find(std::string(ScreenTypeKey));
    return found != data.end() && !found->second.empty();
}

engine::Task<> ScreenOpenActionBehaviour::PerformActionAsync(std::optional<QuickActionItem> item) {
    if (!IsPerformAvailable(item ? &*item : nullptr)) co_return;
    CompleteOnBoarding();
    if (foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait)
        co_await foundation::ScreenUtils::SetAsync(foundation::ScreenOrientation::LandscapeLeft);
    auto name = GetActionData(*item).at(std::string(ScreenTypeKey));
    auto screen = engine::TryParseEnum<ui::core::ScreenType>(name);
    if (!screen) throw std::invalid_argument("The quick action names no screen type: " + name);
    _menuStorage.SetSelectionData(std::make_shared<MenuSelectionData>(
        *screen, MenuSelectionData::Parameters{{std::string(FromKey), std::string(Source)}}));
    SceneSystem.LoadScene(services::scenes::SceneKey::MenuScene,
                          core::scene_tools::Transition::Introduction(std::string(Source)), {});
}

}  // namespace menu::handlers
