/*
 * Runs a level from the drop of the figures to the opened chest, then puts the scene back for the
 * next one on the same object. StartLevelAsync picks the pair count and leads into the opening
 * swim; after that the figures' part drives play through its events. A right pair refills the
 * progress bar, and the end of the last fill starts the boat ride, the chest and the prize, whose
 * sequence completes the level. Input is locked from the opening until the voice line or the
 * tutorial ends. Tween callbacks hold a handle to the game and test it, because they run later.
 */
#include "games/underwater_treasures/underwater_treasures_game.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/underwater_treasures/prize_shine.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace games::underwater_treasures {

namespace {

using Audio = UnderwaterTreasuresAudioEnum;
using services::audio::AudioGroupType;

// Start positions of the boat, the bar and Tibo are kept as 2D points, so going back to one puts
// the object at z 0. The chest and the camera keep all three coordinates instead.
glm::vec3 Flat(glm::vec2 point) { return {point, 0}; }

// Also the length of the gap ShowHelp leaves in its sequence for a move that runs outside it, so
// the two stay equal through this one constant.
constexpr float HandMoveSeconds = 0.5f;
constexpr float CircleSeconds = 0.6f;
constexpr float FaderSeconds = 1;

}  // namespace

void UnderwaterTreasuresGame::LevelPairsAmount::Fields(engine::FieldTable<LevelPairsAmount>& t) {
    t.Add("levelName", &LevelPairsAmount::LevelName).Required();
    t.Add("pairsAmount", &LevelPairsAmount::PairsAmount).Required();
}

void UnderwaterTreasuresGame::Fields(engine::FieldTable<UnderwaterTreasuresGame>& t) {
    t.Add("levelPairsAmounts", &UnderwaterTreasuresGame::_levelPairsAmounts).Required();
    t.Add("underwaterFiguresData", &UnderwaterTreasuresGame::_underwaterFiguresData).Required();
    t.Add("rightSelectableColor", &UnderwaterTreasuresGame::_rightSelectableColor).Required();
    t.Add("wrongSelectableColor", &UnderwaterTreasuresGame::_wrongSelectableColor).Required();
    t.Add("figureTemplate", &UnderwaterTreasuresGame::_figureTemplate).Required();
    t.Add("selectablesPlaceholder", &UnderwaterTreasuresGame::_selectablesPlaceholder).Required();
    t.Add("startSpawnZone", &UnderwaterTreasuresGame::_startSpawnZone).Required();
    t.Add("instantiateZone", &UnderwaterTreasuresGame::_instantiateZone).Required();
    t.Add("tibo", &UnderwaterTreasuresGame::_tibo).Required();
    t.Add("tiboNearBoatPosition", &UnderwaterTreasuresGame::_tiboNearBoatPosition).Required();
    t.Add("tiboBubblesParticles", &UnderwaterTreasuresGame::_tiboBubblesParticles).Required();
    t.Add("boat", &UnderwaterTreasuresGame::_boat).Required();
    t.Add("endCameraPosition", &UnderwaterTreasuresGame::_endCameraPosition).Required();
    t.Add("endBoatPosition", &UnderwaterTreasuresGame::_endBoatPosition).Required();
    // This list, the chains and the confetti may be absent from the scene data. The loops over
    // them do nothing when they are empty, and skip null entries.
    t.Add("sideBoatParticles", &UnderwaterTreasuresGame::_sideBoatParticles);
    t.Add("chest", &UnderwaterTreasuresGame::_chest).Required();
    t.Add("chainSprites", &UnderwaterTreasuresGame::_chainSprites);
    t.Add("prizes", &UnderwaterTreasuresGame::_prizes).Required();
    t.Add("prizesSpawnPoint", &UnderwaterTreasuresGame::_prizesSpawnPoint).Required();
    t.Add("screenCenter", &UnderwaterTreasuresGame::_screenCenter).Required();
    t.Add("prizeParticles", &UnderwaterTreasuresGame::_prizeParticles).Required();
    t.Add("progressSlider", &UnderwaterTreasuresGame::_progressSlider).Required();
    t.Add("progressSliderNearBoatPosition", &UnderwaterTreasuresGame::_progressSliderNearBoatPosition).Required();
    t.Add("tutorialCircle", &UnderwaterTreasuresGame::_tutorialCircle).Required();
    t.Add("tutorialProgressSlider", &UnderwaterTreasuresGame::_tutorialProgressSlider).Required();
    t.Add("tutorialFader", &UnderwaterTreasuresGame::_tutorialFader).Required();
    t.Add("particlePlayer", &UnderwaterTreasuresGame::_particlePlayer).Required();
    t.Add("boatFader", &UnderwaterTreasuresGame::_boatFader).Required();
    t.Add("helper", &UnderwaterTreasuresGame::_helper).Required();
    t.Add("endConfettis", &UnderwaterTreasuresGame::_endConfettis);
}

