/*
 * Runs a sorting bins level from its start to the preparation of the next. StartLevelAsync checks
 * the level, draws its litter and starts RunGamePlayAsync beside the base class's own start; that
 * coroutine plays the collecting scene and then the sorting scene from the same list, changing
 * between them under a fade. Both scenes sit behind BaseGameFieldController, and
 * _currentGameFieldController tells the hint helpers which one to ask. Each level plays on its own
 * copies of its location's fields. A stored index, moved on when a level is won, picks the
 * location.
 */
#include "games/sorting_bin/sorting_bin_game.hpp"

#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::sorting_bin {

namespace {
// The two scenes of a level, each with its hints.
constexpr std::string_view CollectingPhase = "collecting";
constexpr std::string_view SortingPhase = "sorting";
// A new hint needs two entries: its handler in InitializeHelpers and its id in the list of its
// scene, which becomes the group that RunGamePlayAsync enters.
const std::vector<HintId> CollectingHints = {SortingBinGame::CollectTutorialHint, SortingBinGame::CollectImitationHint,
                                             SortingBinGame::CollectPulseHint, SortingBinGame::CollectErrorHint,
                                             SortingBinGame::CollectAfterTutorialHint};
const std::vector<HintId> SortingHints = {SortingBinGame::SortTutorialHint, SortingBinGame::SortImitationHint,
                                          SortingBinGame::SortPulseHint, SortingBinGame::SortErrorHint,
                                          SortingBinGame::SortAfterTutorialHint};
}  // namespace

void LocationData::Fields(engine::FieldTable<LocationData>& t) {
    t.Add("location", &LocationData::Location).Required();
    t.Add("collectingGameField", &LocationData::CollectingGameField).Required();
    t.Add("sortingGameField", &LocationData::SortingGameField).Required();
    t.Add("backdrop", &LocationData::Backdrop).Required();
}

void SortingBinGame::Fields(engine::FieldTable<SortingBinGame>& t) {
    t.Add("itemsConfig", &SortingBinGame::_itemsConfig).Required();
    t.Add("levelsConfig", &SortingBinGame::_levelsConfig).Required();
    t.Add("locationsData", &SortingBinGame::_locationsData).Required();
    t.Add("fingerHelperController", &SortingBinGame::_fingerHelperController).Required();
    t.Add("fadingController", &SortingBinGame::_fadingController).Required();
    t.Add("gameFieldPlaceholder", &SortingBinGame::_gameFieldPlaceholder).Required();
    t.Add("itemsFactory", &SortingBinGame::_itemsFactory).Required();
    t.Add("progressBar", &SortingBinGame::_progressBar).Required();
}

std::optional<std::string> SortingBinGame::BackgroundMusicKey() const {
    return engine::EnumKey(SortingBinAudioEnum::Background_music_26).ToString();
}

void SortingBinGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // The finger listener and the touch controller below both use the input, so a missing one
    // stops the set-up here.
    if (!Services.GamePlayInput) throw std::logic_error("The sorting bins game needs the gameplay input");
    if (!Parts().TutorialFader.TryGet() || !Parts().Camera)
        throw std::logic_error("The sorting bins game needs the tutorial overlay and the camera");
    KeepFirstLaunchUntilWon();
    // Made before the next line, which reads it to fetch the backdrop ahead. Index 0 is the first
    // location, Beach.
    _lastPlayedLocationIndex.emplace(LastLocationKey, 0);
    DataOf(LocationAt(_lastPlayedLocationIndex->Value())).Backdrop.Prefetch();
    // A fade of no length covers the scene at once; RunGamePlayAsync lifts it when the first field
    // is ready.
    foundation::FrameTaskExtensions::Run(_fadingController->FadeInAsync(0));
    _itemsFactory->Initialize();
    ShowProgress(false);
    _fingerDown = Services.GamePlayInput->FingerDown().Add(this, &SortingBinGame::OnColliderClicked);
    TouchController =
        engine::New<drag::DragTouchController>(engine::Handle<GameHints>(&Hints()), Services.GamePlayInput);
    // Touch stays off until ProcessGameFieldAsync turns it on for a scene.
    TouchController->SetEnabled(false);
}

