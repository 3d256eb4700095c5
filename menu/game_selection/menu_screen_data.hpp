#pragma once
// The data the game selection screen hands to the menu screens it opens. The screens themselves
// are registered by other modules; these records are the agreement with them.

#include "services/remote_configs/config_source.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"

#include <functional>
#include <stdexcept>

namespace menu {

// The parental gate: `onResult` receives whether the gate was passed. An allowance below 1 means
// the gate's own default number of wrong answers.
class ParentalScreenData final : public ui::core::ScreenData {
public:
    ParentalScreenData(std::string from, std::function<void(bool)> onResult, int allowedWrongAnswers = 0)
        : ScreenData(std::move(from)), _onResult(std::move(onResult)), _allowedWrongAnswers(allowedWrongAnswers) {}
    void Answer(bool passed) const {
        if (_onResult) _onResult(passed);
    }
    int AllowedWrongAnswers() const noexcept { return _allowedWrongAnswers; }

private:
    std::function<void(bool)> _onResult;
    int _allowedWrongAnswers;
};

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
class GameRateMeScreenData final : public ui::core::ScreenData {
public:
    GameRateMeScreenData(std::string from, std::string gameId, std::string gameName, std::string gameCategory,
                         int playedGamesCount, services::remote_configs::ConfigJson viewSettings)
        : ScreenData(std::move(from)),
          GameId(std::move(gameId)),
          GameName(std::move(gameName)),
          GameCategory(std::move(gameCategory)),
          PlayedGamesCount(playedGamesCount),
          ViewSettings(std::move(viewSettings)) {}
    std::string GameId;
    std::string GameName;
    std::string GameCategory;
    int PlayedGamesCount;
    services::remote_configs::ConfigJson ViewSettings;  // the popup's own record, passed through
};

}  // namespace menu
