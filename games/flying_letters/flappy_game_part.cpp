/*
 * Runs one flight at a time as a chain of coroutines on top of event handlers. Setup wires the
 * pieces once, StartFlappyGame prepares a location and starts FlightRoutine, and Reset puts
 * everything back for the next flight. While letters are gathered, FlightStep moves the flyer and
 * the world in fixed steps, the camera follows in CameraStep, and picks and hits arrive as events
 * that change the letter count and the lives. FlightRoutine ends on the letter count, while lost
 * lives end the flight through HurtSequenceAsync. Detached coroutines compare their flight number
 * with _flight after a wait and stop when it has moved on.
 */
#include "games/flying_letters/flappy_game_part.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace games::flying_letters {

namespace {
using Audio = RoruduRireAudioEnum;
using services::audio::LengthOf;
}  // namespace

// The entries without Required have a usable starting value in the class: an empty list, or a
// number such as 0.5 for the book's end size. Most required ones are used later without a null
// check.
void FlappyGamePart::Fields(engine::FieldTable<FlappyGamePart>& t) {
    t.Add("lettersDataStorage", &FlappyGamePart::_lettersDataStorage).Required();
    t.Add("letterTemplate", &FlappyGamePart::_letterTemplate).Required();
    t.Add("endBook", &FlappyGamePart::_endBook).Required();
    t.Add("endBookSpineAnimation", &FlappyGamePart::_endBookSpineAnimation).Required();
    t.Add("endBookParticles", &FlappyGamePart::_endBookParticles);
    t.Add("locationSettings", &FlappyGamePart::_locationSettings).Required();
    t.Add("cactus", &FlappyGamePart::_cactus).Required();
    t.Add("poop", &FlappyGamePart::_poop).Required();
    t.Add("word", &FlappyGamePart::_word).Required();
    t.Add("projectile", &FlappyGamePart::_projectile).Required();
    t.Add("bookBehaviour", &FlappyGamePart::_book).Required();
    t.Add("letterToBookOffset", &FlappyGamePart::_letterToBookOffset);
    t.Add("bookEndSize", &FlappyGamePart::_bookEndSize);
    t.Add("pickUpParticles", &FlappyGamePart::_pickUpParticles).Required();
    t.Add("heartsPanel", &FlappyGamePart::_heartsPanel).Required();
    t.Add("flyUpButton", &FlappyGamePart::_flyUpButton).Required();
    t.Add("flyUpImage", &FlappyGamePart::_flyUpImage).Required();
    t.Add("endLetter", &FlappyGamePart::_endLetter).Required();
    t.Add("deathCameraModificator", &FlappyGamePart::_deathCameraModificator);
    t.Add("deathScreen", &FlappyGamePart::_deathScreen).Required();
    t.Add("deathCameraOffsetY", &FlappyGamePart::_deathCameraOffsetY);
    t.Add("helpHand", &FlappyGamePart::_helpHand).Required();
    t.Add("particleForBook", &FlappyGamePart::_particleForBook).Required();
}

std::vector<LocationType> FlappyGamePart::LocationTypes() const {
    std::vector<LocationType> types;
    for (const auto& settings : _locationSettings) types.push_back(settings.Type);
    return types;
}

// Goes through the host, so neither this nor CameraTransform may be called before Setup.
engine::SceneCamera& FlappyGamePart::Camera() const { return _host->Camera(); }
engine::Transform& FlappyGamePart::CameraTransform() const { return Camera().GetTransform(); }

// Makes this part's object the tween's target and hands the same tween back, so a call can wrap
// the expression that creates it.
engine::Ref<engine::Tween> FlappyGamePart::Track(engine::Ref<engine::Tween> tween) {
    tween->SetTarget(Owner());
    return tween;
}