// Both scenes share these five handlers, as each handler asks the current controller. The
// after-tutorial hints differ: collecting goes straight to the finger imitation, while sorting
// goes through ShowTutorialHelpAsync, which gives the full tutorial on a first launch.
void SortingBinGame::InitializeHelpers() {
    Game::InitializeHelpers();
    auto tutorial = &SortingBinGame::ShowTutorialHelpAsync;
    auto toBag = &SortingBinGame::ShowFingerMovementToBagHelpAsync;
    auto pulse = &SortingBinGame::ShowPulsateItemHelpAsync;
    auto error = &SortingBinGame::ShowErrorHelpAsync;
    auto hide = &SortingBinGame::HideFingerHelpAsync;
    RegisterHint(CollectTutorialHint, tutorial);
    RegisterHint(CollectImitationHint, toBag, hide);
    RegisterHint(CollectPulseHint, pulse, hide);
    RegisterHint(CollectErrorHint, error, hide);
    RegisterHint(CollectAfterTutorialHint, toBag, hide);
    RegisterHint(SortTutorialHint, tutorial);
    RegisterHint(SortImitationHint, toBag, hide);
    RegisterHint(SortPulseHint, pulse, hide);
    RegisterHint(SortErrorHint, error, hide);
    RegisterHint(SortAfterTutorialHint, tutorial, hide);
    Hints().DefineGroup(CollectingPhase, CollectingHints);
    Hints().DefineGroup(SortingPhase, SortingHints);
}

// Sets the location, the litter and the number to sort before the gameplay that reads them is
// started. An empty id, an id that names no level, a level without a row or a category with no
// litter for the location throws before that point.
engine::Task<> SortingBinGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("The sorting bins level has no id");
    _isFirstLaunch = IsFirstLaunch();
    _completing = false;
    co_await LevelPrologueAsync();
    const auto id = engine::TryParseEnum<sorting_bin::LevelId>(levelData->Id());
    if (!id) throw std::invalid_argument("The sorting bins level " + levelData->Id() + " names no level");
    const auto* level = _levelsConfig->GetLevelById(*id);
    if (!level) throw std::invalid_argument("There is no sorting bins level " + levelData->Id());
    _itemsNumberToSort = level->ItemsNumberToSort;
    _currentLocation = LocationAt(_lastPlayedLocationIndex->Value());
    _targetItems = DrawLevelItems(*level, _itemsConfig.Get(), _currentLocation);
    // Not awaited, so the base class's start below runs beside the gameplay and not after it.
    foundation::FrameTaskExtensions::Run(StartGamePlayAsync());
    co_await Game::StartLevelAsync(std::move(levelData));
}

// The loop runs to its end, so of two entries for one location the last counts, unlike the
// first-match lookups of the tables. The reference leads into _locationsData.
const LocationData& SortingBinGame::DataOf(LocationId location) const {
    const LocationData* data = nullptr;
    for (const auto& entry : _locationsData)
        if (entry.Location == location) data = &entry;
    if (!data || !data->CollectingGameField || !data->SortingGameField)
        throw std::invalid_argument(
            fmt::format("There is no location data for location id : {}", engine::EnumName(location)));
    return *data;
}

void SortingBinGame::InitializeGameFields(LocationId location) {
    const LocationData* data = &DataOf(location);
    // The copy is switched off and noted in _fieldCopies, from which DisposeGameFields destroys
    // it; the original stays unchanged for later levels.
    auto copy = [this](engine::SceneObject& original) -> engine::SceneObject& {
        auto& field = engine::CloneSceneObject(original, _gameFieldPlaceholder.TryGet());
        field.SetActive(false);
        _fieldCopies.emplace_back(&field);
        return field;
    };
    // The object copied is the owner of this very component, so the copy has one too and the
    // result is used without a test.
    auto& collecting = *copy(data->CollectingGameField->Owner()).GetComponent<CollectingGameField>();
    auto& sorting = *copy(data->SortingGameField->Owner()).GetComponent<SortingGameField>();
    collecting.SetItemsFactory(_itemsFactory);
    sorting.SetItemsFactory(_itemsFactory);
    engine::Ref<engine::TaskScope> scope(&Tasks());
    engine::Handle<GamePartHost> game(this);
    const bool firstLevelInSession = IsFirstLevelInSession();
    // Both controllers share one finger and one touch controller, so the two scenes must be played
    // one after the other.
    _collectingController = engine::New<CollectingGameFieldController>(scope, collecting, game, _fingerHelperController,
                                                                       TouchController, firstLevelInSession);
    _sortingController = engine::New<SortingGameFieldController>(scope, sorting, game, _fingerHelperController,
                                                                 TouchController, firstLevelInSession);
    // Added once per level, to that level's own controller; the collecting scene does not move the
    // bar.
    _sortingController->GarbageItemSorted().Add(this, &SortingBinGame::OnGarbageItemSorted);
}

