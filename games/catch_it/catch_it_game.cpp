/*
 * Takes a level from its start to its win and clears it for the next one. InitializeGamePlay must
 * run first: it builds the controls for characters, baskets, touches and hints, which share the
 * game's task scope, and subscribes to their events. StartLevelAsync then settles the pictures and
 * the environment, opens the baskets, lets the characters in and turns on hints and touches. From
 * there play is driven by the handlers, until a closed basket finds all the others full and
 * BasketClosedAsync goes on to CompleteLevelAsync. The environment instance and its held pictures
 * outlive a level, and PrepareLevelAsync drops them when the next level is played elsewhere.
 */
#include "games/catch_it/catch_it_game.hpp"

#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::catch_it {

namespace {

// CompleteLevelAsync hands these to VibratePattern in this order; with a single vibration the
// pause has nothing to separate.
constexpr int WinVibrations = 1;
constexpr float WinVibrationSeconds = 0.5f;
constexpr float WinVibrationPause = 0;
constexpr float WinVibrationIntensity = 0.2f;
constexpr float WinVibrationSharpness = 0.2f;

}  // namespace

void ColorData::Fields(engine::FieldTable<ColorData>& t) {
    t.Add("ColorLocalization", &ColorData::ColorLocalization).Required();
    t.Add("ColorAudioEnum", &ColorData::ColorAudioEnum).Required();
    t.Add("Color", &ColorData::Color).Required();
}

// The keys name the authored fields and are separate from the member names, so renaming a member
// must leave its key alone.
void CatchItGameController::Fields(engine::FieldTable<CatchItGameController>& t) {
    t.Add("dataHolder", &CatchItGameController::_dataHolder).Required();
    t.Add("catchItParticleSystem", &CatchItGameController::_catchItParticleSystem).Required();
    t.Add("levelsDataStorage", &CatchItGameController::_levelsDataStorage).Required();
    t.Add("colorTitleHolder", &CatchItGameController::_colorTitleHolder).Required();
    t.Add("colorTitleText", &CatchItGameController::_colorTitleText).Required();
    t.Add("colorTypeData", &CatchItGameController::_colorTypeData).Required();
    t.Add("winCelebration", &CatchItGameController::_winCelebration).Required();
}

std::optional<std::string> CatchItGameController::BackgroundMusicKey() const {
    return engine::EnumKey(CatchItAudioEnum::Background_Music_33).ToString();
}

// The controls are built in the order of their needs: the baskets take the characters, and the
// helpers take both and the touch controller, so none of these steps can move ahead of the one it
// uses.
void CatchItGameController::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _environmentSpawner = std::make_unique<EnvironmentSpawner>();
    auto& spawnObject = Owner().GetScene().CreateObject("SpawnSystem");
    _spawnSystem = &spawnObject.AddComponent<fun::SpawnSystem>();
    _catchItParticleSystem->Initialize();

    engine::Ref<engine::TaskScope> scope(&Tasks());
    engine::Handle<core::audio::AudioController> audio = Parts().Audio;
    _charactersControl =
        engine::New<CharactersControl>(scope, _dataHolder.CharactersData, _spawnSystem, _catchItParticleSystem, audio);
    _basketsControl =
        engine::New<BasketsControl>(scope, _spawnSystem, audio, _catchItParticleSystem, _charactersControl);
    _catchItTouchCharacterController =
        engine::New<CatchItTouchCharacterController>(scope, &Hints(), Services.GamePlayInput);
    // The tutorial darkens the scene: a scene without its overlay fails here, naming it.
    Fader();
    _catchItHelpersManager =
        engine::New<CatchItHelpersManager>(scope, engine::Handle<GamePartHost>(this), Parts().Hand, _basketsControl,
                                           _charactersControl, _catchItTouchCharacterController);
    TouchController = _catchItTouchCharacterController;

    // Each subscription is tied to this object and has its RemoveAll in OnDestroyed; a handler
    // added here needs its counterpart there.
    _charactersControl->CharacterHiding.Add(this, &CatchItGameController::OnCharacterHidingHandler);
    _charactersControl->CharacterHidingInBasketAction.Add(this,
                                                          &CatchItGameController::OnCharacterHidingInBasketHandler);
    _charactersControl->CharacterCorrectChoose.Add(this, &CatchItGameController::OnCharacterCorrectChooseHandler);
    _charactersControl->CharacterAction.Add(this, &CatchItGameController::OnCharacterActionHandler);
    _charactersControl->TapOnCharacter.Add(this, &CatchItGameController::OnTapOnCharacter);
    _basketsControl->BasketClosed().Add(this, &CatchItGameController::OnBasketClosed);

    // The hand points over a carried creature, which is drawn above everything else of the field.
    if (auto* hand = Parts().Hand->GetComponent<engine::SpriteRenderer>()) hand->SetSortingOrder(HandSortingOrder);
    Parts().Hand->SetActive(false);
    // The title starts with no size and no opacity, the same state in which its sequence leaves it
    // after each showing.
    _colorTitleHolder->GetTransform().SetLocalScale(glm::vec3(0));
    _colorTitleText->color.a = 0;
}

