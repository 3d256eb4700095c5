/*
 * Runs a level of the game from its location to the celebration. The start builds the location in
 * the slots controller, brings in the pieces panel and only then lets touches through. From there
 * the controller's events drive the game: an installed piece shows its name, and completion starts
 * the fade, the win sounds and the base game's ending. Preparing the next level undoes what the
 * celebration left behind. Coroutines and callbacks here can outlast the objects they use, so they
 * hold handles and check them after a wait.
 */
#include "games/fill_the_gaps/fill_the_gaps_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::fill_the_gaps {

void FillTheGapsGame::Fields(engine::FieldTable<FillTheGapsGame>& t) {
    t.Inherit<puzzle::BasePuzzleGame>();
    t.Add("puzzleItemsDataStorage", &FillTheGapsGame::_puzzleItemsDataStorage).Required();
    t.Add("slotsLocationController", &FillTheGapsGame::_slotsLocationController).Required();
    t.Add("piecesPanel", &FillTheGapsGame::_piecesPanel).Required();
    t.Add("puzzleNameHolder", &FillTheGapsGame::_puzzleNameHolder).Required();
    t.Add("puzzleName", &FillTheGapsGame::_puzzleName).Required();
    t.Add("fader", &FillTheGapsGame::_fader).Required();
    t.Add("faderBackdrop", &FillTheGapsGame::_faderBackdrop).Required();
    t.Add("winCelebration", &FillTheGapsGame::_winCelebration).Required();
    t.Add("handHelper", &FillTheGapsGame::_handHelper).Required();
    t.Add("difficultyScreen", &FillTheGapsGame::_difficultyScreen).Required();
}

std::optional<std::string> FillTheGapsGame::BackgroundMusicKey() const {
    return engine::EnumKey(FillTheGapsAudioEnum::Background_music_30).ToString();
}

void FillTheGapsGame::InitializeGamePlay() {
    BasePuzzleGame::InitializeGamePlay();
    if (!Services.GamePlayInput) throw std::logic_error("The fill-the-gaps game needs the gameplay input");
    engine::Handle<GamePartHost> host(this);
    auto controller = engine::New<SlotPuzzleEasyTouchController>(host, _slotsLocationController, ParticlePlayer);
    // Touches stay off until the panel is in view; OnPanelGotVisibleAsync turns them on.
    controller->SetEnabled(false);
    TouchController = controller;
    _piecesPanel->Initialize(host);
    _slotsLocationController->Initialize(host, ParticlePlayer, _piecesPanel);
    // The returned listeners are kept because OnDestroyed needs them to unsubscribe.
    _installedListener = _slotsLocationController->PieceInstalled().Add(this, &FillTheGapsGame::OnPieceInstalled);
    _completedListener = _slotsLocationController->Completed().Add(this, &FillTheGapsGame::OnCompleteLevel);
    engine::Handle<FillTheGapsGame> self(this);
    // The input is shared and can call after this game is gone, so the callback checks its handle
    // first.
    _fingerDownListener =
        Services.GamePlayInput->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (self) self->OnFingerDown(hit, hit2D, ray);
        });
    // Zero scale is the hidden state of the name, from which ShowPuzzleName grows it.
    _puzzleNameHolder->GetTransform().SetLocalScale(glm::vec3(0));
    _winCelebration->End();
}

void FillTheGapsGame::InitializeUi() {
    _difficultyScreen->Initialize(CurrentDifficulty(), DifficultyProvider()->AvailableDifficulties(), Parts().Audio);
    BasePuzzleGame::InitializeUi();
}

void FillTheGapsGame::SubscribeUiEvents() {
    BasePuzzleGame::SubscribeUiEvents();
    _difficultyScreen->OnHideScreen.Add(this, &FillTheGapsGame::ScreenHidden);
    _difficultyScreen->OnShowScreen.Add(this, &FillTheGapsGame::ScreenShown);
    _difficultyScreen->OnDifficultyChanged.Add(this, &FillTheGapsGame::DifficultyChanged);
    _uiSubscribed = true;
}

