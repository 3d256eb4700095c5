/*
 * Runs one level, from lettering a building to its collapse. Initialize clones and letters the
 * building and subscribes to taps and to the crane; it has to come before PlaySequenceAsync, which
 * waits until no asked letters remain and then brings the building down. A tap only starts the
 * crane: progress is made when the crane reports its hit, which lowers the shared count that the
 * waiting sequence watches. The hints share one tween sequence and one voice stream, so a new hint
 * replaces the one before. ResetData clears the level away for the next Initialize.
 */
#include "games/smashing_letters/smashing_game_part.hpp"

#include "core/common/text_case.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::smashing_letters {

namespace {

using Audio = SmashingLettersAudioEnum;

}  // namespace

void SmashingGamePart::Fields(engine::FieldTable<SmashingGamePart>& t) {
    t.Add("buildingDataStorage", &SmashingGamePart::_buildingDataStorage).Required();
    t.Add("buildingPrefabsDataStorage", &SmashingGamePart::_buildingPrefabsDataStorage).Required();
    t.Add("wreckingBallMachineController", &SmashingGamePart::_wreckingBallMachineController).Required();
    t.Add("hitParticles", &SmashingGamePart::_hitParticles).Required();
    t.Add("smokeSkeletonAnimation", &SmashingGamePart::_smokeSkeletonAnimation).Required();
    t.Add("buildingEndTransform", &SmashingGamePart::_buildingEndTransform).Required();
    t.Add("brokenBuildingParts", &SmashingGamePart::_brokenBuildingParts).Required();
    t.Add("helper", &SmashingGamePart::_helper).Required();
    t.Add("progressBar", &SmashingGamePart::_progressBar).Required();
}

void SmashingGamePart::OnDestroyed() {
    UnsubscribeFromEvents();
    if (_helperSequence) _helperSequence->Kill();
    if (_progressTween) _progressTween->Kill();
}

// The difficulty, the template and the asked letter are checked before anything is cloned, so a
// failure in one of them leaves no building behind.
void SmashingGamePart::Initialize(engine::Handle<GamePartHost> host, const core::play_counters::LettersStorage& letters,
                                  const Settings& settings) {
    _host = std::move(host);
    _letters.emplace(letters);
    _isFirstLaunch = settings.FirstLevelInSession;
    _isFirstHistoricalLaunch = settings.FirstVisitEver;
    const BuildingData& data = _buildingDataStorage->GetBuildingData(settings.Difficulty);
    engine::SceneObject& buildingTemplate = _buildingPrefabsDataStorage.GetRandomBuilding(data.Type);
    // Counts code points, not bytes: a single-code-point "ñ" passes although it takes two bytes in
    // UTF-8, while "ab" and an empty string throw.
    if (foundation::DecodeUtf8(settings.AskedLetter).size() != 1)
        throw std::invalid_argument(fmt::format("The asked letter '{}' is not one letter", settings.AskedLetter));

    auto& building = engine::CloneSceneObject(buildingTemplate, &Owner());
    // The template is authored inactive, so its clone has to be switched on.
    building.SetActive(true);
    _currentBuilding = &building;
    _characterPlacer = CharacterPlacerFactory::GetCharacterPlacer(data.Type);
    // One amount stays as the full measure of the progress bar while the other counts down. It
    // must not exceed the number of rows: the placer writes one asked letter to a row, and a
    // larger amount would never reach zero.
    _startBlocksAmount = _rightBlocksAmount = data.RightBlocksAmount;
    _characterToSmash = settings.AskedLetter;

    // The distractors are the language's alphabet in lower case without the asked letter. The
    // comparison is exact, so the asked letter has to arrive in lower case to be left out.
    std::vector<std::string> others;
    for (char32_t letter : foundation::DecodeUtf8(_letters->GetAlphabetByLanguage(_host->GameLanguage()))) {
        std::string lower = core::ToLower(foundation::EncodeUtf8(std::u32string(1, letter)));
        if (lower != _characterToSmash) others.push_back(std::move(lower));
    }
    foundation::RandomList<std::string> distractors(std::move(others));
    _dataBlocks.clear();
    std::vector<BlockDataHolder*> blocks = building.GetComponentsInChildren<BlockDataHolder>();
    // Handles are kept rather than the raw pointers, because blocks are destroyed one by one as
    // they are smashed.
    for (auto* block : blocks) _dataBlocks.emplace_back(block);
    _characterPlacer->PlaceCharacters(distractors, _characterToSmash, blocks);
    _wreckingBallMachineController->Initialize(_characterToSmash, _host);
    SubscribeToEvents();
}

