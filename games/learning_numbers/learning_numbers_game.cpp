/*
 * Runs a level as a chain of coroutines: set-up flies the UFOs in behind an input lock, taps are
 * compared with the number due, and the last right one leads to the end sequence and completes the
 * level. The hints and the tutorial find their UFO through CurrentUfo, so they follow the same due
 * number as the taps. InitializeGamePlay has to run before a level starts, as it makes the launch
 * span, the backdrop colours and the tutorial. PrepareNextLevelAsync hands the UFOs back and
 * clears what the level left.
 */
#include "games/learning_numbers/learning_numbers_game.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::learning_numbers {

namespace {

// Asks the event system first and the renderer second. With neither, the size is 0 by 0, which
// sends InitializeGamePlay to its fixed corners.
glm::ivec2 ScreenPixels() {
    if (engine::EventSystem::Exists()) return engine::EventSystem::Current().ScreenSize();
    if (engine::RenderSystem::Exists()) return engine::RenderSystem::Current().ScreenSize();
    return glm::ivec2(0);
}

}  // namespace

// --- the tutorial ---

LearningNumbersTutorial::LearningNumbersTutorial(engine::Ref<engine::TaskScope> scope,
                                                 engine::Handle<TutorialFader> fader,
                                                 engine::Handle<engine::SceneObject> hand,
                                                 engine::Handle<LearningNumbersGame> game,
                                                 engine::Handle<PlayerProgressScreen> progress)
    : ScopedObject(std::move(scope)),
      _fader(std::move(fader)),
      _helperHandTransform(std::move(hand)),
      _learningNumbers(std::move(game)),
      _playerProgressScreen(std::move(progress)) {}

// Keeps the child's input locked during the demonstration; StopTutorialAsync opens it again.
engine::Task<> LearningNumbersTutorial::StartTutorialAsync() {
    auto& game = *_learningNumbers;
    game.Services.GamePlayInput->SetIsLock(true);
    co_await engine::Delay(StartWait);
    _helperAudio.Stop();
    _helperAudio = game.PlayVoice(LearningNumbersAudioEnum::Learn_numbers_oh_how_many_ufos_are_there_lets_count);
    // The wait covers the whole line and a short pause: a line of 2 s gives 2.3 s.
    co_await engine::Delay(LengthOf(_helperAudio) + AfterVoice);
    auto ufo = game.CurrentUfo();
    if (!ufo.IsAlive()) co_return;
    glm::vec3 at = ufo->GetTransform().Position();
    auto& hand = _helperHandTransform->GetTransform();
    // At scale zero the hand is unseen while the fader dims the screen and opens its circle.
    hand.SetLocalScale(glm::vec3(0));
    hand.SetPosition(at);
    if (auto* fader = _fader.TryGet()) {
        if (game.Parts().Camera.IsAlive()) fader->PlaceCircleAtWorldPoint(at, *game.Parts().Camera);
        co_await fader->ShowAsync(FaderDuration, FaderAlphaTarget);
        co_await *fader->OpenCircle(CircleSeconds);
    }
    co_await engine::Delay(Pause);
    // This tap is judged like the child's own, so a tutorial that begins with 1 due ends with 2
    // due and the first UFO sent away.
    co_await game.TapItemAsync();
    co_await engine::Delay(Pause);
}

// The time bar and the input come last, so no time is lost while the hand shrinks and the screen
// is still dimmed. The flag is ignored: a forced stop plays the same steps.
engine::Task<> LearningNumbersTutorial::StopTutorialAsync(bool) {
    auto& game = *_learningNumbers;
    auto shrink = effects::HintHand::ShrinkTween(_helperHandTransform->GetTransform(), HandHide, engine::Ease::OutExpo);
    shrink->SetTarget(*_helperHandTransform);
    co_await *shrink;
    _helperHandTransform->SetActive(false);
    if (auto* fader = _fader.TryGet()) co_await fader->HideAsync(FaderDuration);
    _playerProgressScreen->StartProgressBar();
    game.Services.GamePlayInput->SetIsLock(false);
}

// --- the game ---

