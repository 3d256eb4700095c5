/*
 * Runs a level of the reading train from the train's arrival to the reset for the next level.
 * StartLevelAsync looks the level up and starts GamePlayAsync without waiting for its end; that
 * coroutine brings the train to the waypoint station, has a carriage loaded there for each word,
 * drives on to the final station and hands over to the sentence. The steps wait on the train's x
 * position while tweens change its speed and the camera's framing. _wordIndex decides which
 * station is prepared next, _stationShare how far the view is framed for a station, and
 * _followTrain whether the camera is tied to the train.
 */
#include "games/reading_train/reading_train_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::reading_train {
namespace {

using Sound = ReadingTrainAudioEnum;

// An empty reference is left alone, so callers need no check. The tween is moved into a local
// first, which keeps it alive until the kill has finished.
void StopTween(engine::Ref<engine::Tween>& tween) {
    if (!tween) return;
    auto running = std::move(tween);
    foundation::TweenExtensions::KillIfPlaying(running, false);
}

}  // namespace

void ReadingTrainGame::Fields(engine::FieldTable<ReadingTrainGame>& t) {
    t.Add("speedSlider", &ReadingTrainGame::_speedSlider).Required();
    t.Add("stationCameraModificator", &ReadingTrainGame::_stationCameraModificator).Required();
    t.Add("levelsDataStorage", &ReadingTrainGame::_levelsDataStorage).Required();
    t.Add("infiniteParallaxEffect", &ReadingTrainGame::_infiniteParallaxEffect).Required();
    t.Add("environmentGenerator", &ReadingTrainGame::_environmentGenerator).Required();
    t.Add("trainPrefab", &ReadingTrainGame::_trainPrefab).Required();
    t.Add("trainSpawnPoint", &ReadingTrainGame::_trainSpawnPoint).Required();
    t.Add("craneBehaviour", &ReadingTrainGame::_craneBehaviour).Required();
    t.Add("waypointStation", &ReadingTrainGame::_waypointStation).Required();
    t.Add("finalStation", &ReadingTrainGame::_finalStation).Required();
    t.Add("mascot", &ReadingTrainGame::_mascot).Required();
    t.Add("waypointMascotSpot", &ReadingTrainGame::_waypointMascotSpot).Required();
    t.Add("finalMascotSpot", &ReadingTrainGame::_finalMascotSpot).Required();
    t.Add("interactables", &ReadingTrainGame::_interactables).Required();
    t.Add("environmentPart", &ReadingTrainGame::_environmentPart).Required();
    t.Add("generationWidthMultiplier", &ReadingTrainGame::_generationWidthMultiplier);
    t.Add("locationBetweenStations", &ReadingTrainGame::_locationBetweenStations).Required();
    t.Add("cameraOrthoChangeTime", &ReadingTrainGame::_cameraOrthoChangeTime).Required();
    t.Add("stationView", &ReadingTrainGame::_stationView);
    t.Add("trainMaxSpeed", &ReadingTrainGame::_trainMaxSpeed).Required();
    t.Add("trainAccelerationTime", &ReadingTrainGame::_trainAccelerationTime).Required();
    t.Add("trainAccelerationTimeBetweenStations", &ReadingTrainGame::_trainAccelerationTimeBetweenStations).Required();
    t.Add("soppingDistance", &ReadingTrainGame::_soppingDistance);
    t.Add("stoppingSpeed", &ReadingTrainGame::_stoppingSpeed);
}

std::optional<std::string> ReadingTrainGame::BackgroundMusicKey() const {
    return engine::EnumKey(Sound::Background_music_24).ToString();
}

engine::Transform& ReadingTrainGame::CameraTransform() const { return Camera().GetTransform(); }

// Without a render system, or while the screen has no size, 16:9 stands in, which also avoids a
// division by zero.
float ReadingTrainGame::ScreenAspect() const {
    if (engine::RenderSystem::Exists()) {
        const glm::ivec2 screen = engine::RenderSystem::Current().ScreenSize();
        if (screen.x > 0 && screen.y > 0) return static_cast<float>(screen.x) / static_cast<float>(screen.y);
    }
    return 16.0f / 9.0f;
}

