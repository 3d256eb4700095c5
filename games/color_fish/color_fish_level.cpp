/*
 * Runs one colour fish level from its settings to its end. StartProcess packs the colour and the
 * units into one shared settings object, and Initialize hands that to the castle, the swarm, the
 * hand helper and the fun units, then to the referee, whose own Initialize starts the intro. Once
 * the intro is over, input goes on; Update steps the parts each frame. OnFishMovedToWindow leads
 * through CheckGameEnding to FinishGame, which goes from the referee to the bootstrap and on to
 * the controller. The help tasks run beside this path.
 */
#include "games/color_fish/color_fish_level.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/color_fish/color_fish_game.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::color_fish {

using services::audio::AudioGroupType;
using services::audio::LengthOf;

// --- The hand helper.

void HandHelperManager::Fields(engine::FieldTable<HandHelperManager>&) {}

void HandHelperManager::SetParts(engine::Handle<TutorialFader> fader, engine::Handle<engine::SceneObject> hand) {
    _tutorialFader = std::move(fader);
    _helperHand = std::move(hand);
}

void HandHelperManager::Initialize(std::shared_ptr<MiniGameSettings> settings,
                                   engine::Handle<SwarmManagerBehaviour> swarm,
                                   engine::Handle<ColorFishBootstrap> bootstrap,
                                   engine::Handle<core::audio::AudioController> audio,
                                   services::localization::Language language) {
    _settings = std::move(settings);
    _swarmManager = std::move(swarm);
    _bootstrap = std::move(bootstrap);
    _audioController = std::move(audio);
    _language = language;
    // A hint voice still waiting out its first line finds a changed number after the wait and
    // stays silent, so it can't go on to name a colour from the new settings.
    ++_helperAudioGeneration;
    _gameStarted = false;
    _gameFinished = false;
    _targetClickedFish = {};
}

// An active hand may still be scaled to nothing, since both hints start it at scale 0, so the x
// scale has to be above 0.01 as well.
bool HandHelperManager::IsHandShown() const {
    return _helperHand && _helperHand->ActiveSelf() && _helperHand->GetTransform().LocalScale().x > 0.01f;
}

void HandHelperManager::StopHelperAudio() { _helperAudioStream.Stop(); }

// Says the general instruction, waits for its length, then says the line of the level's colour.
// Each call takes its own number: if this one holds 3 and HidHelpHandAsync raises the counter to 4
// during the wait, the second line is dropped.
engine::Task<> HandHelperManager::PlayHelperAudioAsync() {
    const int generation = ++_helperAudioGeneration;
    if (!_audioController) co_return;
    _helperAudioStream = _audioController->PlayLocalizedSound(
        engine::EnumKey(ColorFishAudioEnum::Move_creatures_castle_paint), _language);
    co_await engine::Delay(LengthOf(_helperAudioStream));
    if (generation != _helperAudioGeneration || !_settings) co_return;
    _helperAudioStream = _audioController->PlayLocalizedSound(engine::EnumKey(_settings->ColorAudioEnum), _language);
}

