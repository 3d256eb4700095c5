/*
 * Runs one level from the first ship to the launch: the level's id sets the target, a ship arrives
 * on the conveyor, and each docking adds to the count and brings the next ship while the target is
 * not met. The work is spread over coroutines started from event handlers, so they share state
 * through the field's ship count, the target and the launching flag, which is raised on a correct
 * launch and lowered only when the next level starts. After every wait a handler reads the count
 * afresh, since another ship may have docked meanwhile. Clean-up between levels happens in
 * PrepareNextLevelAsync, not at the end of the win.
 */
#include "games/spaceship_counting/spaceship_counting_game.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace games::spaceship_counting {

namespace {
// Where the camera is put back before the next level; the win leaves it raised at the end
// position.
constexpr glm::vec3 CameraStart{0, 0, -10};
}

void SpaceshipCountingGame::Fields(engine::FieldTable<SpaceshipCountingGame>& t) {
    t.Add("charactersConfig", &SpaceshipCountingGame::_charactersConfig).Required();
    t.Add("shipsSkinConfig", &SpaceshipCountingGame::_shipsSkinConfig).Required();
    t.Add("shipTemplate", &SpaceshipCountingGame::_shipTemplate).Required();
    t.Add("scoreGO", &SpaceshipCountingGame::_scoreGO).Required();
    t.Add("scoreController", &SpaceshipCountingGame::_scoreController).Required();
    t.Add("finishButton", &SpaceshipCountingGame::_finishButton).Required();
    t.Add("conveyorSystem", &SpaceshipCountingGame::_conveyorSystem).Required();
    t.Add("gameField", &SpaceshipCountingGame::_gameField).Required();
    t.Add("spaceshipNumberFlight", &SpaceshipCountingGame::_spaceshipNumberFlight).Required();
    t.Add("cameraEndPosition", &SpaceshipCountingGame::_cameraEndPosition).Required();
    t.Add("winCelebration", &SpaceshipCountingGame::_winCelebration).Required();
    t.Add("spaceshipCountingHelperController", &SpaceshipCountingGame::_spaceshipCountingHelperController).Required();
}

std::optional<std::string> SpaceshipCountingGame::BackgroundMusicKey() const {
    return engine::EnumKey(SpaceshipCountingAudioEnum::Background_music_27).ToString();
}

// The cast needs the numbers enum to hold each number at its own value, so 7 gives the voice of
// seven. The bounds are inclusive: 0 and 10 pass, while 11 is logged and spoken as One, so a level
// with more than ten ships goes on rather than failing.
NumbersAudioEnum SpaceshipCountingGame::CountingVoice(int number) {
    if (number < 0 || number > MaxCountedVoice) {
        foundation::DevLog::LogWarning(fmt::format("Digit {} is not supported for audio stream", number));
        return NumbersAudioEnum::One;
    }
    return static_cast<NumbersAudioEnum>(number);
}