// Widens the view on narrow screens until half of _stationView's width fits. For a view from -10
// to 10 and a _stationCameraSize of 6, a 4:3 screen gets 10 / 1.33 = 7.5, while a 2:1 screen,
// which needs 5, stays at 6.
float ReadingTrainGame::StationCameraSize() const {
    const float halfWidth = (_stationView.y - _stationView.x) / 2;
    return std::max(_stationCameraSize, halfWidth / ScreenAspect());
}

void ReadingTrainGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _speedListener = _speedSlider->SpeedChanged.Add(this, &ReadingTrainGame::OnTrainSpeedChange);
    auto& camera = Camera();
    _originalCameraSize = camera.OrthographicSize();
    _stationCameraSize = _originalCameraSize * _stationCameraModificator;
    // The first station stands at the origin, where the train stops: the camera looks past it.
    _startCameraPosition = CameraTransform().Position() + glm::vec3(StationLead(), 0, 0);
    CameraTransform().SetPosition(_startCameraPosition);
    const float widest = std::max(_originalCameraSize, StationCameraSize());
    _generationWidth = _generationWidthMultiplier * widest * ScreenAspect();
    _generationLength = _environmentPart->HorizontalSize() * static_cast<float>(_locationBetweenStations);
    _infiniteParallaxEffect->Initialize(_startCameraPosition.x);
    _environmentGenerator->Initialize();

    // Made before the stations, which receive a handle to it in Initialize.
    _dragController =
        engine::New<drag::DragController>(engine::Handle<GameHints>(&Hints()), SharedInput(), _interactables);
    TouchController = _dragController;
    _dragController->SetEnabled(false);
    const bool firstLevel = IsFirstLevelInSession();
    engine::Handle<drag::DragController> drag(_dragController.Raw());
    _waypointStation->Initialize(drag, engine::Handle<GamePartHost>(this), firstLevel);
    _finalStation->Initialize(drag, engine::Handle<GamePartHost>(this), firstLevel);
    _stationShare = 1;
    FrameCamera();
}

// Each hint pairs a show method with a hide method, and the hide methods also let the station
// resume once the help is gone. The groups have to be defined before GamePlayAsync enters them.
void ReadingTrainGame::InitializeHelpers() {
    Game::InitializeHelpers();
    using G = ReadingTrainGame;
    RegisterHint(WaypointTutorialHint, &G::ShowWaypointTutorialAsync, &G::HideWaypointHelpAsync);
    RegisterHint(WaypointImitationHint, &G::ShowWaypointImitationAsync, &G::HideWaypointHelpAsync);
    RegisterHint(CrateErrorHint, &G::ShowCrateHelpAsync, &G::HideWaypointHelpAsync);
    RegisterHint(LetterErrorHint, &G::ShowLetterHelpAsync, &G::HideWaypointHelpAsync);
    RegisterHint(FinalTutorialHint, &G::ShowFinalTutorialAsync, &G::HideFinalHelpAsync);
    RegisterHint(FinalImitationHint, &G::ShowMoveWordHelpAsync, &G::HideFinalHelpAsync);
    RegisterHint(FinalErrorHint, &G::ShowMoveWordHelpAsync, &G::HideFinalHelpAsync);
    Hints().DefineGroup(WaypointPhase, {WaypointTutorialHint, WaypointImitationHint, CrateErrorHint, LetterErrorHint});
    Hints().DefineGroup(FinalPhase, {FinalTutorialHint, FinalImitationHint, FinalErrorHint});
}

engine::Task<> ReadingTrainGame::ShowWaypointTutorialAsync() {
    co_await _waypointStation->ShowTutorialHelpAsync(_isFirstLaunch);
}

engine::Task<> ReadingTrainGame::ShowWaypointImitationAsync() { co_await _waypointStation->ShowImitationHelpAsync(); }

engine::Task<> ReadingTrainGame::ShowCrateHelpAsync() { co_await _waypointStation->ShowHelpForCrateAsync(); }

engine::Task<> ReadingTrainGame::ShowLetterHelpAsync() { co_await _waypointStation->ShowHelpForLetterAsync(); }

engine::Task<> ReadingTrainGame::ShowFinalTutorialAsync() {
    co_await _finalStation->ShowTutorialHelpAsync(_isFirstLaunch);
}

engine::Task<> ReadingTrainGame::ShowMoveWordHelpAsync() { co_await _finalStation->ShowImitationMoveWordHelpAsync(); }

engine::Task<> ReadingTrainGame::HideWaypointHelpAsync() {
    co_await _waypointStation->HideHelpAsync();
    _waypointStation->ResumeAfterHint();
}