// Shows the drag with a real fish, which ends up at the castle through the same CloseFishGestalt
// call that OnFishMovedToBase makes. The swarm's input stays off from here until the fader has
// hidden again.
engine::Task<> HandHelperManager::PlayTutorialAsync() {
    // A fish in the sea to take home; without one (too few castle parts, or every fish on its way)
    // the tutorial has nothing to show.
    auto* found = _swarmManager ? _swarmManager->GetCorrectFish() : nullptr;
    if (!found || !_tutorialFader || !_helperHand) co_return;
    engine::Handle<FishBehaviour> fish(found);
    _tutorialRunning = true;
    _swarmManager->SetActiveInput(false);
    PlayHelperAudioAsync().Forget();
    auto& fader = *_tutorialFader;
    auto& hand = _helperHand->GetTransform();
    hand.SetLocalScale(glm::vec3(0));
    fader.FaderCircle().SetSizeDelta(glm::vec2(0));
    // The fish has to hold still from here on: its position is read once into from, and the carry
    // starts there only after the fader has taken its time to appear.
    fish->TurnOffUnitMovement();
    fish->SetEnabledStatus(false);
    auto* camera = engine::SceneCamera::Main();
    const glm::vec3 from = fish->GetTransform().Position();
    if (camera) fader.PlaceCircleAtWorldPoint(from, *camera);
    co_await fader.ShowAsync();

    const glm::vec3 castle = _swarmManager->BasePoint();
    // Only x and y come from the fish; the hand keeps its own z, so its depth doesn't change.
    hand.SetPosition(glm::vec3(glm::vec2(from), hand.Position().z));
    _helperHand->SetActive(true);
    // The carry outlives single frames, so it holds handles to the fader, the camera and the fish
    // and tests them on every step instead of keeping plain references.
    engine::Handle<TutorialFader> faderHandle(&fader);
    engine::Handle<engine::SceneCamera> cameraHandle(camera);
    // Animates a plain number from 0 to 1. With the fish at x = -4 and the castle at x = 2,
    // progress 0.5 puts both the circle and the fish at x = -1.
    auto carry = engine::Tween::To([] { return 0.0f; },
                                   [faderHandle, cameraHandle, fish, from, castle](float progress) {
                                       glm::vec3 at = glm::mix(from, castle, progress);
                                       if (faderHandle && cameraHandle)
                                           faderHandle->PlaceCircleAtWorldPoint(at, *cameraHandle);
                                       // The fish moves in x and y alone and keeps the depth it
                                       // had in the sea.
                                       if (fish) fish->GetTransform().SetPosition(glm::vec3(glm::vec2(at), from.z));
                                   },
                                   1.0f, CarrySeconds);
    engine::Handle<SwarmManagerBehaviour> swarm = _swarmManager;
    auto sequence = engine::New<engine::Sequence>();
    // The steps are: open the circle 0.5 s, grow the hand 0.5 s, carry 2 s, shrink the hand 0.5 s
    // and pause 0.6 s, about 4.1 s in all.
    sequence->Append(fader.OpenCircle(CircleSeconds));
    effects::HintHand::AppendGrow(*sequence, hand, TutorialHandSeconds);
    effects::HintHand::AppendMove(*sequence, hand, glm::vec3(glm::vec2(castle), hand.Position().z), CarrySeconds);
    // The carry is joined to the hand's move and shares its 2 seconds, so hand and fish travel
    // together. The callback is appended after them, so the fish is closed only once it has
    // reached the castle.
    sequence->Join(carry).AppendCallback([swarm, fish, castle] {
        if (swarm && fish) swarm->CloseFishGestalt(fish, castle);
    });
    effects::HintHand::AppendShrink(*sequence, hand, TutorialHandSeconds);
    sequence->AppendInterval(TutorialPause);
    sequence->SetTarget(*_helperHand);
    co_await *sequence;
    co_await fader.HideAsync();
    _helperHand->SetActive(false);
    _swarmManager->SetActiveInput(true);
    _tutorialRunning = false;
}

// Shows the drag with the hand alone: the fish isn't moved, only stopped so that the hand starts
// on it. Swarm input is left as it is, which is why the fish may be under a finger when the drag
// ends.
engine::Task<> HandHelperManager::PlayHelpHandAsync() {
    auto* found = _swarmManager ? _swarmManager->GetCorrectFish() : nullptr;
    // With no fish of the colour in the sea the hint ends at once.
    if (!found || !_helperHand) co_return;
    engine::Handle<FishBehaviour> fish(found);
    PlayHelperAudioAsync().Forget();
    _helperHand->SetActive(true);
    fish->TurnOffUnitMovement();
    auto& hand = _helperHand->GetTransform();
    hand.SetLocalScale(glm::vec3(0));
    const glm::vec3 castle = _swarmManager->BasePoint();
    hand.SetPosition(glm::vec3(glm::vec2(fish->GetTransform().Position()), hand.Position().z));
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(*sequence, hand, glm::vec3(glm::vec2(castle), hand.Position().z),
                                  {.scaleSeconds = HandSeconds, .pulses = 0, .pause = 0, .moveSeconds = CarrySeconds});
    sequence->SetTarget(*_helperHand);
    // Kept so that HidHelpHandAsync can kill the drag while this task is still waiting on it.
    _helpSequence = sequence;
    co_await *sequence;
    // A fish taken up meanwhile swims on by itself when it is let go.
    if (fish && !fish->GetUnderFingerStatus() && fish->IsEnabled()) fish->TurnOnUnitMovement();
    co_await engine::Delay(HandPause);
}