void LearningNumbersGame::Fields(engine::FieldTable<LearningNumbersGame>& t) {
    t.Add("ufosFactory", &LearningNumbersGame::_ufosFactory).Required();
    t.Add("ufosGroupsConfigsStorage", &LearningNumbersGame::_ufosGroupsConfigsStorage).Required();
    t.Add("animationCurves", &LearningNumbersGame::_animationCurves).Required();
    t.Add("flyTimeBeforeRotate", &LearningNumbersGame::_flyTimeBeforeRotate);
    t.Add("helperHand", &LearningNumbersGame::_helperHand).Required();
    t.Add("playerProgressScreen", &LearningNumbersGame::_playerProgressScreen).Required();
    t.Add("winCelebration", &LearningNumbersGame::_winCelebration).Required();
    t.Add("universe", &LearningNumbersGame::_universe).Required();
}

glm::vec2 LaunchSpan(glm::vec2 bottomLeft, glm::vec2 bottomRight, float height) {
    constexpr float PlayAreaAspect = 4.0f / 3.0f;
    const float middle = (bottomLeft.x + bottomRight.x) / 2;
    const float halfWidth = std::min((bottomRight.x - bottomLeft.x) / 2, height * PlayAreaAspect / 2);
    return {middle - halfWidth, middle + halfWidth};
}

std::optional<std::string> LearningNumbersGame::BackgroundMusicKey() const {
    return engine::EnumKey(LearningNumbersAudioEnum::Background_Music_20).ToString();
}

void LearningNumbersGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    glm::ivec2 screen = ScreenPixels();
    if (Parts().Camera.IsAlive() && screen.x > 0) {
        _leftBottomCorner = glm::vec2(Parts().Camera->ScreenToWorld({0, 0}, screen));
        _rightBottomCorner = glm::vec2(Parts().Camera->ScreenToWorld({static_cast<float>(screen.x), 0}, screen));
    } else {
        _leftBottomCorner = {-4.8f, -3.6f};
        _rightBottomCorner = {4.8f, -3.6f};
    }
    engine::Handle<TutorialFader> fader(Parts().TutorialFader.TryGet());
    _learningNumbersTutorial =
        engine::New<LearningNumbersTutorial>(engine::Ref<engine::TaskScope>(&Tasks()), fader, _helperHand,
                                             engine::Handle<LearningNumbersGame>(this), _playerProgressScreen);
    _ufoCancellationToken = engine::CancellationSource();
    _ufosFactory->Initialize();
    // Mirrors the bottom corner about y = 0: the fixed corner (4.8, -3.6) gives (4.8, 3.6), a view
    // 7.2 high. With a live camera and a known screen size the real corner replaces it.
    glm::vec2 topRight{_rightBottomCorner.x, -_rightBottomCorner.y};
    if (Parts().Camera.IsAlive() && screen.x > 0)
        topRight = glm::vec2(Parts().Camera->ScreenToWorld(glm::vec2(screen), screen));
    _universe->Initialize(_leftBottomCorner, topRight);
    _launchSpan = LaunchSpan(_leftBottomCorner, _rightBottomCorner, topRight.y - _leftBottomCorner.y);
    // BaseLevelSetUpAsync reads this optional without testing it, so it must be filled before the
    // first level.
    _universeColors.emplace(std::vector<ElementColor>{ElementColor::Blue, ElementColor::Green, ElementColor::Pink,
                                                      ElementColor::Violet, ElementColor::Red, ElementColor::Yellow,
                                                      ElementColor::Orange});
    // The listener holds a handle and looks the game up at each click, so a click that comes after
    // the game is gone does nothing.
    engine::Handle<LearningNumbersGame> self(this);
    _clickListener = Services.GamePlayInput->Click().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* game = self.TryGet()) game->CheckClick(hit2D);
    });
}

void LearningNumbersGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(TutorialHint, &LearningNumbersGame::StartTutorialAsync, &LearningNumbersGame::StopTutorialAsync);
    RegisterHint(ImitationHint, &LearningNumbersGame::ShowTapImitationItemAsync,
                 &LearningNumbersGame::HideTapItemAsync);
    RegisterHint(TapHint, &LearningNumbersGame::ShowTapItemAsync, &LearningNumbersGame::HideTapItemAsync);
    // This hint has no stop coroutine; the shake is ended through _ufoCancellationToken instead.
    RegisterHint(ShakeHint, &LearningNumbersGame::ShakeUfoAsync);
}