// Refuses a level table that is empty or holds a pair count outside the drop rules' supported
// amounts. The message names the first bad level and lists the allowed counts.
void UnderwaterTreasuresGame::CheckLevelPairsAmounts(const std::vector<LevelPairsAmount>& levels) {
    if (levels.empty()) throw std::invalid_argument("The underwater pairs game has no level records");
    for (const auto& level : levels)
        if (!FiguresDropRules::IsSupportedPairsAmount(level.PairsAmount))
            throw std::invalid_argument(fmt::format(
                "Level '{}' asks for {} pairs, which the drops cannot finish; a level has {} pairs", level.LevelName,
                level.PairsAmount, fmt::join(FiguresDropRules::SupportedPairsAmounts(), ", ")));
}

// Both data checks run at creation, so a bad level table or a shape without art stops the game
// here and not in the middle of a level. Only the first missing shape is named.
void UnderwaterTreasuresGame::OnCreated() {
    Game::OnCreated();
    CheckLevelPairsAmounts(_levelPairsAmounts);
    auto missing = _underwaterFiguresData->MissingFigures();
    if (!missing.empty())
        throw std::invalid_argument(fmt::format("The figures data '{}' has no {}", _underwaterFiguresData.Name(),
                                                engine::EnumName(missing[0])));
}

// Null when the game's parts have no camera; callers test for that and leave the camera's share of
// the ride and the reset out.
engine::SceneObject* UnderwaterTreasuresGame::CameraObject() const {
    return Parts().Camera ? &Parts().Camera->Owner() : nullptr;
}

std::optional<std::string> UnderwaterTreasuresGame::BackgroundMusicKey() const {
    return engine::EnumKey(Audio::Background_music_36).ToString();
}

// InitializeHelpers chooses the idle delay by _isFirstSession and StartLevelAsync reads
// _isTutorialPassed, so both must be set before those run. The stored flag defaults to false,
// which means the tutorial is still to be played.
void UnderwaterTreasuresGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    _isFirstSession = IsFirstLaunch();
    _isTutorialPassed.emplace("UnderwaterTreasuresGameTutorialPassed", false);
    _particlePlayer->Initialize();
}

void UnderwaterTreasuresGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(IdleHelpHint, &UnderwaterTreasuresGame::ShowHelpAsync);
    // Once after each idle stretch: the hint's end and a found pair start the clock again.
    Hints().ShowAfterIdle(IdleHelpHint, _isFirstSession ? FirstSessionHelpDelay : HelpDelay);
}

// The part exists only once StartGameAsync has run, so a game destroyed earlier skips this block.
// The listeners come off before Dispose, so nothing the part raises while closing reaches a
// half-destroyed game.
void UnderwaterTreasuresGame::OnDestroyed() {
    if (_selectableGamePart) {
        _selectableGamePart->PairSelected.RemoveAll(this);
        _selectableGamePart->FigureSelected.RemoveAll(this);
        _selectableGamePart->Dispose();
    }
    if (Services.GamePlayInput && _fingerDownListener) Services.GamePlayInput->FingerDown().Remove(_fingerDownListener);
    Game::OnDestroyed();
}

engine::Task<> UnderwaterTreasuresGame::StartGameAsync() {
    // OpenChest dereferences this picker without a test, so it has to be filled before a level can
    // reach its chest.
    _randomPrizes.emplace(_prizes);
    SelectableGamePart::FiguresSetup figures;
    figures.FiguresData = _underwaterFiguresData.Shared();
    figures.FigureTemplate = _figureTemplate;
    figures.Placeholder = _selectablesPlaceholder;
    figures.StartSpawnZone = _startSpawnZone;
    figures.InstantiateZone = _instantiateZone;
    figures.ParticlePlayer = _particlePlayer;
    figures.RightColor = _rightSelectableColor;
    figures.WrongColor = _wrongSelectableColor;
    _selectableGamePart = engine::New<SelectableGamePart>(engine::Handle<GamePartHost>(this), std::move(figures));
    _selectableGamePart->PairSelected.Add(this, &UnderwaterTreasuresGame::OnPairSelected);
    _selectableGamePart->FigureSelected.Add(this, &UnderwaterTreasuresGame::OnFigureSelected);

    // The resting places are noted before anything moves. PrepareNextLevelAsync and the ride back
    // use them as targets, so reading them after a swim or a ride would make the moved place the
    // new start.
    _startTiboPosition = glm::vec2(_tibo->GetTransform().Position());
    _startProgressSliderPosition = glm::vec2(_progressSlider->Owner().Parent()->GetTransform().Position());
    _startBoatPosition = glm::vec2(_boat->GetTransform().Position());
    _chestStartPosition = _chest->GetTransform().Position();
    _chestStartScale = _chest->GetTransform().LocalScale();
    if (auto* camera = CameraObject()) _startCameraPosition = camera->GetTransform().Position();
    _fingerDownListener = Input().FingerDown().Add(this, &UnderwaterTreasuresGame::OnColliderClicked);
    // The base goes last, so the figures' part, the noted positions and the tap listener are in
    // place for whatever it starts.
    return Game::StartGameAsync();
}