// The input is checked first because the touch controller and the finger listener below both use
// it. The conveyor gets the shared builder and the field's owner object before any level can ask
// it for a ship.
void SpaceshipCountingGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!Services.GamePlayInput) throw std::logic_error("The spaceship counting game needs the gameplay input");
    _playerFirstTimeInGame.emplace(FirstTimePrefsKey, true);
    auto& field = *_gameField;
    // The order matters: OnDestroyed removes these by index. The ids run connected 0, placed 1,
    // free tap 2, button 3, and the finger listener is pushed last as 4. A new listener needs its
    // own index there and a new total in the size check.
    _listeners = {field.OnShipConnectedToPlatform().Add(this, &SpaceshipCountingGame::ShipConnectedToPlatformHandler),
                  field.OnSpaceshipPlaced().Add(this, &SpaceshipCountingGame::ShipPlacedHandler),
                  field.OnFreeShipTap().Add(this, &SpaceshipCountingGame::FreeShipTapHandler),
                  _finishButton->OnClick().Add(this, &SpaceshipCountingGame::FinishButtonClickHandler)};
    _spaceshipNumberFlight->Hide();
    _builder = std::make_shared<SpaceshipBuilder>(*_charactersConfig, *_shipsSkinConfig, _shipTemplate);
    _conveyorSystem->Initialize(_builder, engine::Handle<engine::SceneObject>(&_gameField->Owner()));
    _finishButton->ClearLight();
    _spaceshipCountingHelperController->Initialize(engine::Handle<SpaceshipCountingGame>(this));
    TouchController =
        engine::New<drag::DragTouchController>(engine::Handle<GameHints>(&Hints()), Services.GamePlayInput);
    engine::Handle<SpaceshipCountingGame> self(this);
    _listeners.push_back(
        Services.GamePlayInput->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3) {
            // A touch on an object starts the hints' counts again; a docked ship's is off.
            if (self && hit2D.HasObject() && self->TouchController && self->TouchController->Enabled())
                self->Helper().ResetAllActions();
        }));
}

void SpaceshipCountingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    _spaceshipCountingHelperController->Register(Hints());
}

// The ids are used only when all five were added, so an initialization that stopped halfway
// removes nothing by a wrong index. The field and button are looked up with TryGet because they
// may have been destroyed before the game.
void SpaceshipCountingGame::OnDestroyed() {
    Game::OnDestroyed();
    if (_listeners.size() == 5) {
        if (auto* field = _gameField.TryGet()) {
            field->OnShipConnectedToPlatform().Remove(_listeners[0]);
            field->OnSpaceshipPlaced().Remove(_listeners[1]);
            field->OnFreeShipTap().Remove(_listeners[2]);
        }
        if (auto* button = _finishButton.TryGet()) button->OnClick().Remove(_listeners[3]);
        if (Services.GamePlayInput) Services.GamePlayInput->FingerDown().Remove(_listeners[4]);
    }
    _listeners.clear();
    KillCameraTween();
}

// True only while the child can act: false before the opening voice ends, while a tutorial locks
// the input, and from a correct launch until the next level. The controller is tested before it is
// used, so asking early is allowed.
bool SpaceshipCountingGame::IsPlaying() const {
    return IsLevelStarted() && TouchController && TouchController->Enabled() && !Services.GamePlayInput->IsLock() &&
           !_launching;
}

engine::Task<> SpaceshipCountingGame::StartLevelAsync(LevelRef levelData) {
    int target = 0;
    const std::string id = levelData ? levelData->Id() : std::string();
    // The whole id must be a number: "5" gives 5, while "5b" stops at the letter and is refused,
    // as is an empty id or one too large for an int.
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), target);
    if (id.empty() || error != std::errc() || end != id.data() + id.size())
        throw std::invalid_argument("A spaceship counting level's id is the number of ships, not \"" + id + "\"");
    _targetNumber = target;
    // The first-launch flag is refreshed only when the prologue returns false; otherwise it keeps
    // its former value.
    if (!co_await LevelPrologueAsync()) _isFirstLaunch = IsFirstLaunch();
    _launching = false;
    // The flow is started without waiting for it, so the intro and the first ship go on beside the
    // base class's own start of the level. The target and the lowered launching flag must be set
    // before this, as the flow reads them.
    foundation::FrameTaskExtensions::Run(StartGameFlowAsync());
    co_await Game::StartLevelAsync(std::move(levelData));
}

