#pragma once
// One entry of a category row: a selector view from its template's pool, with the model that can
// launch the entry and follows whether its content is downloaded. Games launch through their
// launcher; video contents through the selector models that the video lessons register (an entry
// of a kind nobody registered is not offered).

#include "core/initiators/game_downloading_status_provider.hpp"
#include "games/framework/data/games_structure.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "games/framework/launch/scene_game_starter.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "menu/game_selection/game_selector_views.hpp"

#include <map>

namespace menu::game_selection {

class ISelectorModel : public virtual engine::Object {
public:
    virtual const std::string& ContentId() const = 0;
    virtual bool IsContentLoaded() const = 0;
    engine::Event<> LoadingStatusChanged;
    // Starts the content without waiting for it.
    virtual void Launch() = 0;
    virtual void Dispose() = 0;
};

class SelectorModelBase : public ISelectorModel {
public:
    bool IsContentLoaded() const final { return _isContentLoaded; }

protected:
    // Raises LoadingStatusChanged only on a change.
    void SetIsContentLoaded(bool loaded);

private:
    bool _isContentLoaded = false;
};

// The launcher of the game being played: it outlives the menu scene that started it, until the
// next menu entry or the next launch. Process-wide; Release forgets it.
class LaunchedGame final {
public:
    static void Keep(engine::Ref<games::IGameLauncher> launcher);
    static const engine::Ref<games::IGameLauncher>& Current();
    static void Release();
};

class GameSelectorModel final : public SelectorModelBase {
public:
    // Without a download status every game's content counts as present (it ships with the app).
    GameSelectorModel(games::GameDataRef gameData, core::initiators::IGameDownloadingStatusProvider* downloads,
                      engine::Ref<games::IGameLauncher> launcher);
    ~GameSelectorModel() override { Dispose(); }

    const std::string& ContentId() const override { return _gameData->GameId(); }
    void Launch() override;
    void Dispose() override;
    const engine::Ref<games::IGameLauncher>& Launcher() const noexcept { return _launcher; }

private:
    void OnGameLoaded(const std::string& gameId);

    games::GameDataRef _gameData;
    core::initiators::IGameDownloadingStatusProvider* _downloads;
    engine::Ref<games::IGameLauncher> _launcher;
    std::shared_ptr<const games::ILauncherModel> _launcherModel;
    engine::ListenerId _listener = 0;
};

// Makes the models of video content entries; the video lessons register one.
class IVideoContentSelectorModels {
public:
    virtual ~IVideoContentSelectorModels() = default;
    // Throws std::invalid_argument for an id that no content has.
    virtual engine::Ref<ISelectorModel> Create(const std::string& contentId) = 0;
    // Whether a tap on the content's selector would open it.
    virtual bool CanOffer(const std::string& contentId) = 0;
};

class IContentSelectorAdapter : public IRotatable {
public:
    virtual const std::string& ContentId() const = 0;
    engine::Event<> Selected;
    engine::Event<> LoadingClicked;
    virtual void Dispose() = 0;
};

class GameSelectorAdapter final : public engine::Object, public IContentSelectorAdapter {
public:
    GameSelectorAdapter(GameSelectorView& view, engine::Ref<ISelectorModel> model);
    ~GameSelectorAdapter() override { Dispose(); }

    const std::string& ContentId() const override { return _model->ContentId(); }
    void Rotate(float degrees) override;
    void Dispose() override;
    GameSelectorView* View() const { return _view.TryGet(); }

private:
    void RefreshLoading();
    void Start();

    engine::Handle<GameSelectorView> _view;
    engine::Ref<ISelectorModel> _model;
    engine::ListenerId _selectedListener = 0;
    engine::ListenerId _loadingListener = 0;
    bool _disposed = false;
};

// Makes one scene object from a template key under a parent (the content pack's templates).
using TemplateInstantiator = std::function<engine::SceneObject&(const std::string& key, engine::SceneObject& parent)>;

struct GameSelectorsServices {
    IGameSelectionProvider* selectionProvider = nullptr;
    // Games are offered only where the app has both.
    games::IGamesStructureProvider* gamesStructure = nullptr;
    games::IGameLauncherFactory* launcherFactory = nullptr;
    // None: every game's content ships with the app.
    core::initiators::IGameDownloadingStatusProvider* downloads = nullptr;
    // Optional: the hint settings, and the video content models.
    games::IHelpersSettingsProvider* helpersSettings = nullptr;
    IVideoContentSelectorModels* videoSelectors = nullptr;
    TemplateInstantiator instantiate;
    TextResolver texts;
};

class GameSelectorsFactory final {
public:
    static constexpr std::string_view IconsRootPath = "GameSelection";
    // A selector's object is named this followed by its content id.
    static constexpr std::string_view SelectorNamePrefix = "GameSelector_";

    // Throws std::invalid_argument naming a required service that is missing.
    explicit GameSelectorsFactory(GameSelectorsServices services);
    ~GameSelectorsFactory() { Dispose(); }
    GameSelectorsFactory(const GameSelectorsFactory&) = delete;
    GameSelectorsFactory& operator=(const GameSelectorsFactory&) = delete;

    // Selectors made next go under `placementContainer`; the default template's pool is prewarmed
    // with `poolCapacity` views when it is new.
    void Initialize(engine::SceneObject& placementContainer, std::string defaultSelectorsId, int poolCapacity);
    // Throws std::invalid_argument for an entry whose game or content is unknown or whose template
    // has no selector view; std::logic_error for a video entry while no video selectors exist.
    engine::Ref<GameSelectorAdapter> Create(const std::string& category, const GameViewSettings& settings);
    // Whether an entry of that kind can be offered now: a game must be known and have something to
    // play (the name game a name with letters to trace).
    bool CanOffer(const GameViewSettings& settings) const;
    // Forgets the templates and pools; the views stay with their rows.
    void Dispose();

    static std::string IconKey(const std::string& iconId) { return std::string(IconsRootPath) + "/" + iconId; }

private:
    struct Pool {
        engine::Handle<engine::SceneObject> prefab;
        std::unique_ptr<foundation::PoolFactory> factory;
    };
    Pool& EnsurePool(const std::string& templateId, int capacity);
    GameSelectorView& TakeView(const std::string& templateId);

    GameSelectorsServices _services;
    std::map<std::string, Pool> _pools;
    engine::Handle<engine::SceneObject> _placementContainer;
    engine::Handle<engine::SceneObject> _prefabsHolder;
    int _tilesMade = 0;  // selectors made, for their tiles' colours in turn
    std::string _defaultSelectorsId;
    std::optional<games::SharedHelpersSettings> _helpers;
};

}  // namespace menu::game_selection