// Nothing awaits the gameplay where it is started, so failures are logged here before they go on.
// Cancelling is no failure and passes unlogged; its handler must stand before the catch-all, which
// would otherwise take it.
engine::Task<> SortingBinGame::StartGamePlayAsync() {
    try {
        co_await RunGamePlayAsync();
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::Game(), std::current_exception());
        throw;
    }
}

// Fields are swapped only while the fade covers them, and hints are on only from the end of one
// fade to the end of the next, so no helper starts for a scene that is not in play.
engine::Task<> SortingBinGame::RunGamePlayAsync() {
    // Read ahead under the fade; the fields' renderers then find it made.
    engine::LazyAssetRef<engine::Sprite> backdrop = DataOf(_currentLocation).Backdrop;
    co_await engine::WaitForResource({[backdrop] { return backdrop.IsReady(); }, [backdrop] { backdrop.WaitReady(); }});
    // The member keeps the backdrop held after this coroutine and its local copy have ended, until
    // DisposeGameFields releases it.
    _shownBackdrop = backdrop;
    _shownBackdrop.Load();
    InitializeGameFields(_currentLocation);
    _collectingController->Activate(_targetItems, IsFirstLaunch());
    co_await _fadingController->FadeOutAsync(FadeDuration);
    Hints().EnterGroup(CollectingPhase);
    Hints().SetEnabled(true);
    co_await ProcessGameFieldAsync(_collectingController, IsFirstLevelInSession());
    co_await _fadingController->FadeInAsync(FadeDuration);
    _collectingController->Deactivate();
    Hints().LeaveGroups();
    Hints().SetEnabled(false);
    // The drawn list is grouped by category, so it must be mixed before it is cut. With three
    // categories of two pieces and four to sort, an unmixed cut would always lose the third
    // category.
    foundation::ListExtensions::Shuffle(_targetItems);
    if (static_cast<int>(_targetItems.size()) > _itemsNumberToSort)
        _targetItems.resize(static_cast<size_t>(_itemsNumberToSort));
    ShowProgress(true);
    SetProgress(0);
    _sortingController->Activate(_targetItems, IsFirstLaunch());
    co_await _fadingController->FadeOutAsync(FadeDuration);
    Hints().EnterGroup(SortingPhase);
    Hints().SetEnabled(true);
    co_await ProcessGameFieldAsync(_sortingController, false);
    ShowProgress(false);
    TouchController->SetEnabled(false);
    StopBackgroundMusic();
    Hints().LeaveGroups();
    Hints().SetEnabled(false);
    // Not awaited, so the line can play on while the level completes.
    PlayVoice(_transitionSounds.Get());
    co_await CompleteLevelAsync();
}

// On a first launch touch comes on only after the start pause, the intro line if there is one, and
// a further pause; otherwise it is on from the beginning. The controller comes as a Ref by value,
// which keeps it alive for the whole task.
engine::Task<> SortingBinGame::ProcessGameFieldAsync(engine::Ref<BaseGameFieldController> controller, bool intro) {
    // Set before the first wait, so a hint that fires during the pauses already reaches this scene
    // and not the one before.
    _currentGameFieldController = controller;
    const bool firstTime = IsFirstLaunch();
    TouchController->SetEnabled(!firstTime);
    co_await engine::Delay(SceneStartPause);
    if (intro) {
        auto voice = PlayVoice(SortingBinAudioEnum::intro_Sorting);
        co_await engine::Delay(LengthOf(voice));
    }
    if (firstTime) {
        co_await engine::Delay(FirstTimePause);
        TouchController->SetEnabled(true);
    }
    co_await controller->PlayAsync();
}

engine::Task<> SortingBinGame::CompleteLevelAsync() {
    _completing = true;
    ReportRatePoint(RateType::CompleteLevel);
    // PrepareNextLevelAsync and the next StartLevelAsync read this index, so it must have moved by
    // then. A win in Town, index 2, stores 0 for Beach.
    _lastPlayedLocationIndex->SetValue(NextLocationIndex(_lastPlayedLocationIndex->Value()));
    co_await Game::CompleteLevelAsync();
}

engine::Task<> SortingBinGame::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    // Has to come before DisposeGameFields, which empties the pointer.
    if (_sortingController) _sortingController->Deactivate();
    DisposeGameFields();
    // The last backdrop goes with its fields at the end of this frame, before the next is made.
    DataOf(LocationAt(_lastPlayedLocationIndex->Value())).Backdrop.Prefetch();
    ShowProgress(false);
    SetProgress(0);
    // Without this the next level would count on from the last: after five pieces, its first would
    // ask for 6/5 and fill the bar at once.
    _sortedItemsCount = 0;
}

