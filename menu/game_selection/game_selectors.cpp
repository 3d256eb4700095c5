/*
 * Builds menu selectors and ties each one to what it starts. The factory looks up the entry's
 * badge, icon, template and model, takes a view from the template's pool, fills it in and wraps
 * view and model in an adapter. From then on a tap goes from the view through the adapter to the
 * model's launch, while a finished download goes the other way and switches off the loading
 * indicator. Initialize has to come before Create, because pools are built under the placement
 * container.
 */
#include "menu/game_selection/game_selectors.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/app_state/app_state.hpp"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

namespace menu::game_selection {

namespace {
// A function-local static gives the process a single slot, constructed on first use. Keeping
// another launcher replaces the one held.
engine::Ref<games::IGameLauncher>& KeptLauncher() {
    static engine::Ref<games::IGameLauncher> launcher;
    return launcher;
}
}  // namespace

void LaunchedGame::Keep(engine::Ref<games::IGameLauncher> launcher) { KeptLauncher() = std::move(launcher); }
const engine::Ref<games::IGameLauncher>& LaunchedGame::Current() { return KeptLauncher(); }
void LaunchedGame::Release() { KeptLauncher().Reset(); }

void SelectorModelBase::SetIsContentLoaded(bool loaded) {
    if (_isContentLoaded == loaded) return;
    // The flag is stored before the event is raised because listeners read it back: the adapter's
    // RefreshLoading asks IsContentLoaded rather than receiving a value.
    _isContentLoaded = loaded;
    LoadingStatusChanged.Raise();
}

GameSelectorModel::GameSelectorModel(games::GameDataRef gameData,
                                     core::initiators::IGameDownloadingStatusProvider* downloads,
                                     engine::Ref<games::IGameLauncher> launcher)
    : _gameData(std::move(gameData)), _downloads(downloads), _launcher(std::move(launcher)) {
    // A game without levels still gets a launcher model, with a null level; otherwise the first
    // level is used.
    auto levels = _gameData->LevelsData();
    _launcherModel = std::make_shared<games::LauncherModel>(_gameData, levels.empty() ? nullptr : levels.front());
    // With no download provider there is nothing to wait for, so `_listener` stays 0 and Dispose
    // has nothing to remove.
    if (!_downloads) {
        SetIsContentLoaded(true);
        return;
    }
    SetIsContentLoaded(_downloads->GetGameLoadingStatus(_gameData->GameId()) ==
                       services::assets::DownloadStatus::Loaded);
    _listener = _downloads->OnGameLoaded.Add(this, &GameSelectorModel::OnGameLoaded);
}

void GameSelectorModel::OnGameLoaded(const std::string& gameId) {
    // The provider reports every game through one event, so other ids are skipped. After the match
    // the state can't change again here, and the subscription is dropped.
    if (gameId != _gameData->GameId()) return;
    SetIsContentLoaded(true);
    Dispose();
}

void GameSelectorModel::Launch() {
    // The launch is not awaited, and this model may go away with the menu scene while it runs.
    // Keeping the launcher first gives it an owner that outlasts the model.
    LaunchedGame::Keep(_launcher);
    _launcher->LaunchGameAsync(_launcherModel).Forget();
}

void GameSelectorModel::Dispose() {
    if (_downloads && _listener) _downloads->OnGameLoaded.Remove(_listener);
    // Zero means not subscribed, which lets OnGameLoaded, the adapter and the destructor all call
    // Dispose in turn.
    _listener = 0;
}

GameSelectorAdapter::GameSelectorAdapter(GameSelectorView& view, engine::Ref<ISelectorModel> model)
    : _view(&view), _model(std::move(model)) {
    view.Show();
    _model->LoadingStatusChanged.Add(this, &GameSelectorAdapter::RefreshLoading);
    _selectedListener = view.Selected.Add(this, &GameSelectorAdapter::Start);
    _loadingListener = view.LoadingClicked.Add(this, [this] { LoadingClicked.Raise(); });
    // The model settles its first state in its constructor, before anyone can listen, and later
    // raises only changes. The view therefore has to be given the current state once by hand.
    RefreshLoading();
}

void GameSelectorAdapter::RefreshLoading() {
    if (auto* view = _view.TryGet()) view->SetLoadingStatus(!_model->IsContentLoaded());
}

void GameSelectorAdapter::Start() {
    // Listeners hear of the choice before the launch begins, so what they do on selection precedes
    // any work of the launcher.
    Selected.Raise();
    _model->Launch();
}

void GameSelectorAdapter::Rotate(float degrees) {
    auto* view = _view.TryGet();
    if (!view || !view->RootContent()) return;
    // The quaternion constructor takes Euler angles in radians, so 90 degrees becomes about 1.571
    // on z, with x and y left at 0. The whole rotation is replaced, so calls don't add up.
    view->RootContent()->GetTransform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 0, degrees))));
}