void FlappyGamePart::Setup(engine::Handle<GamePartHost> host, float generationWidth, float cameraTopPos) {
    _host = std::move(host);
    _generationWidth = generationWidth;
    _cameraTopPos = cameraTopPos;
    auto& root = Owner().GetScene().CreateObject("FlappyGamePart");
    root.SetParent(&Owner(), false);
    _root = &root;
    _locations.Setup(_locationSettings, root, cameraTopPos);
    // The camera must stand at its home view when Setup runs: Reset returns to this position and
    // size, and FlyUpButtonTop measures the button through them.
    _cameraOriginalPos = CameraTransform().Position();
    _cameraOriginalSize = Camera().OrthographicSize();
    _lettersFactory = std::make_unique<LettersFactory>(root, *_letterTemplate, _lettersDataStorage->Colors, nullptr);
    _colors.emplace(_lettersDataStorage->Colors);
    _interactablesController =
        engine::New<InteractablesController>(*_lettersFactory, _pickUpParticles.TryGet(), root, nullptr);
    _firstLaunch = std::make_unique<foundation::PlayerPrefsBool>(FirstLaunchKey, true);
    // Read once for the life of the part. A first launch hints after 5 seconds or 2 missed taps
    // and speaks on each 3rd hint; later ones use 10 seconds, 3 taps and each 2nd hint. The
    // tutorial, by contrast, reads the stored value again at each flight.
    bool first = _firstLaunch->Value();
    _helpDelay = first ? FirstGameHelpDelay : CasualHelpDelay;
    _helpMissTaps = first ? FirstGameMissTaps : CasualGameMissTaps;
    _fingerUpListener = _host->Input().FingerUp().Add(this, &FlappyGamePart::OnFingerUp);
    _flyUpButton->Clicked.Add(this, &FlappyGamePart::OnFlyUpClicked);
    _interactablesController->ObstacleWasHit.Add(this, &FlappyGamePart::OnObstacleHit);
    _interactablesController->LetterWasPicked.Add(this, &FlappyGamePart::OnLetterPicked);
    _interactablesController->LetterFinishedFly.Add(this, &FlappyGamePart::OnLetterFinishedFly);
    _cactus->Shot.Add(this, &FlappyGamePart::OnCactusShot);
    _cactus->AimingStarted.Add(this, &FlappyGamePart::OnCactusAiming);
    _cactus->Laughed.Add(this, &FlappyGamePart::OnCactusLaughed);
    _projectile->Hitted.Add(this, &FlappyGamePart::OnProjectileHit);
    // Lets Dispose take the listeners off exactly once, and do nothing if Setup never ran.
    _subscribed = true;
    _voiceHelperFrequency = first ? FirsGameVoiceHelperFrequency : CasualGameVoiceHelperFrequency;
    root.SetActive(false);
}

void FlappyGamePart::StartFlappyGame(LocationType locationType, std::vector<LetterDataStorage> letters,
                                     const DifficultySettings& settings) {
    // From here on, detached work still waiting from an earlier flight finds a different number
    // and stops.
    ++_flight;
    auto& hints = _host->Hints();
    hints.ShowAfterIdle(FlyHint, _helpDelay);
    hints.ShowAfterMisTaps(FlyHint, _helpMissTaps);
    _root->SetActive(true);
    _collectedLettersCount = 0;
    _helpShowedTimes = 0;
    _difficultySettings = settings;
    _lettersData.emplace(letters);
    _flySpeed = settings.FlySettings.FlySpeed;
    _poop->Initialize(settings.FlySettings, locationType);
    _book->SetUpImage(LettersToCollectCount);
    _heartsPanel->SetLevel(settings.HeartsCount);
    _poopLives = settings.HeartsCount;

    const auto& found = _locations.SettingsOf(locationType);
    // A location without a button picture of its own leaves the button showing the one it had.
    if (found.FlyButtonSprite) _flyUpImage->sprite = engine::ObjectOf(found.FlyButtonSprite);
    auto& location = _locations.Use(found, CameraTransform().Position());
    location.Owner().SetActive(true);

    auto giver = std::make_shared<BookPositionGiver>(Camera(), _book->Owner(), _letterToBookOffset, _flySpeed);
    const float highest = location.InteractablesMaxPosY();
    // The lowest letter must clear the button, but the range may never turn upside down. With the
    // button's top at 1.0, the location's range of 0.5 to 3 becomes 1.6 to 3; if its highest were
    // 1.2, both ends would be 1.2. A button that can't be measured gives minus infinity, and the
    // location's own minimum stands.
    const float lowest =
        std::min(highest, std::max(location.InteracteblesMinPosY(), FlyUpButtonTop() + FlyUpButtonClearance));
    _interactablesController->InitializeForLocation(settings.GenerationSetting, letters, found.Obstacles, giver,
                                                    location.GenerationStartPosX(), highest, lowest);

    std::vector<engine::Handle<FlyingLetter>> wordLetters;
    for (const auto& letter : letters) wordLetters.emplace_back(&_lettersFactory->GetLetter(letter, false));
    _word->Owner().SetActive(true);
    _word->PlaceLetters(location.WordPosition(), std::move(wordLetters));
    _heartsPanel->Hide();
    _book->Owner().SetActive(false);
    _endBook->SetActive(false);
    _flyUpButton->Owner().SetActive(false);
    _poop->Owner().SetActive(false);
    glm::vec2 start = location.StartCameraPosition();
    CameraTransform().SetPosition({start, CameraTransform().Position().z});
    // The factor applies to the size the camera has now, so Reset has to restore the original
    // between flights. From size 5 a factor of 0.8 gives 4; applied again without a reset it would
    // give 3.2.
    Camera().SetOrthographicSize(Camera().OrthographicSize() * location.StartCameraSizeModificator());
    // Started last, since the routine relies on the location, the word and the camera set up
    // above.
    _flightRoutine = FlightRoutine();
}