engine::Task<> SpaceshipCountingGame::StartGameFlowAsync() {
    _gameField->Initialize(_targetNumber);
    UpdateScore(_gameField->SpaceshipsCount(), _targetNumber, false);
    const bool firstInSession = IsFirstLevelInSession();
    auto voice =
        PlayVoice(firstInSession ? SpaceshipCountingAudioEnum::intro_Spaceship_Counting
                                 : SpaceshipCountingAudioEnum::learn_numbers_oh_how_many_ufos_are_there_lets_count);
    // Touches stay off until the line has been spoken, so nothing can be dragged over the
    // instructions.
    co_await engine::Delay(LengthOf(voice));
    TouchController->SetEnabled(true);
    co_await CreateSpaceShipAsync();
    // The hints come after the first ship, because the tutorial shows its move with the field's
    // current ship. Their group is entered before LaunchTutorial reports its trigger.
    _spaceshipCountingHelperController->RegisterConveyorHelpers();
    _spaceshipCountingHelperController->LaunchTutorial(_isFirstLaunch, firstInSession);
}

engine::Task<> SpaceshipCountingGame::CreateSpaceShipAsync() {
    // A full field gets a pause of half a second before the ship is asked for; below the target
    // the ship comes at once.
    if (_gameField->SpaceshipsCount() >= _targetNumber) co_await engine::Delay(FullFieldShipDelay);
    auto ship = co_await _conveyorSystem->CreateSpaceshipAsync();
    if (!ship) co_return;
    engine::Handle<SpaceshipCountingGame> self(this);
    // The listener has to remove itself, but its id is known only after it has been added. The
    // shared cell lets the lambda hold a place that is filled in afterwards.
    auto listener = std::make_shared<engine::ListenerId>(0);
    engine::Handle<Spaceship> shipHandle = ship;
    *listener = ship->OnDragStarted().Add([self, shipHandle, listener] {
        // Removed at the first drag, so the buzz and the animal's sound come once per ship and not
        // each time it is picked up again.
        if (shipHandle) shipHandle->OnDragStarted().Remove(*listener);
        if (!self || !shipHandle) return;
        self->Vibrate();
        self->PlayVoiceByCharacterType(shipHandle->Character());
    });
    _gameField->RegisterSpaceship(*ship);
}

void SpaceshipCountingGame::PlayVoiceByCharacterType(CharacterType character) {
    switch (character) {
        case CharacterType::Mouse:
            PlayEffect(SpaceshipCountingAudioEnum::Mouse_squeak);
            break;
        case CharacterType::Frog:
            PlayEffect(SpaceshipCountingAudioEnum::Frog_ribbit);
            break;
        case CharacterType::Dog:
            PlayEffect(SpaceshipCountingAudioEnum::Dog_woof_0);
            break;
        case CharacterType::Cow:
            PlayEffect(SpaceshipCountingAudioEnum::Cow_moo);
            break;
        case CharacterType::Cat:
            PlayEffect(SpaceshipCountingAudioEnum::Cat_Meow_3);
            break;
        case CharacterType::Duck:
            PlayEffect(SpaceshipCountingAudioEnum::Duck_quack);
            break;
        default:
            break;
    }
}

void SpaceshipCountingGame::ShipConnectedToPlatformHandler() {
    PlayEffect(SpaceshipCountingAudioEnum::Point_7);
    // The ship is not in the count yet at this moment, hence the one added: with two ships placed,
    // the third is greeted with "three". ShipPlacedHandlerAsync runs after it has been counted and
    // adds nothing.
    PlayVoice(CountingVoice(_gameField->SpaceshipsCount() + 1));
}

void SpaceshipCountingGame::ShipPlacedHandler(Spaceship* ship) {
    if (ship) foundation::FrameTaskExtensions::Run(ShipPlacedHandlerAsync(engine::Handle<Spaceship>(ship)));
}