void LearningNumbersGame::RegisterHelpers() { Hints().SetEnabled(true); }

AnalyticsParameters LearningNumbersGame::GetLevelCompletedEventData(double) const { return GetBaseAnalyticsData(); }

void LearningNumbersGame::OnDestroyed() {
    Game::OnDestroyed();
    CancelUfoHelperToken();
    // An id of 0 means InitializeGamePlay never added the click listener, so there is nothing to
    // remove.
    if (_clickListener && Services.GamePlayInput) Services.GamePlayInput->Click().Remove(_clickListener);
    for (const auto& ufo : _activeUfos)
        if (ufo.IsAlive()) ufo->Clicked().Remove(this, &LearningNumbersGame::CheckChoice);
}

// Number n sits at index n - 1. With 5 UFOs, 1 due gives index 0, and 6, the value after the last
// right tap, falls past the end and gives an empty handle. The handle can also be dead, so callers
// test IsAlive.
engine::Handle<UfoBehaviour> LearningNumbersGame::CurrentUfo() const {
    int index = _numberToChose - 1;
    if (index < 0 || index >= static_cast<int>(_activeUfos.size())) return {};
    return _activeUfos[static_cast<size_t>(index)];
}

bool LearningNumbersGame::IsInputOpen() const { return !Services.GamePlayInput->IsLock(); }

engine::Task<> LearningNumbersGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData || levelData->Id().empty()) throw std::invalid_argument("a space numbers level needs an id");
    co_await LevelPrologueAsync();
    Services.GamePlayInput->SetIsLock(false);
    // The pointer leads into the storage asset, so that asset's list must not change during the
    // level. An unknown id throws here, before any UFO is fetched.
    _currentConfig = &_ufosGroupsConfigsStorage->GetGroup(levelData->Id());
    RegisterHelpers();
    // Read ahead of the base start and kept, so the tutorial's condition does not depend on what
    // that start changes.
    bool firstLevel = IsFirstLevelInSession();
    if (IsFirstLaunch())
        co_await StartFirstGameAsync();
    else
        co_await StartNonFirstGameAsync();
    co_await Game::StartLevelAsync(std::move(levelData));
    if (firstLevel) (void)co_await Hints().TryAsync(IntroTutorial);
}

// Leaves the time bar standing, unlike StartNonFirstGameAsync; StopTutorialAsync is the other
// place that starts it.
engine::Task<> LearningNumbersGame::StartFirstGameAsync() {
    Services.GamePlayInput->SetIsLock(true);
    co_await BaseLevelSetUpAsync();
}

engine::Task<> LearningNumbersGame::StartNonFirstGameAsync() {
    co_await BaseLevelSetUpAsync();
    _playerProgressScreen->StartProgressBar();
}