// May run twice, as when the game is destroyed after a level was already cleared: the controllers
// are then empty and the list has no entries. The controllers are disposed of first, while the
// fields they work on still exist.
void SortingBinGame::DisposeGameFields() {
    if (_collectingController) _collectingController->Dispose();
    if (_sortingController) _sortingController->Dispose();
    _collectingController = {};
    _sortingController = {};
    _currentGameFieldController = {};
    // The finished level's fields go; the next level copies its own.
    for (const auto& field : _fieldCopies)
        if (field) field->Destroy();
    _fieldCopies.clear();
    // Let go once the fields' renderers have let go of it too.
    _shownBackdrop.Release();
}

// Drops the running move and starts a new one from where the bar stands now, to the share sorted
// so far: with five to sort, the second piece aims at 2/5 = 0.4. The divisor is held to at least
// 1.
void SortingBinGame::OnGarbageItemSorted() {
    if (_progressValueTween) _progressValueTween->Kill(false);
    ++_sortedItemsCount;
    // The tween's functions may be called after the game is gone, so they go through a handle and
    // not through this.
    engine::Handle<SortingBinGame> self(this);
    _progressValueTween = engine::Tween::To(
        [self] { return self ? self->Progress() : 0.0f; },
        [self](float value) {
            if (self) self->SetProgress(value);
        },
        static_cast<float>(_sortedItemsCount) / static_cast<float>(std::max(_itemsNumberToSort, 1)), ProgressSeconds);
    _progressValueTween->SetTarget(Owner());
}

// Only a 2D hit on an object with a BaseFunItem vibrates; the 3D hit and the ray are ignored.
void SortingBinGame::OnColliderClicked(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (hit2D.HasObject() && hit2D.Object->GetComponent<fun::BaseFunItem>()) Vibrate();
}

float SortingBinGame::Progress() const { return _progressBar->style.fillAmount; }
void SortingBinGame::SetProgress(float value) { _progressBar->style.fillAmount = std::clamp(value, 0.0f, 1.0f); }
// Switches the parent, so whatever else lies under it shows and hides with the fill. The bar must
// therefore have a parent.
void SortingBinGame::ShowProgress(bool shown) { _progressBar->Owner().Parent()->SetActive(shown); }

// Decides by the value taken when the level started, so every tutorial hint of one level gets the
// same answer.
engine::Task<> SortingBinGame::ShowTutorialHelpAsync() {
    // The local Ref keeps the controller alive across the await even if DisposeGameFields empties
    // the member meanwhile; the other helpers do the same. It is null before the first scene and
    // between levels, and then there is nothing to show.
    engine::Ref<BaseGameFieldController> scene = _currentGameFieldController;
    if (!scene) co_return;
    if (_isFirstLaunch)
        co_await scene->ShowTutorialAsync();
    else
        co_await scene->ShowFingerImitationHelperAsync();
}

engine::Task<> SortingBinGame::ShowFingerMovementToBagHelpAsync() {
    engine::Ref<BaseGameFieldController> scene = _currentGameFieldController;
    if (scene) co_await scene->ShowFingerImitationHelperAsync();
}

engine::Task<> SortingBinGame::ShowPulsateItemHelpAsync() {
    engine::Ref<BaseGameFieldController> scene = _currentGameFieldController;
    if (scene) co_await scene->ShowItemPulsationHelpAsync();
}

engine::Task<> SortingBinGame::ShowErrorHelpAsync() {
    engine::Ref<BaseGameFieldController> scene = _currentGameFieldController;
    if (scene) co_await scene->ShowErrorHelpAsync();
}

// The flag is ignored: hiding is the same either way.
engine::Task<> SortingBinGame::HideFingerHelpAsync(bool) {
    engine::Ref<BaseGameFieldController> scene = _currentGameFieldController;
    if (scene) co_await scene->HideHelperAsync();
}

void SortingBinGame::OnDestroyed() {
    Game::OnDestroyed();
    // The input is not owned here, so the listener must be taken off by its id, or a later touch
    // would call into a destroyed game. The tests cover a game destroyed before the listener was
    // added.
    if (Services.GamePlayInput && _fingerDown) Services.GamePlayInput->FingerDown().Remove(_fingerDown);
    _fingerDown = 0;
    DisposeGameFields();
    if (_progressValueTween) _progressValueTween->Kill(false);
}

}  // namespace games::sorting_bin