// The record is looked up before any state changes, so a level without one fails the task and
// leaves the game as it was. The tutorial needs a record too, although its own pair count then
// replaces the record's.
engine::Task<> UnderwaterTreasuresGame::StartLevelAsync(LevelRef levelData) {
    const std::string id = levelData ? levelData->Id() : std::string();
    auto record = std::find_if(_levelPairsAmounts.begin(), _levelPairsAmounts.end(),
                               [&](const LevelPairsAmount& level) { return level.LevelName == id; });
    if (record == _levelPairsAmounts.end()) throw std::logic_error("There is no such level in storage as " + id);
    SetHelpEnabled(false);
    // The flag is stored by CompleteLevelAsync, so a tutorial left halfway is played again at the
    // next start.
    _inTutorialMode = !_isTutorialPassed->Value();
    _pairsToCollect = _inTutorialMode ? FiguresDropRules::TutorialPairsAmount : record->PairsAmount;
    // The tutorial brings the bar in with the pair that first fills it; any other level shows the
    // bar, with the chest it leads to, from its start.
    _tutorialProgressSlider->GetTransform().SetLocalScale(glm::vec3(_inTutorialMode ? 0.0f : 1.0f));
    if (co_await LevelPrologueAsync()) co_await engine::Delay(TransitionSettleSeconds);
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> UnderwaterTreasuresGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(1);
    co_await Game::StartLevelAsync(std::move(levelData));
    co_await StartSequenceAsync();
}

// Plays the opening with input locked. Figures are dropped first and fall during the swim. Input
// and hints come on at the end of this routine in a normal level, and in the last step of
// TutorialSequence in the tutorial.
engine::Task<> UnderwaterTreasuresGame::StartSequenceAsync() {
    SetInputLock(true);
    _selectableGamePart->Initialize(_pairsToCollect, _inTutorialMode);
    _tibo->State().SetAnimation(0, TiboSwim, true);
    // The bar's parent is what moves, so everything hanging under it travels along. Its move takes
    // the same time as Tibo's swim, and waiting for the swim alone covers both.
    auto* bar = _progressSlider->Owner().Parent();
    engine::DoMove(bar->GetTransform(), _progressSliderNearBoatPosition->GetTransform().Position(), SwimToBoatSeconds);
    auto swim =
        engine::DoMove(_tibo->GetTransform(), _tiboNearBoatPosition->GetTransform().Position(), SwimToBoatSeconds);
    co_await *swim;
    // A loop left from before is stopped first; otherwise two endless loops would play bubbles at
    // once.
    StopBubbles();
    _tiboBubblesRoutine = StartRoutine(BubblesLoopAsync());
    _tibo->State().SetAnimation(0, TiboIdle, true);
    if (IsFirstLevelInSession()) {
        // The wait lasts as long as the line, which keeps the next voice line from starting over
        // it.
        auto intro = PlayVoice(Audio::Found_old_ship_but_geometric_shapes);
        co_await engine::Delay(LengthOf(intro));
    }
    // The tutorial's sequence is started and not awaited, so this routine, and StartLevelAsync
    // with it, ends while the tutorial is still playing and input is still locked.
    if (_inTutorialMode) {
        TutorialSequence();
        co_return;
    }
    auto task = PlayVoice(Audio::Helper_find_shapes_to_clear_ship);
    co_await engine::Delay(LengthOf(task));
    SetHelpEnabled(true);
    SetInputLock(false);
}

// Has no end of its own; StopBubbles ends it. The pause comes before the first burst, so no
// bubbles appear the moment the loop starts.
engine::Task<> UnderwaterTreasuresGame::BubblesLoopAsync() {
    while (true) {
        co_await engine::Delay(
            static_cast<float>(foundation::PelloRandom::Range(MinimalBubblesPause, MaximalBubblesPause)));
        _tiboBubblesParticles->Play();
    }
}

