/*
 * Runs a lesson as a chain of frame tasks over shared fields. CreateLesson does the work that
 * needs no waiting and starts PrepareLessonAsync, which deals the pieces and brings in the panel.
 * The letter then goes in through InstallLetter, by a flight, or through InstallLetterTutorial, in
 * place; both pass PlaceInSlot and end in OnInstalled, which starts FinishLessonAsync. Initialize
 * must come before CreateLesson, and Reset between lessons, because it returns the pieces to the
 * pool and clears _isLetterInstalled. The tweens, the character and its sound listener are kept in
 * fields so that Reset and OnDestroyed can end them.
 */
#include "games/abc_slots/lesson_controller.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace games::abc_slots {

namespace {

// Leaves the field empty whether or not a tween was running, so it can be called again at no cost.
void KillTween(engine::Ref<engine::Tween>& tween) {
    if (auto running = std::move(tween)) running->Kill(false);
    tween = {};
}

// Splits by code point, not by byte: "Ñ" takes two bytes in UTF-8 and still comes out as one
// entry. A letter written as a base and a combining mark would come out as two.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (char32_t code : foundation::DecodeUtf8(text))
        characters.push_back(foundation::EncodeUtf8(std::u32string(1, code)));
    return characters;
}

}  // namespace

// Fields marked Required are used later without a null check. The others fall back to the defaults
// in the header, such as an installation speed of 15.
void LessonController::Fields(engine::FieldTable<LessonController>& t) {
    t.Add("word", &LessonController::_word).Required();
    t.Add("slotFont", &LessonController::_slotFont);
    t.Add("slotMaterial", &LessonController::_slotMaterial);
    t.Add("slotColor", &LessonController::_slotColor);
    t.Add("tipTextColor", &LessonController::_tipTextColor);
    t.Add("slotFontOpenTag", &LessonController::_slotFontOpenTag);
    t.Add("slotFontCloseTag", &LessonController::_slotFontCloseTag);
    t.Add("letterPrefab", &LessonController::_letterPrefab).Required();
    t.Add("alphabets", &LessonController::_alphabets).Required();
    t.Add("installationSpeed", &LessonController::_installationSpeed);
    t.Add("piecesPanel", &LessonController::_piecesPanel).Required();
    t.Add("availableLettersColors", &LessonController::_availableLettersColors).Required();
    t.Add("lessonTipText", &LessonController::_lessonTipText).Required();
    t.Add("lessonTipFade", &LessonController::_lessonTipFade).Required();
    t.Add("wordPicture", &LessonController::_wordPicture).Required();
    t.Add("lettersShadowOffset", &LessonController::_lettersShadowOffset);
    t.Add("helperHand", &LessonController::_helperHand).Required();
    t.Add("lessonObjects", &LessonController::_lessonObjects).Required();
}

void LessonController::OnCreated() { _letters.emplace(MakeLettersStorage(_alphabets)); }

const core::play_counters::LettersStorage& LessonController::Letters() const {
    if (!_letters) throw std::logic_error(Owner().Path() + ": the lesson's alphabets are read when it is created");
    return *_letters;
}