// Needs the helpers manager made by InitializeGamePlay, since it is dereferenced here to bind the
// hints to its methods.
void CatchItGameController::InitializeHelpers() {
    Game::InitializeHelpers();
    auto& helpers = *_catchItHelpersManager;
    RegisterHint(CatchItHelpersManager::TutorialHint, helpers, &CatchItHelpersManager::TutorialDragHelpAsync);
    RegisterHint(CatchItHelpersManager::TutorialImitationHint, helpers,
                 &CatchItHelpersManager::TutorialDragImitationHelpAsync);
    RegisterHint(CatchItHelpersManager::InactiveTimeHint, helpers, &CatchItHelpersManager::InactiveTimeHelperDragAsync);
    RegisterHint(CatchItHelpersManager::OnErrorHint, helpers, &CatchItHelpersManager::DragHelpAsync);
}

engine::Task<> CatchItGameController::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::logic_error("levelData");
    // Looked up before the prologue, so an unknown level id throws while the last level is still
    // untouched.
    const EnvironmentType next = _levelsDataStorage.GetLevelData(levelData->Id()).EnvironmentType;
    engine::Handle<CatchItGameController> self(this);
    // Only when the prologue reports true is the celebration ended. In the other case the pictures
    // are just read ahead here, the same step with which PrepareLevelAsync ends.
    if (co_await LevelPrologueAsync([self, next] { return self->PrepareLevelAsync(next); }))
        _winCelebration->End();
    else
        for (const auto& picture : TemplateOf(next).Pictures()) picture.Prefetch();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> CatchItGameController::StartProcessAsync(LevelRef levelData) {
    _outroStarted = false;
    // Asked before the base starts the level, so the answer cannot be changed by that start.
    bool firstLevel = IsFirstLevelInSession();
    // Hints stay off while the field is being built; RegisterHelpers below turns them on again.
    _catchItHelpersManager->SetEnabled(false);
    co_await Game::StartLevelAsync(std::move(levelData));
    // Points into the vector of difficulty rows, so it is valid only while that vector is left
    // unchanged. UpdateLevelData dereferences it and must come later.
    _currentLevelDifficultyData = &_levelsDataStorage.GetLevelDifficultyData(DifficultyProvider()->CurrentDifficulty());
    // The pictures are loaded before UpdateLevelData brings in the environment that shows them.
    co_await HoldEnvironmentPicturesAsync(_levelsDataStorage.GetLevelData(LevelId()).EnvironmentType);
    UpdateLevelData();
    co_await engine::Delay(BasketsDelay);
    co_await _basketsControl->OpenBasketsAsync();
    co_await _basketsControl->SetStarsToBasketAndPlayAnimationAsync();
    co_await engine::Delay(CharactersDelay);
    // Must follow the opening of the baskets, because the active baskets are passed on to the
    // making of the characters.
    CreateCharacters();
    co_await engine::Delay(HelpersDelay);
    _catchItHelpersManager->ResetAllActions();
    _catchItHelpersManager->RegisterHelpers();
    // Only the session's first level waits for the introduction; StartHelpersAsync turns touches
    // on itself, while later levels get them from the line below.
    if (firstLevel) co_await _catchItHelpersManager->StartHelpersAsync();
    TouchController->SetEnabled(true);
}