// Shows the number on the ship, then hands it over to a separate flying number that goes to the
// score panel. The score changes only when that number lands, and the launch button lights after
// the last landing.
engine::Task<> SpaceshipCountingGame::ShipPlacedHandlerAsync(engine::Handle<Spaceship> ship) {
    const int count = _gameField->SpaceshipsCount();
    ship->SetNumber(count);
    co_await ship->ShowNumberAsync();
    // The ship may have been destroyed while its number was showing.
    if (!ship) co_return;
    ship->HideNumberAsync(false).Forget();
    auto& flight = *_spaceshipNumberFlight;
    // World position and world scale are taken from the ship's own number, so the flying one
    // starts in the same place at the same size and the swap is not noticed.
    flight.GetTransform().SetPosition(ship->NumberTransform().Position());
    flight.GetTransform().SetLocalScale(ship->NumberTransform().LossyScale());
    flight.SetNumber(_gameField->SpaceshipsCount());
    flight.Show();
    // The next ship is sent for before the flight is awaited, so the belt fills while the number
    // flies. With a target of 5, the fourth docking brings a fifth ship and the fifth brings none.
    if (_gameField->SpaceshipsCount() < _targetNumber && _conveyorSystem->IsFree() && !_launching)
        foundation::FrameTaskExtensions::Run(CreateSpaceShipAsync());
    co_await flight.FlyToAsync(_scoreController->PanelPosition());
    flight.Hide();
    UpdateScore(_gameField->SpaceshipsCount(), _targetNumber, true);
    if (_gameField->SpaceshipsCount() >= _targetNumber && !_launching) {
        _finishButton->SetState(true);
        // The drag hints leave before the button hint enters, since there is nothing left to drag.
        _spaceshipCountingHelperController->UnregisterAllHelpers();
        _spaceshipCountingHelperController->RegisterButtonHelpers();
    }
}

void SpaceshipCountingGame::FreeShipTapHandler(Spaceship*) {
    PlayEffect(SpaceshipCountingAudioEnum::Extra_Item);
    UpdateScore(_gameField->SpaceshipsCount(), _targetNumber, true);
}

void SpaceshipCountingGame::UpdateScore(int current, int total, bool animated) {
    foundation::FrameTaskExtensions::Run(_scoreController->SetScoreAsync(current, total, animated));
}

void SpaceshipCountingGame::FinishButtonClickHandler() {
    // Drops presses during the launch and during the rest after a mistake, so neither sequence can
    // be started twice.
    if (_launching || !_finishButton->IsInteractable()) return;
    foundation::FrameTaskExtensions::Run(FinishButtonClickHandlerAsync());
}

engine::Task<> SpaceshipCountingGame::FinishButtonClickHandlerAsync() {
    const bool right = _targetNumber == _gameField->SpaceshipsCount();
    // With a target of 5 and 3 ships placed the light goes off, a mistake sounds and the button
    // takes presses again after two seconds. With 5 it stays lit and unpressable until
    // PrepareNextLevelAsync restores it.
    _finishButton->SetState(right);
    _finishButton->SetInteractable(false);
    if (right) {
        // Raised before the first wait, so a number still in flight can neither bring another ship
        // nor light the button and its hint again.
        _launching = true;
        Vibrate();
        PlayEffect(SpaceshipCountingAudioEnum::Positive);
        co_await ProcessFinalWinStateAsync();
        co_return;
    }
    VibrateError();
    PlayEffect(_mistakeSound.Get());
    co_await engine::Delay(WrongLaunchRest);
    _finishButton->SetInteractable(true);
}

