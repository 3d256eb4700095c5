/*
 * Plays one level of the harvest from the drawn crop to the eaten meal. HarvestGameController
 * picks the level record, passes it to MainGamePart, starts the part and then polls its finished
 * flag to complete the level. Within the part, Update moves Tibo, the camera and their companions,
 * taps become collecting tasks, and triggers on the path lay new ground, stop the camera and stop
 * Tibo. The seventh right crop locks input and unlocks the final part; stopping there starts the
 * combine sequence, which sets the flag. Many steps are coroutines, so they hold a handle to the
 * part and check it after waiting.
 */
#include "games/harvest/harvest_game.hpp"

#include "engine/core/log.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

namespace games::harvest {

namespace {

constexpr std::string_view TutorialPassedKey = "HarvestTutorialPassed";

// Width over height of the screen, for example 1920 by 1080 gives about 1.78. Without a render
// system, or with a height of zero, it falls back to 4:3, which also avoids a division by zero.
float ViewAspect() {
    if (!engine::RenderSystem::Exists()) return 4.0f / 3.0f;
    const glm::ivec2 screen = engine::RenderSystem::Current().ScreenSize();
    return screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 4.0f / 3.0f;
}

}  // namespace

void MainGamePart::Fields(engine::FieldTable<MainGamePart>& t) {
    t.Add("moveDirection", &MainGamePart::_moveDirection);
    t.Add("basket", &MainGamePart::_basket).Required();
    t.Add("aboveBasketPivot", &MainGamePart::_aboveBasketPivot).Required();
    t.Add("baseItem", &MainGamePart::_baseItem).Required();
    t.Add("tibo", &MainGamePart::_tibo).Required();
    t.Add("combine", &MainGamePart::_combine).Required();
    t.Add("progressBar", &MainGamePart::_progressBar).Required();
    t.Add("actionChecker", &MainGamePart::_actionChecker).Required();
    t.Add("winParticles", &MainGamePart::_winParticles).Required();
    t.Add("progressBarPositionToShowInTutorial", &MainGamePart::_progressBarPositionToShowInTutorial).Required();
    t.Add("combinePlayButton", &MainGamePart::_combinePlayButton).Required();
    t.Add("scenery", &MainGamePart::_scenery).Required();
    t.Add("environmentStorage", &MainGamePart::_environmentStorage).Required();
    t.Add("itemStorage", &MainGamePart::_itemStorage).Required();
    t.Add("mealStorage", &MainGamePart::_mealStorage).Required();
    t.Add("speedStorage", &MainGamePart::_speedStorage).Required();
}

// Builds the helpers in order of need: the generator and input controller come first because the
// helpers manager and item factory are given references to them, and the item factory must exist
// before the environments that plant with it. Events are connected last, when the objects their
// handlers use are there.
void MainGamePart::Initialize(Game& game) {
    _game = &game;
    _tutorialPassed.emplace(std::string(TutorialPassedKey), false);
    _itemGenerator = std::make_unique<ItemTypeGenerator>();
    _inputController = std::make_unique<HarvestInputController>(game.SharedInput());
    _helpersManager =
        engine::New<HarvestHelpersManager>(game, *_inputController, *this, game.Parts().Hand,
                                           _progressBarPositionToShowInTutorial, _combinePlayButton, *_tutorialPassed);
    _itemFactory =
        engine::New<ItemFactory>(engine::Ref<engine::TaskScope>(&game.Tasks()), _itemStorage, _basket->FlyItemTo(),
                                 *_baseItem, *_itemGenerator, _aboveBasketPivot->GetTransform(), Owner());
    _environmentFactory = std::make_unique<EnvironmentFactory>(_environmentStorage, *_itemFactory, Owner());
    _speedController = std::make_unique<SpeedController>(_speedStorage);
    _mealFactory = std::make_unique<MealFactory>(_mealStorage, Owner());
    // The base item is only the pattern given to the item factory, so it is not shown itself.
    _baseItem->Owner().SetActive(false);
    _scenery->Initialize();
    // The walk runs right from the start for as long as the levels last.
    _scenery->SetGenerationLimitations(SceneryStart, std::numeric_limits<float>::max());
    SubscribeToEvents();
}

void MainGamePart::SubscribeToEvents() {
    // A lambda cannot be named again for removal, so the listener returned here is kept. The
    // trigger handlers below are removed by object and method instead.
    _itemClickedListener = _inputController->ItemClicked().Add([this](Item* item) { OnItemClick(item); });
    _actionChecker->ExitTrigger().Add(this, &MainGamePart::OnExitTriggerEntered);
    _actionChecker->StopTiboTrigger().Add(this, &MainGamePart::OnStopTiboTriggerEntered);
    _actionChecker->StopCameraTrigger().Add(this, &MainGamePart::OnStopCameraTriggerEntered);
}

void MainGamePart::UnSubscribeFromEvents() {
    if (_inputController && _itemClickedListener) _inputController->ItemClicked().Remove(*_itemClickedListener);
    // Cleared after removal because this can run twice: the controller disposes of the part when
    // it is destroyed, and the part does so again in its own OnDestroyed.
    _itemClickedListener.reset();
    if (_actionChecker) {
        _actionChecker->ExitTrigger().Remove(this, &MainGamePart::OnExitTriggerEntered);
        _actionChecker->StopTiboTrigger().Remove(this, &MainGamePart::OnStopTiboTriggerEntered);
        _actionChecker->StopCameraTrigger().Remove(this, &MainGamePart::OnStopCameraTriggerEntered);
    }
}

// Must run before StartGamePartAsync, which looks up the crop drawn here. The record is kept by
// pointer, so the level table must not change while the level runs. The generator is told the
// drawn crop as well, so that planting and the tap check agree on it.
void MainGamePart::SetLevelData(const LevelData& levelData, bool isFirstLevelInSession) {
    _levelData = &levelData;
    _isFirstLevelInSession = isFirstLevelInSession;
    _itemToCollect = _itemGenerator->GetRandomItemType(levelData.AvailableItems);
    _itemGenerator->SetCollectableType(_itemToCollect);
}

std::string MainGamePart::LevelId() const {
    // The empty result before the first level makes HarvestGameController::LevelId fall back to
    // the base game's id.
    if (!_levelData) return {};
    return HarvestLevelId(_levelData->Environment, _itemToCollect);
}

// Sets the level up with input locked and returns once Tibo walks and taps are accepted. The scene
// is prepared first, then Tibo's opening animation and the progress bar are awaited one after the
// other, so nothing moves along the path until both are done.
engine::Task<> MainGamePart::StartGamePartAsync() {
    _helpersManager->RegisterHelpers();
    _winParticles->SetActive(false);
    _inputController->SetIsLocked(true);
    _isPartFinished = false;
    InitializeSceneObjects();
    if (_isFirstLevelInSession) PlayLocalizedVoiceOver(HarvestAudioEnum::The_harvest_is_ripe_its_time_to_gather_it);
    co_await _tibo->PlayAnimationAsync(TiboAnimation::Tibo_bin_stop_1, false);
    co_await _progressBar->SetVisibilityOnScreenAsync(true);
    _game->PlayEffect(HarvestAudioEnum::Tap_7);
    // The seconds of the set-up were no child's idling.
    _game->Hints().Reset(HintTrigger::Idle);
    // A child who has not passed the tutorial sees it to the end before the walk begins. Once it
    // is passed, the first level of a session still runs the same action, but alongside the walk;
    // later levels skip it.
    if (!_tutorialPassed->Value())
        co_await _helpersManager->InvokeActionAsync(HarvestHelpersManager::IntroTutorial);
    else if (_isFirstLevelInSession)
        foundation::FrameTaskExtensions::Run(_helpersManager->InvokeActionAsync(HarvestHelpersManager::IntroTutorial));
    InitializeMovers();
    foundation::FrameTaskExtensions::Run(_tibo->PlayAnimationAsync(TiboAnimation::Tibo_bin_walk, true));
    _inputController->SetIsLocked(false);
}

// Puts the scene into its starting state for the drawn crop. The camera goes first because the
// scenery is laid around it, and the environment must be fetched before Tibo and the action
// checker, which both start at its initial position.
void MainGamePart::InitializeSceneObjects() {
    auto& camera = _game->Camera().GetTransform();
    camera.SetPosition(CameraStart);
    _itemData = &_itemStorage.GetItemData(_itemToCollect);
    // The fill is copied for the level, so the portions shown in the basket do not alter the
    // authored template.
    auto& fill = engine::CloneSceneObject(_itemData->BasketView.Get(), &Owner());
    _basket->Initialize(&fill, ItemToCollectCount, &_tibo->BasketPivot());
    _progressBar->Initialize(*_itemData);
    _environment = &_environmentFactory->GetEnvironment(_levelData->Environment, _itemToCollect);
    _tibo->Initialize(_environment->InitialTiboPosition());
    _actionChecker->Initialize(_environment->InitialTiboPosition());
    _combine->Initialize(*_mealFactory, *_game);
    // Read after Tibo has been put at his start, because the basket was given his pivot and its
    // position depends on where he stands.
    _aboveBasketPivot->GetTransform().SetPosition(_basket->GetTransform().Position() + AboveBasketOffset);
    _scenery->Reset();
    _sceneryStarted = true;
    // Updated at once, so the view is already filled before the next frame's Update.
    UpdateScenery();
}

// The four objects share a direction and a speed and so keep their distances: the camera stays
// with Tibo, the checker meets the triggers with him, and collected crops still fly to a point
// above the basket.
void MainGamePart::InitializeMovers() {
    auto* camera = &_game->Camera().Owner();
    _objectMovers.clear();
    _objectMovers.emplace_back(_moveDirection, &_tibo->Owner());
    _objectMovers.emplace_back(_moveDirection, camera);
    _objectMovers.emplace_back(_moveDirection, &_actionChecker->Owner());
    _objectMovers.emplace_back(_moveDirection, _aboveBasketPivot.TryGet());
    _moving = true;
}

void MainGamePart::Update(const engine::FrameTime& time) {
    if (_moving)
        for (auto& mover : _objectMovers)
            if (mover.HasObject()) mover.Update(time.deltaTime, _speedController->Speed());
    // Runs after the movers, so that the scenery is laid around the camera's new position. It does
    // not depend on _moving and goes on after Tibo has stopped.
    if (_sceneryStarted) UpdateScenery();
}

void MainGamePart::UpdateScenery() {
    if (!_game) return;
    const auto& camera = _game->Camera();
    const float x = camera.GetTransform().Position().x;
    // The orthographic size is half the view's height: a size of 5 at an aspect of 1.5 gives a
    // height of 10 and a width of 15.
    const float width = 2 * camera.OrthographicSize() * ViewAspect();
    _scenery->UpdateEnvironment(x, width * SceneryWidths);
}

void MainGamePart::OnItemClick(Item* item) {
    if (!item || !item->IsTappable()) return;
    // Not awaited, so the child can tap another crop while this one is still in flight.
    foundation::FrameTaskExtensions::Run(InvokeItemClickActionAsync(engine::Handle<Item>(item)));
}

engine::Task<> MainGamePart::InvokeItemClickActionAsync(engine::Handle<Item> item) {
    if (item->Type() == _itemToCollect)
        co_await ClickRightItemAsync(item, false);
    else
        co_await ClickWrongItemAsync(item);
}

engine::Task<> MainGamePart::ClickRightItemAsync(engine::Handle<Item> item, bool isTutorial) {
    // Taken before the count goes up and kept across the wait, since other taps may raise the
    // count while this crop flies. For the third crop the slot is 2, whatever the count is when it
    // lands.
    const int slot = _collectedItemsCount;
    _game->PlayEffect(HarvestAudioEnum::Tap_13);
    _game->Vibrate();
    // In the tutorial neither the speed nor Tibo's animation changes, and the count is not raised
    // here.
    if (!isTutorial) {
        const float cameraX = _game->Camera().GetTransform().Position().x;
        // A crop to the right of the view's centre was caught early and speeds the walk up by one
        // step; one at the centre or to the left slows it by one.
        _speedController->ChangeSpeed(item->GetTransform().Position().x > cameraX ? +1 : -1);
        foundation::FrameTaskExtensions::Run(_tibo->PlayAnimationSequenceAsync(
            {{TiboAnimation::Tibo_bin_walk_correct, false}, {TiboAnimation::Tibo_bin_walk, true}}));
        ShowProgressBarStar();
    }
    _game->HoldForLevel(_game->PlayVoice(engine::EnumKey(item->AudioType())));
    // Settled before the wait, so the tap that brings the count to 7 is the one that ends the
    // level, and FinishLevel locks input at once instead of when the crop lands.
    const bool finished = _collectedItemsCount == ItemToCollectCount;
    if (finished) FinishLevel();
    engine::Handle<MainGamePart> self(this);
    co_await item->CollectCorrectAsync();
    // The part may be destroyed while the crop flies, so no member is touched before this check.
    if (!self) co_return;
    _basket->AddNewItemToBasket(slot);
    // The bar stays up until the last crop is in the basket.
    if (finished) co_await _progressBar->SetVisibilityOnScreenAsync(false);
}

// A wrong crop costs nothing but the reaction: the count, the stars and the walking speed stay as
// they are.
engine::Task<> MainGamePart::ClickWrongItemAsync(engine::Handle<Item> item) {
    _game->PlayEffect(HarvestAudioEnum::Mistake_6);
    _game->VibrateError();
    foundation::FrameTaskExtensions::Run(_tibo->PlayAnimationSequenceAsync(
        {{TiboAnimation::Tibo_bin_walk_mistake, false}, {TiboAnimation::Tibo_bin_walk, true}}));
    co_await item->CollectWrongAsync();
}

void MainGamePart::ShowProgressBarStar() {
    engine::Handle<Game> game = _game;
    // The star is shown by the count before it goes up, so the first one is star 0. The callback
    // holds a handle to the game, because it may run after the game is gone.
    _progressBar->ShowStar(_collectedItemsCount, [game] {
        if (game) game->PlayEffect(HarvestAudioEnum::Tap_14);
    });
    ++_collectedItemsCount;
}

// Ends the collecting but not the walk. Tibo still has to reach the final part, so the environment
// is told to finish its cycle and the speed is set to SuperFast by type, since stepping could not
// pass Fast. That speed holds until Reset.
void MainGamePart::FinishLevel() {
    _helpersManager->UnRegisterAllHelpers();
    _inputController->SetIsLocked(true);
    _environment->UnlockFinalPart([this] { SpawnCombine(); });
    _speedController->ChangeSpeed(SpeedType::SuperFast);
}

void MainGamePart::SpawnCombine() {
    // A final part without a place for the combine gives null, and the combine is then not set up.
    if (auto* place = _environment->FinalPartCombineTransform()) _combine->SetUp(*place);
}

void MainGamePart::OnExitTriggerEntered() {
    // There is no environment before the first level starts or after a Reset, so a trigger met
    // then is ignored.
    if (_environment) _environment->CreateNextPart();
}

void MainGamePart::OnStopCameraTriggerEntered() {
    auto* camera = &_game->Camera().Owner();
    // Only the camera's mover is dropped; the others keep going, so Tibo walks on within a view
    // that stands still.
    std::erase_if(_objectMovers, [camera](const ObjectMover& mover) { return mover.Object() == camera; });
}

void MainGamePart::OnStopTiboTriggerEntered() { foundation::FrameTaskExtensions::Run(OnStopTiboTriggerEnteredAsync()); }

engine::Task<> MainGamePart::OnStopTiboTriggerEnteredAsync() {
    for (auto& mover : _objectMovers) mover.Dispose();
    _objectMovers.clear();
    _moving = false;
    // FinishLevel has taken the walking helpers off, so those for the combine are set up here,
    // before the sequence that needs them.
    _helpersManager->PrepareHelpersForCombine();
    co_await CompleteLevelAsync();
}

// Plays the ending in order: basket to the combine, crops to a meal, the meal eaten, then the win
// effects and voice. The steps that must finish are awaited, while Tibo's animations run beside
// them.
engine::Task<> MainGamePart::CompleteLevelAsync() {
    engine::Handle<MainGamePart> self(this);
    _tibo->UpdateHeadSortingOrder();
    foundation::FrameTaskExtensions::Run(_tibo->PlayAnimationAsync(TiboAnimation::Tibo_bin_stop_2, false));
    co_await _basket->MoveAsync(&_combine->ItemPivot().Owner(), BasketToCombineSeconds);
    if (!self) co_return;
    // Loops while the combine is worked and the meal is made and eaten; it is stopped before the
    // closing animations so that the two do not compete.
    foundation::FrameTaskExtensions::Run(_tibo->PlayLoopedAnimationSequenceAsync(
        {{TiboAnimation::Tibo_stop_idle_1, false}, {TiboAnimation::Tibo_stop_idle_2, false}}));
    _game->PlayEffect(HarvestAudioEnum::Disposal_garbage_1);
    engine::Handle<BasketView> basket = _basket;
    auto meal = co_await _combine->TransformItemToMealAsync(
        *_itemData,
        [basket] {
            if (basket) basket->Owner().SetActive(false);
        },
        [self] {
            if (!self) return;
            self->StopVoiceOvers();
            self->_helpersManager->UnRegisterAllHelpers();
        });
    if (!self || !meal) co_return;
    co_await meal->ConsumeAsync(_tibo, engine::Handle<GamePartHost>(_game.TryGet()));
    if (!self) co_return;
    _winParticles->SetActive(true);
    auto& particles = _winParticles->GetTransform();
    const glm::vec3 at = particles.Position();
    // The camera has travelled along the path, so the particles are brought to its x; their
    // authored height and depth are kept.
    particles.SetPosition({_game->Camera().GetTransform().Position().x, at.y, at.z});
    for (auto* system : _winParticles->GetComponentsInChildren<engine::ParticleSystem>(false)) system->Play();
    _game->PlayEffect(HarvestAudioEnum::Win_7);
    _game->CelebrateWin();
    _tibo->StopLoopedAnimation();
    foundation::FrameTaskExtensions::Run(_tibo->PlayAnimationSequenceAsync(
        {{TiboAnimation::Tibo_stop_idle_2, false}, {TiboAnimation::Tibo_stop_idle_1, false}}));
    PlayLocalizedVoiceOver(_winVoiceOvers.Get());
    // Waits for the spoken praise and a pause, because the flag set below lets the controller
    // complete the level.
    co_await engine::Delay(LengthOf(_localizedVoiceover.Stream()) + WinPause);
    if (!self) co_return;
    _isPartFinished = true;
}

// Looks for an asked crop ahead of the camera and returns it once it can be seen, or an empty
// handle when stopped. The list is searched from the newest crop back: a visible match is returned
// at once, otherwise each match replaces the last, so the earliest planted one remains. With the
// camera at 5, a half width of 6 and crops planted at 12 and then 30, neither is visible and the
// one at 12 is awaited.
engine::Task<engine::Handle<Item>> MainGamePart::FindItemToCollectOnSceneAsync(std::function<bool()> stop) {
    engine::Handle<MainGamePart> self(this);
    engine::Handle<Item> candidate;
    while (!candidate) {
        if (!self || (stop && stop())) co_return engine::Handle<Item>{};
        if (_environment) {
            const float cameraX = _game->Camera().GetTransform().Position().x;
            const auto& items = _environment->Items();
            for (auto it = items.rbegin(); it != items.rend(); ++it) {
                const auto& item = *it;
                if (!item || !item->IsTappable() || item->Type() != _itemToCollect) continue;
                // Crops at or behind the centre are about to leave the view as the camera moves
                // right, so they are not offered.
                if (item->GetTransform().Position().x <= cameraX) continue;
                if (IsVisible(item.Get())) co_return item;
                candidate = item;
            }
        }
        // Without a match the search waits a frame, giving the walk time to lay new parts.
        if (!candidate) co_await engine::NextFrame();
    }
    co_await engine::Until([self, candidate, stop] {
        return !self || !candidate || (stop && stop()) || self->IsVisible(candidate.Get());
    });
    // The wait can end for reasons other than the crop coming into view, and the child may have
    // tapped it meanwhile, so everything is checked again.
    if (!self || !candidate || (stop && stop()) || !candidate->IsTappable()) co_return engine::Handle<Item>{};
    co_return candidate;
}

// Tests the middle of the picture against the view, edges included, and ignores depth. With the
// camera at x 10, a size of 5 and an aspect of 1.5, x from 2.5 to 17.5 counts as visible.
bool MainGamePart::IsVisible(const Item& item) const {
    const auto& camera = _game->Camera();
    const glm::vec3 at = item.SpriteTransform().Position();
    const glm::vec3 centre = camera.GetTransform().Position();
    const float halfHeight = camera.OrthographicSize();
    const float halfWidth = halfHeight * ViewAspect();
    return std::abs(at.x - centre.x) <= halfWidth && std::abs(at.y - centre.y) <= halfHeight;
}

void MainGamePart::PlayTapVoiceOver() {
    // Kept apart from the other voice-over, so that starting one does not lose hold of the other
    // and StopVoiceOvers can end both.
    _tapVoiceOver = _game->PlayVoice(IsFruit(_itemToCollect) ? HarvestAudioEnum::Tap_on_the_fruit
                                                             : HarvestAudioEnum::Tap_on_the_vegetable);
}

void MainGamePart::PlayLocalizedVoiceOver(HarvestAudioEnum key) { _localizedVoiceover = _game->PlayVoice(key); }

void MainGamePart::StopVoiceOvers() {
    _tapVoiceOver.Stop(true);
    _localizedVoiceover.Stop(true);
}

// Brings the part back to its state before a level. Helpers and voices stop first, then the
// movers, and only then is the environment emptied and put away. The level record and drawn crop
// are left alone, so LevelId goes on naming the past level until SetLevelData.
void MainGamePart::Reset() {
    if (_helpersManager) {
        _helpersManager->UnRegisterAllHelpers();
        _helpersManager->ResetAllActions();
        _helpersManager->ResetHand();
    }
    StopVoiceOvers();
    _combine->Reset();
    _tibo->ClearAnimation();
    _tibo->SetAnimationTimeScale(1);
    _objectMovers.clear();
    _moving = false;
    if (_environment) {
        _environment->Reset();
        _environmentFactory->ReturnEnvironment(_environment.Get());
    }
    _environment = {};
    if (_itemGenerator) _itemGenerator->Reset();
    if (_speedController) _speedController->Reset();
    _isPartFinished = false;
    // The count must be back at zero, as it picks both the next star and the basket slot and
    // decides when the level ends.
    _collectedItemsCount = 0;
}

// Can be called more than once and on a part that was never initialised, hence the checks on what
// Initialize creates.
void MainGamePart::Dispose() {
    UnSubscribeFromEvents();
    if (_inputController) _inputController->UnSubscribe();
    if (_helpersManager) _helpersManager->Dispose();
}

void MainGamePart::OnDestroyed() { Dispose(); }

void HarvestGameController::Fields(engine::FieldTable<HarvestGameController>& t) {
    t.Add("mainGamePart", &HarvestGameController::_mainGamePart).Required();
    t.Add("levelDataStorage", &HarvestGameController::_levelDataStorage).Required();
}

std::string HarvestGameController::LevelId() const {
    const std::string id = _mainGamePart ? _mainGamePart->LevelId() : std::string();
    return id.empty() ? Game::LevelId() : id;
}

std::optional<std::string> HarvestGameController::BackgroundMusicKey() const {
    return engine::EnumKey(HarvestAudioEnum::Background_music_16).ToString();
}

void HarvestGameController::InitializeGamePlay() {
    Game::InitializeGamePlay();
    Camera();  // the walk moves the game's camera: a scene without one fails here, naming it
    Fader();   // and the tutorial dims the field
    _mainGamePart->Initialize(*this);
}

void HarvestGameController::InitializeHelpers() {
    Game::InitializeHelpers();
    // Needs the helpers manager that MainGamePart::Initialize makes, so InitializeGamePlay has to
    // run before this.
    _mainGamePart->Helpers().RegisterAll(Hints());
}

engine::Task<> HarvestGameController::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::logic_error("levelData");
    // Asked before the first wait, so that nothing done while the level starts can change the
    // answer.
    const bool firstLevel = IsFirstLevelInSession();
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData), firstLevel);
}