void FillTheGapsGame::UnSubscribeUiEvents() {
    BasePuzzleGame::UnSubscribeUiEvents();
    // The screen may already be destroyed when this runs, and the flag keeps a second call from
    // removing handlers that are no longer there.
    if (auto* screen = _difficultyScreen.TryGet(); screen && _uiSubscribed) {
        screen->OnHideScreen.Remove(this, &FillTheGapsGame::ScreenHidden);
        screen->OnShowScreen.Remove(this, &FillTheGapsGame::ScreenShown);
        screen->OnDifficultyChanged.Remove(this, &FillTheGapsGame::DifficultyChanged);
    }
    _uiSubscribed = false;
}

void FillTheGapsGame::InitializeHelpers() {
    BasePuzzleGame::InitializeHelpers();
    if (!_handHelper) throw std::logic_error("The fill-the-gaps game needs its hint hand");
    // The tutorial cannot go on without the overlay and the camera: a scene without them fails here,
    // not in the middle of a hint.
    Fader();
    Camera();
    // Created before the hints are registered, since their show and hide methods all go through it
    // and do nothing without it.
    _helpController = engine::New<FillTheGapsHelpController>(engine::Handle<GamePartHost>(this), _handHelper,
                                                             _slotsLocationController);
    Hints().SetEnabled(true);
    RegisterHint(TutorialHint, &FillTheGapsGame::ShowTutorialAsync, &FillTheGapsGame::HideHandHelperAsync);
    RegisterHint(HandHint, &FillTheGapsGame::ShowHandHelperImitationAsync, &FillTheGapsGame::HideHandHelperAsync);
    RegisterHint(IntroHint, &FillTheGapsGame::ShowIntroAsync, &FillTheGapsGame::HideHandHelperAsync);
    // A mistake brings the same hand as the idle hint; only the name it is registered under
    // differs.
    RegisterHint(ErrorHint, &FillTheGapsGame::ShowHandHelperImitationAsync, &FillTheGapsGame::HideHandHelperAsync);
}

engine::Task<> FillTheGapsGame::ShowTutorialAsync() {
    if (_helpController) co_await _helpController->ShowTutorialAsync();
}

engine::Task<> FillTheGapsGame::ShowIntroAsync() {
    if (_helpController) co_await _helpController->ShowHandHelperAsync();
}

engine::Task<> FillTheGapsGame::ShowHandHelperImitationAsync() {
    if (_helpController) co_await _helpController->ShowHandHelperAsync();
}

engine::Task<> FillTheGapsGame::HideHandHelperAsync(bool) {
    if (_helpController) co_await _helpController->HideHandHelperAsync();
}

engine::Task<> FillTheGapsGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::invalid_argument("The fill-the-gaps level has no data");
    engine::SceneObject* object = nullptr;
    // A level without an asset and an asset without the location component both end as null and
    // fail in the same check.
    auto* location = LevelsAssetsStorage.TryToGetAsset(levelData->Id(), object)
                         ? object->GetComponent<SlotPuzzleLocation>()
                         : nullptr;
    if (!location)
        throw std::logic_error(fmt::format("The fill-the-gaps game has no location for the level {}", levelData->Id()));
    // The waits below may outlast the location, so a handle is held in place of the bare pointer
    // and is tested again before use.
    engine::Handle<SlotPuzzleLocation> asset(location);
    // The prologue's result is negated: false from it means this is the first level of the
    // session, which skips both the sending ahead and the start voice.
    const bool firstInSession = !co_await LevelPrologueAsync();
    if (!firstInSession && asset) co_await _sentAhead.SendAsync(asset->Owner());
    if (!asset) throw std::logic_error(fmt::format("The location of the level {} is gone", levelData->Id()));
    _slotsLocationController->CreateLocation(asset.Get(), CurrentDifficulty());
    // Let go only after the location is created, so what was sent ahead is held until then.
    _sentAhead.LetGo();
    auto items = _slotsLocationController->GetAllPuzzleItems();
    _allPuzzleItemsOnScene.insert(_allPuzzleItemsOnScene.end(), items.begin(), items.end());
    // Names are checked for the whole location up front. Otherwise a missing one would surface
    // only when the child installs that piece.
    for (auto item : items)
        if (!_puzzleItemsDataStorage->GetPuzzleItemData(item))
            throw std::logic_error(fmt::format("The fill-the-gaps items have no name for {}", engine::EnumName(item)));
    if (!firstInSession) {
        auto voice = PlayVoice(_startVoiceOvers.Get());
        // The panel waits for the start voice to finish.
        co_await engine::Delay(LengthOf(voice));
    }
    engine::Handle<FillTheGapsGame> self(this);
    // This call is not awaited: the base start below does not wait for the panel, and the callback
    // carries on once the panel is visible.
    _piecesPanel->SetPanelVisibleAsync(true, [self]() -> engine::Task<> {
        return self ? self->OnPanelGotVisibleAsync() : engine::Task<>::Completed();
    });
    co_await BasePuzzleGame::StartLevelAsync(std::move(levelData));
}