void FlappyGamePart::PrefetchLocation(LocationType locationType) { _locations.Prefetch(locationType); }

engine::Task<> FlappyGamePart::ReadyLocationAsync(LocationType locationType) {
    return _locations.ReadyAsync(locationType);
}

// The steps run strictly one after another. The loop looks only at the letter count, not at the
// lives: a lost flight leaves it when StopMovement or Reset cancels the task.
engine::Task<> FlappyGamePart::FlightRoutine() {
    co_await OpeningSceneAsync();
    co_await FlyerEntranceAsync();
    if (_firstLaunch->Value()) co_await TutorialAsync();
    EnableHelp(true);
    // Set only after the tutorial, so neither hints nor missed taps count while it runs or during
    // the opening scenes.
    _gathering = true;
    while (_collectedLettersCount < LettersToCollectCount) {
        FlightStep();
        co_await engine::FixedStep();
    }
    _gathering = false;
    _locations.Current()->PlaceLastPart(CameraTransform().Position().x, _generationWidth);
    co_await EndSequenceAsync();
    auto voice = _host->PlayVoice(engine::EnumKey(_endLocationAudio.Get()));
    co_await engine::Delay(LengthOf(voice));
    StopMusic();
    // Cleared only after a flight completed to the end, so a player who lost or left the first one
    // gets the tutorial again.
    _firstLaunch->SetValue(false);
    GameFinished.Raise();
}

// The button's interactable flag is the signal between two coroutines. This one switches it off
// and keeps the world moving until TutorialTapsAsync, started when the flyer first sinks below the
// middle of the letters' range, switches it on again. With a range of -1 to 3 the middle is 1.
engine::Task<> FlappyGamePart::TutorialAsync() {
    _inTutorial = true;
    _tutorialStarted = false;
    auto& location = *_locations.Current();
    float centre = (location.InteractablesMaxPosY() + location.InteracteblesMinPosY()) * 0.5f;
    _flyUpButton->SetInteractable(false);
    StopHelpVoice();
    _helpAudioStream = _host->PlayVoice(engine::EnumKey(Audio::Flappy_poop_tap));
    while (!_flyUpButton->Interactable()) {
        FlightStep();
        if (!_tutorialStarted && _poop->GetTransform().Position().y < centre) {
            _tutorialStarted = true;
            _poop->FlyUp();
            _helpHand->SetActive(true);
            // Detached, because the loop here must go on stepping the flight while the hand taps.
            TutorialTapsAsync(TutorialTaps, HintPulseSeconds).Forget();
        }
        co_await engine::FixedStep();
    }
    _inTutorial = false;
}

// Each round is one press of the hand followed by one flap. With a count of 4 the rounds run at 4,
// 3, 2 and 1, and the last gives the button to the player. Only the first press uses the passed
// duration; the others take TutorialPulseSeconds.
engine::Task<> FlappyGamePart::TutorialTapsAsync(int count, float pulseSeconds) {
    int flight = _flight;
    while (true) {
        auto pulse =
            effects::HintHand::PressTween(_helpHand->GetTransform(), glm::vec2(HudPulseScale), pulseSeconds, 1);
        Track(pulse);
        co_await *pulse;
        // The flight may have been reset during the pulse. Without this check the flap and the
        // unlocked button would land in the next flight.
        if (flight != _flight) co_return;
        _poop->FlyUp();
        if (count - 1 < 1) {
            _flyUpButton->SetInteractable(true);
            _helpHand->SetActive(false);
            co_return;
        }
        --count;
        pulseSeconds = TutorialPulseSeconds;
    }
}