void UnderwaterTreasuresGame::StopBubbles() {
    if (_tiboBubblesRoutine) StopRoutine(*_tiboBubblesRoutine);
    _tiboBubblesRoutine.reset();
}

// Stopping the earlier routine matters because it still has a return to idle waiting, which would
// cut the new animation short.
void UnderwaterTreasuresGame::PlayTiboAnimation(const std::string& animation) {
    if (_tiboAnimationRoutine) StopRoutine(*_tiboAnimationRoutine);
    _tiboAnimationRoutine = StartRoutine(TiboAnimationAsync(animation));
}

// The name is taken by value because the routine runs on after its caller has returned, when a
// reference could dangle.
engine::Task<> UnderwaterTreasuresGame::TiboAnimationAsync(std::string animation) {
    auto entry = _tibo->State().SetAnimation(0, animation, false);
    co_await engine::Delay(entry->Duration());
    _tibo->State().SetAnimation(0, TiboIdle, true);
}

// The flag decides which hint ShowHelp gives: the partner of the chosen figure while it is set, a
// whole pair otherwise. OnPairSelected clears it for right and wrong pairs alike.
void UnderwaterTreasuresGame::OnFigureSelected() {
    PlayEffect(Audio::Tap_10);
    _isFigureSelected = true;
}

// Answers a finished pair. A right one is counted at once, while the bar catches up over
// ProgressFillSeconds; a wrong one brings the mistake sounds and, from the second in a row, a
// voice line.
void UnderwaterTreasuresGame::OnPairSelected(bool isPairRight, FigureType figureType) {
    _isFigureSelected = false;
    if (isPairRight)
        ReportRatePoint(RateType::DoCorrect);
    else
        ReportMistake();
    if (isPairRight) {
        ++_pairsCollected;
        PlayTiboAnimation(TiboYes);
        PlayEffect(Audio::Tap_6);
        Vibrate();
        PlayVoice(_underwaterFiguresData->GetFigureAudioKey(figureType));
        if (_progressSliderSequence) _progressSliderSequence->Kill();
        _progressSliderSequence = engine::New<engine::Sequence>();
        engine::Handle<UnderwaterTreasuresGame> self(this);
        // The fill starts from what the bar shows now, so a pair found during an earlier fill
        // carries on without a jump. With 3 pairs to collect the targets are 1/3, 2/3 and 1.
        auto fill = engine::Tween::To([self] { return self ? self->Progress() : 0.0f; },
                                      [self](float value) {
                                          if (self) self->SetProgress(value);
                                      },
                                      static_cast<float>(_pairsCollected) / static_cast<float>(_pairsToCollect),
                                      ProgressFillSeconds);
        _progressSliderSequence->Append(fill);
        // The ride waits for the bar to be full, not just for the last pair. The count is compared
        // when the fill ends, so fills after earlier pairs start nothing.
        _progressSliderSequence->OnComplete([self] {
            if (self && self->_pairsCollected == self->_pairsToCollect) self->PlayBoatSequence();
        });
        _progressSliderSequence->SetTarget(Owner());
        // The pair that finishes a level is a right one, so the count of errors also starts the
        // next level at zero.
        _errorsInRowAmount = 0;
        HideHelp();
        return;
    }
    _helperAudioStream.Stop();
    PlayTiboAnimation(TiboNo);
    PlayEffect(_randomErrorSounds.Get());
    VibrateError();
    // The increment comes first: the first wrong pair makes 1 and stays without a line, the second
    // makes 2 and speaks. The line's earlier stream is stopped so it never overlaps itself.
    if (++_errorsInRowAmount >= 2) {
        _errorAudioStream.Stop();
        _errorAudioStream = PlayVoice(Audio::Easy_deasy_that_not_quit_right);
    }
}

void UnderwaterTreasuresGame::SetHelpEnabled(bool enabled) { Hints().SetRulesEnabled(enabled); }

bool UnderwaterTreasuresGame::IsHelpShown() const { return _helper && _helper->ActiveSelf(); }