// Builds the backdrop and the time bar, then sets each UFO going LaunchGap after the one before:
// with 3 UFOs the last begins 1 s after the first. Input stays locked until the flights, the
// showing of the numbers and the bar's own animation are over.
engine::Task<> LearningNumbersGame::BaseLevelSetUpAsync() {
    Services.GamePlayInput->SetIsLock(true);
    _universe->ClearUniverse();
    _universe->CreateUniverse(_universeColors->Get());
    auto flying = PlayEffect(LearningNumbersAudioEnum::Ufo_fly);
    if (flying) flying->SetLoop(true);
    _playerProgressScreen->Init(Parts().Audio, _currentConfig->Difficulty);
    _playerProgressScreen->InitProgressBar();
    _numberToChose = 1;
    _activeUfos = _ufosFactory->GetItems(_currentConfig->Count);
    std::vector<engine::Task<>> flights;
    for (size_t i = 0; i < _currentConfig->UfosPositions.size() && i < _activeUfos.size(); ++i) {
        // This curve shapes the sideways move alone, while the rise keeps the tween's default
        // ease, so paths can bend differently from UFO to UFO.
        engine::Ease curve = _animationCurves.empty()
                                 ? engine::Ease::InOutSine
                                 : _animationCurves[static_cast<size_t>(foundation::PelloRandom::Range(
                                       0, static_cast<int32_t>(_animationCurves.size())))];
        auto ufo = _activeUfos[i];
        glm::vec3 target = _currentConfig->UfosPositions[i].Position;
        float x = foundation::PelloRandom::Range(_launchSpan.x, _launchSpan.y);
        // With the bottom edge at -3.6 the UFO starts at y = -4.6, one unit out of view.
        glm::vec3 start{x, _leftBottomCorner.y - BelowScreen, 0};
        auto& transform = ufo->GetTransform();
        transform.SetPosition(start);
        ufo->Show();
        ufo->Clicked().Add(this, &LearningNumbersGame::CheckChoice);
        // A speed of zero or less counts as 1, which keeps the division finite. The duration
        // follows the straight distance: 6 units at speed 2 take 3 s.
        float speed = ufo->speed > 0 ? ufo->speed : 1;
        float d = glm::length(glm::vec2(target) - glm::vec2(start)) / speed;
        auto group = engine::New<engine::Sequence>();
        // The two moves run together on one transform. Each setter reads the position afresh and
        // changes its own axis, so neither undoes the other's progress.
        auto horizontal = engine::Tween::To([&transform] { return transform.Position().x; },
                                            [&transform](float value) {
                                                auto position = transform.Position();
                                                transform.SetPosition({value, position.y, 0});
                                            },
                                            target.x, d);
        horizontal->SetEase(curve);
        horizontal->SetTarget(ufo->Owner());
        auto vertical = engine::Tween::To([&transform] { return transform.Position().y; },
                                          [&transform](float value) {
                                              auto position = transform.Position();
                                              transform.SetPosition({position.x, value, 0});
                                          },
                                          target.y, d);
        vertical->SetTarget(ufo->Owner());
        group->Append(horizontal).Join(vertical);
        // The turn back to upright fills the rest of the flight: for 3 s and a share of 0.6 it
        // begins at 1.8 s and lasts 1.2 s, ending as the UFO arrives. The share has to stay
        // between 0 and 1, or the turn gets a negative start or length.
        group->Insert(d * _flyTimeBeforeRotate,
                      engine::DoLocalRotate(transform, glm::vec3(0), d * (1 - _flyTimeBeforeRotate)));
        group->SetTarget(*ufo);
        // The flight is collected and not awaited here, so the next UFO need not wait for this one
        // to arrive.
        flights.push_back(FlyIn(group, ufo));
        co_await engine::Delay(LaunchGap);
    }
    co_await engine::WhenAll(std::move(flights));
    // The flying sound loops and would not end by itself, so it is stopped once the last flight is
    // over.
    StopSound(flying);
    co_await engine::WhenAll(_activeUfos, &UfoBehaviour::ShowNumberAsync);
    co_await _playerProgressScreen->StartAnimationAsync();
    Services.GamePlayInput->SetIsLock(false);
}

engine::Task<> LearningNumbersGame::FlyIn(engine::Ref<engine::Tween> group, engine::Handle<UfoBehaviour> ufo) {
    co_await *group;
    // The UFO may have gone during the flight, so the handle is tested again after the wait.
    if (ufo.IsAlive()) ufo->EndStartAnimation();
}

// Any click, even on empty space, restarts the idle hint, ends a shake and puts the hand away
// before the hit is looked at.
void LearningNumbersGame::CheckClick(const GameRaycastHit2D& hit2D) {
    Hints().Reset(HintTrigger::Idle);
    CancelUfoHelperToken();
    // Hiding the hand also stops the held sound, so a hint's voice is cut short by the click.
    foundation::FrameTaskExtensions::Run(HideTapItemAsync(false));
    if (!hit2D.HasObject()) return;
    if (auto* ufo = hit2D.Object->GetComponent<UfoBehaviour>())
        foundation::FrameTaskExtensions::Run(CheckChoiceProcessAsync(engine::Handle<UfoBehaviour>(ufo)));
}

// Takes the UFOs' own click signal and the tutorial hand's tap. The judging is started and not
// awaited, so several choices can be in progress at once.
void LearningNumbersGame::CheckChoice(UfoBehaviour* ufo) {
    if (ufo) foundation::FrameTaskExtensions::Run(CheckChoiceProcessAsync(engine::Handle<UfoBehaviour>(ufo)));
}