// Called once per fixed step. The flyer moves first, so that the borders follow its new x. The
// camera's x is the one left by the last CameraStep. Things live within one generation width on
// both sides of it: at x = 20 and a width of 12, from 8 to 32.
void FlappyGamePart::FlightStep() {
    if (!_locations.Current()) return;
    if (_poop->IsMoving()) _poop->MoveHorizontally();
    _locations.Current()->MoveBorders(_poop->GetTransform().Position().x);
    float x = CameraTransform().Position().x;
    _locations.Current()->UpdateLocation(x, _generationWidth);
    _interactablesController->UpdateInteractables(x - _generationWidth, x + _generationWidth);
}

void FlappyGamePart::LateUpdate(const engine::FrameTime&) { CameraStep(); }

void FlappyGamePart::CameraStep() {
    if (!_cameraCanMove || !_poop || !_locations.Current()) return;
    auto& camera = CameraTransform();
    glm::vec3 position = camera.Position();
    // Only x follows the flyer; the height and depth stay. The position is set from the flyer's
    // and not added to, so a second call in the same frame leaves the camera where it is.
    position.x = _poop->GetTransform().Position().x + _cameraOffsetX;
    camera.SetPosition(position);
    _locations.Current()->UpdateParallax(position.x);
}

void FlappyGamePart::OnFlyUpClicked() {
    // A click counts only while the flyer moves and the button is open, so a tap during a hurt
    // pause or the tutorial's demonstration neither flaps nor resets the hint rules.
    if (!_poop || !_poop->IsMoving() || !_flyUpButton->Interactable()) return;
    _poop->FlyUp();
    _host->Hints().ResetRules();
    _host->PlayEffect(engine::EnumKey(_tapAudio.Get()));
}

void FlappyGamePart::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (!_gathering) return;
    // A release counts as a missed tap unless the event system has the fly-up button selected.
    auto* selected = engine::EventSystem::Current().Selected();
    if (selected != &_flyUpButton->Owner()) _host->Hints().MisTapped();
}

void FlappyGamePart::OnLetterPicked(std::string letter) {
    _host->Vibrate();
    // Counted at the pick, while the book's part fills only in OnLetterFinishedFly. The gathering
    // can therefore end with the last letter still on its way to the book.
    ++_collectedLettersCount;
    auto adding = _host->PlayEffect(engine::EnumKey(Audio::Adding_0));
    LetterVoiceAsync(std::move(letter), LengthOf(adding), _flight).Forget();
}

// The letter is taken by value because the coroutine outlives the handler that started it. The
// delay is the length of the pick-up sound, so the voice follows it. The name comes from the
// string's first character.
engine::Task<> FlappyGamePart::LetterVoiceAsync(std::string letter, float delay, int flight) {
    co_await engine::Delay(delay);
    if (flight != _flight || letter.empty()) co_return;
    auto key = SymbolsAudioExtensions::ToLetterAudioEnum(static_cast<char32_t>(letter[0]), Language::English);
    _host->PlayVoice(engine::EnumKey(key));
}

void FlappyGamePart::OnLetterFinishedFly(glm::vec2 point) {
    _particleForBook->GetTransform().SetPosition({point, 0});
    _particleForBook->Play();
    _host->PlayEffect(engine::EnumKey(Audio::Bubbles_1));
    _book->FillPart();
}

void FlappyGamePart::OnObstacleHit(float duration, RoruduRireAudioEnum hitSound) {
    HurtSequenceAsync(duration, hitSound, _flight).Forget();
}

// The life is taken at once, but the heart breaks only after the hurt pause. With movement off,
// FlightStep no longer carries the flyer forward, though the flight loop keeps running. With 2
// lives a hit leaves 1 and the flight resumes; the next leaves 0 and goes to the death sequence.
engine::Task<> FlappyGamePart::HurtSequenceAsync(float duration, RoruduRireAudioEnum hitSound, int flight) {
    _host->VibrateError();
    --_poopLives;
    EnableHelp(false);
    _poop->EnableMovement(false);
    // A hit sound that is one of the voice lines is said; any other is an effect.
    if (IsVoiceLine(hitSound))
        _host->PlayVoice(engine::EnumKey(hitSound));
    else
        _host->PlayEffect(engine::EnumKey(hitSound));
    _poop->PlayHurt();
    co_await engine::Delay(duration);
    if (flight != _flight) co_return;
    _host->PlayEffect(engine::EnumKey(Audio::Breaking));
    co_await _heartsPanel->DestroyHeart();
    if (flight != _flight) co_return;
    if (_poopLives <= 0) {
        co_await DeathSequenceAsync();
        // Checked once more, as a reset during the death sequence must not report a death to the
        // game.
        if (flight == _flight) PlayedDied.Raise();
        co_return;
    }
    _poop->EnableMovement(true);
    EnableHelp(true);
}

