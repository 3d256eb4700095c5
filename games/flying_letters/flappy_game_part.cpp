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
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints.hpp"
#include "games/framework/symbols_audio.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace games::flying_letters {

namespace {
using Audio = RoruduRireAudioEnum;
using services::audio::LengthOf;

void StopStream(engine::Ref<services::audio::IAudioStream>& stream) {
    if (stream && stream->IsValid()) stream->Stop(true);
    stream.Reset();
}
}  // namespace

void LocationSettings::Fields(engine::FieldTable<LocationSettings>& t) {
    t.Add("locationType", &LocationSettings::Type).Required();
    t.Add("scene", &LocationSettings::Scene).Required();
    t.Add("obstacles", &LocationSettings::Obstacles).Required();
    t.Add("flyButtonSprite", &LocationSettings::FlyButtonSprite).Required();
}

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

engine::SceneCamera& FlappyGamePart::Camera() const { return _host->Camera(); }
engine::Transform& FlappyGamePart::CameraTransform() const { return Camera().GetTransform(); }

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
    _cameraOriginalPos = CameraTransform().Position();
    _cameraOriginalSize = Camera().OrthographicSize();
    _lettersFactory = std::make_unique<LettersFactory>(root, *_letterTemplate, _lettersDataStorage->Colors, nullptr);
    _colors.emplace(_lettersDataStorage->Colors);
    _interactablesController =
        engine::New<InteractablesController>(*_lettersFactory, _pickUpParticles.TryGet(), root, nullptr);
    _firstLaunch = std::make_unique<foundation::PlayerPrefsBool>(FirstLaunchKey, true);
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
    _subscribed = true;
    _voiceHelperFrequency = first ? FirsGameVoiceHelperFrequency : CasualGameVoiceHelperFrequency;
    root.SetActive(false);
}

void FlappyGamePart::StartFlappyGame(LocationType locationType, std::vector<LetterDataStorage> letters,
                                     const DifficultySettings& settings) {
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

    const auto& found = SettingsOf(locationType);
    if (found.FlyButtonSprite) _flyUpImage->sprite = engine::ObjectOf(found.FlyButtonSprite);
    if (_loadedLocation != locationType || !_currentLocation) LoadLocation(found);
    auto& location = *_currentLocation;
    location.Owner().SetActive(true);

    auto giver = std::make_shared<BookPositionGiver>(Camera(), _book->Owner(), _letterToBookOffset, _flySpeed);
    const float highest = location.InteractablesMaxPosY();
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
    Camera().SetOrthographicSize(Camera().OrthographicSize() * location.StartCameraSizeModificator());
    _flightRoutine = FlightRoutine();
}

const LocationSettings& FlappyGamePart::SettingsOf(LocationType locationType) const {
    auto found = std::ranges::find(_locationSettings, locationType, &LocationSettings::Type);
    if (found == _locationSettings.end())
        throw std::invalid_argument("The flying letters game has no location " + engine::EnumName(locationType));
    return *found;
}

namespace {

engine::ContentPack* LocationsPack() {
    return core::scene_tools::SceneContent::IsInstalled() ? &core::scene_tools::SceneContent::Pack() : nullptr;
}

// Lets a location's pictures go once its objects, destroyed in this frame, are freed at its end.
engine::Task<> ReleaseLocationPicturesLater(engine::Ref<engine::ContentPack> pack, std::string key) {
    co_await engine::NextFrame();
    pack->ReleaseScenePictures(key);
}

}  // namespace

Location& FlappyGamePart::LoadLocation(const LocationSettings& settings) {
    const std::string last = _loadedLocationScene;
    DropLocation();
    // A location flown without being readied: the last one's pictures go after it.
    if (auto* pack = LocationsPack(); pack && !last.empty() && last != settings.Scene)
        foundation::FrameTaskExtensions::Run(
            ReleaseLocationPicturesLater(engine::Ref<engine::ContentPack>(pack), last));
    auto& holder = Owner().GetScene().CreateObject(engine::EnumName(settings.Type));
    holder.SetParent(_root.TryGet(), false);
    auto roots = core::scene_tools::SceneContent::Load(Owner().GetScene(), settings.Scene, &holder);
    auto* location = roots.size() == 1 ? roots.front()->GetComponent<Location>() : nullptr;
    if (!location) {
        holder.DestroyImmediate();
        throw std::runtime_error("The scene " + settings.Scene + " is not one flying letters location");
    }
    location->Owner().SetActive(true);
    glm::vec3 camera = CameraTransform().Position();
    location->Initialize(camera.x, camera.y, _cameraTopPos, nullptr);
    _locationHolder = &holder;
    _currentLocation = location;
    _loadedLocation = settings.Type;
    _loadedLocationScene = settings.Scene;
    return *location;
}

