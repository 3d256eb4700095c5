/*
 * Lists the offered games that have timestamped progress, latest first, as selectable tiles, and
 * translates the chosen buttons into game ids. Construct subscribes to the selectors group and
 * calls Refresh, which clears the old tiles, builds the entries and spawns a view for each. The
 * views, the ids and the button-to-id pairs are filled together and emptied together by Clear, so
 * they always describe the same tiles. Dispose unsubscribes before it clears, so the teardown is
 * not reported as a change of selection.
 */
#include "menu/adjust_games/played_games_selection.hpp"

#include "engine/data/sequence.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <stdexcept>

namespace menu::adjust_games {

void GameSelectionButtonView::OnCreated() {
    // Passes the button's click on as the view's own signal, so listeners need not know the
    // button. If the button is gone, nothing is subscribed.
    if (auto* button = _button.TryGet()) _listener = button->Clicked.Add(this, [this] { Clicked.Raise(); });
}

void GameSelectionButtonView::OnDestroyed() {
    if (auto* button = _button.TryGet()) button->Clicked.RemoveAll(this);
    _listener = 0;
}

void GameSelectionButtonView::SetIcon(const engine::Ref<engine::Sprite>& sprite) {
    if (auto* icon = _icon.TryGet()) {
        icon->sprite = sprite;
        icon->SetEnabled(sprite != nullptr);  // no picture rather than a blank square
    }
}

void GameSelectionButtonView::SetTitle(const std::string& localizationKey) {
    if (auto* title = _title.TryGet()) title->SetKey(localizationKey);
}

// All checks come before the first assignment, so a throw leaves no listener behind. Only progress
// is required of the sources: without gameSelection the list is empty, and without icons the tiles
// have no picture.
void PlayedGamesSelectionPresenter::Construct(engine::Handle<engine::SceneObject> container,
                                              engine::Handle<ui::buttons::UIButtonSelectorsGroup> selectorsGroup,
                                              GameButtonTemplate buttonTemplate, PlayedGamesSources sources) {
    if (!container) throw std::invalid_argument("container");
    if (!selectorsGroup) throw std::invalid_argument("selectorsGroup");
    if (!buttonTemplate) throw std::invalid_argument("buttonPrefab");
    if (!sources.progress) throw std::invalid_argument("progressSystem");
    _container = container;
    _selectorsGroup = selectorsGroup;
    _buttonPrefab = std::move(buttonTemplate);
    _sources = std::move(sources);
    _selectionListener =
        _selectorsGroup->SelectionChanged.Add(this, &PlayedGamesSelectionPresenter::OnSelectionChanged);
    Refresh();
}

// Maps each offered game's id to its view settings. Only sequenced categories are read, and a game
// found in several of them keeps the settings met first, because try_emplace does not overwrite.
std::map<std::string, game_selection::GameViewSettingsPtr> PlayedGamesSelectionPresenter::ViewSettingsMap() const {
    std::map<std::string, game_selection::GameViewSettingsPtr> map;
    auto view = _sources.gameSelection ? _sources.gameSelection->ViewSettings() : nullptr;
    if (!view) return map;
    for (const auto& group : view->CategoriesSettings) {
        if (!group) continue;
        for (const auto& category : group->CategorySettings) {
            const auto* sequenced = dynamic_cast<const game_selection::SequencedCategorySettings*>(category.get());
            if (!sequenced) continue;
            for (const auto& game : sequenced->GameViewSettings)
                if (game) map.try_emplace(game->GameId, game);
        }
    }
    return map;
}

std::vector<PlayedGameEntry> PlayedGamesSelectionPresenter::BuildEntries() {
    auto counts = _sources.progress->GetProgresses();
    auto offered = ViewSettingsMap();
    // The latest time of each game, in the order the games were first met.
    std::vector<std::pair<std::string, foundation::DateTime>> latest;
    for (const auto& [key, count] : counts) {
        auto stamp = _sources.progress->GetTimestamp(key);
        // Progress without a timestamp does not count as played.
        if (!stamp) continue;
        // Several progress keys can give the same game id, and they merge into one entry with the
        // latest time. With A at 10:00, B at 11:00 and A again at 12:00, the result is A 12:00, B
        // 11:00, and A is listed first.
        auto found =
            std::find_if(latest.begin(), latest.end(), [&](const auto& seen) { return seen.first == key.Key(); });
        if (found == latest.end())
            latest.emplace_back(key.Key(), *stamp);
        else if (*stamp > found->second)
            found->second = *stamp;
    }
    // The sort is stable, so games with equal times stay in the order they were first met.
    engine::StableSort(latest, [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<PlayedGameEntry> entries;
    for (const auto& [gameId, stamp] : latest) {
        auto settings = offered.find(gameId);
        // A game that was played but is no longer offered is left out.
        if (settings == offered.end()) continue;
        engine::Ref<engine::Sprite> icon;
        if (_sources.icons) icon = _sources.icons(std::string(IconsRootPath) + "/" + gameId);
        // Keeps the icon referenced until Dispose; a game whose icon is missing is still listed.
        if (icon) _loadedIcons.push_back(icon);
        entries.push_back({gameId, icon, settings->second->GameLocalizationKey});
    }
    return entries;
}

void PlayedGamesSelectionPresenter::Refresh() {
    Clear();
    auto* container = _container.TryGet();
    if (!container) return;
    for (const auto& entry : BuildEntries()) {
        auto& view = _buttonPrefab(*container);
        view.SetIcon(entry.Icon);
        view.SetTitle(entry.LocalizationKey);
        // Copied because `entry` lives only for one turn of the loop, while the click handler
        // outlasts it.
        std::string id = entry.GameId;
        view.Clicked.Add(this, [this, id] { GameSelected.Raise(id); });
        _selectorsGroup->AddSelector(view.Button());
        _spawnedButtons.emplace_back(&view);
        _gameIds.push_back(id);
        _buttonToGameId.emplace_back(&view.Button(), id);
    }
}

// Ids follow the order of `selected`. A button that matches no spawned tile, or whose handle is
// dead, is skipped. An empty selection is raised too, so listeners learn that the last choice was
// released.
void PlayedGamesSelectionPresenter::OnSelectionChanged(
    const std::vector<engine::Handle<ui::buttons::UIButton>>& selected) {
    std::vector<std::string> ids;
    for (const auto& button : selected) {
        auto found = std::find_if(_buttonToGameId.begin(), _buttonToGameId.end(),
                                  [&](const auto& pair) { return pair.first == button.TryGet(); });
        if (found != _buttonToGameId.end()) ids.push_back(found->second);
    }
    SelectionChanged.Raise(ids);
}

void PlayedGamesSelectionPresenter::Clear() {
    // The group lets go of its selectors first, so it does not hold on to buttons whose objects
    // are about to be destroyed.
    if (auto* group = _selectorsGroup.TryGet()) group->ClearAllSelectors();
    // Views that are already gone, or queued to go with their parent, are passed over so that none
    // is destroyed twice.
    for (auto& button : _spawnedButtons)
        if (auto* view = button.TryGet(); view && !view->Owner().IsDestroyQueued()) view->Owner().Destroy();
    _spawnedButtons.clear();
    _gameIds.clear();
    _buttonToGameId.clear();
}

void PlayedGamesSelectionPresenter::Dispose() {
    // A listener id of zero means not subscribed, which makes a second Dispose harmless.
    if (auto* group = _selectorsGroup.TryGet(); group && _selectionListener)
        group->SelectionChanged.Remove(_selectionListener);
    _selectionListener = 0;
    Clear();
    _loadedIcons.clear();
}

void PlayedGamesSelectionPresenterInstaller::InstallBindings() {
    const std::string name = "[PlayedGamesSelectionPresenterInstaller]";
    if (!_container) throw std::invalid_argument(name + " Container is not assigned.");
    if (!_selectorsGroup) throw std::invalid_argument(name + " UIButtonSelectorsGroup is not assigned.");
    if (!_buttonPrefab) throw std::invalid_argument(name + " Button prefab is not assigned.");
    // Three of Construct's four arguments are given here; the PlayedGamesSources come from the
    // container. The class is bound as itself as well because the empty-list note asks for it by
    // type.
    RootContainer().BindInterfacesAndSelfTo<PlayedGamesSelectionPresenter>().AsCached().NonLazy().WithArguments(
        _container, _selectorsGroup, _buttonPrefab);
}

}  // namespace menu::adjust_games