// Builds the hand's hint as a new sequence and drops the one before. With a figure selected the
// hand presses on its partner once; otherwise it presses on one figure of a pair, glides to the
// other and presses there.
void UnderwaterTreasuresGame::ShowHelp() {
    _errorAudioStream.Stop();
    auto& hand = _helper->GetTransform();
    _helper->SetActive(true);
    hand.SetLocalScale(glm::vec3(1));
    _helperAudioStream = PlayVoice(_randomHelpVoiceOvers.Get());
    if (_helperSequence) _helperSequence->Kill();
    _helperSequence = engine::New<engine::Sequence>();
    _helperSequence->SetTarget(*_helper);
    engine::Handle<UnderwaterTreasuresGame> self(this);
    auto pulse = [&] { effects::HintHand::AppendPress(*_helperSequence, hand, HelpPulseSize, HelpPulseSeconds, 1); };
    if (_isFigureSelected) {
        engine::Handle<SelectableFigure> partner(_selectableGamePart->GetPairForSelectedFigure());
        if (partner) hand.SetPosition(partner->GetTransform().Position());
        pulse();
    } else {
        auto pair = _selectableGamePart->GetFirstPair();
        // With no pair to show, the voice and the hand are taken back. The still empty sequence is
        // completed rather than left pending, because ShowHelpAsync awaits it next.
        if (pair.size() < 2) {
            _helperAudioStream.Stop();
            _helper->SetActive(false);
            _helperSequence->Complete();
            return;
        }
        engine::Handle<SelectableFigure> second(pair[1]);
        hand.SetPosition(pair[0]->GetTransform().Position());
        pulse();
        // The target is read when the hand sets off, not when the hint is built, since the second
        // figure may have drifted during the first press. The move is made inside the callback and
        // is not part of the sequence, so the interval below reserves its time.
        _helperSequence->AppendCallback([self, second] {
            if (self && second)
                effects::HintHand::MoveTween(self->_helper->GetTransform(), second->GetTransform().Position(),
                                             HandMoveSeconds)
                    ->SetTarget(self->_helper.Get());
        });
        _helperSequence->AppendInterval(HandMoveSeconds);
        pulse();
    }
    // Both hint forms end here: the idle clock starts again and the hand goes away, which is also
    // what IsHelpShown reports.
    _helperSequence->OnComplete([self] {
        if (!self) return;
        self->Hints().ResetRules();
        self->_helper->SetActive(false);
    });
}

engine::Task<> UnderwaterTreasuresGame::ShowHelpAsync() {
    ShowHelp();
    // Waits on a local copy, since ShowHelp can put another sequence into the member while this
    // one is being awaited.
    if (auto sequence = _helperSequence) co_await *sequence;
}

void UnderwaterTreasuresGame::HideHelp() {
    if (_helperSequence) _helperSequence->Kill();
    _helper->SetActive(false);
    _helperAudioStream.Stop();
    Hints().ResetRules();
}