// Stopping the stream silences just the line being heard; raising the counter also keeps a voice
// task that is still in its wait from starting the colour line. Nothing is awaited here, and a
// missing sequence or hand is skipped, so it may be called with no hint on screen.
engine::Task<> HandHelperManager::HidHelpHandAsync() {
    StopHelperAudio();
    ++_helperAudioGeneration;
    if (_helpSequence) _helpSequence->Kill(false);
    _helpSequence = {};
    if (_helperHand) _helperHand->SetActive(false);
    co_return;
}

// Stepped from the bootstrap's Update. The first step opens OnUserTap, and the clicked fish is
// forgotten on the first step that finds it no longer under a finger.
void HandHelperManager::Execute() {
    _gameStarted = true;
    if (_targetClickedFish && !_targetClickedFish->GetUnderFingerStatus()) _targetClickedFish = {};
}

// A tap on nothing, on another kind of unit or on a fish of the wrong colour leaves the remembered
// fish unchanged. The cast gives null for a unit that isn't a fish, so one condition covers both
// the kind and the colour.
void HandHelperManager::OnUserTap(GameUnitBehaviour* unit) {
    if (!_gameStarted || !unit || !_settings) return;
    if (auto* fish = dynamic_cast<FishBehaviour*>(unit); fish && fish->IsCorrect()) _targetClickedFish = fish;
}

// --- The referee.

void ColorFishGamePlayManager::Fields(engine::FieldTable<ColorFishGamePlayManager>&) {}

// StartGamePlay has to stay the last line, because the intro it starts reads the fields filled
// above it.
void ColorFishGamePlayManager::Initialize(std::shared_ptr<MiniGameSettings> settings,
                                          engine::Handle<CastleBehaviour> castle,
                                          engine::Handle<SwarmManagerBehaviour> swarm,
                                          engine::Handle<ColorFishBootstrap> bootstrap,
                                          engine::Handle<FunUnitsManager> funUnits, engine::Handle<GameHints> hints,
                                          engine::Handle<core::audio::AudioController> audio,
                                          services::localization::Language language, bool firstLevelInSession,
                                          bool isFirstLaunch) {
    _settings = std::move(settings);
    _castleBehaviour = std::move(castle);
    _swarmBehaviour = std::move(swarm);
    _bootstrap = std::move(bootstrap);
    _funUnitUnitsManager = std::move(funUnits);
    _helpersManager = std::move(hints);
    _audioController = std::move(audio);
    _language = language;
    _firstLevelInSession = firstLevelInSession;
    _isFirstLaunch = isFirstLaunch;
    _gameEndingStatus = false;
    _introDone = false;
    StartGamePlay();
}

void ColorFishGamePlayManager::StartGamePlay() { IntroStateAsync().Forget(); }

// Voice, castle, swarm and hints follow one another, and input comes on at the very end, so the
// child can't drag a fish before the intro is through.
engine::Task<> ColorFishGamePlayManager::IntroStateAsync() {
    if (_audioController) {
        auto voice = _audioController->PlayLocalizedSound(
            engine::EnumKey(ColorFishAudioEnum::Oh_no_they_are_swimming_away_catch_them), _language);
        // Waits for 0.9 of the voice: a line of 4 seconds holds the castle back for 3.6, and its
        // last 0.4 is heard over the castle's start.
        co_await engine::Delay(LengthOf(voice) * IntroVoiceShare);
    }
    co_await _castleBehaviour->StartGamePlayAsync();
    co_await _swarmBehaviour->PlayIntroStateAsync();
    if (_helpersManager) {
        _helpersManager->SetEnabled(true);
        // On a first launch the tutorial is awaited, so input stays off until it ends. On the
        // first level of a later session the trigger is just reported and the intro goes on at
        // once; further levels do neither.
        if (_isFirstLaunch)
            co_await _helpersManager->TryAsync(IntroTutorial);
        else if (_firstLevelInSession)
            _helpersManager->Report(IntroTutorial);
    }
    _settings->SetInputActive(true);
    if (_bootstrap && _bootstrap->Controller()) _bootstrap->Controller()->SetActiveTouchController(true);
    _introDone = true;
}