void CatchItGameController::UpdateLevelData() {
    auto difficulty = DifficultyProvider()->CurrentDifficulty();
    const LevelData& level = _levelsDataStorage.GetLevelData(LevelId());
    // Comes first because the basket preset and layouts passed below are read from the instance it
    // puts in _currentEnvironmentData.
    DataUpdate(level.EnvironmentType);
    if (!level.EnvironmentData)
        throw std::invalid_argument(fmt::format("The level {} has no environment template", level.LevelId));
    // The character kind is read from this level's own template, whereas the instance on show is
    // made from the template that TemplateOf finds for the environment kind.
    _currentCharacter = level.EnvironmentData->CharacterType();
    _charactersControl->DataUpdate(static_cast<int>(difficulty), _currentCharacter);
    _basketsControl->DataUpdate(*_currentLevelDifficultyData, _currentEnvironmentData->BasketPreset(),
                                _currentEnvironmentData->BasketContainers());
}

// Only the first level with this environment is looked at, so that one must carry the template: if
// it has none the call throws, whatever later levels hold.
EnvironmentData& CatchItGameController::TemplateOf(EnvironmentType environment) const {
    const auto& levels = _levelsDataStorage.LevelsData;
    auto found = std::find_if(levels.begin(), levels.end(),
                              [environment](const LevelData& level) { return level.EnvironmentType == environment; });
    if (found == levels.end() || !found->EnvironmentData)
        throw std::invalid_argument(
            fmt::format("Environment data for {} not found in levels data storage.", engine::EnumName(environment)));
    return found->EnvironmentData.Get();
}

// Reads the pictures one after another, each waited for before it is loaded. The list then
// replaces the held one, from which the next call or PrepareLevelAsync releases it.
engine::Task<> CatchItGameController::HoldEnvironmentPicturesAsync(EnvironmentType environment) {
    std::vector<engine::LazyAssetRef<engine::Sprite>> pictures = TemplateOf(environment).Pictures();
    for (const auto& picture : pictures) {
        picture.Prefetch();
        co_await engine::WaitForResource({[picture] { return picture.IsReady(); }, [picture] { picture.WaitReady(); }});
        picture.Load();
    }
    // The last environment's pictures go once its renderers let go of them too (DataUpdate).
    for (const auto& held : _heldEnvironmentPictures) held.Release();
    _heldEnvironmentPictures = std::move(pictures);
}

// Keeps the instance when the kind is unchanged, so two garden levels in a row share one. On the
// first level there is nothing to release, and the spawner accepts the null.
void CatchItGameController::DataUpdate(EnvironmentType environment) {
    if (_currentEnvironmentData && _currentEnvironmentData->Type() == environment) return;
    _environmentSpawner->ReleaseEnvironment(_currentEnvironmentData.TryGet());
    // Cleared before the next one is made: if TemplateOf throws, the handle does not go on naming
    // an instance already back in its pool.
    _currentEnvironmentData = {};
    _currentEnvironmentData = &_environmentSpawner->CreateEnvironment(&TemplateOf(environment));
}

void CatchItGameController::CreateCharacters() {
    glm::vec3 top = _currentEnvironmentData->TopBorderObject().Position();
    glm::vec3 bottom = _currentEnvironmentData->BottomBorderObject().Position();
    // Started without being awaited, so the level start goes on to the hints while characters are
    // still arriving.
    foundation::FrameTaskExtensions::Run(
        CreateCharactersAsync(_basketsControl->GetActiveBasket(), glm::vec2(top), glm::vec2(bottom)));
}

// The catching characters' creation runs before its first wait, so the not-catching ones are made
// knowing every basket.
engine::Task<> CatchItGameController::CreateCharactersAsync(std::vector<engine::Handle<BasketBehaviour>> baskets,
                                                            glm::vec2 top, glm::vec2 bottom) {
    foundation::FrameTaskExtensions::Run(_charactersControl->CreatePendingCharactersAsync(baskets, top, bottom));
    co_await _charactersControl->CreateNotCatchingCharactersAsync(top, bottom);
}

