/*
 * Runs a hidden objects level from its id to the closing celebration. StartLevelAsync chooses a
 * location, loads its field scene and fills field and panel; taps then return through ItemClicked
 * and are judged in ProcessItemClickAsync. Targets are counted twice, once when tapped and once
 * when they have arrived in the panel, and the second count starts the finale.
 * PrepareNextLevelAsync destroys the field, without which the next level would keep the old one.
 */
#include "games/hidden_objects/hidden_objects_game.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/scene/scene.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/hidden_objects/fun_items.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::hidden_objects {

void ViewTypeData::Fields(engine::FieldTable<ViewTypeData>& t) {
    t.Add("category", &ViewTypeData::Category).Required();
    t.Add("view", &ViewTypeData::View).Required();
}

void LocationData::Fields(engine::FieldTable<LocationData>& t) {
    t.Add("location", &LocationData::Location).Required();
    t.Add("itemsPanel", &LocationData::ItemsPanel).Required();
    t.Add("gameField", &LocationData::GameField).Required();
}

void HiddenObjectsGameController::Fields(engine::FieldTable<HiddenObjectsGameController>& t) {
    t.Add("gameItemsConfig", &HiddenObjectsGameController::_gameItemsConfig).Required();
    t.Add("fakeObjectsNumberData", &HiddenObjectsGameController::_fakeObjectsNumberData).Required();
    t.Add("viewTypes", &HiddenObjectsGameController::_viewTypes).Required();
    t.Add("locationsData", &HiddenObjectsGameController::_locationsData).Required();
    t.Add("categoryLocations", &HiddenObjectsGameController::_categoryLocations).Required();
    t.Add("endConfetty", &HiddenObjectsGameController::_endConfetty).Required();
    t.Add("gameFieldContainer", &HiddenObjectsGameController::_gameFieldContainer).Required();
    // Optional: without a backdrop the scenery stays inside the loaded field.
    t.Add("backdrop", &HiddenObjectsGameController::_backdrop);
    // Optional: InitializeGamePlay falls back to the hand from Parts() when none is set.
    t.Add("helpHand", &HiddenObjectsGameController::_helpHand);
    t.Add("winCelebration", &HiddenObjectsGameController::_winCelebration).Required();
}

std::optional<std::string> HiddenObjectsGameController::BackgroundMusicKey() const {
    return engine::EnumKey(HiddenObjectsAudioEnum::Background_Music_18).ToString();
}

// The order of construction matters. The noise controller is given a pointer to the boarding
// storage, and the helper manager takes references to the touch and noise controllers, so each
// must exist before its user.
void HiddenObjectsGameController::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _lastPlayedLocation.emplace(std::string(LastPlayedLocationKey), LocationId::None);
    _touchController = engine::New<HiddenObjectsTouchController>(&Hints(), SharedInput());
    TouchController = _touchController;
    _boardingStorage.emplace();
    _fakeObjectsNumberController.emplace(&*_boardingStorage, DifficultyProvider().get(), &*_fakeObjectsNumberData);
    if (!_helpHand) _helpHand = Parts().Hand;
    // The callbacks hold a handle instead of a bare this, so a call made after the game is gone
    // gets null or None.
    engine::Handle<HiddenObjectsGameController> self(this);
    HiddenObjectsHelperManager::Game reads{
        .Field = [self] { return self.IsAlive() ? self->CurrentGameField() : nullptr; },
        .HelperSound =
            [self] { return self.IsAlive() ? self->HelperSoundAccordingToObject() : HiddenObjectsAudioEnum::None; },
        .Panel = [self] { return self.IsAlive() ? self->CurrentItemsPanel() : nullptr; },
    };
    _helperManager = engine::New<HiddenObjectsHelperManager>(*this, std::move(reads), _helpHand, *_touchController,
                                                             *_fakeObjectsNumberController);
}

void HiddenObjectsGameController::InitializeHelpers() {
    Game::InitializeHelpers();
    _helperManager->RegisterHelpers();
    _helperManager->SetEnabled(false);
}

// Turns false at the tap on the last target, while its view is still flying: with three targets,
// the third tap makes the test 3 < 3.
bool HiddenObjectsGameController::IsPlaying() const {
    return IsLevelStarted() && _gameField.IsAlive() && _touchController && _touchController->Enabled() &&
           _foundedItemsCount < static_cast<int>(_targetItems.size());
}