void SmashingGamePart::SubscribeToEvents() {
    // Clearing old subscriptions first keeps a repeated call from doubling the handlers, which
    // would count each hit twice.
    UnsubscribeFromEvents();
    _fingerDownListener = _host->Input().FingerDown().Add(this, &SmashingGamePart::OnFingerDown);
    _wreckingBallMachineController->BallHitBlock.Add(this, &SmashingGamePart::OnBallHitBlock);
    _wreckingBallMachineController->WrongBlockChosen.Add(this, &SmashingGamePart::OnWrongBlockChosen);
    _subscribed = true;
}

// May be called repeatedly: ResetData, OnDestroyed and SubscribeToEvents all come here, and the
// flag turns further calls into nothing. The host and the crane are tested because either may
// already be gone when the part is destroyed.
void SmashingGamePart::UnsubscribeFromEvents() {
    if (!_subscribed) return;
    if (_host && _fingerDownListener) _host->Input().FingerDown().Remove(_fingerDownListener);
    _fingerDownListener = 0;
    if (_wreckingBallMachineController) {
        _wreckingBallMachineController->BallHitBlock.RemoveAll(this);
        _wreckingBallMachineController->WrongBlockChosen.RemoveAll(this);
    }
    _subscribed = false;
}

std::vector<BlockDataHolder*> SmashingGamePart::Blocks() const {
    std::vector<BlockDataHolder*> standing;
    for (const auto& block : _dataBlocks)
        if (block) standing.push_back(block.TryGet());
    return standing;
}

// Takes the first match in the building's order, or null when no asked letter stands. A block the
// ball is still swinging towards counts as standing, since it is destroyed only at the hit.
BlockDataHolder* SmashingGamePart::TargetBlock() const {
    for (const auto& block : _dataBlocks)
        if (block && block->Character() == _characterToSmash) return block.TryGet();
    return nullptr;
}

bool SmashingGamePart::TakesTaps() const {
    return _subscribed && _rightBlocksAmount > 0 && !_wreckingBallMachineController->IsBusy() && _host &&
           !_host->Input().IsLock();
}

bool SmashingGamePart::IsSmokeShown() const { return _smokeSkeletonAnimation->Owner().ActiveSelf(); }

bool SmashingGamePart::IsRubbleShown() const {
    return std::ranges::any_of(_brokenBuildingParts, [](const auto& part) { return part && part->ActiveSelf(); });
}

// Builds the enumerator's name from the letter: "b" gives Letter_b_name, while "ñ" has a
// spelled-out name of its own. A letter without a positive place in the alphabet, or without a
// matching enumerator, gives an empty key.
engine::EnumKey SmashingGamePart::LetterVoice(const std::string& letter) const {
    int place = _letters ? _letters->GetLetterIndex(_host->GameLanguage(), letter) : 0;
    if (place <= 0) return {};
    std::string name = letter == "ñ" ? "Letter_enye_name" : fmt::format("Letter_{}_name", letter);
    auto voice = engine::TryParseEnum<SmashingLettersLetterVoice>(name);
    return voice ? engine::EnumKey(*voice) : engine::EnumKey();
}