// Scripts the first pair: the screen darkens, the circle and the hand visit both triangles and
// select them, then the bar appears and control passes to the child. Selection goes straight to
// the figures' part, so the input lock does not stand in its way.
void UnderwaterTreasuresGame::TutorialSequence() {
    auto* audio = Parts().Audio.TryGet();
    // The line is fetched ahead because its length is needed to build the sequence, yet it starts
    // only once the circle has grown. Without an audio service the stream stays empty, and the
    // callback that plays it tests for that.
    auto voice =
        audio ? audio->GetSound(Audio::Helper_find_shapes_to_clear_ship, AudioGroupType::Effects, true, VoiceLanguage())
              : engine::Ref<services::audio::IAudioStream>();
    float voiceSeconds = LengthOf(voice);
    auto& circle = _tutorialCircle->GetTransform();
    auto& hand = _helper->GetTransform();
    circle.SetLocalScale(glm::vec3(0));
    hand.SetLocalScale(glm::vec3(0));
    _helper->SetActive(true);
    _tutorialFader->Owner().SetActive(true);
    auto triangles = _selectableGamePart->GetFiguresByType(FigureType::Triangle);
    if (triangles.size() < 2) throw std::logic_error("The tutorial's drop has no two triangles");
    engine::Handle<SelectableFigure> first(triangles[0]), second(triangles[1]);
    engine::Handle<UnderwaterTreasuresGame> self(this);
    // Returns a callback that reads the figure's position when it runs. The sequence is built up
    // front, and a position taken now could be stale by the time the second triangle's turn comes.
    auto placeOn = [self](engine::Handle<SelectableFigure> figure) {
        return [self, figure] {
            if (!self || !figure) return;
            glm::vec3 at = figure->GetTransform().Position();
            self->_tutorialCircle->GetTransform().SetPosition(at);
            self->_helper->GetTransform().SetPosition(at);
        };
    };
    // The hand is shown and hidden by its scale here, while its object stays active between the
    // two presses.
    auto setHand = [self](float scale) {
        return [self, scale] {
            if (self) self->_helper->GetTransform().SetLocalScale(glm::vec3(scale));
        };
    };
    if (_tutorialSequence) _tutorialSequence->Kill();
    auto sequence = engine::New<engine::Sequence>();
    _tutorialSequence = sequence;
    sequence->Append(FadeSprite(*_tutorialFader, TutorialFaderAlpha, FaderSeconds));
    sequence->AppendCallback(placeOn(first));
    sequence->Append(engine::DoScale(circle, 1, CircleSeconds));
    sequence->AppendCallback([voice] {
        if (voice && voice->IsValid()) voice->Play();
    });
    sequence->AppendInterval(voiceSeconds);
    sequence->AppendCallback(setHand(1));
    effects::HintHand::AppendPress(*sequence, hand, HelpPulseSize, TutorialPulseSeconds, 1);
    sequence->AppendCallback([self, first] {
        if (self && first) self->_selectableGamePart->SelectItem(first.Get());
        if (self) self->_helper->GetTransform().SetLocalScale(glm::vec3(0));
    });
    sequence->Append(engine::DoScale(circle, 0, CircleSeconds));
    sequence->AppendCallback(placeOn(second));
    sequence->Append(engine::DoScale(circle, 1, CircleSeconds));
    sequence->AppendCallback(setHand(1));
    // The last press is made as a tween of its own, so that its completion can select the second
    // triangle and the bar and the circle can be joined to it.
    auto lastPulse = effects::HintHand::PressTween(hand, HelpPulseSize, TutorialPulseSeconds, 1);
    lastPulse->OnComplete([self, second] {
        if (self && second) self->_selectableGamePart->SelectItem(second.Get());
    });
    sequence->Append(lastPulse);
    // Measured from the start of the press, the bar grows from 0.5 to 1.0 s and the circle shrinks
    // from 0.45 to 1.05 s.
    auto badge = engine::DoScale(_tutorialProgressSlider->GetTransform(), glm::vec3(1), 0.5f);
    badge->SetDelay(0.5f);
    sequence->Join(badge);
    auto shrink = engine::DoScale(circle, glm::vec3(0), CircleSeconds);
    shrink->SetDelay(0.45f);
    sequence->Join(shrink);
    effects::HintHand::AppendShrink(*sequence, hand, 0.5f);
    sequence->Append(FadeSprite(*_tutorialFader, 0, FaderSeconds));
    // The hand goes back to full scale but inactive, as the ordinary hints expect it. The unlock
    // here is the tutorial's counterpart to the end of StartSequenceAsync; without this step the
    // figures would stay untappable.
    sequence->AppendCallback([self] {
        if (!self) return;
        self->_tutorialCircle->GetTransform().SetLocalScale(glm::vec3(0));
        self->_helper->SetActive(false);
        self->_helper->GetTransform().SetLocalScale(glm::vec3(1));
        self->SetInputLock(false);
        self->SetHelpEnabled(true);
    });
    sequence->SetTarget(Owner());
}

void UnderwaterTreasuresGame::PlayBoatSequence() { StartRoutine(BoatSequenceAsync()); }

// Takes the scene from the last pair to a chest that can be opened. Hints are switched off after
// HideHelp, because HideHelp restarts their idle clock and a hint could otherwise appear during
// the ride.
engine::Task<> UnderwaterTreasuresGame::BoatSequenceAsync() {
    HideHelp();
    SetHelpEnabled(false);
    for (const auto& particles : _sideBoatParticles)
        if (particles) particles->SetActive(true);
    PlayEffect(Audio::Bubbles_2);
    engine::Handle<UnderwaterTreasuresGame> self(this);
    auto ride = engine::New<engine::Sequence>();
    ride->AppendCallback([self] {
        if (self) self->PlayTiboAnimation(TiboSwim);
    });
    auto back = engine::DoMove(_tibo->GetTransform(), Flat(_startTiboPosition), SwimToBoatSeconds);
    back->SetEase(engine::Ease::OutSine);
    ride->Append(back);
    auto barBack = engine::DoMove(_progressSlider->Owner().Parent()->GetTransform(), Flat(_startProgressSliderPosition),
                                  SwimToBoatSeconds);
    barBack->SetEase(engine::Ease::OutSine);
    ride->Join(barBack);
    ride->Append(engine::DoShakePosition(_boat->GetTransform(), glm::vec3(0.4f), 1, 4, 90));
    ride->AppendInterval(0.5f);
    ride->AppendCallback([self] {
        if (self) self->PlayVoice(Audio::Hooray_find_treasures);
    });
    // The boat takes 3.85 s and the camera, when there is one, 4 s alongside it, so this step
    // lasts as long as the longer of the two.
    ride->Append(engine::DoMove(_boat->GetTransform(), _endBoatPosition->GetTransform().Position(), 3.85f));
    if (auto* camera = CameraObject())
        ride->Join(engine::DoMove(camera->GetTransform(), _endCameraPosition->GetTransform().Position(), 4));
    ride->SetEase(engine::Ease::OutSine);
    ride->SetTarget(Owner());
    co_await *ride;

    _boatFader->Owner().SetActive(true);
    // Neither this fade nor the chains' is awaited. The one second delay after them covers both, 1
    // s and 0.5 s long, so the chest takes taps only when the chains are gone.
    FadeSprite(*_boatFader, BoatFaderAlpha, FaderSeconds);
    for (const auto& chain : _chainSprites)
        if (chain) FadeSprite(chain.Get(), 0, 0.5f);
    co_await engine::Delay(1);
    _chestReadyToOpen = true;
    ChestIdleSequence();
}