void FlappyGamePart::DropLocation() {
    if (auto* holder = _locationHolder.TryGet()) holder->DestroyImmediate();
    _locationHolder = {};
    _currentLocation = {};
    _loadedLocation = LocationType::None;
    _loadedLocationScene.clear();
}

void FlappyGamePart::PrefetchLocation(LocationType locationType) {
    const std::string& key = SettingsOf(locationType).Scene;
    if (auto* pack = LocationsPack(); pack && pack->HasScene(key)) pack->PrefetchScene(key);
}

engine::Task<> FlappyGamePart::ReadyLocationAsync(LocationType locationType) {
    const std::string next = SettingsOf(locationType).Scene;
    if (_loadedLocation == locationType && _currentLocation) co_return;
    const std::string last = _loadedLocationScene;
    DropLocation();
    auto* pack = LocationsPack();
    if (!pack) co_return;
    // The location's objects are freed at the end of the frame that destroyed them.
    co_await engine::NextFrame();
    // Its own pictures go before any of the next one's is decoded; those both show stay.
    if (pack->HasScene(next))
        pack->PrefetchScene(next, last);
    else if (!last.empty())
        pack->ReleaseScenePictures(last);
    // Made in frames of their own, so that the flight's first frame neither waits for them nor
    // sends them to the GPU.
    if (pack->HasScene(next)) co_await pack->MakeScenePicturesAsync(next);
}

engine::Task<> FlappyGamePart::FlightRoutine() {
    co_await OpeningSceneAsync();
    co_await FlyerEntranceAsync();
    if (_firstLaunch->Value()) co_await TutorialAsync();
    EnableHelp(true);
    _gathering = true;
    while (_collectedLettersCount < LettersToCollectCount) {
        FlightStep();
        co_await engine::FixedStep();
    }
    _gathering = false;
    _currentLocation->PlaceLastPart(CameraTransform().Position().x, _generationWidth);
    co_await EndSequenceAsync();
    auto voice = _host->PlayVoice(engine::EnumKey(_endLocationAudio.Get()));
    co_await engine::Delay(LengthOf(voice));
    StopMusic();
    _firstLaunch->SetValue(false);
    GameFinished.Raise();
}

engine::Task<> FlappyGamePart::OpeningSceneAsync() {
    StartMusic(Audio::Background_music_11);
    auto& location = *_currentLocation;
    auto& cactus = *_cactus;
    cactus.GetTransform().SetPosition({location.CactusOffscreenPos(), 0});
    cactus.Owner().SetActive(true);
    _host->PlayEffect(engine::EnumKey(Audio::Cactus_Steps));
    co_await cactus.WalkAsync(location.CactusShootPos());
    co_await cactus.ShootAsync();
    auto run = _host->PlayLoopingEffect(engine::EnumKey(Audio::Cactus_Run));
    _host->PlayVoice(engine::EnumKey(Audio::Flappy_poop_intro));
    co_await cactus.RunAwayAsync(location.CactusOffscreenPos());
    StopStream(run);
    cactus.Owner().SetActive(false);
}

engine::Task<> FlappyGamePart::FlyerEntranceAsync() {
    auto& location = *_currentLocation;
    auto& poop = *_poop;
    poop.GetTransform().SetPosition({location.PoopSpawnPosition(), 0});
    location.MoveBorders(location.PoopSpawnPosition().x);
    poop.EnableMovement(false);
    StartMusic(Audio::Background_music_10);
    _host->PlayEffect(engine::EnumKey(Audio::Poop_Appearance));
    co_await poop.PlayAppear();
    co_await CameraMoveAsync(_cameraOriginalSize, glm::vec2(_cameraOriginalPos), HomeViewSeconds);
    auto fly = engine::DoMove(poop.GetTransform(), {location.PoopFlyStartPoint(), 0}, FlyInSeconds);
    fly->SetEase(engine::Ease::InOutCubic);
    Track(fly);
    co_await engine::Delay(FlyInSeconds);
    ShowHudElement(_book->Owner());
    float button = ShowHudElement(_flyUpButton->Owner());
    co_await engine::Delay(button);
    _heartsPanel->Owner().SetActive(true);
    co_await _heartsPanel->ShowSequence();
    _cameraOffsetX = CameraTransform().Position().x - location.PoopFlyStartPoint().x;
    _cameraCanMove = true;
    poop.EnableMovement(true);
}