void SmashingGamePart::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    if (!hit2D.Collider.IsAlive() || _rightBlocksAmount <= 0) return;
    auto* block = hit2D.Collider->Owner().GetComponent<BlockDataHolder>();
    // Taps during a swing are dropped, so the selected block cannot change before the ball reaches
    // it.
    if (!block || _wreckingBallMachineController->IsBusy()) return;
    engine::EnumKey voice = LetterVoice(block->Character());
    auto& hints = _host->Hints();
    if (block->Character() == _characterToSmash) {
        hints.ResetAll();
        // Has to be set before the swing starts, because OnBallHitBlock reads it to know which
        // block to destroy.
        _selectedDataBlocks = block;
        foundation::FrameTaskExtensions::Run(_wreckingBallMachineController->SmashBlockAsync(&block->Owner(), voice));
        return;
    }
    // A wrong letter resets only the idle trigger and reports a miss, whereas a right one resets
    // all hints.
    hints.Reset(HintTrigger::Idle);
    hints.Report(MissTap);
    foundation::FrameTaskExtensions::Run(_wreckingBallMachineController->PlayWrongAnimationAsync(voice));
}

// Runs at the moment of impact, not at the tap. The colour and position for the particles are read
// before the block is destroyed, and the selection is cleared so that it can't serve a second hit.
void SmashingGamePart::OnBallHitBlock() {
    UserMadeAction.Raise(RateType::DoCorrect);
    if (auto* block = _selectedDataBlocks.TryGet()) {
        if (auto* look = block->Owner().GetComponent<BuildingBlockAppearanceChanger>())
            _hitParticles->startColor = look->CurrentColor();
        _hitParticles->GetTransform().SetPosition(block->GetTransform().Position());
        _hitParticles->Play();
        block->Owner().Destroy();
    }
    _selectedDataBlocks = nullptr;
    if (_progressTween) _progressTween->Kill();
    // The tween's callbacks hold a handle instead of `this`, so they do nothing once the part is
    // gone.
    engine::Handle<SmashingGamePart> self(this);
    // Starts from the value now shown, so a hit during an earlier tween carries the bar on without
    // a jump. The count is lowered only further down, hence the + 1: the first of three hits aims
    // at 3 - 3 + 1 = 1, the last at 3 - 1 + 1 = 3.
    _progressTween =
        engine::Tween::To([self] { return self ? self->_progressValue : 0.0f; },
                          [self](float value) {
                              if (self) self->SetProgress(value);
                          },
                          static_cast<float>(_startBlocksAmount - _rightBlocksAmount + 1), ProgressSeconds);
    _progressTween->SetTarget(Owner());
    // Reaching zero here ends the wait in PlaySequenceAsync and makes OnFingerDown ignore further
    // taps.
    --_rightBlocksAmount;
    // The last asked letter is smashed: the others leave the building with its burst, so that
    // none is left to read while the ball swings back and the building falls.
    if (_rightBlocksAmount <= 0 && _currentBuilding)
        for (auto* other : _currentBuilding->GetComponentsInChildren<BlockDataHolder>()) other->HideCharacter();
}

void SmashingGamePart::OnWrongBlockChosen() { UserMadeAction.Raise(RateType::DoMistake); }

// The value counts smashed letters, with fractions while the tween runs: 1.5 of 3 fills half the
// bar. A level with no asked letters shows an empty bar instead of dividing by zero.
void SmashingGamePart::SetProgress(float value) {
    _progressValue = value;
    float share = _startBlocksAmount > 0 ? value / static_cast<float>(_startBlocksAmount) : 0;
    _progressBar->style.fillAmount = std::clamp(share, 0.0f, 1.0f);
}