void UnderwaterTreasuresGame::ChestIdleSequence() { _chestRoutine = StartRoutine(ChestIdleAsync()); }

// Untouched, the chest rattles after 2 s and opens after 5 more, 7 s in all from the moment it
// became ready. A tap opens it sooner and stops this routine.
engine::Task<> UnderwaterTreasuresGame::ChestIdleAsync() {
    co_await engine::Delay(2);
    _chest->State().SetAnimation(0, ChestIdle, true);
    co_await engine::Delay(5);
    // The opening would stop this very routine: it is forgotten first.
    _chestRoutine.reset();
    OpenChest();
}

// Taps count only while the chest is ready. The choice is by exclusion: a hit on a figure is
// ignored and any other live 2D collider opens the chest, so a new tappable collider in the scene
// would open it too.
void UnderwaterTreasuresGame::OnColliderClicked(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.Collider.IsAlive() || !_chestReadyToOpen) return;
    if (hit2D.Collider->Owner().GetComponent<SelectableFigure>()) return;
    OpenChest();
}

// Reached from a tap or from the idle routine. The ready flag drops before the show begins, so
// further taps cannot start a second one.
void UnderwaterTreasuresGame::OpenChest() {
    engine::Handle<engine::SceneObject> prize = _randomPrizes->Get();
    if (!prize) return;
    auto& prizeTransform = prize->GetTransform();
    prizeTransform.SetLocalScale(glm::vec3(0));
    prizeTransform.SetPosition(_prizesSpawnPoint->GetTransform().Position());
    _chestReadyToOpen = false;
    if (_chestRoutine) StopRoutine(*_chestRoutine);
    _chestRoutine.reset();
    _chest->State().SetAnimation(0, ChestOpen, false);

    engine::Handle<UnderwaterTreasuresGame> self(this);
    // The prize grows from 0.6 to 1.6 s, reaches the centre at 2.5 s and rests until 4 s. A prize
    // with a shine adds 4.5 s. Confetti follows, then the thanks after 3.5 s and completion after
    // 3 more: 10.5 s in all, or 15 s with the shine.
    auto show = engine::New<engine::Sequence>();
    show->AppendInterval(0.6f);
    show->AppendCallback([self] {
        if (!self) return;
        self->PlayEffect(Audio::Win_9);
        self->Vibrate();
    });
    show->Append(engine::DoScale(prizeTransform, 0.3f, 1));
    show->AppendCallback([self] {
        if (self) self->_prizeParticles->Play();
    });
    glm::vec3 centre = _screenCenter->GetTransform().Position();
    show->Append(engine::DoMove(_chest->GetTransform(), centre, 0.7f));
    // The chest shrinks to nothing as the prize grows to full size, which is why
    // PrepareNextLevelAsync has to restore its scale as well as its position.
    show->Join(engine::DoScale(_chest->GetTransform(), 0, 0.9f));
    show->Join(engine::DoMove(prizeTransform, centre, 0.9f));
    show->Join(engine::DoScale(prizeTransform, 1, 0.9f));
    show->AppendInterval(1.5f);
    if (auto* shine = prize->GetComponent<PrizeShine>()) {
        engine::Handle<PrizeShine> shining(shine);
        show->AppendCallback([shining] {
            if (shining) shining->ShowShine();
        });
        show->AppendInterval(4.5f);
    }
    show->AppendCallback([self] {
        if (!self) return;
        for (const auto& confetti : self->_endConfettis)
            if (confetti) confetti->SetActive(true);
        self->PlayEffect(Audio::Win_14);
        self->CelebrateWin();
    });
    show->AppendInterval(3.5f);
    show->AppendCallback([self] {
        if (self) self->PlayVoice(Audio::Thank_for_help_lets_go_look_for_more);
    });
    show->AppendInterval(3);
    show->AppendCallback([self] {
        // A tween callback cannot await, so the completion is started as a task of its own.
        if (self) foundation::FrameTaskExtensions::Run(self->CompleteLevelAsync());
    });
    show->SetTarget(Owner());
}