engine::Task<> HiddenObjectsGameController::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::logic_error("A hidden objects level needs a level id");
    // Copied because levelData is moved into the base call below, while the id is still needed
    // after it.
    std::string levelId = levelData->Id();
    _levelId = levelId;
    _gameItemData = &_gameItemsConfig->GetTaskItemData(levelId);
    auto chosen = ChooseLocation(_categoryLocations, _gameItemData->Type, levelId, _lastPlayedLocation->Value());
    // Only some choices are remembered: ChooseLocation says through Store whether this one becomes
    // the last played location.
    if (chosen.Store) _lastPlayedLocation->SetValue(chosen.Location);
    _compiledId = chosen.CompiledId;
    co_await LevelPrologueAsync();
    InitializeLocation(chosen.Location);
    StartGameFlow(levelId);
    co_await Game::StartLevelAsync(std::move(levelData));
    // Started without being awaited, so the level start does not wait for the intro delay or the
    // hint.
    foundation::FrameTaskExtensions::Run(PlayLevelAsync(chosen.Location, levelId));
}

// The session's first level offers its intro hint once the child had a moment to look.
engine::Task<> HiddenObjectsGameController::PlayLevelAsync(LocationId, std::string) {
    co_await engine::Delay(IntroDelay);
    if (IsFirstLevelInSession()) co_await _helperManager->InvokeActionAsync(IntroTutorial);
}

const BaseGameItemView* HiddenObjectsGameController::ViewTemplateOf(ItemCategory category) const {
    auto entry = std::ranges::find(_viewTypes, category, &ViewTypeData::Category);
    if (entry == _viewTypes.end() || !entry->View)
        throw std::out_of_range(fmt::format("No item view for the category {}", engine::EnumName(category)));
    return entry->View.TryGet();
}

void HiddenObjectsGameController::InitializeLocation(LocationId location) {
    // A live field is kept whatever location is asked for, so DestroyField must have run before
    // another location can load.
    if (_gameField.IsAlive()) return;
    auto data = std::ranges::find(_locationsData, location, &LocationData::Location);
    if (data == _locationsData.end() || !data->ItemsPanel)
        throw std::out_of_range(fmt::format("Can't find location data for location id {}", engine::EnumName(location)));
    auto* viewTemplate = const_cast<BaseGameItemView*>(ViewTemplateOf(_gameItemData->Type));
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), data->GameField);
    auto* field = roots.size() == 1 ? roots.front()->GetComponent<GameField>() : nullptr;
    // The scene must have exactly one root, and it must carry a GameField. Otherwise everything
    // just loaded is destroyed before the throw, so no stray objects remain.
    if (field == nullptr) {
        for (auto* root : roots) root->Destroy();
        throw std::runtime_error(fmt::format("The scene {} is not one hidden objects field", data->GameField));
    }
    field->Owner().SetParent(_gameFieldContainer.TryGet(), false);
    field->Owner().SetActive(true);
    _gameField = field;
    // Once moved to the backdrop, the scenery is no longer a child of the field, which is why
    // DestroyField destroys it separately.
    if (auto* scenery = field->_scenery.TryGet(); scenery != nullptr && _backdrop)
        scenery->SetParent(_backdrop.TryGet(), false);
    field->Initialize(SceneAudio().get(), _gameItemData, viewTemplate);
    field->ItemClicked.Add(this, &HiddenObjectsGameController::OnItemClicked);
    // The dino world's callback may be called after the field is destroyed; the handle then makes
    // it answer false.
    engine::Handle<GameField> fieldHandle(field);
    for (auto* dinoWorld : field->Owner().GetComponentsInChildren<DinoWorldAnimationsController>())
        dinoWorld->HiddenObjectTypeExistOnScene = [fieldHandle](const std::string& name) {
            return fieldHandle.IsAlive() && fieldHandle->HiddenObjectTypeExistOnScene(name);
        };
    // Every location's panel is hidden first, so a previous location's panel cannot stay visible;
    // StartGameFlow shows the chosen one.
    for (auto& entry : _locationsData)
        if (auto* panel = entry.ItemsPanel.TryGet()) panel->Owner().SetActive(false);
    _itemsPanel = data->ItemsPanel;
    _itemsPanel->Initialize(SceneAudio().get());
}