void FlappyGamePart::OnCactusShot(glm::vec2 point) {
    auto& projectile = *_projectile;
    // Placed before it is switched on, so it doesn't show for a moment where the last shot left
    // it.
    projectile.GetTransform().SetPosition({point, 0});
    projectile.Owner().SetActive(true);
    projectile.Shoot(_word->ShootPoint());
}

void FlappyGamePart::OnCactusAiming() { _host->PlayEffect(engine::EnumKey(Audio::Cactus_Aiming)); }
void FlappyGamePart::OnCactusLaughed() { _host->PlayEffect(engine::EnumKey(Audio::Cactus_Laugh_0)); }
void FlappyGamePart::OnProjectileHit() { _host->PlayEffect(engine::EnumKey(Audio::Cactus_hit_word)); }

// --- Hints.

void FlappyGamePart::EnableHelp(bool enabled) {
    // Switching the rules off also takes down a hint that is on screen, with its tween and voice.
    if (!enabled) ResetHelper();
    _host->Hints().SetRulesEnabled(enabled);
}

engine::Task<> FlappyGamePart::ShowHintAsync() {
    if (!_gathering || !_flyUpButton->Interactable()) co_return;
    _helpHand->SetActive(true);
    // A press that was killed midway may have left the hand enlarged.
    _helpHand->GetTransform().SetLocalScale(glm::vec3(1));
    ++_helpShowedTimes;
    // The count starts at zero in each flight: with a frequency of 3 the voice comes with the 3rd
    // and 6th hint, with 2 on the 2nd and 4th.
    if (_helpShowedTimes % _voiceHelperFrequency == 0) {
        StopHelpVoice();
        _helpAudioStream = _host->PlayVoice(engine::EnumKey(Audio::Flappy_poop_tap));
    }
    // Two press tweens on the same hand would fight over its scale.
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener =
        Track(effects::HintHand::PressTween(_helpHand->GetTransform(), glm::vec2(HudPulseScale), HintPulseSeconds, 2));
    co_await *_helpTweener;
    ResetHelper();
}

// The argument changes nothing: the hint goes at once in either case.
engine::Task<> FlappyGamePart::HideHintAsync(bool) {
    ResetHelper();
    co_return;
}

void FlappyGamePart::ResetHelper() {
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener.Reset();
    StopHelpVoice();
    // During the tutorial the hand belongs to TutorialTapsAsync, so clearing a hint must leave it
    // visible.
    if (_helpHand && !_inTutorial) _helpHand->SetActive(false);
    if (_host) _host->Hints().ResetRules();
}

void FlappyGamePart::StopHelpVoice() { _helpAudioStream.Stop(); }

// --- Music.

void FlappyGamePart::StartMusic(RoruduRireAudioEnum key) {
    StopMusic();
    _backAudioStream = _host->PlayAmbience(engine::EnumKey(key));
    if (!_backAudioStream || !_backAudioStream->IsValid()) return;
    // Both functions hold the stream themselves and test it at each call, because StopMusic may
    // end it in the middle of the fade. Reading an ended stream gives 0, and writing to it is
    // skipped.
    auto stream = _backAudioStream.Stream();
    Track(engine::Tween::To([stream] { return stream->IsValid() ? stream->Volume() : 0.0f; },
                            [stream](float volume) {
                                if (stream->IsValid()) stream->SetVolume(volume);
                            },
                            1.0f, MusicFadeSeconds));
}

void FlappyGamePart::StopMusic() { _backAudioStream.Stop(); }

bool FlappyGamePart::IsDeathScreenShown() const { return _deathScreen->Owner().ActiveSelf(); }

// --- Ends.

