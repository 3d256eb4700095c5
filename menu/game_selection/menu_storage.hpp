#pragma once
// The one channel through which code outside the menu scene tells the next menu entry which screen
// to open, and with what: a record written before the menu scene loads (game selection before a
// launch, the notification and quick-action handlers, the progress report) and cleared by game
// selection each time it opens. Lives for the process, in memory only.

#include "ui/core/screen_data.hpp"
#include "ui/core/screen_type.hpp"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace menu {

class MenuSelectionData final {
public:
    static constexpr std::string_view GameIdKey = "game_id";
    static constexpr std::string_view GameCategoryKey = "game_category";
    static constexpr std::string_view FromKey = "from";
    // Set, to who asked as log lines name it, when the screen was asked for from outside the app
    // (a quick action): the menu then opens it only as it would for a link, behind the gate when
    // game selection gates it.
    static constexpr std::string_view RequestedByKey = "requested_by";

    using Parameters = std::map<std::string, std::any, std::less<>>;
    explicit MenuSelectionData(ui::core::ScreenType screenToOpen, Parameters parameters = {})
        : _screenToOpen(screenToOpen), _params(std::move(parameters)) {}

    ui::core::ScreenType ScreenToOpen() const noexcept { return _screenToOpen; }
    const Parameters& Params() const noexcept { return _params; }
    // The parameter when it holds a string.
    std::optional<std::string> StringParameter(std::string_view key) const {
        auto found = _params.find(key);
        if (found == _params.end()) return std::nullopt;
        if (const auto* text = std::any_cast<std::string>(&found->second)) return *text;
        return std::nullopt;
    }

private:
    ui::core::ScreenType _screenToOpen;
    Parameters _params;
};

class MenuStorage final {
public:
    const std::shared_ptr<const MenuSelectionData>& SelectionData() const noexcept { return _selection; }
    void SetSelectionData(std::shared_ptr<const MenuSelectionData> selection) { _selection = std::move(selection); }

private:
    std::shared_ptr<const MenuSelectionData> _selection;
};

// The data of the game selection screen: its origin and the game it was opened for.
class GameSelectionScreenData final : public ui::core::ScreenData {
public:
    GameSelectionScreenData(std::string from, std::optional<std::string> gameId)
        : ScreenData(std::move(from)), _gameId(std::move(gameId)) {}
    const std::optional<std::string>& GameId() const noexcept { return _gameId; }

private:
    std::optional<std::string> _gameId;
};

}  // namespace menu
