/*
 * Lays out one word as a row of slots and a scattered set of letter chips, and follows the child
 * until it is spelled. Initialize makes the placer and its event handlers, StartWord fills the two
 * maps and starts AppearSequence, and the placer takes touches when that ends. Its events then
 * drive sounds, vibration and hints, and the last letter starts EndLevelSequence, which raises the
 * finished event. _slotsToFill and _chipsToSet are parallel: the same index is the same letter of
 * the word. Reset must return their chips to the pool before Initialize clears them for the next
 * word.
 */
#include "games/spell_the_word/spelling_game_part.hpp"

#include "core/common/text_case.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <stdexcept>

namespace games::spell_the_word {

namespace {
constexpr glm::vec4 White{1, 1, 1, 1};
constexpr glm::vec4 Clear{0, 0, 0, 0};

void KillTween(engine::Ref<engine::Tween>& tween) {
    if (tween) tween->Kill(false);
    tween = {};
}

// Cancels only a task that is still running, then empties the field, so a second call finds
// nothing to do.
void CancelTask(engine::Task<>& task) {
    if (task.IsValid() && !task.IsDone()) task.Cancel();
    task = {};
}
}  // namespace

void SpellingGamePart::Fields(engine::FieldTable<SpellingGamePart>& t) {
    t.Add("leftBottomCorner", &SpellingGamePart::_leftBottomCorner).Required();
    t.Add("rightTopCorner", &SpellingGamePart::_rightTopCorner).Required();
    t.Add("minChipsDistance", &SpellingGamePart::_minChipsDistance);
    t.Add("backgroundSpriteRenderer", &SpellingGamePart::_backgroundSpriteRenderer).Required();
    t.Add("spriteWordRenderer", &SpellingGamePart::_spriteWordRenderer).Required();
    t.Add("skeletonAnimationWordRenderer", &SpellingGamePart::_skeletonAnimationWordRenderer).Required();
    t.Add("wordGrid", &SpellingGamePart::_wordGrid).Required();
    t.Add("letterChipPrefab", &SpellingGamePart::_letterChipPrefab).Required();
    t.Add("letterChipPoolCapacity", &SpellingGamePart::_letterChipPoolCapacity);
    t.Add("chipSlotColor", &SpellingGamePart::_chipSlotColor);
    t.Add("chipsMask", &SpellingGamePart::_chipsMask);
    t.Add("helpHand", &SpellingGamePart::_helpHand).Required();
    t.Add("rightChipEffect", &SpellingGamePart::_rightChipEffect).Required();
    t.Add("lettersColors", &SpellingGamePart::_lettersColors).Required();
}

void SpellingGamePart::RegisterHelpers(GameHints& hints) {
    hints.Register(HelpHint, *this, &SpellingGamePart::ShowHelpAsync, &SpellingGamePart::HideHelpAsync);
}

// Called at each level start. The placer, scatter places and colours are made anew for the
// language and difficulty, while the chip pool is kept.
void SpellingGamePart::Initialize(engine::Handle<GamePartHost> host, Language language, DifficultyType difficulty,
                                  bool isFirstLaunch) {
    if (!host) throw std::logic_error("The spelling part needs its game");
    _host = host;
    _language = language;
    _difficultyType = difficulty;
    // Checked before the random picker is built from the list, as StartWord draws a colour from it
    // for each letter.
    if (_lettersColors.empty()) throw std::invalid_argument("The spelling part has no colours for its letters");
    _randomColors.emplace(_lettersColors);
    _slotsToFill.clear();
    _chipsToSet.clear();
    // The chips of earlier words are back in the pool: one pool serves every level.
    if (!_poolFactory)
        _poolFactory =
            std::make_unique<foundation::PoolFactory>(_letterChipPrefab.Get(), _letterChipPoolCapacity, Owner());
    _chipPlacer = std::make_unique<layout::ChipPlacer>(_leftBottomCorner, _rightTopCorner, _minChipsDistance);
    // The old placer must lose its handlers and be disposed of before the field is overwritten, or
    // its events could still reach this part.
    DisposePlacer();
    _lettersPlacer =
        engine::New<LettersPlacer>(engine::Ref<engine::TaskScope>(&_host->Tasks()), _host->SharedInput(), _chipsMask);
    _lettersPlacer->LetterPicked().Add(this, &SpellingGamePart::OnLetterPicked);
    _lettersPlacer->WrongPlacement().Add(this, &SpellingGamePart::OnWrongPlacement);
    _lettersPlacer->ReleasedEarly().Add(this, &SpellingGamePart::OnEarlyRelease);
    _lettersPlacer->LetterPlaced().Add(this, &SpellingGamePart::OnLetterPlaced);
    _lettersPlacer->AllLettersPlaced().Add(this, &SpellingGamePart::OnAllLetterPlaced);

    // The hand shows sooner while the game is new to the child; nothing in this game counts
    // mis-taps, so the idle rule is the one that fires.
    auto& hints = _host->Hints();
    const float seconds = isFirstLaunch ? FirstLaunchHelpSeconds : HelpSeconds;
    hints.ShowAfterIdle(HelpHint, seconds);
    hints.ShowAfterMisTaps(HelpHint, static_cast<int>(seconds));
    // The hint rules stay off until StartWord has put letters on the board.
    EnableHelp(false);
}

// Null means that there is no pool yet or that the prefab is not a LetterChip; StartWord turns
// both into an exception.
LetterChip* SpellingGamePart::GetChip() {
    if (!_poolFactory) return nullptr;
    return dynamic_cast<LetterChip*>(&_poolFactory->GetFreeObject());
}

// Needs Initialize first, and Reset between two words. It returns at once: the letters appear in a
// forgotten task, and the placer is enabled at that task's end.
void SpellingGamePart::StartWord(std::shared_ptr<const BaseWordData> wordData) {
    if (!wordData) throw std::invalid_argument("The spelling part was given no word");
    if (!_lettersPlacer) throw std::logic_error("The spelling part starts a word before it is initialised");
    _currentWordData = wordData;
    // The data's type chooses the renderer. _currentWordImageRenderer remembers the choice, so
    // that EndLevelSequence and Reset handle either kind of picture alike.
    if (const auto* sprite = dynamic_cast<const SpriteWordData*>(wordData.get())) {
        _spriteWordRenderer->sprite = engine::ObjectOf(sprite->Sprite);
        _currentWordImageRenderer = &_spriteWordRenderer->Owner();
    } else if (const auto* spine = dynamic_cast<const SpineWordData*>(wordData.get())) {
        _skeletonAnimationWordRenderer->SetData(engine::ObjectOf(spine->SpineData));
        _skeletonAnimationWordRenderer->State().SetAnimation(0, PictureAnimation, true);
        _currentWordImageRenderer = &SpinePicture();
    }
    // The picture waits hidden at scale zero, ready for EndLevelSequence to activate it and grow
    // it to full size.
    if (_currentWordImageRenderer) _currentWordImageRenderer->GetTransform().SetLocalScale(glm::vec3(0));
    _spriteWordRenderer->Owner().SetActive(false);
    SpinePicture().SetActive(false);
    _backgroundSpriteRenderer->SetColor(wordData->BackgroundColor);

    _currentWord = core::ToUpper(_host->Text(wordData->WordLocalizationId));
    // Split by code points, not bytes, so a letter that takes several bytes in UTF-8 still gets
    // one cell. The text "cat" becomes "CAT": three cells and six pooled chips, a chip and a slot
    // for each letter.
    const std::u32string letters = foundation::DecodeUtf8(_currentWord);
    _wordGrid->SetHorizontalCellsCount(static_cast<int>(letters.size()));
    for (char32_t code : letters) {
        const std::string letter = foundation::EncodeUtf8(std::u32string_view(&code, 1));
        const glm::vec4 colour = _randomColors->Get();
        auto* chip = GetChip();
        auto* slot = GetChip();
        if (!chip || !slot) throw std::logic_error("The spelling part's chip template is no letter chip");
        chip->SetChip(letter, _language, colour, colour, White);
        chip->Owner().SetActive(true);
        chip->GetTransform().SetLocalScale(glm::vec3(0));
        _chipsToSet.emplace_back(chip, letter);

        // On hard the slot's first colour is transparent instead of white; its other two colours
        // are the same at every difficulty.
        slot->SetChip(letter, _language, _difficultyType == DifficultyType::Hard ? Clear : White, _chipSlotColor,
                      Clear);
        slot->Owner().SetActive(false);
        _wordGrid->PlaceObjectToGrid(*slot);
        _slotsToFill.emplace_back(slot, letter);

        chip->SetParent(&Owner());
        // The slot must be in the grid by now, because the chip takes its position: the word first
        // appears spelled out, and its chips scatter from there.
        chip->SetPosition(slot->Position());
        chip->SetDrawingOrder(LettersPlacer::ChipDefaultOrder);
    }
    _lettersPlacer->Initialize(&_slotsToFill, &_chipsToSet);
    // The easy word leaves only its last two letters to place.
    if (_difficultyType == DifficultyType::Easy && _chipsToSet.size() > 2)
        for (size_t i = 0; i + 2 < _chipsToSet.size(); ++i) {
            auto& chip = _chipsToSet[i].first.Get();
            _lettersPlacer->PlaceChipOnStart(chip);
            // Back to zero, so that AppearSequence grows the placed chips in turn like the others.
            chip.GetTransform().SetLocalScale(glm::vec3(0));
        }
    _chipPlacer->Reset();
    // A sequence left from an earlier word would go on moving chips, so it is cancelled before the
    // field takes the new one.
    CancelTask(_appearSequence);
    _appearSequence = AppearSequence();
    _appearSequence.Forget();
    EnableHelp(true);
}

// The picture is shown, hidden and scaled through the rig's parent, so both sides of the reveal
// must use this method; a rig without a parent stands for itself.
engine::SceneObject& SpellingGamePart::SpinePicture() const {
    auto& rig = _skeletonAnimationWordRenderer->Owner();
    return rig.Parent() ? *rig.Parent() : rig;
}

// Gives None for text that is not exactly one code point, as the lookup takes a single character.
engine::EnumKey SpellingGamePart::LetterSound(const std::string& letter) const {
    const std::u32string code = foundation::DecodeUtf8(letter);
    if (code.size() != 1) return engine::EnumKey(LetterAudioEnum::None);
    return engine::EnumKey(SymbolsAudioExtensions::ToLetterAudioEnum(code.front(), _language));
}

// Works in three steps: each chip grows, sounds and pulses in turn; the slots show while the whole
// word is spoken; then the unplaced chips fly to scattered places. The chips and this part are
// checked again after waits, since either may go away meanwhile.
engine::Task<> SpellingGamePart::AppearSequence() {
    engine::Handle<SpellingGamePart> self(this);
    // A copy, because the loops wait between chips and a Reset in that time would clear the member
    // they walk over.
    const ChipMap chips = _chipsToSet;
    for (const auto& [chip, letter] : chips) {
        if (!chip || !self) co_return;
        chip->Owner().SetActive(true);
        chip->SetDrawingOrder(LettersPlacer::ChipDefaultOrder);
        _host->PlayEffect(SpellingAudioEnum::Tap_17);
        auto& transform = chip->GetTransform();
        // Written by the callback in mid-sequence and read after it. Shared ownership keeps it
        // valid for the callback even if this coroutine ends first; it stays zero if the callback
        // finds no part or host.
        auto soundLength = std::make_shared<float>(0.0f);
        auto sequence = engine::New<engine::Sequence>();
        sequence->Append(engine::DoScale(transform, glm::vec3(1), AppearSeconds));
        const engine::EnumKey sound = LetterSound(letter);
        sequence->AppendCallback([self, sound, soundLength] {
            if (self && self->_host) *soundLength = LengthOf(self->_host->PlayVoice(sound));
        });
        sequence->Append(
            foundation::TweenExtensions::DoPulsation(transform, glm::vec2(PulseScale), PulseCycleSeconds, 1));
        sequence->SetTarget(chip->Owner());
        co_await *sequence;
        // Waits the whole length of the letter's sound after the pulse, so the next letter does
        // not talk over it.
        co_await engine::Delay(*soundLength);
    }
    for (const auto& [slot, letter] : _slotsToFill)
        if (slot) slot->Owner().SetActive(true);
    co_await engine::Delay(LengthOf(_host->PlayVoice(_currentWordData->WordAudio)));
    for (const auto& [chip, letter] : chips) {
        if (!chip || !_chipPlacer) co_return;
        const glm::vec2 place = _chipPlacer->GetPosition(chip.Get());
        chip->Owner().SetActive(true);
        chip->SetDrawingOrder(LettersPlacer::ChipDefaultOrder);
        // Letters placed from the start on easy stay in their slots.
        if (chip->IsChipPlaced()) continue;
        auto& transform = chip->GetTransform();
        engine::Ref<engine::Tween> flight;
        if (foundation::PelloRandom::Bool()) {
            flight = engine::DoJump(transform, glm::vec3(place, 0), JumpHeight, JumpCount, FlySeconds);
            _host->PlayEffect(_jumpAudio.Get());
        } else {
            flight = engine::DoMove(transform, glm::vec3(place, 0), FlySeconds);
        }
        chip->SetMotion(flight);
        // The pause is random and separate from the flight's length, so the next chip need not
        // wait for this one to land.
        co_await engine::Delay(foundation::PelloRandom::Range(MinScatterPause, MaxScatterPause));
    }
    // Touches are let in once every flight has been started. The last chips may still be in the
    // air, so whoever picks a chip should look at IsMoving.
    if (_lettersPlacer) _lettersPlacer->SetEnabled(true);
}

void SpellingGamePart::EnableHelp(bool enabled) {
    _helpEnabled = enabled;
    if (_host) _host->Hints().SetRulesEnabled(enabled);
}

void SpellingGamePart::RestartHintTimers() {
    if (_host) _host->Hints().ResetRules();
}

void SpellingGamePart::StopLetterAudio() { _letterAudioStream.Stop(); }

// The letter's sound loops while the chip is held, in English only. One field holds the stream, so
// the old sound is stopped before it is replaced, and the placing, wrong drop and early release
// handlers each stop the loop.
void SpellingGamePart::OnLetterPicked(std::string letter) {
    _host->Vibrate();
    RestartHintTimers();
    StopLetterAudio();
    if (_language != Language::English) return;
    // LetterSound gives a general key, so its value is cast back to the letter enum that the
    // alternative lookup takes. A letter without a sound goes through as None.
    const auto sound = engine::EnumKey(
        SymbolsAudioExtensions::ToAlternativeAudioEnum(static_cast<LetterAudioEnum>(LetterSound(letter).Value())));
    _letterAudioStream = _host->PlayVoice(sound);
    if (_letterAudioStream && _letterAudioStream->IsValid()) _letterAudioStream->SetLoop(true);
}

void SpellingGamePart::OnLetterPlaced(LetterChip* chip) {
    _host->PlayVoice(LetterSound(chip->Letter()));
    _host->Vibrate();
    // Switched off before it is moved and on again after, so an effect still showing from the
    // previous letter is activated afresh at the new chip.
    _rightChipEffect->SetActive(false);
    _rightChipEffect->GetTransform().SetPosition(chip->GetTransform().Position());
    _rightChipEffect->SetActive(true);
    RestartHintTimers();
    StopLetterAudio();
    // Kept in the field because EndLevelSequence waits for the length of the sound held there
    // before it speaks the word.
    _letterAudioStream = _host->PlayEffect(SpellingAudioEnum::Point_8);
}

// Raises the part's own event, which the game reports as a mistake. OnEarlyRelease gives the same
// vibration but raises nothing, so letting go too soon is not counted.
void SpellingGamePart::OnWrongPlacement() {
    _host->VibrateError();
    _wrongPlacement.Raise();
    RestartHintTimers();
    StopLetterAudio();
    _letterAudioStream = _host->PlayEffect(_wrongAudio.Get());
}

void SpellingGamePart::OnEarlyRelease() {
    _host->VibrateError();
    RestartHintTimers();
    StopLetterAudio();
}

// Hints and touches go off first, so that neither the hand nor a drag can interfere with the
// ending.
void SpellingGamePart::OnAllLetterPlaced() {
    EnableHelp(false);
    _lettersPlacer->SetEnabled(false);
    CancelTask(_endSequence);
    _endSequence = EndLevelSequence();
    _endSequence.Forget();
}

// Lets the last sound finish, then speaks the word while its picture grows. The growth is not
// awaited: the word's voice alone sets when the win sound plays and the finished event is raised.
// Reset cancels this task, so a word that is reset before then raises no event.
engine::Task<> SpellingGamePart::EndLevelSequence() {
    co_await engine::Delay(LengthOf(_letterAudioStream));
    const float voice = LengthOf(_host->PlayVoice(_currentWordData->WordAudio));
    if (_currentWordImageRenderer) {
        auto& picture = _currentWordImageRenderer.Get();
        picture.SetActive(true);
        auto grow = engine::DoScale(picture.GetTransform(), glm::vec3(1), RevealSeconds);
        grow->SetTarget(picture);
    }
    co_await engine::Delay(voice);
    _host->PlayEffect(SpellingAudioEnum::Win_14);
    _wordFinished.Raise();
}

// Finds the first unplaced chip with the wanted slot's letter, which need not have the slot's own
// index. Letters A, P, P, L, E with only the chips 0 and 2 placed and index 2 give {1, 2}. An
// index out of range, or no such chip, gives {-1, -1}.
std::pair<int, int> SpellingGamePart::HelpMove(const std::vector<std::string>& letters, const std::vector<bool>& placed,
                                               int indexToPlace) {
    if (indexToPlace < 0 || static_cast<size_t>(indexToPlace) >= letters.size()) return {-1, -1};
    const std::string& wanted = letters[static_cast<size_t>(indexToPlace)];
    for (size_t i = 0; i < letters.size() && i < placed.size(); ++i)
        if (!placed[i] && letters[i] == wanted) return {static_cast<int>(i), indexToPlace};
    return {-1, -1};
}

engine::Task<> SpellingGamePart::ShowHelpAsync() {
    KillTween(_helperSequence);
    if (!_lettersPlacer || !_helpHand) co_return;
    std::vector<std::string> letters;
    std::vector<bool> placed;
    for (const auto& [chip, letter] : _chipsToSet) {
        letters.push_back(letter);
        // A chip that is gone counts as placed, so HelpMove never picks it and the Get below has a
        // live chip.
        placed.push_back(!chip || chip->IsChipPlaced());
    }
    const auto [chipIndex, slotIndex] = HelpMove(letters, placed, _lettersPlacer->IndexToPlace());
    if (chipIndex < 0) co_return;
    auto& chip = _chipsToSet[static_cast<size_t>(chipIndex)].first.Get();
    auto& slot = _slotsToFill[static_cast<size_t>(slotIndex)].first.Get();
    effects::HintHand::Place(*_helpHand, chip.GetTransform().Position());
    auto sequence = engine::New<engine::Sequence>();
    effects::HintHand::AppendDrag(
        *sequence, _helpHand->GetTransform(), slot.GetTransform().Position(),
        {.scaleSeconds = HandGrowSeconds, .pulses = 0, .pause = HandPauseSeconds, .moveSeconds = HandMoveSeconds});
    sequence->SetTarget(_helpHand.Get());
    // Stored before the wait, so that HideHelpAsync, Reset or OnDestroyed can kill the hand's
    // tween while this task waits on it.
    _helperSequence = sequence;
    co_await *sequence;
}

// Scales the hand to zero instead of deactivating it, and restarts the rules so that the idle time
// is counted from here.
engine::Task<> SpellingGamePart::HideHelpAsync() {
    KillTween(_helperSequence);
    RestartHintTimers();
    if (_helpHand) _helpHand->GetTransform().SetLocalScale(glm::vec3(0));
    co_return;
}

// Starts the scatter places over; it does not touch the letters placer.
void SpellingGamePart::ResetInput() {
    if (_chipPlacer) _chipPlacer->Reset();
}

// Undoes StartWord. The two sequences are cancelled first, because they use the chips and picture
// that are taken away below. It needs no word in play: empty maps and a missing placer are passed
// over.
void SpellingGamePart::Reset() {
    CancelTask(_endSequence);
    CancelTask(_appearSequence);
    if (_currentWordImageRenderer) _currentWordImageRenderer->GetTransform().SetLocalScale(glm::vec3(0));
    ClearWordPicture();
    _rightChipEffect->SetActive(false);
    KillTween(_helperSequence);
    if (_helpHand) _helpHand->GetTransform().SetLocalScale(glm::vec3(0));
    _wordGrid->ClearGrid();
    for (auto* map : {&_slotsToFill, &_chipsToSet})
        for (auto& [chip, letter] : *map) {
            if (!chip) continue;
            chip->Owner().SetActive(false);
            // Hangs the chip under this part again, since a slot was placed in the grid and the
            // pool serves chips and slots alike.
            chip->SetParent(&Owner());
            chip->ReturnToPool();
        }
    _slotsToFill.clear();
    _chipsToSet.clear();
    // The placer was given pointers to these maps, so it is initialised again now that they are
    // empty and does not go on with the returned chips.
    if (_lettersPlacer) _lettersPlacer->Initialize(&_slotsToFill, &_chipsToSet);
    ResetInput();
    StopLetterAudio();
}

// Drops the renderer's hold on the sprite. The game calls this, directly or through Reset, before
// it has the storage release its pictures.
void SpellingGamePart::ClearWordPicture() {
    if (_spriteWordRenderer) _spriteWordRenderer->sprite = {};
}

// Does nothing on the first Initialize, when there is no placer yet. The handlers are the same
// five that Initialize adds; one added there must be removed here too.
void SpellingGamePart::DisposePlacer() {
    if (!_lettersPlacer) return;
    _lettersPlacer->LetterPicked().Remove(this, &SpellingGamePart::OnLetterPicked);
    _lettersPlacer->WrongPlacement().Remove(this, &SpellingGamePart::OnWrongPlacement);
    _lettersPlacer->ReleasedEarly().Remove(this, &SpellingGamePart::OnEarlyRelease);
    _lettersPlacer->LetterPlaced().Remove(this, &SpellingGamePart::OnLetterPlaced);
    _lettersPlacer->AllLettersPlaced().Remove(this, &SpellingGamePart::OnAllLetterPlaced);
    _lettersPlacer->Dispose();
    _lettersPlacer = {};
}

void SpellingGamePart::OnDestroyed() {
    KillTween(_helperSequence);
    DisposePlacer();
    StopLetterAudio();
    // Goes last, after the placer that works on the pool's chips has been disposed of.
    _poolFactory.reset();
}

}  // namespace games::spell_the_word