engine::Task<> LearningNumbersGame::CheckChoiceProcessAsync(engine::Handle<UfoBehaviour> ufo) {
    // Right and wrong taps both count towards the hints set on this trigger.
    Hints().Report(TapCount);
    if (ufo->UfoNumber() != _numberToChose) {
        ProcessWrongChoice(*ufo);
        co_return;
    }
    co_await ProcessCorrectChoiceAsync(ufo, ufo->UfoNumber());
}

engine::Task<> LearningNumbersGame::ProcessCorrectChoiceAsync(engine::Handle<UfoBehaviour> ufo, int number) {
    _audioStream.Stop();
    // The due number moves on before the first wait, so the next UFO can be tapped while this one
    // is still being named: once 3 is tapped, 4 is right at once.
    _numberToChose = number + 1;
    Vibrate();
    PlayEffect(LearningNumbersAudioEnum::Tap_4);
    ufo->Disable();
    co_await engine::Delay(NumberDelay);
    // The number itself is the enum value, so NumbersAudioEnum must keep the voice for n at value
    // n.
    _audioStream = PlayVoice(static_cast<NumbersAudioEnum>(number));
    co_await ufo->EndChoiceAsync(EndPoint);
    // Compares this call's own number, not the member, which a later tap may have moved during the
    // waits. Of 3 UFOs, the call for 2 may resume when the member is already 4, yet the call for 3
    // alone ends the level.
    if (number == _currentConfig->Count) {
        _playerProgressScreen->StopProgressBar();
        co_await DoEndGameSequenceAsync();
    }
}

// The due number stays as it is, so a wrong tap loses no progress, and the UFO that was due draws
// attention to itself.
void LearningNumbersGame::ProcessWrongChoice(UfoBehaviour& ufo) {
    ReportMistake();
    ufo.WrongChoice();
    if (auto current = CurrentUfo(); current.IsAlive()) current->PlayHighLight();
    VibrateError();
    _audioStream = PlayEffect(_mistakeSounds.Get());
}

// The end screen comes before the win sound and the confetti, and the praise waits for the win
// sound: lengths of 2 s and 1.5 s hold the level's completion back by 3.5 s. The celebration goes
// on until PrepareNextLevelAsync ends it.
engine::Task<> LearningNumbersGame::DoEndGameSequenceAsync() {
    ReportRatePoint(RateType::CompleteLevel);
    co_await _playerProgressScreen->ShowEndScreenAsync();
    _audioStream.Stop();
    _audioStream = PlayEffect(LearningNumbersAudioEnum::Win_15);
    _winCelebration->Begin(*this);
    co_await engine::Delay(LengthOf(_audioStream));
    _audioStream = PlayVoice(_encouragementSounds.Get());
    co_await engine::Delay(LengthOf(_audioStream));
    StopBackgroundMusic();
    co_await Game::CompleteLevelAsync();
}

engine::Task<> LearningNumbersGame::PrepareNextLevelAsync() {
    co_await Game::PrepareNextLevelAsync();
    _winCelebration->End();
    _playerProgressScreen->Reset();
    for (const auto& ufo : _activeUfos) {
        if (!ufo.IsAlive()) continue;
        // The listener goes before the UFO returns to the pool, since set-up adds one to each UFO
        // it fetches and a reused UFO must not bring an old one along.
        ufo->Clicked().Remove(this, &LearningNumbersGame::CheckChoice);
        ufo->OnReturnToPool().Raise(ufo.TryGet());
    }
    // With the list empty CurrentUfo gives an empty handle, so a hint that fires between levels
    // finds no UFO and returns.
    _activeUfos.clear();
    _universe->ClearUniverse();
    Hints().Reset(HintTrigger::Idle);
    CancelUfoHelperToken();
}

// A fresh source takes the place of the cancelled one at once, so the next shake gets a token that
// is not already cancelled.
void LearningNumbersGame::CancelUfoHelperToken() {
    _ufoCancellationToken.Cancel();
    _ufoCancellationToken = engine::CancellationSource();
}