// A Default result, a drop outside any basket, gets neither sound nor vibration.
void CatchItGameController::OnCharacterActionHandler(DragResult result) {
    if (result == DragResult::InCorrect) {
        VibrateError();
    } else if (result == DragResult::Correct) {
        PlayEffect(_randomPositiveEnums.Get());
        Vibrate();
    }
}

void CatchItGameController::OnTapOnCharacter() { Vibrate(); }

void CatchItGameController::OnCharacterHidingInBasketHandler(ColorType color) {
    // When the capacity update returns true, input is locked at once, before the closing basket
    // has reported back; PrepareNextLevelAsync lifts the lock for the next level.
    if (_basketsControl->UpdateBasketCapacity(color)) _catchItTouchCharacterController->SetIsLock(true);
}

void CatchItGameController::OnCharacterHidingHandler(ColorType color) {
    foundation::FrameTaskExtensions::Run(MoveStarAsync(color));
}

engine::Task<> CatchItGameController::MoveStarAsync(ColorType color) { co_await _basketsControl->MoveStarAsync(color); }

void CatchItGameController::OnCharacterCorrectChooseHandler(ColorType) { _charactersControl->ReInitHidingCharacter(); }

void CatchItGameController::OnBasketClosed(ColorType color) {
    foundation::FrameTaskExtensions::Run(BasketClosedAsync(color));
}

// Runs for each basket that closes. With three baskets filled one after another, the first two
// closings name their colour and return from the loop; the third finds all of them full and starts
// the outro.
engine::Task<> CatchItGameController::BasketClosedAsync(ColorType color) {
    if (_basketsControl->CheckIsFull(color)) SetActiveColorTitleHolder(color);
    for (const auto& basket : _basketsControl->GetActiveBasket())
        if (!basket->IsFull()) co_return;
    // Lasts until the next StartProcessAsync clears it; IsLevelOutroStarted reports it meanwhile.
    _outroStarted = true;
    PlayEffect(CatchItAudioEnum::Run);
    _charactersControl->HideAllCharacters();
    co_await engine::Delay(RunAwaySeconds);
    co_await CompleteLevelAsync();
}

void CatchItGameController::SetActiveColorTitleHolder(ColorType color) {
    // The rows are keyed by the name of the enum value, so Red is looked up under its name and not
    // its number 6.
    const ColorData* data = _colorTypeData.Find(engine::EnumName(color));
    if (!data) throw std::invalid_argument(fmt::format("No colour data for {}", engine::EnumName(color)));
    glm::vec4 tint = data->Color;
    // Keeps the present opacity, so recolouring neither reveals a hidden title nor makes a fading
    // one jump.
    tint.a = _colorTitleText->color.a;
    _colorTitleText->color = tint;
    _colorTitleText->SetText(Text(data->ColorLocalization));
    // The holder is laid out for the new text now, before it starts to grow.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*_colorTitleHolder);
    // Stops a title still on show without jumping to its end; the new sequence carries on from the
    // scale and opacity reached.
    if (_colorTitleHolderSequence) _colorTitleHolderSequence->Kill(false);

    engine::Handle<engine::UiText> text(_colorTitleText);
    engine::Handle<CatchItGameController> self(this);
    auto fade = [text](float alpha, float seconds) {
        // Both functions go through the handle, because the text may be destroyed while the tween
        // runs: reading then gives 0 and writing does nothing.
        auto tween = engine::Tween::To([text] { return text ? text->color.a : 0.0f; },
                                       [text](float value) {
                                           if (text) text->color.a = value;
                                       },
                                       alpha, seconds);
        tween->SetTarget(engine::Handle<engine::Object>(text.TryGet()));
        return tween;
    };
    auto voice = data->ColorAudioEnum;
    auto& holder = _colorTitleHolder->GetTransform();
    _colorTitleHolderSequence = engine::New<engine::Sequence>();
    // The steps run one after another: the holder grows until 0.5 s, the text fades in until 1 s,
    // the voice starts, the title stays until 2.5 s and shrinks until 3 s, and the opacity then
    // drops to 0 in no time.
    _colorTitleHolderSequence->Append(engine::DoScale(holder, glm::vec3(1), TitleGrowSeconds))
        .Append(fade(1, TitleGrowSeconds))
        .AppendCallback([self, voice] {
            // The callback comes a second after the start, when the game may already be gone.
            if (self) self->PlayVoice(engine::EnumKey(voice));
        })
        .AppendInterval(TitleStaySeconds)
        .Append(engine::DoScale(holder, glm::vec3(0), TitleGrowSeconds))
        .Append(fade(0, 0));
    _colorTitleHolderSequence->SetTarget(engine::Handle<engine::Object>(&_colorTitleHolder->Owner()));
}