engine::Task<> ReadingTrainGame::HideFinalHelpAsync() {
    co_await _finalStation->HideHelpAsync();
    _finalStation->ResumeAfterHint();
}

void ReadingTrainGame::OnDestroyed() {
    if (_speedSlider && _speedListener) _speedSlider->SpeedChanged.Remove(_speedListener);
    _speedListener = 0;
    SubscribeTrainTaps(false);
    StopTween(_speedSequence);
    StopTween(_cameraTween);
    StopTween(_zoomTween);
    _trainAudioStream.Stop(false);
    if (_dragController) _dragController->Dispose();
    Game::OnDestroyed();
}

// _currentLevelData points into the storage, whose level list must not change while the level
// runs. An unknown id throws here, before the prologue.
engine::Task<> ReadingTrainGame::StartLevelAsync(LevelRef levelData) {
    const std::string id = levelData ? levelData->Id() : std::string();
    _currentLevelData = &_levelsDataStorage->FindLevel(id);
    _isFirstLaunch = IsFirstLaunch();
    co_await LevelPrologueAsync();
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> ReadingTrainGame::StartProcessAsync(LevelRef levelData) {
    _wordIndex = 0;
    PlayBackgroundMusic(1);
    co_await Game::StartLevelAsync(std::move(levelData));
    // Play runs on by itself: StartLevelAsync returns once the base class has started the level,
    // not when the level ends.
    foundation::FrameTaskExtensions::Run(GamePlayAsync());
}

// The first word is prepared before the train exists, the rest one by one while it stands at the
// same station. The loop leaves _wordIndex equal to the word count, which is how
// PrepareNextStation knows, during the trip, that the final station is due.
engine::Task<> ReadingTrainGame::GamePlayAsync() {
    const LevelData& level = *_currentLevelData;
    if (level.LeveWords.empty()) throw std::invalid_argument("The reading train's level has no words");
    Hints().EnterGroup(WaypointPhase);
    _craneBehaviour->Initialize(Camera());
    _waypointStation->PrepareWayPointStation(level.LeveWords.front());
    co_await engine::Delay(1);
    CreateTrain();
    // Not followed yet: LateUpdate would pull the camera to the arriving train and away from the
    // station.
    _followTrain = false;
    co_await StartLevelTrainMoveAsync();
    CorrectCameraPos();
    Hints().SetEnabled(true);
    co_await _waypointStation->WaypointStationAsync();
    _followTrain = true;
    for (_wordIndex = 1; _wordIndex < level.LeveWords.size(); ++_wordIndex) {
        PrepareNextStation();
        co_await _waypointStation->WaypointStationAsync();
    }
    Hints().SetEnabled(false);
    Hints().LeaveGroups();
    co_await MoveToNextStationAsync();
    // Following ends here because EndTrainAsync later drives the train away, and the camera has to
    // stay with the sentence.
    _followTrain = false;
    Hints().EnterGroup(FinalPhase);
    Hints().ResetAll();
    Hints().SetEnabled(true);
    co_await FinalStationAsync();
    Hints().SetEnabled(false);
    Hints().ResetAll();
    Hints().LeaveGroups();
}

void ReadingTrainGame::CreateTrain() {
    auto& made = engine::CloneSceneObject(*_trainPrefab, nullptr);
    made.GetTransform().SetPosition(_trainSpawnPoint->GetTransform().Position());
    made.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    made.SetActive(true);
    auto* train = made.GetComponent<TrainBehaviour>();
    if (!train) throw std::invalid_argument("The train template has no train");
    _currentTrain = engine::Handle<TrainBehaviour>(train);
    // Both stations work on the same train, so each gets the handle as soon as it exists.
    _waypointStation->Train = _currentTrain;
    _finalStation->Train = _currentTrain;
}

// Also ends when the train is gone, so a waiting coroutine is not left hanging after
// PrepareNextLevelAsync destroys it. The position is sampled, so the train can be a little past x
// when the wait ends.
engine::Task<> ReadingTrainGame::WaitForTrainAt(float x) {
    engine::Handle<TrainBehaviour> train = _currentTrain;
    co_await engine::Until([train, x] { return !train || train->Position().x >= x; });
}

// The speed tween is stopped first, or its next step would set the motor again after the zero.
void ReadingTrainGame::HaltTrain() {
    StopTween(_speedSequence);
    _currentTrainSpeed = 0;
    if (_currentTrain) {
        _currentTrain->UpdateMotorSpeed(0);
        _currentTrain->EnableMovement(false);
    }
    SubscribeTrainTaps(false);
}

engine::Task<> ReadingTrainGame::StartLevelTrainMoveAsync() {
    _currentTrain->EnableMovement(true);
    SubscribeTrainTaps(true);
    DoTrainSpeed(_trainMaxSpeed, ArrivalAccelerationSeconds, engine::Ease::Linear);
    StopTrainSound();
    _trainAudioStream = PlayLoopingEffect(Sound::Train_Move);
    const float station = _waypointStation->GetTransform().Position().x;
    // With the station at 0 and a _soppingDistance of 8, braking begins at x = -8. It aims at
    // WaypointBrakeSpeed rather than a standstill, because the next wait ends only when the train
    // reaches the station; HaltTrain does the stopping.
    co_await WaitForTrainAt(station - _soppingDistance);
    foundation::FrameTaskExtensions::Run(PlayStopAsync());
    DoTrainSpeed(WaypointBrakeSpeed, _trainAccelerationTime, engine::Ease::OutCubic);
    co_await WaitForTrainAt(station);
    HaltTrain();
}

// The trip to the final station, in phases divided by the train's x: pull away and zoom out, leave
// the speed to the control, lay out the station half way, brake and halt.
engine::Task<> ReadingTrainGame::MoveToNextStationAsync() {
    const glm::vec2 next = GetNextStationPos();
    const float destination = next.x;
    _currentTrain->EnableMovement(true);
    SubscribeTrainTaps(true);
    UpdateGeneration();
    PlayTrainMoveAudio();
    DoTrainSpeed(MinSpeed, _trainAccelerationTime, engine::Ease::InCubic);
    _zoomTween = TweenStationShare(0);
    // A second reference keeps the tween alive while it is awaited, even if StopTween takes it out
    // of _zoomTween in the meantime.
    auto zoom = _zoomTween;
    co_await *zoom;
    _speedSlider->SetVisible(true);
    // Measured from where the train is once the zoom has ended: at x = 20 with the destination at
    // 80, the final station is laid out at 50.
    const float midpoint = (_currentTrain->Position().x + destination) / 2;
    co_await WaitForTrainAt(midpoint);
    PrepareNextStation();
    co_await WaitForTrainAt(destination - _soppingDistance);
    foundation::FrameTaskExtensions::Run(PlayStopAsync());
    // Hidden before the brake starts, since a change of the control calls DoTrainSpeed, which
    // would replace the braking.
    _speedSlider->SetVisible(false);
    Hints().ResetAll();
    DoTrainSpeed(_stoppingSpeed, _trainAccelerationTime, engine::Ease::OutCubic);
    StopTween(_zoomTween);
    _zoomTween = TweenStationShare(1);
    co_await WaitForTrainAt(destination);
    HaltTrain();
    // The camera has looked past the train to the station before it stops following it.
    if (auto framing = _zoomTween) co_await *framing;
}

// The train leaves while the level's ending plays, so EndTrainAsync is not awaited. Nor is
// CompleteLevelAsync, which lets GamePlayAsync go on to switch the hints off.
engine::Task<> ReadingTrainGame::FinalStationAsync() {
    co_await _finalStation->PlaceCarriagesAsync();
    foundation::FrameTaskExtensions::Run(EndTrainAsync());
    co_await _finalStation->EndLevelAsync();
    foundation::FrameTaskExtensions::Run(CompleteLevelAsync());
}

engine::Task<> ReadingTrainGame::EndTrainAsync() {
    // This copy is tested again after the wait, since the train may have been destroyed by then.
    engine::Handle<TrainBehaviour> train = _currentTrain;
    if (!train) co_return;
    train->EnableMovement(true);
    PlayTrainMoveAudio();
    DoTrainSpeed(_trainMaxSpeed, _trainAccelerationTime * 0.5f, engine::Ease::InCubic);
    co_await WaitForTrainAt(_finalStation->EndPoint().x);
    if (train) train->Owner().SetActive(false);
    StopTrainSound();
}

void ReadingTrainGame::StopTrainSound() {
    // Raised before the stop, so a completion callback of the sound being stopped already finds a
    // newer turn and does nothing.
    ++_trainSoundTurn;
    _trainAudioStream.Stop();
}

void ReadingTrainGame::PlayTrainMoveAudio() {
    StopTrainSound();
    // If the turn is 5 here and PlayStopAsync raises it to 6, the callback sees 6 against its own
    // 5 and starts no loop.
    const int turn = _trainSoundTurn;
    _trainAudioStream = PlayEffect(Sound::Train_Start);
    // Without a playable start sound there is no completion to wait for, so the loop starts at
    // once.
    if (!_trainAudioStream || !_trainAudioStream->IsValid()) {
        _trainAudioStream = PlayLoopingEffect(Sound::Train_Move);
        return;
    }
    engine::Handle<ReadingTrainGame> self(this);
    // Only a start sound that played to its end hands over: a stop ends the train's sound.
    _trainAudioStream->onComplete.Add([self, turn] {
        if (!self || self->_trainSoundTurn != turn) return;
        self->_trainAudioStream = self->PlayLoopingEffect(Sound::Train_Move);
    });
}

engine::Task<> ReadingTrainGame::PlayStopAsync() {
    StopTrainSound();
    _trainAudioStream = PlayEffect(Sound::Train_Stop);
    co_await engine::Delay(StopSmokeDelay);
    if (_currentTrain) _currentTrain->PlayMoveSmoke();
}

void ReadingTrainGame::PlayTrainSmoke() {
    if (_currentTrain) _currentTrain->PlayMoveSmoke();
    PlayEffect(Sound::Train_steam);
}

// Calls that would not change the state return early, so HaltTrain and OnDestroyed can both
// unsubscribe without removing the listener twice.
void ReadingTrainGame::SubscribeTrainTaps(bool subscribe) {
    if (subscribe == _tapsSubscribed) return;
    auto& click = Input().Click();
    if (subscribe)
        _tapListener = click.Add(this, [this](GameRaycastHit, GameRaycastHit2D, engine::Ray3) { OnTrainTap(); });
    else
        click.Remove(_tapListener);
    _tapsSubscribed = subscribe;
}

void ReadingTrainGame::OnTrainTap() {
    Vibrate();
    PlayTrainSmoke();
}

// Runs from the current speed to the target, so a new call takes over from a running one without a
// jump. _currentTrainSpeed holds the speed as asked for and the motor gets it negated: 190 is sent
// as -190. The lambdas hold a handle and test it, so a step after the game is gone does nothing.
void ReadingTrainGame::DoTrainSpeed(float target, float duration, engine::Ease ease) {
    StopTween(_speedSequence);
    engine::Handle<ReadingTrainGame> self(this);
    auto tween = engine::Tween::To([self] { return self ? self->_currentTrainSpeed : 0.0f; },
                                   [self](float speed) {
                                       if (!self) return;
                                       self->_currentTrainSpeed = speed;
                                       if (self->_currentTrain) self->_currentTrain->UpdateMotorSpeed(-speed);
                                   },
                                   target, duration);
    tween->SetEase(ease, 1.70158f);
    tween->SetTarget(engine::Handle<engine::Object>(&Owner()));
    _speedSequence = tween;
}

void ReadingTrainGame::OnTrainSpeedChange(float value) {
    Hints().Reset(HintTrigger::Idle);
    Hints().Touched();
    DoTrainSpeed(TrainSpeedForControl(value, _trainMaxSpeed), _trainAccelerationTimeBetweenStations,
                 engine::Ease::Linear);
}

// At a share of 1 the camera is StationLead ahead of the train, at 0 level with it. Without a
// train the position comes back unchanged.
glm::vec3 ReadingTrainGame::GetFollowedPos(glm::vec3 cameraPosition) const {
    if (!_currentTrain) return cameraPosition;
    return {_currentTrain->Position().x + _stationShare * StationLead(), cameraPosition.y, cameraPosition.z};
}

engine::Ref<engine::Tween> ReadingTrainGame::TweenStationShare(float share) {
    engine::Handle<ReadingTrainGame> self(this);
    auto tween = engine::Tween::To([self] { return self ? self->_stationShare : 0.0f; },
                                   [self](float value) {
                                       if (self) self->_stationShare = value;
                                   },
                                   share, _cameraOrthoChangeTime);
    tween->SetTarget(engine::Handle<engine::Object>(&Owner()));
    return tween;
}

void ReadingTrainGame::FrameCamera() {
    auto& camera = Camera();
    const float size = std::lerp(_originalCameraSize, StationCameraSize(), _stationShare);
    if (std::abs(camera.OrthographicSize() - size) > 1e-5f) camera.SetOrthographicSize(size);
    // A view taller than the travel's grows upwards, so that the ground stays at the screen's foot.
    glm::vec3 position = CameraTransform().Position();
    // The orthographic size is half the view's height: growing from 5 to 7 lifts the camera by 2,
    // so the lower edge stays 5 below the start height. A smaller size leaves the height alone.
    position.y = _startCameraPosition.y + std::max(0.0f, size - _originalCameraSize);
    CameraTransform().SetPosition(position);
}

void ReadingTrainGame::LateUpdate(const engine::FrameTime& time) {
    Game::LateUpdate(time);
    // FrameCamera sets size and height first; following the train then changes x alone.
    if (_originalCameraSize > 0) FrameCamera();
    if (!_followTrain || !_currentTrain) return;
    auto& camera = CameraTransform();
    const glm::vec3 position = camera.Position();
    camera.SetPosition(GetFollowedPos(position));
    _infiniteParallaxEffect->UpdateLayers(position.x);
    _environmentGenerator->UpdateEnvironment(position.x, _generationWidth);
}

// The train can halt slightly past the station, and this eases the camera to where following it
// will place it. The squared limit 1e-10 is a distance of 0.00001, below which no tween is
// started.
void ReadingTrainGame::CorrectCameraPos() {
    auto& camera = CameraTransform();
    const glm::vec3 target = GetFollowedPos(camera.Position());
    if (glm::distance2(camera.Position(), target) < 1e-10f) return;
    StopTween(_cameraTween);
    _cameraTween = engine::DoMove(camera, target, CameraEaseSeconds);
}

// With the waypoint station at 0, a width of 20 and a _generationLength of 60, the final station
// stands at 80.
glm::vec2 ReadingTrainGame::GetNextStationPos() const {
    const glm::vec3 waypoint = _waypointStation->GetTransform().Position();
    return {waypoint.x + _waypointStation->HorizontalSize() + _generationLength, waypoint.y};
}

void ReadingTrainGame::PrepareNextStation() {
    if (_wordIndex < _currentLevelData->LeveWords.size()) {
        _waypointStation->PrepareWayPointStation(_currentLevelData->LeveWords[_wordIndex]);
        return;
    }
    const glm::vec2 next = GetNextStationPos();
    _finalStation->GetTransform().SetPosition({next, 0});
    _finalStation->PrepareFinalStation(*_currentLevelData);
    _finalStation->Owner().SetActive(true);
    PlaceMascot(*_finalMascotSpot);
}

void ReadingTrainGame::PlaceMascot(const engine::SceneObject& spot) {
    _mascot->GetTransform().SetPosition(spot.GetTransform().Position());
}

// Scenery is limited to the stretch between the stations, from the waypoint station's end to
// _generationLength beyond it.
void ReadingTrainGame::UpdateGeneration() {
    _environmentGenerator->Reset();
    const float start = _waypointStation->EndLocationPos();
    _environmentGenerator->SetGenerationLimitations(start, start + _generationLength);
}

void ReadingTrainGame::InterruptGame(InterruptionReason reason) {
    if (_currentTrain) _currentTrain->DisableCompletely();
    Game::InterruptGame(reason);
}

// Undoes what a level leaves behind. The waypoint station goes back to the origin, from which
// GetNextStationPos measures, and the handle is cleared along with the train so that later tests
// find none.
engine::Task<> ReadingTrainGame::PrepareNextLevelAsync() {
    co_await engine::Delay(0.5f);
    _waypointStation->ResetStation();
    _waypointStation->GetTransform().SetPosition({0, 0, 0});
    PlaceMascot(*_waypointMascotSpot);
    _finalStation->ResetStation();
    _finalStation->Owner().SetActive(false);
    if (_currentTrain) _currentTrain->Owner().Destroy();
    _currentTrain = {};
    _infiniteParallaxEffect->ResetParallax();
    _environmentGenerator->Reset();
    // A tween still running would move the camera off the start position again.
    StopTween(_cameraTween);
    CameraTransform().SetPosition(_startCameraPosition);
    co_await engine::Delay(0.5f);
}

}  // namespace games::reading_train
