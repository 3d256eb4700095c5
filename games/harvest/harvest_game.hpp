#pragma once
// The harvest game: Tibo walks with a basket through a field or a garden, and the child taps the
// crop each level asks for as it passes. Seven of them fill the basket; the path then ends at a
// combine that turns them into a juice, a salad or grilled vegetables, Tibo drinks or eats it, and
// the level is won. A right tap ahead of Tibo's view speeds the walk up, one behind slows it down.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/harvest/harvest_combine.hpp"
#include "games/harvest/harvest_environment.hpp"
#include "games/harvest/harvest_helpers.hpp"
#include "games/harvest/harvest_items.hpp"
#include "games/harvest/harvest_progress_bar.hpp"
#include "games/harvest/harvest_walk.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace games::harvest {

// Runs the levels of the harvest: builds the walk's working objects once, then sets up, plays and
// clears each level.
class MainGamePart final : public engine::Component {
public:
    static constexpr float BasketToCombineSeconds = 0.33f;
    static constexpr float WinPause = 0.5f;
    static constexpr glm::vec3 CameraStart{0, 0, -10};
    static constexpr glm::vec3 AboveBasketOffset{0, 2.5f, 0};
    // How far ahead of and behind the camera the scenery is laid, in view widths.
    static constexpr float SceneryWidths = 1.5f;
    // Where the scenery begins, well behind the start at every screen shape.
    static constexpr float SceneryStart = -40;

    static void Fields(engine::FieldTable<MainGamePart>& t);

    void Initialize(Game& game);
    // Draws the crop asked for from the level's crops.
    void SetLevelData(const LevelData& levelData, bool isFirstLevelInSession);
    engine::Task<> StartGamePartAsync();
    bool IsPartFinished() const noexcept { return _isPartFinished; }
    // The field, then the crop asked for ("Garden_Apple").
    std::string LevelId() const;

    // The next asked-for crop ahead of the camera, once it is on the screen; none when `stop`
    // says so first.
    engine::Task<engine::Handle<Item>> FindItemToCollectOnSceneAsync(std::function<bool()> stop);
    engine::Task<> ClickRightItemAsync(engine::Handle<Item> item, bool isTutorial);
    void ShowProgressBarStar();
    void PlayTapVoiceOver();
    void PlayLocalizedVoiceOver(HarvestAudioEnum key);
    void StopVoiceOvers();
    void Reset();
    void Dispose();

    // For the player and tests.
    ItemType ItemToCollect() const noexcept { return _itemToCollect; }
    int CollectedItemsCount() const noexcept { return _collectedItemsCount; }
    bool TakesTaps() const { return _inputController && !_inputController->IsLocked(); }
    bool IsVisible(const Item& item) const;
    EnvironmentController* Environment() const { return _environment.TryGet(); }
    CombineView& Combine() const { return *_combine; }
    BasketView& Basket() const { return *_basket; }
    HarvestProgressBar& ProgressBar() const { return *_progressBar; }
    TiboHarvestBehaviour& Tibo() const { return *_tibo; }
    const SpeedController& Speed() const { return *_speedController; }
    HarvestHelpersManager& Helpers() const { return *_helpersManager; }

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void SubscribeToEvents();
    void UnSubscribeFromEvents();
    void InitializeSceneObjects();
    void InitializeMovers();
    void OnItemClick(Item* item);
    engine::Task<> InvokeItemClickActionAsync(engine::Handle<Item> item);
    engine::Task<> ClickWrongItemAsync(engine::Handle<Item> item);
    void FinishLevel();
    void SpawnCombine();
    void OnExitTriggerEntered();
    void OnStopCameraTriggerEntered();
    void OnStopTiboTriggerEntered();
    engine::Task<> OnStopTiboTriggerEnteredAsync();
    engine::Task<> CompleteLevelAsync();
    void UpdateScenery();

    // Authored.
    glm::vec3 _moveDirection{1, 0, 0};
    engine::Handle<BasketView> _basket;
    engine::Handle<engine::SceneObject> _aboveBasketPivot;
    engine::Handle<Item> _baseItem;
    engine::Handle<TiboHarvestBehaviour> _tibo;
    engine::Handle<CombineView> _combine;
    engine::Handle<HarvestProgressBar> _progressBar;
    engine::Handle<ActionCheckerController> _actionChecker;
    engine::Handle<engine::SceneObject> _winParticles;
    engine::Handle<engine::SceneObject> _progressBarPositionToShowInTutorial;
    engine::Handle<engine::SceneObject> _combinePlayButton;
    engine::Handle<effects::EnvironmentGenerator> _scenery;
    std::vector<EnvironmentData> _environmentStorage;
    ItemStorage _itemStorage;
    MealStorage _mealStorage;
    SpeedStorage _speedStorage;

    foundation::RandomList<HarvestAudioEnum> _winVoiceOvers{
        {HarvestAudioEnum::Good_job_will_you_help_me_with_the_next_garden,
         HarvestAudioEnum::You_done_a_great_job_but_have_more_food_to_gather}};

    engine::Handle<Game> _game;
    std::optional<foundation::PlayerPrefsBool> _tutorialPassed;
    std::unique_ptr<ItemTypeGenerator> _itemGenerator;
    std::unique_ptr<HarvestInputController> _inputController;
    engine::Ref<HarvestHelpersManager> _helpersManager;
    engine::Ref<ItemFactory> _itemFactory;
    std::unique_ptr<EnvironmentFactory> _environmentFactory;
    std::unique_ptr<SpeedController> _speedController;
    std::unique_ptr<MealFactory> _mealFactory;

    const LevelData* _levelData = nullptr;
    bool _isFirstLevelInSession = false;
    ItemType _itemToCollect = ItemType::None;
    const ItemData* _itemData = nullptr;
    engine::Handle<EnvironmentController> _environment;
    std::vector<ObjectMover> _objectMovers;
    bool _moving = false;
    int _collectedItemsCount = 0;
    bool _isPartFinished = false;
    HeldSound _tapVoiceOver;
    HeldSound _localizedVoiceover;
    std::optional<engine::ListenerId> _itemClickedListener;
    bool _sceneryStarted = false;
};

class HarvestGameController final : public Game {
public:
    static void Fields(engine::FieldTable<HarvestGameController>& t);

    std::string LevelId() const override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;

    MainGamePart& Part() const { return *_mainGamePart; }
    const LevelsDataStorage& Levels() const noexcept { return _levelDataStorage; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData, bool firstLevel);
    engine::Task<> RunLevelLoopAsync();

    engine::Handle<MainGamePart> _mainGamePart;
    LevelsDataStorage _levelDataStorage;
};

}  // namespace games::harvest
