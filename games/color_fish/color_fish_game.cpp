/*
 * Runs a level of the colour game from its start to the celebration and ties the scene's parts to
 * the shared game framework. StartLevelAsync checks the level, picks a colour and hands both to
 * the bootstrap, which runs the play itself. The swarm manager's events come back here and steer
 * the hints. CompleteLevelAsync silences hints and touches before it plays the finale, and
 * PrepareNextLevelAsync clears the screen afterwards. The touch controller reports taps to the
 * hand helper, and a small camera component adjusts the height for some screen shapes.
 */
#include "games/color_fish/color_fish_game.hpp"

#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/event_system.hpp"
#include "games/elements/fun/fun_element.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::color_fish {

using services::audio::AudioGroupType;

// --- Touches.

ColorFishTouchController::ColorFishTouchController(engine::Handle<HandHelperManager> handHelperManager,
                                                   engine::Handle<GameHints> hints,
                                                   std::shared_ptr<IGamePlayInput> input)
    : BaseTouchController(std::move(hints), std::move(input)), _handHelperManager(std::move(handHelperManager)) {}

// One token is kept, so a subscription has to be removed before the next is made, or the earlier
// one could no longer be taken off.
void ColorFishTouchController::SubscribeInputEvents() {
    if (!InputController) return;
    engine::Handle<ColorFishTouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (!self) return;
        engine::SceneObject* object = hit2D.HasObject() ? hit2D.Object.TryGet() : hit.Object.TryGet();
        GameUnitBehaviour* unit = nullptr;
        // The collider may sit on a child of the unit, so the search climbs the parents and stops
        // at the nearest unit. A tap that meets none is still passed on, with a null unit.
        for (auto* at = object; at && !unit; at = at->Parent()) unit = at->GetComponent<GameUnitBehaviour>();
        self->Touched();
        self->ProcessTap(unit);
    });
}

void ColorFishTouchController::UnsubscribeInputEvents() {
    if (InputController && _fingerDown) InputController->FingerDown().Remove(_fingerDown);
    _fingerDown = 0;
}

void ColorFishTouchController::ProcessTap(GameUnitBehaviour* unit) {
    if (_handHelperManager) _handHelperManager->OnUserTap(unit);
}

// --- The camera.

void CameraHeightFixer::Fields(engine::FieldTable<CameraHeightFixer>&) {}

// The lower bound belongs to the range and the upper does not: an aspect equal to MaximalAspect
// keeps the camera's own height.
float CameraHeightFixer::HeightFor(float aspect, float height) {
    return aspect >= MinimalAspect && aspect < MaximalAspect ? FixedHeight : height;
}

void CameraHeightFixer::Fix(float aspect) {
    auto& transform = GetTransform();
    glm::vec3 at = transform.Position();
    at.y = HeightFor(aspect, at.y);
    transform.SetPosition(at);
}

// The screen is measured once, when the component is created. A height of zero is skipped, as it
// would be a divisor.
void CameraHeightFixer::OnCreated() {
    if (!engine::EventSystem::Exists()) return;
    auto screen = engine::EventSystem::Current().ScreenSize();
    if (screen.y > 0) Fix(static_cast<float>(screen.x) / static_cast<float>(screen.y));
}

// --- The game.

void ColorFishGameController::Fields(engine::FieldTable<ColorFishGameController>& t) {
    t.Add("miniGameBootstrap", &ColorFishGameController::_miniGameBootstrap).Required();
    t.Add("fader", &ColorFishGameController::_fader).Required();
    t.Add("colorTextHolder", &ColorFishGameController::_colorTextHolder).Required();
    t.Add("colorText", &ColorFishGameController::_colorText);
    t.Add("endConfetis", &ColorFishGameController::_endConfetis);
    t.Add("availableColors", &ColorFishGameController::_availableColors).Required();
    t.Add("swarmManagerBehaviour", &ColorFishGameController::_swarmManagerBehaviour).Required();
}

// The id is the name of the current colour, while the level data's id names a unit type such as
// Fish. It changes when StartLevelAsync picks a new colour.
std::string ColorFishGameController::LevelId() const { return engine::EnumName(_colorHolder.UnitColor); }

std::optional<std::string> ColorFishGameController::BackgroundMusicKey() const {
    return engine::EnumKey(ColorFishAudioEnum::Background_Music_5).ToString();
}

void ColorFishGameController::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // The label is optional in the scene data; if it is not set, it is looked up under the holder,
    // inactive objects included.
    if (!_colorText) _colorText = _colorTextHolder->GetComponentInChildren<engine::UiText>(true);
    if (!Parts().TutorialFader || !Parts().Hand)
        throw std::logic_error("The colour fish game needs the template's tutorial overlay and hand");
    engine::Handle<TutorialFader> fader(Parts().TutorialFader.TryGet());
    _miniGameBootstrap->HandHelper().SetParts(fader, Parts().Hand);
    if (auto* camera = Parts().Camera.TryGet()) {
        auto* fixer = camera->Owner().GetComponent<CameraHeightFixer>();
        // The fixer is added just once, so a camera that already carries one keeps it.
        if (!fixer) camera->Owner().AddComponent<CameraHeightFixer>();
    }
    InitializeFunElements();
    TouchController =
        engine::New<ColorFishTouchController>(engine::Handle<HandHelperManager>(&_miniGameBootstrap->HandHelper()),
                                              engine::Handle<GameHints>(&Hints()), Services.GamePlayInput);
}