float FlappyGamePart::ShowHudElement(engine::SceneObject& element) {
    auto& transform = element.GetTransform();
    transform.SetLocalScale(glm::vec3(0));
    element.SetActive(true);
    auto show = engine::New<engine::Sequence>();
    show->Append(engine::DoScale(transform, glm::vec3(1), HudShowSeconds));
    show->Append(foundation::TweenExtensions::DoPulsation(transform, glm::vec2(HudPulseScale), HudPulseSeconds, 2));
    show->SetTarget(element);
    _hudSequences.push_back(show);
    return show->Duration();
}

engine::Task<> FlappyGamePart::TutorialAsync() {
    _inTutorial = true;
    _tutorialStarted = false;
    auto& location = *_currentLocation;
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
            TutorialTapsAsync(TutorialTaps, HintPulseSeconds).Forget();
        }
        co_await engine::FixedStep();
    }
    _inTutorial = false;
}

engine::Task<> FlappyGamePart::TutorialTapsAsync(int count, float pulseSeconds) {
    int flight = _flight;
    while (true) {
        auto pulse = foundation::TweenExtensions::DoPulsation(_helpHand->GetTransform(), glm::vec2(HudPulseScale),
                                                              pulseSeconds, 1);
        Track(pulse);
        co_await *pulse;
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

void FlappyGamePart::FlightStep() {
    if (!_currentLocation) return;
    if (_poop->IsMoving()) _poop->MoveHorizontally();
    _currentLocation->MoveBorders(_poop->GetTransform().Position().x);
    float x = CameraTransform().Position().x;
    _currentLocation->UpdateLocation(x, _generationWidth);
    _interactablesController->UpdateInteractables(x - _generationWidth, x + _generationWidth);
}

void FlappyGamePart::LateUpdate(const engine::FrameTime&) { CameraStep(); }

void FlappyGamePart::CameraStep() {
    if (!_cameraCanMove || !_poop || !_currentLocation) return;
    auto& camera = CameraTransform();
    glm::vec3 position = camera.Position();
    position.x = _poop->GetTransform().Position().x + _cameraOffsetX;
    camera.SetPosition(position);
    _currentLocation->UpdateParallax(position.x);
}

void FlappyGamePart::OnFlyUpClicked() {
    if (!_poop || !_poop->IsMoving() || !_flyUpButton->Interactable()) return;
    _poop->FlyUp();
    _host->Hints().ResetRules();
    _host->PlayEffect(engine::EnumKey(_tapAudio.Get()));
}

void FlappyGamePart::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (!_gathering) return;
    auto* selected = engine::EventSystem::Current().Selected();
    if (selected != &_flyUpButton->Owner()) _host->Hints().MisTapped();
}

void FlappyGamePart::OnLetterPicked(std::string letter) {
    _host->Vibrate();
    ++_collectedLettersCount;
    auto adding = _host->PlayEffect(engine::EnumKey(Audio::Adding_0));
    LetterVoiceAsync(std::move(letter), LengthOf(adding), _flight).Forget();
}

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
        if (flight == _flight) PlayedDied.Raise();
        co_return;
    }
    _poop->EnableMovement(true);
    EnableHelp(true);
}

void FlappyGamePart::OnCactusShot(glm::vec2 point) {
    auto& projectile = *_projectile;
    projectile.GetTransform().SetPosition({point, 0});
    projectile.Owner().SetActive(true);
    projectile.Shoot(_word->ShootPoint());
}

void FlappyGamePart::OnCactusAiming() { _host->PlayEffect(engine::EnumKey(Audio::Cactus_Aiming)); }
void FlappyGamePart::OnCactusLaughed() { _host->PlayEffect(engine::EnumKey(Audio::Cactus_Laugh_0)); }
void FlappyGamePart::OnProjectileHit() { _host->PlayEffect(engine::EnumKey(Audio::Cactus_hit_word)); }

// --- Hints.