void GameSelectorAdapter::Dispose() {
    // The destructor calls this too; the flag keeps a view that has already gone back, and may
    // serve another entry, from being returned a second time.
    if (_disposed) return;
    _disposed = true;
    Selected.Clear();
    _model->LoadingStatusChanged.RemoveAll(this);
    _model->Dispose();
    if (auto* view = _view.TryGet()) {
        view->ReturnToPool();
        view->Selected.Remove(_selectedListener);
        view->LoadingClicked.Remove(_loadingListener);
    }
}

GameSelectorsFactory::GameSelectorsFactory(GameSelectorsServices services) : _services(std::move(services)) {
    // The checks read `_services`, since the parameter has already been moved from. The other
    // services may be missing and are tested where they are used.
    if (!_services.selectionProvider) throw std::invalid_argument("selectionProvider");
    if (!_services.instantiate) throw std::invalid_argument("instantiate");
}

void GameSelectorsFactory::Initialize(engine::SceneObject& placementContainer, std::string defaultSelectorsId,
                                      int poolCapacity) {
    _placementContainer = engine::Handle<engine::SceneObject>(&placementContainer);
    _defaultSelectorsId = std::move(defaultSelectorsId);
    EnsurePool(_defaultSelectorsId, poolCapacity);
}

GameSelectorsFactory::Pool& GameSelectorsFactory::EnsurePool(const std::string& templateId, int capacity) {
    // Capacity counts only when the pool is created; an existing pool is returned as it is. The
    // reference stays valid while other templates are added, since std::map doesn't move its
    // elements.
    if (auto found = _pools.find(templateId); found != _pools.end()) return found->second;
    auto* container = _placementContainer.TryGet();
    if (!container) throw std::logic_error("GameSelectorsFactory is not initialized");
    if (!_prefabsHolder) {
        auto& holder = container->GetScene().CreateObject("SelectorTemplates");
        // Templates are instantiated under an inactive parent, so they are not shown themselves
        // and serve only as sources for the pools.
        holder.SetActive(false);
        _prefabsHolder = engine::Handle<engine::SceneObject>(&holder);
    }
    auto& prefab = _services.instantiate(templateId, *_prefabsHolder);
    if (!prefab.GetComponent<GameSelectorView>())
        throw std::invalid_argument("Selector template '" + templateId + "' has no GameSelectorView");
    Pool pool;
    pool.prefab = engine::Handle<engine::SceneObject>(&prefab);
    pool.factory = std::make_unique<foundation::PoolFactory>(prefab, capacity, *container);
    return _pools.emplace(templateId, std::move(pool)).first->second;
}

GameSelectorView& GameSelectorsFactory::TakeView(const std::string& templateId) {
    auto& pool = EnsurePool(templateId, 1);
    auto* view = dynamic_cast<GameSelectorView*>(&pool.factory->GetFreeObject());
    if (!view) throw std::invalid_argument("The pool of '" + templateId + "' holds no GameSelectorView");
    return *view;
}