void ColorFishGameController::InitializeFunElements() {
    auto* funElements = Owner().GetScene().FindObjectOfType<fun::FunElementsController>(true);
    if (!funElements) throw std::logic_error("The colour fish scene has no fun elements controller");
    auto audio = SceneAudio();
    if (!audio) throw std::logic_error("The colour fish scene has no audio controller");
    // The container is kept in a member because the fun elements controller is given a handle to
    // it. Both bindings are made before Construct, which receives the finished container.
    _funElementsContainer = engine::New<engine::Container>("color_fish_fun_elements");
    _funElementsContainer->Bind<std::shared_ptr<services::audio::IAudioController>>().FromInstance(std::move(audio));
    _funElementsContainer->Bind<std::shared_ptr<IGamePlayInput>>().FromInstance(SharedInput());
    funElements->Construct(engine::Handle<engine::Container>(_funElementsContainer.Raw()));
}

void ColorFishGameController::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(TutorialHint, &ColorFishGameController::ShowTutorialHelpAsync);
    RegisterHint(FingerHint, &ColorFishGameController::ShowFingerHelpAsync,
                 &ColorFishGameController::HideFingerHelpAsync);
    // Both finger hints share one pair of routines and differ in name, so OnFishInteracted has to
    // ask about each.
    RegisterHint(MissTapHint, &ColorFishGameController::ShowFingerHelpAsync,
                 &ColorFishGameController::HideFingerHelpAsync);
}

engine::Task<> ColorFishGameController::StartGameAsync() {
    co_await Game::StartGameAsync();
    _ambience = PlayEffect(engine::EnumKey(ColorFishAudioEnum::Underwater));
    if (_ambience && _ambience->IsValid()) _ambience->SetLoop(true);
    // The order of this list is fixed: OnDestroyed removes the listeners by position.
    _swarmListeners = {
        _swarmManagerBehaviour->FishInteracted().Add(this, &ColorFishGameController::OnFishInteracted),
        _swarmManagerBehaviour->WrongFishInteracted().Add(this, &ColorFishGameController::OnWrongFishInteracted),
        _swarmManagerBehaviour->CorrectFishInCastle().Add(this, &ColorFishGameController::OnCorrectFishInCastle)};
}

void ColorFishGameController::OnDestroyed() {
    Game::OnDestroyed();
    // If the object is destroyed before StartGameAsync has subscribed, the list is empty and there
    // is nothing to remove.
    if (_swarmManagerBehaviour && _swarmListeners.size() == 3) {
        _swarmManagerBehaviour->FishInteracted().Remove(_swarmListeners[0]);
        _swarmManagerBehaviour->WrongFishInteracted().Remove(_swarmListeners[1]);
        _swarmManagerBehaviour->CorrectFishInCastle().Remove(_swarmListeners[2]);
    }
    _swarmListeners.clear();
    _ambience.Stop(false);
}

// The level is checked before any state changes. "Fish" passes; "Castle" is a unit type but is
// refused by the later check, and a name outside the enumeration fails at parsing. The type is
// taken out early because levelData is moved into the base call.
engine::Task<> ColorFishGameController::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("The colour fish level has no id");
    auto type = engine::TryParseEnum<GameUnitType>(levelData->Id());
    if (!type) throw std::invalid_argument("The colour fish level " + levelData->Id() + " names no unit type");
    if (!FishSettings::Of(*type) || *type != GameUnitType::Fish)
        throw std::invalid_argument("The colour fish level " + levelData->Id() + " names no kind of fish");
    _targetUnitType = *type;
    _isFirstLaunch = IsFirstLaunch();
    _finishing = false;
    // The label starts at zero scale, so it stays unseen until FinishSequenceAsync grows it to 1.
    _colorTextHolder->GetTransform().SetLocalScale(glm::vec3(0));
    co_await LevelPrologueAsync();
    _colorHolder = _availableColors.GetColorHolder();
    co_await Game::StartLevelAsync(std::move(levelData));
    if (engine::EventSystem::Exists()) engine::EventSystem::Current().SetEnabled(true);
    Hints().ResetRules();
    // The castle and the label need the colour picked above, so they are set up after it and
    // before the process starts.
    _miniGameBootstrap->Castle().InitializeCastle(_colorHolder.Castle);
    if (_colorText) {
        auto settings = _colorText->Settings();
        settings.color = _colorHolder.Castle.MediumColor;
        _colorText->SetSettings(settings);
    }
    engine::Handle<ColorFishGameController> self(this);
    _miniGameBootstrap->StartProcess(_targetUnitType, VoiceLanguage(), _colorHolder, Services.Vibration,
                                     engine::Handle<GameHints>(&Hints()), IsFirstLevelInSession(), _isFirstLaunch, self,
                                     Parts().Audio);
    // The hint rules are switched on last, once StartProcess has been given the level.
    Hints().SetRulesEnabled(true);
}