void FlappyGamePart::EnableHelp(bool enabled) {
    if (!enabled) ResetHelper();
    _host->Hints().SetRulesEnabled(enabled);
}

engine::Task<> FlappyGamePart::ShowHintAsync() {
    if (!_gathering || !_flyUpButton->Interactable()) co_return;
    _helpHand->SetActive(true);
    _helpHand->GetTransform().SetLocalScale(glm::vec3(1));
    ++_helpShowedTimes;
    if (_helpShowedTimes % _voiceHelperFrequency == 0) {
        StopHelpVoice();
        _helpAudioStream = _host->PlayVoice(engine::EnumKey(Audio::Flappy_poop_tap));
    }
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener = Track(foundation::TweenExtensions::DoPulsation(_helpHand->GetTransform(), glm::vec2(HudPulseScale),
                                                                  HintPulseSeconds, 2));
    co_await *_helpTweener;
    ResetHelper();
}

engine::Task<> FlappyGamePart::HideHintAsync(bool) {
    ResetHelper();
    co_return;
}

void FlappyGamePart::ResetHelper() {
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener.Reset();
    StopHelpVoice();
    if (_helpHand && !_inTutorial) _helpHand->SetActive(false);
    if (_host) _host->Hints().ResetRules();
}

void FlappyGamePart::StopHelpVoice() { StopStream(_helpAudioStream); }

// --- Music.

void FlappyGamePart::StartMusic(RoruduRireAudioEnum key) {
    StopMusic();
    _backAudioStream = _host->PlayAmbience(engine::EnumKey(key));
    if (!_backAudioStream || !_backAudioStream->IsValid()) return;
    auto stream = _backAudioStream;
    Track(engine::Tween::To([stream] { return stream->IsValid() ? stream->Volume() : 0.0f; },
                            [stream](float volume) {
                                if (stream->IsValid()) stream->SetVolume(volume);
                            },
                            1.0f, MusicFadeSeconds));
}

void FlappyGamePart::StopMusic() { StopStream(_backAudioStream); }

// --- Sequences.

engine::Task<> FlappyGamePart::MoveAsync(engine::Ref<engine::Tween> tween) {
    Track(tween);
    co_await *tween;
}

engine::Task<> FlappyGamePart::CameraMoveAsync(float size, glm::vec2 point, float seconds) {
    engine::Handle<engine::SceneCamera> camera(&Camera());
    Track(engine::Tween::To([camera] { return camera ? camera->OrthographicSize() : 0.0f; },
                            [camera](float value) {
                                if (camera) camera->SetOrthographicSize(value);
                            },
                            size, seconds));
    auto& transform = CameraTransform();
    Track(engine::DoMove(transform, {point, transform.Position().z}, seconds));
    co_await engine::Delay(seconds);
}

engine::Task<> FlappyGamePart::EndSequenceAsync() {
    ResetHelper();
    EnableHelp(false);
    _flyUpButton->SetInteractable(false);
    Track(engine::DoScale(_flyUpButton->GetTransform(), glm::vec3(0), HudShowSeconds));
    _interactablesController->HideElements();
    co_await LandingAsync();
    _interactablesController->Clear();

    auto& end = _currentLocation->EndPart();
    auto& portal = end.PortalTransform();
    auto& beam = end.BeamTransform();
    auto open = _host->PlayEffect(engine::EnumKey(Audio::Portal_1));
    float openSeconds = LengthOf(open);
    portal.SetLocalScale({0, 1, 0});
    beam.SetLocalScale({1, 0, 0});
    auto opening = engine::New<engine::Sequence>();
    opening->Append(engine::DoScale(portal, glm::vec3(1, 1, 0), openSeconds));
    opening->Append(engine::DoScale(beam, glm::vec3(1, 1, 0), PortalBeamSeconds));
    Track(opening);
    co_await engine::Delay(openSeconds + PortalBeamSeconds);

    co_await BookSceneAsync();

    auto close = _host->PlayEffect(engine::EnumKey(Audio::Portal_2));
    float closeSeconds = LengthOf(close);
    auto closing = engine::New<engine::Sequence>();
    closing->Append(engine::DoScale(beam, glm::vec3(1, 0, 0), closeSeconds));
    closing->Append(engine::DoScale(portal, glm::vec3(0, 1, 0), PortalBeamSeconds));
    Track(closing);
    co_await engine::Delay(closeSeconds + PortalBeamSeconds);

    _host->PlayEffect(engine::EnumKey(Audio::Poop_Disappearance));
    co_await _poop->DisappearSequence();
}