// The tutorial is marked as passed before the base carries on, so the level that follows already
// reads the new value.
engine::Task<> UnderwaterTreasuresGame::CompleteLevelAsync() {
    _isTutorialPassed->SetValue(true);
    ReportRatePoint(RateType::CompleteLevel);
    co_await Game::CompleteLevelAsync();
}

// Undoes what the ride, the chest and the prize changed, after a delay during which the old scene
// stays as it is. The base call comes last, so it goes on with a restored scene.
engine::Task<> UnderwaterTreasuresGame::PrepareNextLevelAsync() {
    co_await engine::Delay(ResetDelaySeconds);
    _selectableGamePart->ResetData();
    SetAlpha(*_boatFader, 0);
    _boat->GetTransform().SetPosition(Flat(_startBoatPosition));
    for (const auto& chain : _chainSprites)
        if (chain) SetAlpha(chain.Get(), 1);
    _tibo->GetTransform().SetPosition(Flat(_startTiboPosition));
    SetProgress(0);
    _progressSlider->Owner().Parent()->GetTransform().SetPosition(Flat(_startProgressSliderPosition));
    for (const auto& prize : _prizes) {
        if (!prize) continue;
        prize->GetTransform().SetLocalScale(glm::vec3(0));
        if (auto* shine = prize->GetComponent<PrizeShine>()) shine->HideShine();
    }
    if (auto* camera = CameraObject()) camera->GetTransform().SetPosition(_startCameraPosition);
    _chest->GetTransform().SetLocalScale(_chestStartScale);
    _chest->GetTransform().SetPosition(_chestStartPosition);
    // Clearing the tracks stops the animation but leaves the skeleton in its last pose, so the
    // setup pose is applied as well to close the chest.
    _chest->State().ClearTracks();
    _chest->GetSkeleton().SetToSetupPose();
    // The ride needs the count to equal the goal exactly. Carrying 3 over into another level of 3
    // pairs would make its first pair the fourth, and the ride would never start.
    _pairsCollected = 0;
    for (const auto& confetti : _endConfettis)
        if (confetti) confetti->SetActive(false);
    for (const auto& particles : _sideBoatParticles)
        if (particles) particles->SetActive(false);
    StopBubbles();
    co_await Game::PrepareNextLevelAsync();
}

// The bar's fill is itself the stored progress, which lets the fill tween read its starting point
// from here. Without a bar it reads 0 and SetProgress does nothing.
float UnderwaterTreasuresGame::Progress() const { return _progressSlider ? _progressSlider->style.fillAmount : 0; }

void UnderwaterTreasuresGame::SetProgress(float value) {
    if (_progressSlider) _progressSlider->style.fillAmount = std::clamp(value, 0.0f, 1.0f);
}

// True only when the level has started, input is unlocked and the figures' part is not holding
// selection back; before StartGameAsync there is no part and the answer is false.
bool UnderwaterTreasuresGame::TakesTaps() const {
    return IsLevelStarted() && _selectableGamePart && Services.GamePlayInput && !Services.GamePlayInput->IsLock() &&
           !_selectableGamePart->StopSelecting;
}

void UnderwaterTreasuresGame::SetInputLock(bool locked) {
    if (Services.GamePlayInput) Services.GamePlayInput->SetIsLock(locked);
}

void UnderwaterTreasuresGame::SetAlpha(engine::SpriteRenderer& sprite, float alpha) { sprite.style.tint.a = alpha; }

// Starts from the alpha the sprite has now. Callers either put the returned tween into a sequence
// or let it run alone; the handle and the target tie it to the sprite.
engine::Ref<engine::Tweener> UnderwaterTreasuresGame::FadeSprite(engine::SpriteRenderer& sprite, float alpha,
                                                                 float seconds) {
    engine::Handle<engine::SpriteRenderer> handle(&sprite);
    auto fade = engine::Tween::To([handle] { return handle ? handle->style.tint.a : 0.0f; },
                                  [handle](float value) {
                                      if (handle) handle->style.tint.a = value;
                                  },
                                  alpha, seconds);
    fade->SetTarget(sprite);
    return fade;
}

}  // namespace games::underwater_treasures