// Takes the level through its stages: the crane's entrance, play with hints, the collapse behind
// smoke, and the crane's exit. It uses the host and the building set by Initialize.
engine::Task<> SmashingGamePart::PlaySequenceAsync() {
    auto& input = _host->Input();
    auto& hints = _host->Hints();
    input.SetIsLock(false);
    co_await _wreckingBallMachineController->AppearSequenceAsync(_isFirstLaunch, _isFirstHistoricalLaunch);
    input.SetIsLock(false);
    hints.ResetAll();
    hints.EnterGroup(HintGroup);
    hints.SetEnabled(true);
    hints.Report(IntroTutorial);

    // Play lasts while asked letters remain. The count changes in OnBallHitBlock, so a tap alone
    // does not end it.
    co_await engine::Until(
        [self = engine::Handle<SmashingGamePart>(this)] { return !self || self->_rightBlocksAmount <= 0; });
    co_await engine::Delay(CollapseDelay);
    // Hints stop before the building moves, so that none starts during the collapse.
    hints.SetEnabled(false);
    hints.LeaveGroups();

    // The fall is not awaited: it goes on while the smoke below plays its own stages.
    auto fall = engine::DoMove(_currentBuilding->GetTransform(), _buildingEndTransform->GetTransform().Position(),
                               BuildingFallSeconds);
    fall->SetEase(engine::Ease::InCubic);
    fall->SetTarget(_currentBuilding.Get());
    _host->PlayEffect(engine::EnumKey(Audio::Wooden_cubes_fall));
    auto& smoke = *_smokeSkeletonAnimation;
    smoke.Owner().SetActive(true);
    auto in = smoke.State().SetAnimation(0, "in", false);
    co_await engine::Delay(in->Duration());
    // The idle loop has no end of its own; the "out" animation on the same track replaces it after
    // the delay.
    smoke.State().SetAnimation(0, "idle", true);
    co_await engine::Delay(SmokeIdleSeconds);
    // The rubble is switched on while the smoke is still idling, before it clears. One piece is
    // chosen at random, and an empty list or an empty entry shows none.
    if (!_brokenBuildingParts.empty()) {
        auto& rubble = _brokenBuildingParts[static_cast<size_t>(
            foundation::PelloRandom::Range(0, static_cast<int>(_brokenBuildingParts.size())))];
        if (rubble) rubble->SetActive(true);
    }
    auto out = smoke.State().SetAnimation(0, "out", false);
    co_await engine::Delay(out->Duration());
    co_await _wreckingBallMachineController->MoveOutOfSceneAsync();
}

void SmashingGamePart::ResetData() {
    UnsubscribeFromEvents();
    // The tween has to die before the bar is set to zero, or its next step would write the old
    // progress back.
    if (_progressTween) _progressTween->Kill();
    SetProgress(0);
    _wreckingBallMachineController->UnSubscribeOnEvents();
    _smokeSkeletonAnimation->Owner().SetActive(false);
    for (const auto& part : _brokenBuildingParts)
        if (part) part->SetActive(false);
    // The spent building has sunk out of sight; the next level builds its own.
    if (_currentBuilding) _currentBuilding->Destroy();
    // Initialize sets the building and the block list again; until then both stay empty, so
    // TargetBlock finds nothing and the hints return at once.
    _currentBuilding = nullptr;
    _dataBlocks.clear();
}

void SmashingGamePart::StopWreckingMachinePhysics() { _wreckingBallMachineController->StopPhysics(); }

// Keeps a single hint sequence alive. Killing the old one triggers its OnKill clean-up, such as
// putting a pulsing letter back to its size.
engine::Ref<engine::Sequence> SmashingGamePart::NewHintSequence() {
    if (_helperSequence) _helperSequence->Kill();
    _helperSequence = engine::New<engine::Sequence>();
    _helperSequence->SetTarget(Owner());
    return _helperSequence;
}

void SmashingGamePart::StopHintVoice() { _helperAudioStream.Stop(); }