engine::Task<> FlappyGamePart::LandingAsync() {
    auto& poop = *_poop;
    poop.EnableMovement(false);
    glm::vec3 land = _currentLocation->EndPart().LandPoint();
    glm::vec3 from = poop.GetTransform().Position();
    float speed = std::max(_flySpeed * 2, 0.01f);
    float duration = std::abs(land.x - from.x) / speed;
    float startOffset = _cameraOffsetX;
    Track(engine::DoMove(poop.GetTransform(), {land.x, from.y, 0}, duration));
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        elapsed += engine::Scheduler::Current().Time().deltaTime;
        _cameraOffsetX = startOffset * (1 - std::clamp(duration > 0 ? elapsed / duration : 1.0f, 0.0f, 1.0f));
    }
    _cameraOffsetX = 0;
    auto settle = foundation::TweenExtensions::DoMoveWithSpeed(poop.GetTransform(), land, speed);
    _cameraCanMove = false;
    co_await MoveAsync(settle);
    auto& end = _currentLocation->EndPart();
    co_await CameraMoveAsync(Camera().OrthographicSize() * end.CameraSizeModificator(), glm::vec2(end.CameraPoint()),
                             EndCameraSeconds);
}

engine::Task<> FlappyGamePart::BookSceneAsync() {
    if (!_book) co_return;
    _book->Owner().SetActive(false);
    _endBook->SetActive(true);
    _endBookSpineAnimation->SetActive(true);
    auto& book = _endBook->GetTransform();
    glm::vec3 start = book.Position();
    if (auto screen = ScreenPixels(_book->Owner()))
        if (auto* rect = _book->Owner().GetComponent<engine::RectTransform>()) {
            auto corners = rect->WorldCorners();
            start = Camera().ScreenToWorld((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f, *screen);
        }
    book.SetPosition({start.x, start.y, 0});
    book.SetLocalScale(glm::vec3(0.9f));
    auto pulse = engine::New<engine::Sequence>();
    for (int i = 0; i < BookPulses; ++i) {
        pulse->Append(engine::DoScale(book, glm::vec3(1, 1, 0), BookPulseSeconds));
        pulse->Append(engine::DoScale(book, glm::vec3(0.9f), BookPulseSeconds));
    }
    co_await MoveAsync(pulse);
    auto fly = engine::New<engine::Sequence>();
    fly->Append(engine::DoScale(book, glm::vec3(_bookEndSize, _bookEndSize, 0), BookFlySeconds));
    fly->Join(engine::DoMove(book, _poop->BookCatchPoint(), BookFlySeconds));
    for (auto& particles : _endBookParticles)
        if (particles) particles->Play();
    co_await MoveAsync(fly);
    for (auto& particles : _endBookParticles)
        if (particles) particles->Stop();
    _endBook->SetActive(false);
    co_await _poop->OpenBookSequence();

    _host->PlayEffect(engine::EnumKey(Audio::Moving_1));
    auto& end = _currentLocation->EndPart();
    for (int i = 0; i < _collectedLettersCount / 2; ++i) {
        _host->PlayEffect(engine::EnumKey(Audio::Tap_16));
        engine::SceneObject* letter = nullptr;
        for (auto& each : _endSequenceLetters)
            if (each && !each->ActiveInHierarchy()) {
                letter = each.TryGet();
                break;
            }
        if (!letter) {
            letter = &engine::CloneSceneObject(*_endLetter, _root.TryGet());
            _endSequenceLetters.emplace_back(letter);
        }
        LetterDataStorage data = _lettersData ? _lettersData->Get() : LetterDataStorage{};
        if (auto* glyph = letter->GetComponentInChildren<engine::TextRenderer>(true))
            glyph->Label().SetText(data.Glyph);
        if (auto* bubble = letter->GetComponentInChildren<engine::SpriteRenderer>(true))
            bubble->SetColor(_colors ? _colors->Get() : glm::vec4(1));
        auto& transform = letter->GetTransform();
        transform.SetLocalScale(glm::vec3(0));
        letter->SetParent(&end.PortalTransform().Owner(), true);
        letter->SetActive(true);
        transform.SetPosition(_poop->LettersSpawnPosition());
        transform.SetLocalEulerAngles(transform.LocalEulerAngles() +
                                      glm::vec3(0, 0, static_cast<float>(foundation::PelloRandom::Range(0, 360))));
        auto flight = engine::New<engine::Sequence>();
        auto grow = engine::DoScale(transform, glm::vec3(EndLetterScale, EndLetterScale, 0), EndLetterSeconds);
        grow->SetEase(engine::Ease::OutCubic);
        flight->Append(grow);
        flight->Join(engine::DoMove(transform, end.LettersDisappearPoint(), EndLetterSeconds));
        engine::Handle<engine::SceneObject> shown(letter);
        flight->OnComplete([shown] {
            if (shown) shown->SetActive(false);
        });
        flight->SetTarget(*letter);
        co_await engine::Delay(EndLetterStep);
    }
    co_await engine::Delay(EndLettersPause);
}

engine::Task<> FlappyGamePart::DeathSequenceAsync() {
    _flyUpButton->SetInteractable(false);
    _cameraCanMove = false;
    Track(engine::DoScale(_flyUpButton->GetTransform(), glm::vec3(0), HudShowSeconds));
    Track(engine::DoScale(_book->GetTransform(), glm::vec3(0), HudShowSeconds));
    auto fell = _host->PlayLoopingEffect(engine::EnumKey(Audio::Fell));
    glm::vec3 deathPoint{_poop->GetTransform().Position().x, _currentLocation->DeathYPos(), 0};
    auto fall = engine::DoMove(_poop->GetTransform(), deathPoint, DeathFallSeconds);
    fall->SetEase(engine::Ease::InQuad);
    Track(fall);
    _poop->PlayDeath();
    co_await engine::Delay(DeathFallSeconds);
    deathPoint.y += _deathCameraOffsetY;
    co_await CameraMoveAsync(Camera().OrthographicSize() * _deathCameraModificator, glm::vec2(deathPoint),
                             DeathCameraSeconds);
    StopStream(fell);
    StartMusic(Audio::Game_Over);
    auto& screen = *_deathScreen;
    screen.color.a = 0;
    screen.Owner().SetActive(true);
    engine::Handle<engine::UiImage> image(&screen);
    Track(engine::Tween::To([image] { return image ? image->color.a : 0.0f; },
                            [image](float alpha) {
                                if (image) image->color.a = alpha;
                            },
                            1.0f, DeathScreenSeconds));
    _currentLocation->ClearElements();
    auto voice = _host->PlayVoice(engine::EnumKey(Audio::You_almast_there_try_again));
    co_await engine::Delay(LengthOf(voice));
}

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
    _helpHand->SetActive(false);
    StopMusic();
    _root->SetActive(false);
    if (_flightRoutine.IsValid() && !_flightRoutine.IsDone()) _flightRoutine.Cancel();
    _flightRoutine = {};
    _heartsPanel->Hide();
    if (_currentLocation) {
        _currentLocation->Clear();
        _currentLocation->Owner().SetActive(false);
    }
}