void LearningNumbersGame::StopAudio() { _audioStream.Stop(); }

engine::Task<> LearningNumbersGame::StartTutorialAsync() {
    StopAudio();
    co_await _learningNumbersTutorial->StartTutorialAsync();
    // Idle time is counted anew from the end of the demonstration, not from before it.
    Hints().Reset(HintTrigger::Idle);
}

engine::Task<> LearningNumbersGame::StopTutorialAsync(bool force) {
    co_await _learningNumbersTutorial->StopTutorialAsync(force);
}

engine::Task<> LearningNumbersGame::ShowTapImitationItemAsync() {
    StopAudio();
    _audioStream = PlayVoice(_startVoiceOvers.Get());
    co_await TapHelperAnimationAsync(ImitationPulses);
}

engine::Task<> LearningNumbersGame::ShowTapItemAsync() {
    StopAudio();
    _audioStream = PlayVoice(LearningNumbersAudioEnum::Count_the_ufos);
    co_await TapHelperAnimationAsync(TapPulses);
}

engine::Task<> LearningNumbersGame::HideTapItemAsync(bool) {
    StopAudio();
    // The pulse is ended before the scale is set to zero, or it would go on writing its own scale
    // over it. The test lets this run when no hand was shown, as it does on each click.
    if (_helperSequence && _helperSequence->IsActive()) _helperSequence->Kill(true);
    _helperSequence = {};
    _helperHand->GetTransform().SetLocalScale(glm::vec3(0));
    _helperHand->SetActive(false);
    co_return;
}

engine::Task<> LearningNumbersGame::TapHelperAnimationAsync(int pulses) {
    auto ufo = CurrentUfo();
    if (!ufo.IsAlive()) co_return;
    auto& hand = _helperHand->GetTransform();
    // The place is read once, so the hand does not follow a UFO that moves afterwards.
    hand.SetPosition(ufo->GetTransform().Position());
    hand.SetLocalScale(glm::vec3(1));
    _helperHand->SetActive(true);
    auto pulse = effects::HintHand::PressTween(hand, PulseSize, PulseCycle, pulses);
    pulse->SetTarget(*this);
    // Kept before the wait, so that HideTapItemAsync can end the pulse while this coroutine is
    // still waiting on it.
    _helperSequence = pulse;
    co_await *pulse;
}

engine::Task<> LearningNumbersGame::PlayHandAsync(engine::Ref<engine::Sequence> steps) {
    steps->SetTarget(*this);
    co_await *steps;
}

engine::Task<> LearningNumbersGame::TapItemAsync() { co_await TapTutorialHelperAnimationAsync(); }

engine::Task<> LearningNumbersGame::TapTutorialHelperAnimationAsync() {
    auto ufo = CurrentUfo();
    if (!ufo.IsAlive()) co_return;
    _helperHand->GetTransform().SetPosition(ufo->GetTransform().Position());
    _helperHand->SetActive(true);
    auto& hand = _helperHand->GetTransform();
    auto press = engine::New<engine::Sequence>();
    // The share that times the flights' turn is passed here too, so tuning the flights also
    // changes the hand.
    effects::HintHand::AppendGrow(*press, hand, _flyTimeBeforeRotate, engine::Ease::OutBack);
    effects::HintHand::AppendHold(*press, hand, HandPress, HandPressSeconds, engine::Ease::OutQuad);
    co_await PlayHandAsync(press);
    // The tap falls between press and release, so the UFO answers while the hand is down. It goes
    // straight to CheckChoice and works although input is locked; a UFO lost meanwhile gives null,
    // which is ignored.
    CheckChoice(ufo.TryGet());
    auto release = engine::New<engine::Sequence>();
    effects::HintHand::AppendGrow(*release, hand, _flyTimeBeforeRotate, engine::Ease::OutBack);
    co_await PlayHandAsync(release);
}

engine::Task<> LearningNumbersGame::ShakeUfoAsync() {
    auto ufo = CurrentUfo();
    if (!ufo.IsAlive()) co_return;
    // The token is taken as the shake starts, so a later click or the next level's preparation
    // cancels this very shake.
    co_await ufo->ShakeAsync(_ufoCancellationToken.Token());
}

}  // namespace games::learning_numbers