engine::Task<> HarvestGameController::StartProcessAsync(LevelRef levelData, bool firstLevel) {
    PlayBackgroundMusic(1);
    // Comes before the base start, so that LevelId already names the new field and crop when the
    // base game runs. It must also read the id before levelData is moved away; an unknown id
    // throws here, before the base level has started.
    _mainGamePart->SetLevelData(_levelDataStorage.GetLevelData(levelData->Id()), firstLevel);
    co_await Game::StartLevelAsync(std::move(levelData));
    co_await _mainGamePart->StartGamePartAsync();
    // Left running on its own, so starting a level returns when play begins and not when it ends.
    foundation::FrameTaskExtensions::Run(RunLevelLoopAsync());
}

engine::Task<> HarvestGameController::RunLevelLoopAsync() {
    engine::Handle<HarvestGameController> self(this);
    // The handle is tested first, which ends the wait without touching the part when the
    // controller has been destroyed.
    co_await engine::Until([self] { return !self || self->_mainGamePart->IsPartFinished(); });
    if (!self) co_return;
    co_await CompleteLevelAsync();
}

engine::Task<> HarvestGameController::PrepareNextLevelAsync() {
    // Clears the finished flag along with the rest, so the loop started for the next level does
    // not complete it at once.
    _mainGamePart->Reset();
    co_await Game::PrepareNextLevelAsync();
}

void HarvestGameController::OnDestroyed() {
    // Done before the base is torn down, because the part's listeners and helpers are tied to the
    // game's shared input and hints.
    if (_mainGamePart) _mainGamePart->Dispose();
    Game::OnDestroyed();
}

}  // namespace games::harvest