void HiddenObjectsGameController::StartGameFlow(const std::string& levelId) {
    _foundedItemsCount = 0;
    _processedItemsCount = 0;
    _touchController->SetEnabled(true);
    _helperManager->RegisterHelpers();
    _itemsPanel->Owner().SetActive(true);
    // Taken once per level, before the items are created, and handed to CreateItems as the noise
    // count.
    _fakeObjectNumber = _fakeObjectsNumberController->GetFakeObjectNumber();
    auto items = GetGameItems(*_gameItemData, levelId, GameLanguage());
    _helperSoundAccordingToObject = _gameItemData->GetHelperAudioKey(levelId);
    _gameField->CreateItems(items.Targets, items.Noise, _fakeObjectNumber);
    // A target the field found no spot for is left out of the level, so that the level can be won.
    _targetItems.clear();
    // Items are compared by pointer, so a target stays only if that very object lies in a spot. If
    // five are asked for and four are placed, the panel shows four and the fourth find wins the
    // level.
    for (const auto& target : items.Targets)
        if (std::ranges::any_of(_gameField->ActivePlaceholders(), [&](const auto& spot) {
                return spot.IsAlive() && spot->ItemView() != nullptr && spot->ItemView()->GameItemData() == target;
            }))
            _targetItems.push_back(target);
    _itemsPanel->ShowItems(_targetItems);
    if (!IsFirstLaunch()) {
        foundation::FrameTaskExtensions::Run(_itemsPanel->ShowPanelAsync(PanelSlideSeconds));
    } else if (auto* hidden = _itemsPanel->PanelHiddenPoint.TryGet()) {
        // The tap tutorial brings the panel in.
        _itemsPanel->GetTransform().SetPosition(hidden->GetTransform().Position());
    }
    // The shape instruction is spoken for figures only, and not in the session's first level,
    // where PlayLevelAsync offers the intro hint.
    if (!IsFirstLevelInSession() && _gameItemData->Type == ItemCategory::Figures &&
        _helperSoundAccordingToObject != HiddenObjectsAudioEnum::None)
        PlayVoice(_helperSoundAccordingToObject);
}

void HiddenObjectsGameController::OnItemClicked(Placeholder* spot) {
    foundation::FrameTaskExtensions::Run(ProcessItemClickAsync(spot));
}

// Judges one tap. A target leaves its spot at once, flies to the panel and is counted there; any
// other item goes to ProcessWrongItemClick and stays where it is. Several of these tasks can be in
// flight together when the child taps quickly.
engine::Task<> HiddenObjectsGameController::ProcessItemClickAsync(engine::Handle<Placeholder> spot) {
    engine::Handle<BaseGameItemView> view = spot->ItemView();
    if (!view) co_return;
    auto item = view->GameItemData();
    // Identity decides here too: a noise item is wrong even if its data equals a target's.
    bool target = std::ranges::any_of(_targetItems, [&](const auto& each) { return each == item; });
    if (!target) co_return ProcessWrongItemClick(spot.Get(), view.Get());

    ReportRatePoint(RateType::DoCorrect);
    _fakeObjectsNumberController->ActionPerformed(GameActionType::CorrectObject);
    view->SetSortingData(FlyItemSortingLayer, FlyItemSortingOrder);
    foundation::FrameTaskExtensions::Run(PlayCorrectItemTapSoundsAsync(item));
    // The spot is emptied before the flight starts, so another tap on it cannot count the same
    // item again.
    _gameField->ClearPlaceholder(spot.Get());
    const int targets = static_cast<int>(_targetItems.size());
    // Counted at the tap, so hints stop as soon as no target is left to point at, even though
    // views may still be moving.
    if (++_foundedItemsCount == targets) _helperManager->SetEnabled(false);
    // A local handle keeps this flight tied to the panel it started for, whatever _itemsPanel
    // refers to after the waits.
    engine::Handle<ItemsPanel> panel = _itemsPanel;
    co_await view->MoveToPlaceAsync(panel->GetItemPosition(*item));
    co_await panel->OpenItemAsync(item, view);
    // Counted only after the panel has opened the item. With two targets tapped quickly, the found
    // count is already 2 while this one is 0, and the finale waits for the second arrival.
    if (++_processedItemsCount == targets) foundation::FrameTaskExtensions::Run(ProcessFinalAsync());
}

void HiddenObjectsGameController::ProcessWrongItemClick(Placeholder& spot, BaseGameItemView& view) {
    ReportMistake();
    _fakeObjectsNumberController->ActionPerformed(GameActionType::WrongObject);
    VibrateError();
    PlayEffect(_wrongSounds.Get());
    // The tap area is off while the wrong-answer animation plays, so impatient tapping does not
    // add further mistakes; the callback switches it on again.
    spot.EnableCollider(false);
    // The spot may be destroyed before the animation ends, so the callback holds a handle and
    // checks it.
    engine::Handle<Placeholder> spotHandle(&spot);
    view.PlayIncorrectAnimation().IncorrectAnimationCallback([spotHandle] {
        if (spotHandle.IsAlive()) spotHandle->EnableCollider(true);
    });
}