// Draws without replacement. With "ABCD", "B" missing and a count of 2, the candidates are A, C,
// D; a draw of 1 takes C, and the next draw is between A and D. The result is shorter than count
// when the candidates run out.
std::vector<std::string> LessonController::DrawDistractors(const std::string& alphabet, const std::string& missing,
                                                           int count) {
    auto candidates = Characters(alphabet);
    if (auto found = std::find(candidates.begin(), candidates.end(), missing); found != candidates.end())
        candidates.erase(found);
    std::vector<std::string> drawn;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const auto at = static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(candidates.size())));
        drawn.push_back(candidates[at]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

void LessonController::Initialize(engine::Handle<GamePartHost> host, engine::Handle<effects::ParticlePlayer> particles,
                                  engine::Handle<ITouchController> touches) {
    if (!host) throw std::logic_error("The letter slots lesson needs its game");
    // Checked before any field changes, since the deck made below has to have a colour to deal.
    if (_availableLettersColors.empty())
        throw std::invalid_argument(Owner().Path() + ": the lesson has no letter colours");
    _host = host;
    _particles = particles;
    _touches = touches;
    if (!_poolFactory)
        _poolFactory = std::make_unique<foundation::PoolFactory>(_letterPrefab.Get(), PiecesOnPanel, Owner());
    _randomLetterColors.emplace(_availableLettersColors);
}

// Either side may be absent: without a touch controller the hint rules are still switched, and the
// other way round.
void LessonController::SetTouchesEnabled(bool enabled) {
    if (auto* touches = _touches.TryGet()) touches->SetEnabled(enabled);
    // The rules written in code count the touches' mis-taps while the letters take touches.
    if (_host) _host->Hints().SetRulesEnabled(enabled);
}

void LessonController::CreateLesson(const AbcLessonData& lesson, bool firstLaunch) {
    if (!_host || !_randomLetterColors)
        throw std::logic_error("The letter slots lesson starts before it is initialised");
    // Copied because the tasks read it after their waits, when the caller's reference may be gone.
    _lessonData = lesson;
    _isPrepared = false;
    SetTouchesEnabled(false);
    const std::string openTag = FormatSlotOpenTag(_slotFontOpenTag, _slotFont, _slotMaterial, _slotColor);
    // One colour is drawn for the tip, the word and the missing letter's piece, so that they
    // match; the other pieces draw their own from the same deck.
    const LetterColor lessonColour = _randomLetterColors->Get();

    SetLessonTipAlpha(0, 0);
    auto& tip = _lessonTipText->Owner();
    tip.SetActive(!lesson.TipText.empty());
    // The host's text is a format pattern: {0} takes the lesson colour as hex and {1} the tip's
    // text colour. A pattern that asks for a third argument makes fmt throw.
    if (!lesson.TipText.empty())
        _lessonTipText->Label().SetText(fmt::format(fmt::runtime(_host->Text(lesson.TipText)),
                                                    HexRgb(lessonColour.MainColor), HexRgb(_tipTextColor)));

    _wordPicture->picture = lesson.Picture;

    DestroyLessonObject();
    auto* character = _lessonObjects->Find(lesson.LessonObject);
    if (!character)
        throw std::invalid_argument(
            fmt::format("{}: no lesson character {}", _lessonObjects->Path(), lesson.LessonObject));
    // The character under _lessonObjects stays as the template, so a later lesson can ask for it
    // again; DestroyLessonObject destroys just this copy.
    auto& copy = engine::CloneSceneObject(*character, &Owner());
    copy.SetActive(true);
    _lessonObject = copy.GetComponent<AbcSpineLessonObject>();
    if (!_lessonObject)
        throw std::invalid_argument(character->Path() + ": a lesson character needs its AbcSpineLessonObject");
    _lessonObject->Prepare();
    _soundListener = _lessonObject->OnSoundPlayed().Add(this, &LessonController::PlaySound);

    // The slot is laid out at the word's full size, which its rectangle keeps.
    _word.Label().GetTransform().SetLocalScale(glm::vec3(_word._defaultScale));
    _word.SetWord(lesson.WordText);
    _word.CreateSlot(openTag, _slotFontCloseTag);
    // Started last, because the task reads the slot character that SetWord and CreateSlot have
    // just settled.
    foundation::FrameTaskExtensions::Run(PrepareLessonAsync(lessonColour, firstLaunch));
}

engine::Task<> LessonController::PrepareLessonAsync(LetterColor lessonColour, bool firstLaunch) {
    const std::string missing = _word.SlotCharacter();
    const std::string& alphabet = Letters().GetAlphabetByLanguage(_lessonData->LessonLanguage);
    // The empty test is needed on its own: find returns 0 for an empty string, so it would pass as
    // a letter of the alphabet.
    if (missing.empty() || alphabet.find(missing) == std::string::npos)
        throw std::invalid_argument(
            fmt::format("The lesson \"{}\" misses \"{}\", which its alphabet lacks", _lessonData->WordText, missing));
    // The keys' back() is taken further down, which is undefined on an empty list.
    if (_lessonData->LessonVoiceKeys.empty())
        throw std::invalid_argument(fmt::format("The lesson \"{}\" has no voice line", _lessonData->WordText));
    const auto distractors = DrawDistractors(alphabet, missing, PiecesOnPanel - 1);

    auto& panel = *_piecesPanel;
    panel.InitializePanelItems(PiecesOnPanel);
    // The right letter's place is drawn first and the distractors fill the rest in order. With
    // correctAt 1, piece 0 takes distractor 0, piece 1 the missing letter and piece 2 distractor
    // 1. An alphabet with fewer than two other letters makes at() throw.
    const int correctAt = foundation::PelloRandom::Range(0, PiecesOnPanel);
    size_t nextDistractor = 0;
    _pieces.clear();
    for (int i = 0; i < PiecesOnPanel; ++i) {
        auto* piece = dynamic_cast<ABCPuzzlePiece*>(&_poolFactory->GetFreeObject());
        if (!piece) throw std::logic_error(_letterPrefab->Path() + ": the letter template is no ABCPuzzlePiece");
        piece->Owner().SetActive(true);
        if (i == correctAt) {
            _correctLetter = piece;
            piece->SetLetterSettings(missing, lessonColour, _lettersShadowOffset);
        } else {
            piece->SetLetterSettings(distractors.at(nextDistractor++), _randomLetterColors->Get(),
                                     _lettersShadowOffset);
        }
        panel.AddItemToPanel(*piece, false, 0);
        _pieces.emplace_back(piece);
    }
    _letterDefaultScale = _correctLetter->GetTransform().LocalScale();
    panel.UpdateItemsOnPanel(0);

    // Hidden at once, so that GrowWordAsync has something to grow from.
    _word.SetVisible(false, 0);
    _word.SetColor(lessonColour);
    _host->Hints().SetEnabled(true);
    // Means that the pieces are dealt, not that the child can play: the panel is still out and the
    // touches are off.
    _isPrepared = true;
    foundation::FrameTaskExtensions::Run(GrowWordAsync());

    // Speaks the last voice line and holds the panel back for its length, while the word grows
    // alongside.
    co_await engine::Delay(LengthOfVoice(_lessonData->LessonVoiceKeys.back()));
    // The flag is shared because, past the first level, this task returns while the panel is still
    // moving; a callback holding a reference to a local would then write to a dead frame.
    auto arrived = std::make_shared<bool>(false);
    panel.SetPanelVisible(true, [arrived] { *arrived = true; });
    if (!firstLaunch) {
        SetTouchesEnabled(true);
        co_return;
    }
    co_await engine::Until([arrived] { return *arrived; });
    // The opening hint switches the touches on, or plays the move for the child; when none
    // answers, the child plays at once.
    const bool hinted = co_await _host->Hints().TryAsync(IntroTutorial);
    // A letter that went in during the wait has already ended the play, so the touches must stay
    // off.
    if (!hinted && !_isLetterInstalled) SetTouchesEnabled(true);
}

// The word reaches its full size two seconds after the deal: one of delay, one of growth. OutBack
// overshoots a little before it settles.
engine::Task<> LessonController::GrowWordAsync() {
    co_await engine::Delay(WordGrowDelay);
    _word.SetVisible(true, WordGrowSeconds, {}, engine::Ease::OutBack);
}

// Asking for the length also plays the line, so call it once for each time the line should be
// heard.
float LessonController::LengthOfVoice(engine::EnumKey key) { return LengthOf(_host->PlayVoice(key)); }

// Compares the squared distance, so 1e-8 means within 0.0001 units; an exact match could fail on
// float rounding. A panel without a shown point never counts as shown.
bool LessonController::IsPanelShown() const {
    const auto& panel = _piecesPanel.Get();
    if (!panel.PanelShownPoint) return false;
    const glm::vec3 away = panel.GetTransform().Position() - panel.PanelShownPoint->GetTransform().Position();
    return glm::dot(away, away) < 1e-8f;
}

// The empty test keeps a piece with no letter from matching a word with no slot character.
bool LessonController::SelectedLetterIsCorrect(const ABCPuzzlePiece* piece) const {
    return piece && !_word.SlotCharacter().empty() && piece->LetterChar() == _word.SlotCharacter();
}

// The letter is checked first, which also rules out a null piece before its position is read.
bool LessonController::IsLetterFitToSlot(const ABCPuzzlePiece* piece) const {
    const auto* slot = _word.SlotRect();
    return SelectedLetterIsCorrect(piece) && slot && slot->IsPointInSelectionArea(piece->GetTransform().Position());
}

bool LessonController::CannotShowHelper() const {
    const auto* correct = _correctLetter.TryGet();
    return _isLetterInstalled || !correct || correct->IsPieceInstalled || correct->IsScaling;
}

// Sets the flag first, so that CannotShowHelper refuses from here on, then frees the piece from
// touches, pulsing and the panel before anything else moves it.
void LessonController::PlaceInSlot(ABCPuzzlePiece& piece) {
    _isLetterInstalled = true;
    piece.SetInteractive(false);
    piece.StopScale(false);
    _piecesPanel->RemoveItemFromPanel(piece, false);
    piece.Owner().SetParent(&_word.Label().Owner(), true);
}

// The hints are reset and switched off before the piece is taken, so none of them acts on a letter
// in flight.
void LessonController::InstallLetter(ABCPuzzlePiece& piece) {
    _host->Hints().ResetAll();
    _host->Hints().SetEnabled(false);
    PlaceInSlot(piece);
    foundation::FrameTaskExtensions::Run(FlyIntoSlotAsync(&piece));
}

engine::Task<> LessonController::FlyIntoSlotAsync(engine::Handle<ABCPuzzlePiece> piece) {
    auto& slot = *_word.SlotRect();
    const glm::vec3 target = slot.Position();
    auto& transform = piece->GetTransform();
    // The time follows the distance, so the speed stays constant: 6 units at speed 15 take 0.4
    // seconds. A speed of zero or less gives a zero duration instead of a division by zero.
    const float duration =
        _installationSpeed > 0 ? glm::distance(transform.Position(), target) / _installationSpeed : 0.0f;
    // Scale and rotation are local values, so the piece must already hang under the word's label,
    // as PlaceInSlot leaves it.
    auto flight = engine::New<engine::Sequence>();
    flight->Join(engine::DoMove(transform, target, duration))
        .Join(engine::DoScale(transform, slot.GetTransform().LocalScale(), duration))
        .Join(engine::DoLocalRotate(transform, glm::vec3(0), duration));
    flight->SetEase(engine::Ease::Linear);
    flight->SetTarget(piece->Owner());
    piece->FadeBubble(duration);
    _flight = flight;
    co_await *flight;
    OnInstalled(*piece, target);
}

// Leaves the hints alone, unlike InstallLetter; FinishLessonAsync resets and disables them for
// both ways in.
void LessonController::InstallLetterTutorial(ABCPuzzlePiece& piece) {
    PlaceInSlot(piece);
    OnInstalled(piece, _word.SlotRect()->GetTransform().Position());
}

void LessonController::OnInstalled(ABCPuzzlePiece& piece, glm::vec3 at) {
    // Hidden now that the letter fills it; Reset switches it on again for the next word.
    if (auto* slot = _word.SlotRect()) slot->Owner().SetActive(false);
    if (auto* particles = _particles.TryGet()) particles->PlayRegularParticle(at);
    _host->PlayEffect(core::audio::CommonAudioEnum::Correct_0);
    _host->Vibrate();
    piece.OnInstalled();
    foundation::FrameTaskExtensions::Run(FinishLessonAsync());
}

// The tip, the voice lines and the outline run side by side, while the panel has to be out before
// the character comes in. Completion waits for the panel and the character, not for the voice
// lines.
engine::Task<> LessonController::FinishLessonAsync() {
    SetLessonTipAlpha(1, TipFadeSeconds);
    foundation::FrameTaskExtensions::Run(SpeakLessonAsync(_lessonData->LessonVoiceKeys));
    _word.ResetTextToDefault();
    _word.SetOutLineVisibility(true, OutlineSeconds);
    SetTouchesEnabled(false);
    _host->Hints().ResetAll();
    _host->Hints().SetEnabled(false);

    auto panelOut = std::make_shared<bool>(false);
    _piecesPanel->SetPanelVisible(false, [panelOut] { *panelOut = true; });
    co_await engine::Until([panelOut] { return *panelOut; });
    auto arrived = std::make_shared<bool>(false);
    _lessonObject->Show([arrived] { *arrived = true; });
    co_await engine::Until([arrived] { return *arrived; });
    // The character may be gone after the wait, so the handle is tested again.
    if (_lessonObject) _lessonObject->OnSoundPlayed().Remove(_soundListener);
    _soundListener = 0;
    // Raised last, with the lesson's own work done, so a listener may reset the lesson from here.
    _onLessonCompleted.Raise();
}

// Takes the keys by value: the task outlives the call, and _lessonData may be replaced meanwhile.
// Waiting out each line keeps them from overlapping.
engine::Task<> LessonController::SpeakLessonAsync(std::vector<engine::EnumKey> keys) {
    for (const auto& key : keys) co_await engine::Delay(LengthOfVoice(key));
}

void LessonController::SetLessonTipAlpha(float alpha, float duration) {
    // A fade still running would overwrite the new alpha on its next step.
    KillTween(_tipFade);
    auto& group = _lessonTipFade.Get();
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // A lesson without a tip text has its tip switched off, so its alpha is set directly instead
    // of by a tween.
    if (duration <= 0 || !group.Owner().ActiveInHierarchy()) {
        group.alpha = alpha;
        return;
    }
    // The tween's callbacks hold a handle, which they test, so the fade can outlast the group.
    engine::Handle<engine::CanvasGroup> fade(&group);
    auto tween = engine::Tween::To([fade] { return fade ? fade->alpha : 0.0f; },
                                   [fade](float value) {
                                       if (fade) fade->alpha = value;
                                   },
                                   alpha, duration);
    tween->SetEase(engine::Ease::Linear);
    tween->SetTarget(group.Owner());
    _tipFade = tween;
}

void LessonController::WrongLetterInstalled(const ABCPuzzlePiece& piece) {
    const auto letters = Characters(piece.LetterChar());
    if (letters.empty()) return;
    // The index is used directly as a LetterAudioEnum value, so both must number the letters
    // alike: AbcSlotsScene::ClipName reads 1 as "a" and gives no clip outside 1 to 26.
    const int32_t index = Letters().GetLetterIndex(_host->GameLanguage(), letters.front());
    _host->PlayVoice(static_cast<LetterAudioEnum>(index));
}

void LessonController::PlaySound(engine::EnumKey clip) { _host->PlayEffect(clip); }

// Can be called with no character present. The listener is removed before the copy is destroyed,
// and both fields are cleared so that neither refers to an old lesson.
void LessonController::DestroyLessonObject() {
    if (auto* character = _lessonObject.TryGet()) {
        character->OnSoundPlayed().Remove(_soundListener);
        character->Owner().Destroy();
    }
    _soundListener = 0;
    _lessonObject = {};
}

void LessonController::Reset() {
    // Stopped first, so that the flight no longer moves a piece that is about to go back to the
    // pool.
    KillTween(_flight);
    SetLessonTipAlpha(0, 0);
    _word.HideWord();
    // A lesson starts with a plain word: the outline grows only once its letter is in.
    _word.SetOutLineVisibility(false, 0);
    if (auto* slot = _word.SlotRect()) slot->Owner().SetActive(true);
    for (auto& piece : _pieces)
        if (piece) {
            // The installed piece hangs under the word's label, so the pieces are moved back under
            // this object before the pool takes them.
            piece->Owner().SetActive(false);
            piece->Owner().SetParent(&Owner(), false);
            _poolFactory->ReturnObject(*piece);
        }
    _pieces.clear();
    _correctLetter = {};
    _isLetterInstalled = false;
    _isPrepared = false;
    DestroyLessonObject();
}

void LessonController::OnDestroyed() {
    KillTween(_flight);
    KillTween(_tipFade);
    DestroyLessonObject();
    _poolFactory.reset();
}

}  // namespace games::abc_slots
