#pragma once
// The data the game selection screen hands to the menu screens it opens. The screens themselves
// are registered by other modules; these records are the agreement with them.

#include "services/remote_configs/config_source.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/rate_me/game_rate_me.hpp"

#include <array>
#include <functional>
#include <stdexcept>

namespace menu {

// What opens the parental gate: the caller's origin and its callback, told `true` once the gate is
// passed (while it is still shown) and `false` after it closed without a pass. A wrong-answer limit
// below 1 selects the gate's own default. The one record every caller and the gate agree on.
class ParentalScreenData final : public ui::core::ScreenData {
public:
    ParentalScreenData(std::string from, std::function<void(bool)> confirmAction, int maxWrongAnswersCount = 0)
        : ScreenData(std::move(from)),
          ConfirmAction(std::move(confirmAction)),
          MaxWrongAnswersCount(maxWrongAnswersCount) {}
    std::function<void(bool)> ConfirmAction;  // may be empty
    int MaxWrongAnswersCount = 0;
};

// The parents' zone's screens, in the order game selection's lock tries them: the profiles, else
// the first of its tabs the menu has.
inline constexpr std::array ParentZoneScreens{
    ui::core::ScreenType::ProfilesManager, ui::core::ScreenType::MoreActivities, ui::core::ScreenType::Feedback,
    ui::core::ScreenType::Settings,        ui::core::ScreenType::TimeLimit,      ui::core::ScreenType::ReviewCollection,
    ui::core::ScreenType::ProgressReport};

// The grown-ups' screens: the parents' zone and every screen it leads to, the printables and the
// choice of language. Each opens only past the parental gate, whatever asks for it: game
// selection's buttons, a link, a push, a quick action, or a back or close button of a screen that
// is not one of them.
inline constexpr std::array GrownUpsScreens{
    ui::core::ScreenType::ProfilesManager,  ui::core::ScreenType::MoreActivities,
    ui::core::ScreenType::Feedback,         ui::core::ScreenType::Settings,
    ui::core::ScreenType::TimeLimit,        ui::core::ScreenType::ReviewCollection,
    ui::core::ScreenType::ProgressReport,   ui::core::ScreenType::AddDeviceGuide,
    ui::core::ScreenType::Localization,     ui::core::ScreenType::AddChildProfile,
    ui::core::ScreenType::EditChildProfile, ui::core::ScreenType::ContactSupport,
    ui::core::ScreenType::DeleteFeedback,   ui::core::ScreenType::AskAnExpert,
    ui::core::ScreenType::Printables,       ui::core::ScreenType::LocalizationPopup};

constexpr bool IsBehindParentalGate(ui::core::ScreenType screen) noexcept {
    for (auto grownUps : GrownUpsScreens)
        if (screen == grownUps) return true;
    return false;
}

// A screen of the parents' area, with the screen to show when the area closes.
class ParentZoneScreenData final : public ui::core::ScreenData {
public:
    // Throws std::invalid_argument for None.
    ParentZoneScreenData(std::string from, ui::core::ScreenType screenTypeWhenClose)
        : ScreenData(std::move(from)), _screenTypeWhenClose(screenTypeWhenClose) {
        if (screenTypeWhenClose == ui::core::ScreenType::None)
            throw std::invalid_argument("screenTypeWhenClose can`t be: None");
    }
    ui::core::ScreenType ScreenTypeWhenClose() const noexcept { return _screenTypeWhenClose; }

private:
    ui::core::ScreenType _screenTypeWhenClose;
};

// The game rate-me popup, about the game just played.
using GameRateMeScreenData = ui::rate_me::game::GameRateMeScreenData;

}  // namespace menu