engine::Task<> FillTheGapsGame::OnPanelGotVisibleAsync() {
    if (IsFirstLevelInSession()) Hints().Report(IntroTutorial);
    // Touches open a moment after the panel has arrived, and the controller is checked again
    // because it may be gone after the wait.
    co_await engine::Delay(TouchDelay);
    if (TouchController) TouchController->SetEnabled(true);
}

void FillTheGapsGame::OnPieceInstalled(PuzzleItemsEnum item) {
    _allPuzzleItemsInteracted.push_back(item);
    ShowPuzzleName(item);
}

void FillTheGapsGame::OnCompleteLevel(PuzzleItemsEnum item) {
    ShowPuzzleName(item);
    // The event handler cannot wait, so the completion runs as a task of its own.
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

void FillTheGapsGame::ShowPuzzleName(PuzzleItemsEnum item) {
    const auto* data = _puzzleItemsDataStorage->GetPuzzleItemData(item);
    if (!data)
        throw std::logic_error(fmt::format("The fill-the-gaps items have no name for {}", engine::EnumName(item)));
    _puzzleName->SetText(Text(data->LocalizationId));
    // The holder is laid out for the new text at once, before it starts to grow.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_puzzleNameHolder);
    // A piece installed while the last name is still showing replaces it. Killing the old sequence
    // keeps two of them from driving the same scale, and the holder grows on from the size it had.
    if (_puzzleNameSequence) _puzzleNameSequence->Kill(false);
    auto& holder = _puzzleNameHolder->GetTransform();
    engine::Handle<FillTheGapsGame> self(this);
    // The key is copied, so the callback does not depend on the pointer into the storage.
    engine::EnumKey voice = data->AudioKey;
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(engine::DoScale(holder, glm::vec3(1), NameScaleSeconds))
        .AppendCallback([self, voice] {
            if (!self) return;
            auto& stream = self->_puzzleNameAudioStream;
            // The previous name's voice stops first, so two names do not sound together. An item
            // without a voice leaves an empty stream behind.
            StopSound(stream);
            stream = voice.IsSet() ? self->PlayVoice(voice) : engine::Ref<services::audio::IAudioStream>();
        })
        .AppendInterval(NameHoldSeconds)
        .Append(engine::DoScale(holder, glm::vec3(0), NameScaleSeconds));
    sequence->SetTarget(_puzzleNameHolder->Owner());
    _puzzleNameSequence = sequence;
}

std::string FillTheGapsGame::ShownName() const {
    return _puzzleName ? std::string(_puzzleName->Text()) : std::string();
}

bool FillTheGapsGame::IsNameShown() const {
    // Counts as shown from beyond half size: a holder at 0.4, growing or shrinking, is not shown
    // yet or any more.
    return _puzzleNameHolder && _puzzleNameHolder->GetTransform().LocalScale().x > 0.5f;
}

void FillTheGapsGame::OnFingerDown(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    // While the celebration has the interface off, a touch does not hide the hand.
    if (_uiEnabled) foundation::FrameTaskExtensions::Run(HideHandHelperAsync(false));
}

void FillTheGapsGame::SetFaderKept(bool kept) {
    auto& fader = _fader->Owner();
    engine::SceneObject* parent = kept ? &_faderBackdrop.Get() : nullptr;
    // The parent is changed only when it differs, so repeated calls with the same value do
    // nothing.
    if (fader.Parent() != parent) fader.SetParent(parent, true);
}

engine::Task<> FillTheGapsGame::CompleteLevelAsync() {
    // Hint rules stop first, so that no hint comes up during the celebration.
    Hints().SetRulesEnabled(false);
    co_await engine::Delay(CelebrationDelay);
    // Touches and the interface stay off from here until the last voice has ended.
    _uiEnabled = false;
    SetUiInput(false);
    _difficultyScreen->EnableButton(false);
    _piecesPanel->SetPanelVisible(false);
    // The fader leaves the backdrop for the time its alpha changes; it goes back once the fade has
    // finished.
    SetFaderKept(false);
    _fader->Owner().SetActive(true);
    if (_faderTween) _faderTween->Kill(false);
    _faderTween = engine::DoFade(*_fader, FaderAlpha, FaderSeconds);
    co_await *_faderTween;
    // Standing, it is drawn once into the backdrop's picture rather than over it in every frame.
    SetFaderKept(true);
    _winCelebration->Begin(*this);
    auto win = PlayEffect(FillTheGapsAudioEnum::Win_13);
    // Each sound is waited out by its own length, so the win effect, the cheer and the praise
    // follow one another.
    co_await engine::Delay(LengthOf(win));
    auto cheer = PlayEffect(_funnyVoiceOvers.Get());
    co_await engine::Delay(LengthOf(cheer));
    auto praise = PlayVoice(FillTheGapsAudioEnum::You_solving_this_puzzles_like_a_pro);
    co_await engine::Delay(LengthOf(praise));
    _uiEnabled = true;
    SetUiInput(true);
    // The music ends before the base game takes over the level's completion.
    StopBackgroundMusic();
    co_await BasePuzzleGame::CompleteLevelAsync();
}

engine::Task<> FillTheGapsGame::PrepareNextLevelAsync() {
    _allPuzzleItemsOnScene.clear();
    _allPuzzleItemsInteracted.clear();
    Hints().ResetRules();
    _winCelebration->End();
    // The fade is killed before the colour is set, or a running one would write its alpha over the
    // cleared value.
    if (_faderTween) _faderTween->Kill(false);
    _faderTween = {};
    // Only the alpha is cleared, so the next fade starts from transparent in the same colour.
    glm::vec4 clear = _fader->Color();
    clear.a = 0;
    _fader->SetColor(clear);
    _fader->Owner().SetActive(false);
    SetFaderKept(false);
    _slotsLocationController->ResetData();
    // Undoes the disabling done at the start of the celebration.
    _difficultyScreen->EnableButton(true);
    co_await BasePuzzleGame::PrepareNextLevelAsync();
}

AnalyticsParameters FillTheGapsGame::GetBaseLevelAnalyticsData() const {
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    parameters.Set(ItemsListKey, ItemsList(_allPuzzleItemsOnScene));
    return parameters;
}

AnalyticsParameters FillTheGapsGame::GetLevelCompletedEventData(double levelTime) const {
    // The base version is called by name, which passes by the override above: the completed event
    // carries the time but not the list of items.
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    parameters.Set(GameAnalyticsKeys::TimeKey, levelTime);
    return parameters;
}

AnalyticsParameters FillTheGapsGame::GetLevelInterruptedEventData() {
    auto parameters = BasePuzzleGame::GetBaseLevelAnalyticsData();
    // The timer is paused before it is read, so the time sent is the time at the interruption.
    // This changes state, which is why the method is not const.
    PauseTimer();
    parameters.Set(GameAnalyticsKeys::TimeKey, GetElapsedTime());
    parameters.Set(UsedListKey, ItemsList(_allPuzzleItemsInteracted));
    return parameters;
}

void FillTheGapsGame::OnDestroyed() {
    BasePuzzleGame::OnDestroyed();
    // Parts of the scene may be destroyed before the game, so the screen, the controller and the
    // input are each checked before they are used.
    if (auto* screen = _difficultyScreen.TryGet()) screen->Dispose();
    if (_slotsLocationController) {
        _slotsLocationController->PieceInstalled().Remove(_installedListener);
        _slotsLocationController->Completed().Remove(_completedListener);
    }
    if (Services.GamePlayInput) Services.GamePlayInput->FingerDown().Remove(_fingerDownListener);
    _puzzleNameAudioStream.Stop(false);
    // Releases what a level start may still hold if the game closes before its location was
    // created.
    _sentAhead.LetGo();
}

}  // namespace games::fill_the_gaps