void ColorFishGamePlayManager::OnFishMovedToBase(engine::Handle<FishBehaviour> fish) {
    _swarmBehaviour->CloseFishGestalt(std::move(fish), _castleBehaviour->GetCastlePartPosition());
}

// The handle is taken by value, so it lives in the task's own frame through the ten seconds. The
// test covers a copy that was destroyed earlier.
engine::Task<> ColorFishGamePlayManager::DestroyLater(engine::Handle<engine::SceneObject> object) {
    co_await engine::Delay(SuccessParticlesSeconds);
    if (object) object->Destroy();
}

// The castle reacts and the end is checked even when no success particles are set.
void ColorFishGamePlayManager::OnFishMovedToWindow(glm::vec3 castlePosition) {
    _castleBehaviour->SetFishReaction();
    if (_settings->SuccessParticles) {
        // Each arrival gets its own copy, so two fish coming home within ten seconds don't share
        // one effect. The copy is moved before it is made active, so it isn't seen at the
        // template's place.
        auto& copy = engine::CloneSceneObject(_settings->SuccessParticles.Get(), &Owner());
        copy.GetTransform().SetPosition(castlePosition);
        copy.SetActive(true);
        if (auto* particles = copy.GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
        DestroyLater(engine::Handle<engine::SceneObject>(&copy)).Forget();
    }
    CheckGameEnding();
}

// Counts the swarm anew on each call instead of adding one, so a fish reported twice still counts
// once. With a target of 5, four fish at home do nothing and the fifth ends the level; the status
// flag stops later calls from ending it again.
void ColorFishGamePlayManager::CheckGameEnding() {
    int home = 0;
    for (const auto& fish : _swarmBehaviour->SwarmUnits())
        if (fish && fish->GetFishGestaltStatus()) ++home;
    if (home == _settings->TargetUnitsCount && !_gameEndingStatus) FinishGame();
}

void ColorFishGamePlayManager::FinishGame() {
    // Set before the calls below, so that a check made from within them can't finish the level a
    // second time.
    _gameEndingStatus = true;
    _swarmBehaviour->OnMiniGameFinish();
    if (_bootstrap) _bootstrap->FinishGame();
}

// Keeps two kinds of unit from being played with at once: holding the octopus disables the swarm,
// holding a fish or the puffer fish disables the fun units, and letting go enables them again. The
// castle blocks nothing.
void ColorFishGamePlayManager::UnitIsUnderFinger(GameUnitType type, bool isUnderFinger) {
    switch (type) {
        case GameUnitType::Castle:
            break;
        case GameUnitType::Octopus:
            _swarmBehaviour->SetSwarmEnabledStatus(!isUnderFinger);
            break;
        case GameUnitType::Fish:
        case GameUnitType::PufferFish:
            if (_funUnitUnitsManager) _funUnitUnitsManager->SetFunUnitsEnabledStatus(!isUnderFinger);
            break;
    }
}

// --- The bootstrap.

void ColorFishBootstrap::Fields(engine::FieldTable<ColorFishBootstrap>& t) {
    t.Add("gameUnitsDatabase", &ColorFishBootstrap::_gameUnitsDatabase).Required();
    t.Add("castleBehaviour", &ColorFishBootstrap::_castleBehaviour).Required();
    t.Add("swarmBehaviour", &ColorFishBootstrap::_swarmBehaviour).Required();
    t.Add("gamePlayManager", &ColorFishBootstrap::_gamePlayManager).Required();
    t.Add("handHelperManager", &ColorFishBootstrap::_handHelperManager).Required();
    t.Add("funUnitsManager", &ColorFishBootstrap::_funUnitsManager).Required();
    // The one field that isn't required; when the scene leaves it out, the delay stays 0.
    t.Add("delayBeforeStart", &ColorFishBootstrap::_delayBeforeStart);
    t.Add("tapParticles", &ColorFishBootstrap::_tapParticles).Required();
    t.Add("idleParticles", &ColorFishBootstrap::_idleParticles).Required();
    t.Add("successParticles", &ColorFishBootstrap::_successParticles).Required();
}

// An absent unit and a unit without a template are refused alike, with the type's name in the
// message, so a bad database shows at creation and not in the middle of a level.
void ColorFishBootstrap::OnCreated() {
    for (auto type : {GameUnitType::Fish, GameUnitType::PufferFish}) {
        const auto* unit = _gameUnitsDatabase.GetGameUnit(type);
        if (!unit || !unit->Template)
            throw std::invalid_argument("The colour fish units have no template of " + engine::EnumName(type));
    }
}

void ColorFishBootstrap::StartProcess(GameUnitType targetUnitType, services::localization::Language language,
                                      const ColorHolder& color, std::shared_ptr<games::IVibration> vibration,
                                      engine::Handle<GameHints> hints, bool firstLevelInSession, bool isFirstLaunch,
                                      engine::Handle<ColorFishGameController> controller,
                                      engine::Handle<core::audio::AudioController> audio) {
    // Stops Update from stepping the parts while they are being given a new level.
    _isInitialized = false;
    // The count of castle parts goes in as the first value, so a castle with 6 part positions
    // passes 6. The settings also get the address of this component's own units database, which is
    // valid only while the component lives.
    auto settings = std::make_shared<MiniGameSettings>(
        static_cast<int>(_castleBehaviour->GetCastlePartsPositions().size()), color.UnitColor, color.Castle,
        color.ColorAudioEnum, &_gameUnitsDatabase, targetUnitType, _delayBeforeStart, _tapParticles, _successParticles,
        _idleParticles, color.OctopusInkCloudColor, color.OctopusUnitColor, color.LocalizationKey);
    _vibration = std::move(vibration);
    _helpersManager = std::move(hints);
    _firstLevelInSession = firstLevelInSession;
    _isFirstLaunch = isFirstLaunch;
    _gameController = std::move(controller);
    // Comes last because Initialize reads the vibration, hints and launch flags stored just above.
    Initialize(std::move(settings), std::move(audio), language);
}

void ColorFishBootstrap::Initialize(std::shared_ptr<MiniGameSettings> settings,
                                    engine::Handle<core::audio::AudioController> audio,
                                    services::localization::Language language) {
    _settings = std::move(settings);
    engine::Handle<ColorFishBootstrap> self(this);
    // The castle is set up first, as its part positions are read for the swarm right after. The
    // parts get the member and not the parameter, which has been moved from.
    _castleBehaviour->InitializeData(audio, _settings);
    _swarmBehaviour->Initialize(_settings, _castleBehaviour->GetCastlePartsPositions(), _gamePlayManager,
                                _castleBehaviour->CastleHolder().GetTransform().Position(), audio, _vibration);
    _handHelperManager->Initialize(_settings, _swarmBehaviour, self, audio, language);
    _funUnitsManager->Initialize(_settings, &_gameUnitsDatabase, _gamePlayManager,
                                 _castleBehaviour->CastleHolder().GetTransform().Position(), audio, _vibration);
    // Set before the referee is started, so that Update already steps the swarm while the intro
    // plays.
    _isInitialized = true;
    _gamePlayManager->Initialize(_settings, _castleBehaviour, _swarmBehaviour, self, _funUnitsManager, _helpersManager,
                                 audio, language, _firstLevelInSession, _isFirstLaunch);
}

// Does nothing before the first StartProcess and after CleanUp. The hand helper comes after the
// swarm, so it checks the clicked fish once the swarm has had its step.
void ColorFishBootstrap::Update(const engine::FrameTime& time) {
    if (!_isInitialized || !_settings) return;
    _swarmBehaviour->Execute(time.deltaTime);
    _settings->UpdateSettings(time.deltaTime);
    _funUnitsManager->Execute(time.deltaTime);
    _handHelperManager->Execute();
}

// Input goes off before the controller is told, so no fish can be dragged while the level
// completes. The completion runs on by itself and isn't awaited.
void ColorFishBootstrap::FinishGame() {
    _handHelperManager->OnGameFinished();
    if (_settings) _settings->SetInputActive(false);
    if (_gameController) _gameController->CompleteLevelAsync().Forget();
}

// Clears the initialized flag first, so Update no longer touches the swarm and the fun units once
// they are cleaned up. The next StartProcess sets it again.
void ColorFishBootstrap::CleanUp() {
    _isInitialized = false;
    _swarmBehaviour->Cleanup();
    _funUnitsManager->CleanUp();
}

}  // namespace games::color_fish