bool GameSelectorsFactory::CanOffer(const GameViewSettings& settings) const {
    // Video entries are answered by the video models alone; a game needs both the structure and
    // the launcher factory, and then the first game with the id decides.
    if (settings.IsVideo()) return _services.videoSelectors && _services.videoSelectors->CanOffer(settings.GameId);
    if (!_services.gamesStructure || !_services.launcherFactory) return false;
    for (const auto& game : _services.gamesStructure->Structure().GamesData())
        if (game && game->GameId() == settings.GameId) return _services.launcherFactory->CanLaunch(game);
    return false;
}

engine::Ref<GameSelectorAdapter> GameSelectorsFactory::Create(const std::string& category,
                                                              const GameViewSettings& settings) {
    std::shared_ptr<const BadgeViewSettings> badge;
    if (auto view = _services.selectionProvider->ViewSettings())
        for (const auto& candidate : view->GamesBadgesSettings)
            if (candidate && candidate->ContentId == settings.GameId) {
                // The first badge setting for the content wins; later duplicates are ignored.
                badge = candidate;
                break;
            }
    // Only the icon varies for a daily entry, by the count of active days; the badge, game and
    // object name still go by GameId.
    std::string iconId = settings.GameId;
    if (auto* daily = dynamic_cast<const DailyGameViewSettings*>(&settings))
        iconId = daily->GetDailyIconId(foundation::AppState::ActiveDays());
    std::string templateId = settings.HasSelectorsOverride() ? *settings.SelectorsId : _defaultSelectorsId;

    engine::Ref<ISelectorModel> model;
    if (settings.IsVideo()) {
        if (!_services.videoSelectors) throw std::logic_error("No video contents can be offered: " + settings.GameId);
        model = _services.videoSelectors->Create(settings.GameId);
    } else {
        if (!_services.gamesStructure || !_services.launcherFactory)
            throw std::invalid_argument("There is no game with id " + settings.GameId);
        games::GameDataRef game;
        for (const auto& candidate : _services.gamesStructure->Structure().GamesData())
            if (candidate && candidate->GameId() == settings.GameId) {
                game = candidate;
                break;
            }
        if (!game) throw std::invalid_argument("There is no game with id " + settings.GameId);
        // The helper settings are built for the first game and shared by every later launcher of
        // this factory.
        if (!_helpers)
            _helpers = games::ShareHelpersSettings(
                _services.helpersSettings ? _services.helpersSettings->GamesHelpersSettingsConfig() : std::nullopt);
        auto launcher = _services.launcherFactory->Create(game, games::GameSource::Games, *_helpers, category);
        model = engine::New<GameSelectorModel>(game, _services.downloads, launcher);
    }

    // The view is taken only once the model exists, so an unknown id throws before a view leaves
    // the pool.
    auto& view = TakeView(templateId);
    // Named after what it starts, so that it can be told apart by touch.
    view.Owner().SetName(std::string(SelectorNamePrefix) + settings.GameId);
    // A pool keeps the container it was built with, so after another Initialize the view must be
    // moved to the current one.
    if (auto* container = _placementContainer.TryGet()) view.SetParent(*container);
    // The count runs across all templates and rows: the first selector gets 0, the next 1.
    view.SetTileIndex(_tilesMade++);
    view.SetIcon(IconKey(iconId));
    if (!settings.GameLocalizationKey.empty()) view.SetTitle(settings.GameLocalizationKey, _services.texts);
    if (badge)
        view.SetBadge(badge->BadgeType, badge->BadgeLocalizationKey, _services.texts);
    else
        view.DisableBadge();
    return engine::New<GameSelectorAdapter>(view, model);
}

void GameSelectorsFactory::Dispose() {
    // Pools go before the holder, as their factories were built from the templates under it.
    // Clearing the handle lets a later EnsurePool make a new holder.
    _pools.clear();
    if (auto* holder = _prefabsHolder.TryGet()) holder->Destroy();
    _prefabsHolder = nullptr;
}

}  // namespace menu::game_selection