void FlappyGamePart::Reset() {
    ++_flight;
    EnableHelp(false);
    _host->Hints().WithdrawRules(FlyHint);
    for (auto& sequence : _hudSequences)
        if (sequence) sequence->Kill();
    _hudSequences.clear();
    _interactablesController->Clear();
    _flyUpButton->SetInteractable(true);
    _deathScreen->Owner().SetActive(false);
    _heartsPanel->Owner().SetActive(false);
    _poop->EnableMovement(false);
    CameraTransform().SetPosition(_cameraOriginalPos);
    Camera().SetOrthographicSize(_cameraOriginalSize);
    _cameraCanMove = false;
    _gathering = false;
    _inTutorial = false;
    // Hidden explicitly, because EnableHelp(false) above ran while _inTutorial could still be true
    // and would then have left the hand on screen.
    _helpHand->SetActive(false);
    StopMusic();
    _root->SetActive(false);
    if (_flightRoutine.IsValid() && !_flightRoutine.IsDone()) _flightRoutine.Cancel();
    _flightRoutine = {};
    _heartsPanel->Hide();
    if (_locations.Current()) {
        _locations.Current()->Clear();
        _locations.Current()->Owner().SetActive(false);
    }
}

// Cancels the flight routine but leaves _flight alone, so a hurt or death sequence of the same
// flight can still run to its end. Reset is the call that makes those stale.
void FlappyGamePart::StopMovement() {
    if (_flightRoutine.IsValid() && !_flightRoutine.IsDone()) _flightRoutine.Cancel();
    _flightRoutine = {};
    if (_poop) _poop->EnableMovement(false);
    _cameraCanMove = false;
}

// May be called by the game and again from OnDestroyed; the second call does nothing. Each piece
// is checked first, since it may be gone before this part is.
void FlappyGamePart::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    if (_interactablesController) {
        _interactablesController->ObstacleWasHit.RemoveAll(this);
        _interactablesController->LetterWasPicked.RemoveAll(this);
        _interactablesController->LetterFinishedFly.RemoveAll(this);
    }
    if (_cactus) {
        _cactus->Shot.RemoveAll(this);
        _cactus->AimingStarted.RemoveAll(this);
        _cactus->Laughed.RemoveAll(this);
    }
    if (_projectile) _projectile->Hitted.RemoveAll(this);
    if (_flyUpButton) _flyUpButton->Clicked.RemoveAll(this);
    if (_host && _fingerUpListener) _host->Input().FingerUp().Remove(_fingerUpListener);
    _fingerUpListener = 0;
}

void FlappyGamePart::OnDestroyed() {
    Dispose();
    if (_helpTweener) _helpTweener->Kill();
    for (auto& sequence : _hudSequences)
        if (sequence) sequence->Kill();
    StopMusic();
    StopHelpVoice();
}

// Minus infinity means that the button can't be measured, and it drops out of the maximum taken in
// StartFlappyGame.
float FlappyGamePart::FlyUpButtonTop() const {
    auto* rect = _flyUpButton->Owner().GetComponent<engine::RectTransform>();
    auto* canvas = _flyUpButton->Owner().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return -std::numeric_limits<float>::infinity();
    glm::ivec2 screen = canvas->ScreenSize();
    if (engine::EventSystem::Exists()) screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return -std::numeric_limits<float>::infinity();
    // The fit and the layout have to be current before the corners are read, or they would
    // describe an older screen size.
    if (canvas->NeedsFit(screen)) canvas->Fit(screen);
    canvas->UpdateLayout();
    // Read at the size the button shows at: the end of a flight shrinks it to nothing, and the next
    // flight grows it back only once the flyer has come in.
    auto& transform = rect->GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale(glm::vec3(1));
    const auto corners = rect->WorldCorners();
    transform.SetLocalScale(scale);
    float top = -std::numeric_limits<float>::infinity();
    float x = 0;
    for (const glm::vec3& corner : corners)
        if (corner.y > top) {
            // The x is kept with the height because the conversion below takes a whole screen
            // point. Of two corners equally high the first one wins.
            top = corner.y;
            x = corner.x;
        }
    // A camera canvas lies in the world; an overlay canvas's world is the screen in pixels from the
    // bottom left, seen through the camera of the gathering: a new flight starts with the camera
    // where the last one's end left it, and it flies back to this view before the button shows.
    if (canvas->mode == engine::CanvasMode::Camera) return top;
    const engine::Camera flight{.center = glm::vec2(_cameraOriginalPos), .halfHeight = _cameraOriginalSize};
    // For example, a top edge at pixel 200 of a screen 1000 high, seen with half height 5 around y
    // = 0, lies at 200 / 1000 * 10 - 5 = -3.
    return flight.ScreenToWorld({x, top}, screen).y;
}

}  // namespace games::flying_letters