// Hints and touches are switched off before the first wait, so neither cuts into the finale.
engine::Task<> ColorFishGameController::CompleteLevelAsync() {
    _finishing = true;
    Hints().SetEnabled(false);
    Hints().ResetAll();
    // The palette moves on already, but _colorHolder is not picked again until StartLevelAsync, so
    // the finale still shows and speaks this level's colour.
    _availableColors.SelectNextColor();
    Hints().SetRulesEnabled(false);
    SetActiveTouchController(false);
    StopBackgroundMusic();
    co_await FinishSequenceAsync();
    co_await Game::CompleteLevelAsync();
    for (const auto& confetti : _endConfetis)
        if (confetti) confetti->SetActive(false);
}

engine::Task<> ColorFishGameController::FinishSequenceAsync() {
    if (_colorText) _colorText->SetText(Text(_colorHolder.LocalizationKey));
    _fader->Owner().SetActive(true);
    // The fade is not awaited and runs while the castle moves. The steps after it wait for one
    // another: castle, label, colour name, win sound, praise and a pause.
    engine::DoFade(*_fader, FaderAlpha, FaderSeconds);
    co_await _miniGameBootstrap->Castle().MoveCastleToFinishPositionAsync();
    auto grow = engine::DoScale(_colorTextHolder->GetTransform(), glm::vec3(1), LabelSeconds);
    grow->SetTarget(_colorTextHolder.Get());
    co_await *grow;
    co_await PlayLocalizedAudioAsync(engine::EnumKey(_colorHolder.ColorAudioEnum));
    auto win = PlayEffect(engine::EnumKey(ColorFishAudioEnum::Win_9));
    for (const auto& confetti : _endConfetis)
        if (confetti) confetti->SetActive(true);
    CelebrateWin();
    // The wait lasts as long as the win sound, so the praise does not talk over it.
    co_await engine::Delay(LengthOf(win));
    co_await PlayLocalizedAudioAsync(engine::EnumKey(_motivationVoiceOvers.Get()));
    co_await engine::Delay(FinishPause);
}

engine::Task<> ColorFishGameController::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    auto& fader = *_fader;
    // The overlay stays up through the end of the level and is cleared here. Its alpha goes back
    // to 0 so that the next finale fades in from nothing.
    fader.style.tint.a = 0;
    fader.Owner().SetActive(false);
    _miniGameBootstrap->CleanUp();
}

engine::Task<> ColorFishGameController::PlayLocalizedAudioAsync(engine::EnumKey key) {
    auto voice = PlayVoice(key);
    // The wait is a share of the clip's length: with a share of 0.5, a line of 2 s would hold the
    // sequence for 1 s.
    co_await engine::Delay(LengthOf(voice) * VoiceShare);
}

engine::Task<> ColorFishGameController::ShowTutorialHelpAsync() {
    // The full tutorial is for the first launch; later the same hint shows just the helping hand.
    if (_isFirstLaunch)
        co_await _miniGameBootstrap->HandHelper().PlayTutorialAsync();
    else
        co_await _miniGameBootstrap->HandHelper().PlayHelpHandAsync();
}

engine::Task<> ColorFishGameController::ShowFingerHelpAsync() {
    co_await _miniGameBootstrap->HandHelper().PlayHelpHandAsync();
}

engine::Task<> ColorFishGameController::HideFingerHelpAsync(bool) {
    co_await _miniGameBootstrap->HandHelper().HidHelpHandAsync();
}

void ColorFishGameController::SetActiveTouchController(bool enabled) {
    if (TouchController) TouchController->SetEnabled(enabled);
}

void ColorFishGameController::OnFishInteracted() {
    Hints().Reset(HintTrigger::Idle);
    Hints().Touched();
    // The hand is asked about as well, because the tutorial hint can also bring it up while
    // neither finger hint is showing. The listener cannot wait, so the hiding is left to run by
    // itself.
    if (Hints().IsShowing(FingerHint) || Hints().IsShowing(MissTapHint) ||
        _miniGameBootstrap->HandHelper().IsHandShown())
        HideFingerHelpAsync(false).Forget();
}

void ColorFishGameController::OnWrongFishInteracted() { Hints().Report(MissTap); }

// A fish brought home is progress, so the hints start afresh, whereas a wrong fish is reported as
// a missed tap.
void ColorFishGameController::OnCorrectFishInCastle() { Hints().ResetAll(); }

}  // namespace games::color_fish