// Touches and hints go off before the first wait, so no drag or hint can begin during the
// celebration. The base completes the level 6 s later, 1.5 of pause and 4.5 of celebration, which
// is 7.5 s after the last basket closed.
engine::Task<> CatchItGameController::CompleteLevelAsync() {
    TouchController->SetEnabled(false);
    _catchItHelpersManager->ResetAllActions();
    _catchItHelpersManager->UnRegisterHelpers();
    co_await engine::Delay(CompletionPause);
    PlayEffect(CatchItAudioEnum::Win_13);
    _winCelebration->Begin(*this);
    VibratePattern(WinVibrations, WinVibrationSeconds, WinVibrationPause, WinVibrationIntensity, WinVibrationSharpness);
    co_await engine::Delay(CelebrationSeconds);
    StopBackgroundMusic();
    co_await Game::CompleteLevelAsync();
}

// Clears characters and baskets but leaves the environment in place, so that a next level of the
// same kind can keep it.
engine::Task<> CatchItGameController::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    _catchItTouchCharacterController->SetIsLock(false);
    DisposeGameLevel();
}

engine::Task<> CatchItGameController::PrepareLevelAsync(EnvironmentType next) {
    co_await PrepareNextLevelAsync();
    // For the same environment both instance and pictures stay, and DataUpdate later returns at
    // once. Otherwise the handle is emptied here, and DataUpdate makes the new instance.
    if (_currentEnvironmentData && _currentEnvironmentData->Type() != next) {
        _environmentSpawner->ReleaseEnvironment(_currentEnvironmentData.TryGet());
        _currentEnvironmentData = {};
        for (const auto& held : _heldEnvironmentPictures) held.Release();
        _heldEnvironmentPictures.clear();
    }
    for (const auto& picture : TemplateOf(next).Pictures()) picture.Prefetch();
}

void CatchItGameController::DisposeGameLevel() {
    _basketsControl->UnloadLevelData();
    _charactersControl->UnloadLevelData();
}

void CatchItGameController::OnDestroyed() {
    Game::OnDestroyed();
    // The controls are checked because they are null if InitializeGamePlay has not run. Listeners
    // are removed before each Dispose, so a control being taken down cannot call back into this
    // object.
    if (_charactersControl) {
        _charactersControl->CharacterHiding.RemoveAll(this);
        _charactersControl->CharacterHidingInBasketAction.RemoveAll(this);
        _charactersControl->CharacterCorrectChoose.RemoveAll(this);
        _charactersControl->CharacterAction.RemoveAll(this);
        _charactersControl->TapOnCharacter.RemoveAll(this);
        _charactersControl->Dispose();
    }
    if (_basketsControl) _basketsControl->BasketClosed().RemoveAll(this);
    if (_catchItTouchCharacterController) _catchItTouchCharacterController->Dispose();
    if (_catchItHelpersManager) _catchItHelpersManager->Dispose();
    // The baskets go after the helpers manager, which holds a handle to them.
    if (_basketsControl) _basketsControl->Dispose();
    if (_colorTitleHolderSequence) _colorTitleHolderSequence->Kill(false);
}

}  // namespace games::catch_it