// Shows the tap under the fader and then has the crane carry it out. Input is locked from the
// start of the demonstration until the smash has been started; without a standing target it
// returns before locking.
engine::Task<> SmashingGamePart::ShowTutorialHelpAsync() {
    engine::Handle<BlockDataHolder> target = TargetBlock();
    if (!target) co_return;
    auto& input = _host->Input();
    auto& fader = _host->Fader();
    input.SetIsLock(true);
    fader.PlaceCircleAtWorldPoint(target->GetTransform().Position(), _host->Camera());
    effects::HintHand::Place(*_helper, target->GetTransform().Position());
    co_await fader.ShowAsync();

    auto sequence = NewHintSequence();
    engine::Handle<SmashingGamePart> self(this);
    sequence->Append(fader.Show());
    sequence->AppendCallback([self] {
        if (self)
            self->_helperAudioStream = self->_host->PlayVoice(engine::EnumKey(Audio::Tap_letter_watch_house_crash));
    });
    sequence->Append(fader.OpenCircle(TutorialFader::FadeSeconds));
    effects::HintHand::AppendTap(*sequence, _helper->GetTransform(), TapMotion);
    sequence->Append(fader.CloseCircle(TutorialFader::FadeSeconds));
    sequence->Append(fader.Hide());
    co_await *sequence;
    _helper->SetActive(false);

    // The crane shows the smash on the demonstrated block, exactly as after a tap.
    auto& crane = *_wreckingBallMachineController;
    // The demonstration takes time, so the target, the crane and the count are tested again. This
    // smash ends in OnBallHitBlock like a tapped one: it lowers the count and raises DoCorrect.
    if (target && !crane.IsBusy() && _rightBlocksAmount > 0) {
        _selectedDataBlocks = target;
        foundation::FrameTaskExtensions::Run(crane.SmashBlockAsync(&target->Owner(), LetterVoice(target->Character())));
    }
    input.SetIsLock(false);
}

// A lighter help than the tutorial: voice and hand only, with no fader and no input lock, so the
// player can tap while it plays.
engine::Task<> SmashingGamePart::ShowTapHelpImitationAsync() {
    engine::Handle<BlockDataHolder> target = TargetBlock();
    if (!target) co_return;
    StopHintVoice();
    _helperAudioStream = _host->PlayVoice(engine::EnumKey(Audio::Tap_matching_small_letter));
    effects::HintHand::Place(*_helper, target->GetTransform().Position());
    auto sequence = NewHintSequence();
    effects::HintHand::AppendTap(*sequence, _helper->GetTransform(), TapMotion);
    engine::Handle<engine::SceneObject> helper = _helper;
    // Hiding the hand is tied to the end of the sequence, so it also happens when HideHelpAsync
    // cuts the hint short.
    sequence->OnKill([helper] {
        if (helper) helper->SetActive(false);
    });
    co_await *sequence;
}

engine::Task<> SmashingGamePart::ShowPulsationHelpAsync() {
    engine::Handle<BlockDataHolder> target = TargetBlock();
    if (!target) co_return;
    auto& letter = target->CharacterTransform();
    glm::vec3 scale = letter.LocalScale();
    auto sequence = NewHintSequence();
    sequence->Append(foundation::TweenExtensions::DoPulsation(letter, glm::vec2(scale) * PulseSize, PulseSeconds, 2));
    // A pulse stopped midway would leave the letter at an odd size, so the scale read at the start
    // is put back. The block may have been smashed by then, hence the test.
    sequence->OnKill([target, scale] {
        if (target) target->CharacterTransform().SetLocalScale(scale);
    });
    co_await *sequence;
}

engine::Task<> SmashingGamePart::ShowErrorTapImitationAsync() {
    // The crane's voice-overs are muted so that they don't speak over the hint. HideHelpAsync
    // lifts the mute as well, for when the hint is ended early.
    _wreckingBallMachineController->SetMuteForVoiceOvers(true);
    co_await engine::Delay(ErrorHintDelay);
    co_await ShowTapHelpImitationAsync();
    _wreckingBallMachineController->SetMuteForVoiceOvers(false);
}

// Clears up after whichever hint is showing and can be called when none is. Nothing is awaited, so
// it is finished as soon as it has run.
engine::Task<> SmashingGamePart::HideHelpAsync(bool) {
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence.Reset();
    StopHintVoice();
    if (_wreckingBallMachineController) _wreckingBallMachineController->SetMuteForVoiceOvers(false);
    co_return;
}

}  // namespace games::smashing_letters
