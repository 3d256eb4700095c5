#pragma once
// The games the child has played, most recently played first, as selectable buttons of the
// adjust-games flow. The parent's choice leaves the flow only as analytics; nothing is stored.

#include "core/progress/progress_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/ui_image.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/localized_text.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace menu::adjust_games {

struct PlayedGameEntry {
    std::string GameId;
    engine::Ref<engine::Sprite> Icon;
    std::string LocalizationKey;
};

// One listed game: its icon, its title by text key, and the button the selection group owns.
class GameSelectionButtonView : public engine::Component {
public:
    engine::Handle<engine::UiImage> _icon;
    engine::Handle<ui::tools::LocalizedText> _title;
    engine::Handle<ui::buttons::UIButton> _button;

    ui::buttons::UIButton& Button() const { return _button.Get(); }
    void SetIcon(const engine::Ref<engine::Sprite>& sprite);
    void SetTitle(const std::string& localizationKey);

    // Raised on every click of the button.
    engine::Event<> Clicked;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::ListenerId _listener = 0;
};

// Makes one button view under `container` (the flow's button template).
using GameButtonTemplate = std::function<GameSelectionButtonView&(engine::SceneObject& container)>;
// The icon of a game by asset key ("GameSelection/" + id); null when there is none.
using GameIconLoader = std::function<engine::Ref<engine::Sprite>(const std::string& key)>;

// What the flow reads from the app: the played games, the game selection on screen and the icons.
struct PlayedGamesSources {
    std::shared_ptr<core::progress::IProgressSystem> progress;
    game_selection::IGameSelectionProvider* gameSelection = nullptr;  // none: no game is listed
    GameIconLoader icons;
};

class PlayedGamesSelectionPresenter final : public engine::Object, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IDisposable>;
    static constexpr std::string_view IconsRootPath = "GameSelection";

    // Lists the games at once. Throws std::invalid_argument for a missing reference or progress.
    void Construct(engine::Handle<engine::SceneObject> container,
                   engine::Handle<ui::buttons::UIButtonSelectorsGroup> selectorsGroup,
                   GameButtonTemplate buttonTemplate, PlayedGamesSources sources);

    const std::vector<std::string>& GameIds() const noexcept { return _gameIds; }
    const std::vector<engine::Handle<GameSelectionButtonView>>& Buttons() const noexcept { return _spawnedButtons; }
    void Refresh();
    void Dispose() override;

    // The game whose button was clicked, whether the click chose or dropped it.
    engine::Event<const std::string&> GameSelected;
    // The chosen games, in the order they were chosen.
    engine::Event<const std::vector<std::string>&> SelectionChanged;

    // Which games are listed, in order: every game with a timestamped progress key that the active
    // view settings offer in a sequenced category, latest played first.
    std::vector<PlayedGameEntry> BuildEntries();

private:
    std::map<std::string, game_selection::GameViewSettingsPtr> ViewSettingsMap() const;
    void OnSelectionChanged(const std::vector<engine::Handle<ui::buttons::UIButton>>& selected);
    void Clear();

    engine::Handle<engine::SceneObject> _container;
    engine::Handle<ui::buttons::UIButtonSelectorsGroup> _selectorsGroup;
    GameButtonTemplate _buttonPrefab;
    PlayedGamesSources _sources;
    std::vector<engine::Handle<GameSelectionButtonView>> _spawnedButtons;
    std::vector<engine::Ref<engine::Sprite>> _loadedIcons;
    std::vector<std::string> _gameIds;
    std::vector<std::pair<const ui::buttons::UIButton*, std::string>> _buttonToGameId;
    engine::ListenerId _selectionListener = 0;
};

// Binds the presenter in the flow's container with the template's references; its sources come
// from the containers above (PlayedGamesSources).
class PlayedGamesSelectionPresenterInstaller final : public flows::BridgeInstaller {
public:
    engine::Handle<engine::SceneObject> _container;
    engine::Handle<ui::buttons::UIButtonSelectorsGroup> _selectorsGroup;
    GameButtonTemplate _buttonPrefab;

protected:
    // Throws std::invalid_argument "[PlayedGamesSelectionPresenterInstaller] ... is not assigned."
    void InstallBindings() override;
};

}  // namespace menu::adjust_games