engine::Task<> HiddenObjectsGameController::PlayCorrectItemTapSoundsAsync(std::shared_ptr<BaseGameItemData> item) {
    Vibrate();
    PlayEffect(HiddenObjectsAudioEnum::Tap_13);
    auto scoring = PlayEffect(HiddenObjectsAudioEnum::Scoring_points);
    // Waiting for the length of the scoring sound keeps the spoken name from overlapping it. Items
    // without an audio key end in silence.
    co_await engine::Delay(LengthOf(scoring));
    if (item && item->AudioKey.IsSet()) PlayVoice(item->AudioKey);
}

// Every target has reached the panel: the win sounds, the confetti falls and the child is praised.
engine::Task<> HiddenObjectsGameController::ProcessFinalAsync() {
    // Input and hints go off together for the finale and come back in PrepareNextLevelAsync.
    EnableHelpersAndInput(false);
    // Not awaited, so the panel slides away while the win sound plays.
    if (auto* panel = _itemsPanel.TryGet()) foundation::FrameTaskExtensions::Run(panel->HidePanelAsync());
    float winSeconds = LengthOf(PlayEffect(_winSounds.Get()));
    co_await engine::Delay(ConfettiDelay);
    _winCelebration->Begin(*this);
    // The confetti falls into view and Tibo cheers, even where the win sound is short or silent.
    co_await engine::Delay(std::max(winSeconds, CelebrationSeconds));
    // The praise is heard to its end before the level is completed.
    co_await engine::Delay(LengthOf(PlayVoice(_finishVoiceOvers.Get())));
    co_await CompleteLevelAsync();
}

engine::Task<> HiddenObjectsGameController::CompleteLevelAsync() {
    StopBackgroundMusic();
    // StartGameFlow registers the helpers again for the next level.
    _helperManager->UnregisterHelpers();
    ReportRatePoint(RateType::CompleteLevel);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> HiddenObjectsGameController::PrepareNextLevelAsync() {
    _winCelebration->End();
    co_await Game::PrepareNextLevelAsync();
    // Placed between levels: the finished level's taps have been reported by now, and
    // StartGameFlow has not yet asked for the next noise count.
    _fakeObjectsNumberController->ApplyChanges();
    DestroyField();
    if (auto* panel = _itemsPanel.TryGet()) panel->Clear();
    EnableHelpersAndInput(true);
}

// Does nothing when no field is alive. Otherwise the click handler comes off first, then Clear
// removes the views still in spots, and the objects themselves go last. Resetting _gameField lets
// InitializeLocation load again.
void HiddenObjectsGameController::DestroyField() {
    auto* field = _gameField.TryGet();
    if (field == nullptr) return;
    field->ItemClicked.RemoveAll(this);
    field->Clear();
    if (auto* scenery = field->_scenery.TryGet()) scenery->Destroy();
    field->Owner().Destroy();
    _gameField = nullptr;
}

void HiddenObjectsGameController::EnableHelpersAndInput(bool enabled) {
    _helperManager->SetEnabled(enabled);
    _touchController->SetEnabled(enabled);
}

// Describes the targets that were really placed, not all that the level asked for; before any
// level is chosen, the category is None.
std::string HiddenObjectsGameController::GetCorrectItems() const {
    return TaskType(_gameItemData != nullptr ? _gameItemData->Type : ItemCategory::None, _targetItems);
}

// The count of noise items is the one the level was built with: reading it draws nothing anew,
// so that an event sent mid-level neither reports another count nor moves the streaks.
AnalyticsParameters HiddenObjectsGameController::GetBaseAnalyticsData() const {
    auto parameters = Game::GetBaseAnalyticsData();
    // The controller exists only after InitializeGamePlay, and the count may be unset; in both
    // cases the parameter is left out.
    if (_fakeObjectsNumberController)
        if (auto used = _fakeObjectsNumberController->LevelFakeObjectNumber())
            parameters.Set("noise_objects_count", *used);
    return parameters;
}

AnalyticsParameters HiddenObjectsGameController::GetBaseLevelAnalyticsData() const {
    auto parameters = GetBaseAnalyticsData();
    parameters.Set("difficulty", engine::EnumName(CurrentDifficulty()));
    parameters.Set("language", engine::EnumName(GameLanguage()));
    parameters.Set("task_type", GetCorrectItems());
    return parameters;
}

void HiddenObjectsGameController::OnDestroyed() {
    Game::OnDestroyed();
    // The field can already be gone at this point, so it is reached through its handle. Taking the
    // handler off keeps a surviving field from calling a destroyed game.
    if (auto* field = _gameField.TryGet()) field->ItemClicked.RemoveAll(this);
    if (_fakeObjectsNumberController) _fakeObjectsNumberController->Reset();
    _helperManager = nullptr;
}

}  // namespace games::hidden_objects