void FlappyGamePart::StopMovement() {
    if (_flightRoutine.IsValid() && !_flightRoutine.IsDone()) _flightRoutine.Cancel();
    _flightRoutine = {};
    if (_poop) _poop->EnableMovement(false);
    _cameraCanMove = false;
}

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

float FlappyGamePart::FlyUpButtonTop() const {
    auto* rect = _flyUpButton->Owner().GetComponent<engine::RectTransform>();
    auto* canvas = _flyUpButton->Owner().GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) return -std::numeric_limits<float>::infinity();
    glm::ivec2 screen = canvas->ScreenSize();
    if (engine::EventSystem::Exists()) screen = engine::EventSystem::Current().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return -std::numeric_limits<float>::infinity();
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
            top = corner.y;
            x = corner.x;
        }
    // A camera canvas lies in the world; an overlay canvas's world is the screen in pixels from the
    // bottom left, seen through the camera of the gathering: a new flight starts with the camera
    // where the last one's end left it, and it flies back to this view before the button shows.
    if (canvas->mode == engine::CanvasMode::Camera) return top;
    const engine::Camera flight{.center = glm::vec2(_cameraOriginalPos), .halfHeight = _cameraOriginalSize};
    return flight.ScreenToWorld({x, top}, screen).y;
}

}  // namespace games::flying_letters