engine::Task<> SpaceshipCountingGame::ProcessFinalWinStateAsync() {
    _spaceshipCountingHelperController->UnregisterAllHelpers();
    TouchController->SetEnabled(false);
    // A ship still moving on the belt finishes first; only then is the belt's ship taken away,
    // while the counting already begins.
    co_await engine::Until([this] { return !_conveyorSystem->IsWorking(); });
    foundation::FrameTaskExtensions::Run(_conveyorSystem->TakeSpaceshipOffAsync());
    // A copy of the list, so the count and the take-off go over the same ships whatever happens to
    // the field during the waits.
    const auto ships = _gameField->SpaceshipList();
    for (size_t i = 0; i < ships.size(); ++i) {
        const auto& ship = ships[i];
        PlayVoice(CountingVoice(static_cast<int>(i) + 1));
        // The number is spoken even if its ship is gone, which keeps the spoken count in step with
        // the list.
        if (!ship) continue;
        co_await ship->ShowNumberAsync();
        co_await engine::Delay(QuickNumberShowingDelay);
        if (ship) co_await ship->HideNumberAsync(true);
    }
    _scoreGO->SetActive(false);
    KillCameraTween();
    auto& camera = Camera().GetTransform();
    _cameraMoveTween = engine::DoMove(camera, _cameraEndPosition->GetTransform().Position(), CameraSeconds);
    // The camera starts after 0.2 s and moves for 1.4 s, so it is at the top 1.6 s from here,
    // while ships may still be taking off.
    _cameraMoveTween->SetDelay(CameraDelay);
    // At an even pace the camera keeps near the fleet as it climbs, where easing out it left the
    // ships far below for most of the climb.
    _cameraMoveTween->SetEase(engine::Ease::Linear);
    _cameraMoveTween->SetTarget(*this);
    // One draw per ship, so the fleet rises in a random order and not in the order it was counted.
    foundation::RandomList<engine::Handle<Spaceship>> order(ships);
    for (size_t i = 0; i < ships.size(); ++i) {
        auto ship = order.Get();
        PlayEffect(SpaceshipCountingAudioEnum::Rocket_Launch);
        if (ship) {
            glm::vec3 at = ship->GetTransform().Position();
            // A ship at x = 2 aims for somewhere between -1 and 5, thirty units higher, so the
            // fleet fans out instead of rising in columns.
            ship->FlyFinal(
                {at.x + foundation::PelloRandom::Range(-TakeOffSpread, TakeOffSpread), at.y + TakeOffHeight, 0});
        }
        co_await engine::Delay(foundation::PelloRandom::Range(0.0f, TakeOffGap));
    }
    // The camera stops at the height the ships climb to, so that the fleet ends in view high in
    // the sky, and the confetti rains over it there.
    auto win = PlayEffect(SpaceshipCountingAudioEnum::Win_7);
    co_await engine::Delay(FleetInViewSeconds);
    _winCelebration->Begin(*this);
    // Waits out what is left of the fanfare: one of 6 s leaves 3.5 s after the first 2.5 s. A
    // shorter one than that would give a negative time, which is raised to zero.
    co_await engine::Delay(std::max(0.0f, LengthOf(win) - FleetInViewSeconds));
    auto closing = PlayVoice(_endVoiceOvers.Get());
    co_await engine::Delay(LengthOf(closing));
    KillCameraTween();
    StopBackgroundMusic();
    co_await CompleteLevelAsync();
}

engine::Task<> SpaceshipCountingGame::CompleteLevelAsync() {
    ReportRatePoint(RateType::CompleteLevel);
    engine::Handle<SpaceshipCountingGame> self(this);
    co_await Game::CompleteLevelAsync();
    // Written only once the base class has finished completing the level. The handle is tested
    // because the game may have been destroyed during that wait.
    if (self && self->_playerFirstTimeInGame) self->_playerFirstTimeInGame->SetValue(false);
}

engine::Task<> SpaceshipCountingGame::PrepareNextLevelAsync() {
    // The base class goes first, then everything the win changed is put back: confetti, camera,
    // score panel, button, ships and belt. The launching flag is left to StartLevelAsync.
    co_await Game::PrepareNextLevelAsync();
    _winCelebration->End();
    Camera().GetTransform().SetPosition(CameraStart);
    _scoreGO->SetActive(true);
    _finishButton->SetInteractable(true);
    _finishButton->ClearLight();
    _gameField->Clear();
    _conveyorSystem->Clear();
}

void SpaceshipCountingGame::KillCameraTween() {
    if (_cameraMoveTween) _cameraMoveTween->Kill();
    // Dropping the reference makes another call harmless; the win calls this before and after the
    // climb, and OnDestroyed once more.
    _cameraMoveTween = {};
}

}  // namespace games::spaceship_counting
