/*
 * Runs one word of a spelling game: letter chips fly out of a portal, the player drags them onto
 * slots in word order, and a closing sequence speaks the letters and the word and shows its
 * picture. SpellingGamePart owns the chip pool and the two lists of chips and slots;
 * PoopLettersPlacer borrows pointers to those lists, handles the touches and reports by events,
 * which the part answers with sound, vibration and the end sequence. Setup has to run before
 * anything else, and Reset between words, since StartWord appends to the lists without clearing
 * them. One task member holds the running sequence, so Reset can cancel it.
 */
#include "games/flying_letters/spelling_part.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/learning/symbols_audio.hpp"

#include <algorithm>
#include <cmath>

namespace games::flying_letters {

namespace {
using Audio = RoruduRireAudioEnum;
using services::audio::LengthOf;

// Looks at the first char alone and treats it as English, whatever else the string holds. An empty
// string gives None.
LetterAudioEnum LetterName(const std::string& letter) {
    if (letter.empty()) return LetterAudioEnum::None;
    return SymbolsAudioExtensions::ToLetterAudioEnum(static_cast<char32_t>(letter[0]), Language::English);
}

// None is passed on as None here, so the conversion is asked about real letter names alone.
LettersAlternative LetterSound(const std::string& letter) {
    auto name = LetterName(letter);
    return name == LetterAudioEnum::None ? LettersAlternative::None
                                         : SymbolsAudioExtensions::ToAlternativeAudioEnum(name);
}
}  // namespace

// --- Chips.

void LetterChipBehaviour::Fields(engine::FieldTable<LetterChipBehaviour>& t) {
    // Every entry is required because the methods below use these handles without checking them.
    t.Add("letter", &LetterChipBehaviour::_letter).Required();
    t.Add("frame", &LetterChipBehaviour::_frame).Required();
    t.Add("back", &LetterChipBehaviour::_back).Required();
    t.Add("boxCollider2D", &LetterChipBehaviour::_boxCollider2D).Required();
    t.Add("sortingGroup", &LetterChipBehaviour::_sortingGroup).Required();
}

void LetterChipBehaviour::SetChip(const std::string& glyph, glm::vec4 letterColor, glm::vec4 frameColor,
                                  glm::vec4 backColor) {
    // The settings are copied, changed in one field and written back, so the label keeps its other
    // text settings.
    auto& label = _letter->Label();
    auto settings = label.Settings();
    settings.color = letterColor;
    label.SetSettings(settings);
    label.SetText(glyph);
    _frame->SetColor(frameColor);
    _back->SetColor(backColor);
}

// No separate flag is kept: a chip counts as interactable while its collider is enabled, so
// anything that switches the collider, such as ResetPoolItem, changes the answer of IsInteractable
// as well.
void LetterChipBehaviour::EnableInteraction(bool enabled) { _boxCollider2D->SetEnabled(enabled); }
bool LetterChipBehaviour::IsInteractable() const { return _boxCollider2D->Enabled(); }
void LetterChipBehaviour::SetDrawingOrder(int order) { _sortingGroup->sort.order = order; }
int LetterChipBehaviour::DrawingOrder() const { return _sortingGroup->sort.order; }

// Being inactive is what TakeChip looks for in a free chip. The collider comes back on because
// PlaceChip turned it off. Parent, colours and drawing order are left as they were: the part's
// Reset sets the parent, SetChip the colours and AppearSequence the order.
void LetterChipBehaviour::ResetPoolItem() {
    Owner().SetActive(false);
    GetTransform().SetLocalScale({1, 1, 0});
    GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    _boxCollider2D->SetEnabled(true);
}

glm::vec2 LetterChipBehaviour::Size() const { return _boxCollider2D->Size(); }
// Resizes the collider and nothing else; the frame, back and glyph keep their own sizes.
void LetterChipBehaviour::SetSize(glm::vec2 size) { _boxCollider2D->SetSize(size); }
glm::vec2 LetterChipBehaviour::Position() const { return glm::vec2(GetTransform().Position()); }
void LetterChipBehaviour::SetPosition(glm::vec2 position) { GetTransform().SetPosition({position, 0}); }
void LetterChipBehaviour::SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }

// --- The placer.

PoopLettersPlacer::PoopLettersPlacer(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                                     uint32_t layerMask, engine::Handle<engine::SceneObject> helpHand)
    : engine::ScopedObject(std::move(scope)),
      _host(std::move(host)),
      _layerMask(layerMask),
      _helpHand(std::move(helpHand)) {
    // The listeners stay attached from here until Dispose, also while the placer is disabled; each
    // handler checks _enabled itself.
    auto& input = _host->Input();
    _downListener = input.FingerDown().Add(this, &PoopLettersPlacer::OnFingerDown);
    _dragListener = input.Drag().Add(this, &PoopLettersPlacer::OnDrag);
    _upListener = input.FingerUp().Add(this, &PoopLettersPlacer::OnFingerUp);
}

PoopLettersPlacer::~PoopLettersPlacer() { Dispose(); }

GameHints& PoopLettersPlacer::Hints() const { return _host->Hints(); }

// May run twice, once from the part and again from the destructor. The ids are set to zero after
// removal, so the second call finds nothing to remove, and the tween list and help tween are
// already empty.
void PoopLettersPlacer::Dispose() {
    if (_host && (_downListener || _dragListener || _upListener)) {
        auto& input = _host->Input();
        input.FingerDown().Remove(_downListener);
        input.Drag().Remove(_dragListener);
        input.FingerUp().Remove(_upListener);
    }
    _downListener = _dragListener = _upListener = 0;
    for (auto& tween : _activeTweens)
        if (tween) tween->Kill();
    _activeTweens.clear();
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener.Reset();
}

// Keeps the pointers and copies nothing, so both lists must outlive their use here. The part
// passes null for both when it resets, which makes the touch handlers and the help return early.
void PoopLettersPlacer::Initialize(const ChipList* slots, const ChipList* chips) {
    _slots = slots;
    _chipsToSet = chips;
    _indexToPlace = 0;
}

void PoopLettersPlacer::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    // The flag has to change before Reset runs, because Reset hands it on to the hint rules. A
    // call with the current value does nothing at all, not even letting go of a held chip.
    _enabled = enabled;
    if (_host) Hints().ResetRules();
    Reset();
}

// Lets go of the held chip and restores its order and scale, but not its position: a chip dropped
// in the open stays where it was dropped. The hint rules, switched off while a chip is held, come
// back on if the placer is enabled.
void PoopLettersPlacer::Reset() {
    if (auto* chip = _draggedChip.TryGet()) {
        chip->SetDrawingOrder(ChipDefaultOrder);
        chip->GetTransform().SetLocalScale({1, 1, 0});
    }
    _draggedChip = {};
    if (_host) Hints().SetRulesEnabled(_enabled);
}

// Drag and release are ignored while this holds. A new pick-up is blocked too, in another way:
// FlyBack leaves _draggedChip set until the flight completes.
bool PoopLettersPlacer::IsReturning() const { return !_activeTweens.empty(); }

bool PoopLettersPlacer::IsHelpShown() const { return _helpHand && _helpHand->ActiveSelf(); }

// Compares identity, not letters. Chips and slots share one component type, so membership in a
// list is what tells them apart; -1 means the object is not in this list.
int PoopLettersPlacer::IndexIn(const ChipList& list, const LetterChipBehaviour& chip) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first.Raw() == &chip) return static_cast<int>(i);
    return -1;
}

void PoopLettersPlacer::OnFingerDown(GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (!_enabled || _draggedChip || !_chipsToSet) return;
    const glm::vec2 at(ray.origin.x, ray.origin.y);
    LetterChipBehaviour* touched = nullptr;
    int index = -1;
    // A slot or a foreign collider under the finger is passed over, as it is not in the chip list.
    // Where chips overlap, the first one the query returns is taken. A touch that finds no chip
    // counts as a mistap, which feeds the hint rule set in SetHintRules.
    for (auto* collider : engine::PhysicsWorld::Current().OverlapPoint(at, _layerMask)) {
        auto* chip = collider->Owner().GetComponent<LetterChipBehaviour>();
        if (chip && (index = IndexIn(*_chipsToSet, *chip)) >= 0) {
            touched = chip;
            break;
        }
    }
    if (!touched) {
        Hints().MisTapped();
        return;
    }
    // No hint should start while a chip is held; Reset turns the rules on again on each way out of
    // the drag.
    Hints().SetRulesEnabled(false);
    _draggedChip = touched;
    _draggedLetter = (*_chipsToSet)[static_cast<size_t>(index)].second;
    touched->SetDrawingOrder(ChipActiveOrder);
    // Kept for FlyBack, and read before the first drag moves the chip.
    _draggedChipStartPosition = touched->Position();
    touched->GetTransform().SetLocalScale({HeldScale, HeldScale, 0});
    LetterPicked.Raise(_draggedLetter);
}

void PoopLettersPlacer::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (!_enabled || !_draggedChip || IsReturning()) return;
    // The chip's position jumps to the finger itself; the offset at which it was grabbed is not
    // kept.
    _draggedChip->SetPosition(glm::vec2(ray.origin.x, ray.origin.y));
}

void PoopLettersPlacer::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (!_enabled || !_draggedChip || IsReturning() || !_slots) return;
    auto& chip = _draggedChip.Get();
    auto touching = engine::PhysicsWorld::Current().OverlapBox(chip.Position(), chip.Size(), 0, _layerMask);
    // The box covers the held chip, so its own collider accounts for one hit, and fewer than two
    // means it touches nothing else. It then stays where it was released and does not fly back.
    if (touching.size() < 2) {
        ReleasedEarly.Raise();
        Reset();
        return;
    }
    bool wrongSlot = false;
    for (auto* collider : touching) {
        auto* slot = collider->Owner().GetComponent<LetterChipBehaviour>();
        if (!slot) continue;
        int index = IndexIn(*_slots, *slot);
        if (index < 0) continue;
        // Letter and position must both fit, so the word is filled strictly from its first slot
        // on. In BOOK with B placed, _indexToPlace is 1: an O dropped on slot 2 is wrong although
        // the letter matches, while either O chip may go on slot 1. The first fitting slot wins
        // even if the chip touches a wrong one as well.
        if ((*_slots)[static_cast<size_t>(index)].second == _draggedLetter && index == _indexToPlace) {
            chip.SetPosition(slot->Position());
            PlaceChip(chip);
            return;
        }
        wrongSlot = true;
    }
    // Touching other chips but no slot is no spelling mistake, so it is reported as an early
    // release; unlike a drop in the open, the chip still flies back.
    if (wrongSlot)
        WrongPlacement.Raise();
    else
        ReleasedEarly.Raise();
    FlyBack(chip);
}

// Shared by a player's drop and the tutorial. The index moves on before the events go out, so
// listeners already see the next slot as current. With the collider off, the placed chip is meant
// to stay put. AllLettersPlaced comes last, after the chip is let go, because its listener
// disables the placer and starts the end sequence. In a three-letter word, the third call brings
// the index to 3, the list's size, and raises it.
void PoopLettersPlacer::PlaceChip(LetterChipBehaviour& chip) {
    ++_indexToPlace;
    chip.GetTransform().SetLocalScale({1, 1, 0});
    chip.EnableInteraction(false);
    Hints().ResetRules();
    LetterPlaced.Raise();
    Reset();
    if (_chipsToSet && _indexToPlace >= static_cast<int>(_chipsToSet->size())) {
        // No hint may point past the word's end while it is spelled.
        Hints().WithdrawRules(SpellingGamePart::SpellHint);
        AllLettersPlaced.Raise();
    }
}

void PoopLettersPlacer::FlyBack(LetterChipBehaviour& chip) {
    glm::vec3 from = chip.GetTransform().Position();
    glm::vec3 to{_draggedChipStartPosition, 0};
    // The time follows from the distance, so a chip dropped twice as far away takes twice as long
    // and the average speed stays the same.
    float seconds = glm::distance(from, to) / ReturnSpeed;
    auto back = engine::DoMove(chip.GetTransform(), to, seconds);
    back->SetEase(engine::Ease::OutCubic);
    back->SetTarget(chip.Owner());
    // The callback runs later, when the placer or the chip may be gone, so it holds handles and
    // checks them. The raw tween pointer serves just to find the entry in _activeTweens and is
    // never dereferenced. Removing that entry ends IsReturning, and Reset then frees the placer
    // for the next pick-up.
    engine::Handle<PoopLettersPlacer> self(this);
    engine::Handle<LetterChipBehaviour> flown(&chip);
    engine::Tween* raw = back.Raw();
    back->OnComplete([self, flown, raw] {
        if (!self) return;
        std::erase_if(self->_activeTweens, [raw](const auto& each) { return each.Raw() == raw; });
        self->Reset();
        if (flown) flown->EnableInteraction(true);
    });
    _activeTweens.push_back(back);
}

void PoopLettersPlacer::ShowHelp() {
    // Past the last letter, or without lists, there is nothing to point at and the hand stays as
    // it is. StartWord fills both lists in step, so one index gives a chip and the slot made for
    // the same letter.
    if (!_slots || !_chipsToSet || _indexToPlace >= static_cast<int>(_chipsToSet->size())) return;
    auto& chip = (*_chipsToSet)[static_cast<size_t>(_indexToPlace)].first;
    auto& slot = (*_slots)[static_cast<size_t>(_indexToPlace)].first;
    if (!chip || !slot) return;
    auto& hand = _helpHand->GetTransform();
    hand.SetPosition({chip->Position(), 0});
    _helpHand->SetActive(true);
    // Help asked for again while the hand is moving starts over; without the kill, two tweens
    // would pull the same hand.
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener = effects::HintHand::MoveTween(hand, {slot->Position(), 0}, HandSeconds);
    _helpTweener->SetTarget(*_helpHand);
    engine::Handle<PoopLettersPlacer> self(this);
    // Hiding the hand at the end of its move is what lets ShowHelpAsync finish waiting.
    _helpTweener->OnComplete([self] {
        if (self) self->ResetHelper();
    });
}

void PoopLettersPlacer::ResetHelper() {
    if (_helpTweener) _helpTweener->Kill();
    _helpTweener.Reset();
    if (_helpHand) _helpHand->SetActive(false);
    if (_host) Hints().ResetRules();
}

// Plays the next letter for the player: hand and chip cover the same way in the same HandSeconds,
// so the hand seems to carry the chip. It runs while the placer is still disabled, so touches
// cannot interfere.
engine::Task<> PoopLettersPlacer::TutorialCoroutine() {
    ShowHelp();
    if (!_slots || !_chipsToSet || _indexToPlace >= static_cast<int>(_chipsToSet->size())) co_return;
    engine::Handle<LetterChipBehaviour> chip = (*_chipsToSet)[static_cast<size_t>(_indexToPlace)].first;
    engine::Handle<LetterChipBehaviour> slot = (*_slots)[static_cast<size_t>(_indexToPlace)].first;
    chip->SetDrawingOrder(ChipActiveOrder);
    chip->GetTransform().SetLocalScale({HeldScale, HeldScale, 0});
    auto move = engine::DoMove(chip->GetTransform(), {slot->Position(), 0}, HandSeconds);
    move->SetTarget(chip->Owner());
    co_await *move;
    // PlaceChip ends in Reset, which restores whatever _draggedChip points to, so the chip is
    // entered here as if a finger had held it. LetterPicked is not raised on this path.
    _draggedChip = chip;
    _draggedLetter = (*_chipsToSet)[static_cast<size_t>(_indexToPlace)].second;
    PlaceChip(chip.Get());
    chip->SetDrawingOrder(ChipDefaultOrder);
}

// --- The field.

void SpellingGameFieldBehaviour::Fields(engine::FieldTable<SpellingGameFieldBehaviour>& t) {
    t.Add("backSpriteRenderer", &SpellingGameFieldBehaviour::BackSpriteRenderer).Required();
    t.Add("portalSpriteRender", &SpellingGameFieldBehaviour::PortalSpriteRender).Required();
    t.Add("portal", &SpellingGameFieldBehaviour::Portal).Required();
    t.Add("portalSize", &SpellingGameFieldBehaviour::PortalSize).Required();
    t.Add("wordRenderer", &SpellingGameFieldBehaviour::WordRenderer).Required();
    t.Add("leftFieldBottomCorner", &SpellingGameFieldBehaviour::LeftFieldBottomCorner).Required();
    t.Add("rightFieldBottomCorner", &SpellingGameFieldBehaviour::RightFieldBottomCorner).Required();
    // The one optional entry of the field; the member's own value stands when the data leaves it
    // out.
    t.Add("minChipsDistance", &SpellingGameFieldBehaviour::MinChipsDistance);
    t.Add("chipStartPoint", &SpellingGameFieldBehaviour::ChipStartPoint).Required();
    t.Add("mandatoryPointY", &SpellingGameFieldBehaviour::MandatoryPointY).Required();
    t.Add("wordGrid", &SpellingGameFieldBehaviour::WordGrid).Required();
    t.Add("confetti", &SpellingGameFieldBehaviour::Confetti).Required();
    t.Add("tibo", &SpellingGameFieldBehaviour::Tibo).Required();
    t.Add("celebration", &SpellingGameFieldBehaviour::Celebration).Required();
}

void SpellingGameFieldBehaviour::SetField(glm::vec4 backColor, glm::vec4 portalColor) {
    PortalSpriteRender->SetColor(portalColor);
    BackSpriteRenderer->SetColor(backColor);
}

// --- The part.

void SpellingGamePart::Fields(engine::FieldTable<SpellingGamePart>& t) {
    t.Add("gameField", &SpellingGamePart::_field).Required();
    t.Add("letterChipTemplate", &SpellingGamePart::_letterChipTemplate).Required();
    t.Add("slotLetterColor", &SpellingGamePart::_slotLetterColor);
    t.Add("slotBackColor", &SpellingGamePart::_slotBackColor);
    t.Add("chipsMask", &SpellingGamePart::_chipsMask).Required();
    t.Add("helpHand", &SpellingGamePart::_helpHand).Required();
}

void SpellingGamePart::Setup(engine::Handle<GamePartHost> host, const LettersDataStorage& letters) {
    _host = std::move(host);
    // Stored as a pointer, so the caller's letters must live as long as this part starts words.
    _lettersDataStorage = &letters;
    _lettersColors.emplace(letters.Colors);
    // Chips made for the pool live under this object, which is inactive between words.
    auto& root = Owner().GetScene().CreateObject("SpellingGamePart");
    root.SetParent(&Owner(), false);
    root.SetActive(false);
    _root = &root;
    auto& field = *_field;
    _chipPlacer = std::make_unique<layout::ChipPlacer>(field.LeftFieldBottomCorner, field.RightFieldBottomCorner,
                                                       field.MinChipsDistance);
    // Two readings of one setting. The stored value turns false once a word has been finished, and
    // from then on the tutorial is skipped. The snapshot does not change after Setup, so the hint
    // delays and mistap counts of the first game hold for later words of the same session too.
    _firstLaunch = std::make_unique<foundation::PlayerPrefsBool>(FirstLaunchKey, true);
    _firstLaunchAtSetup = _firstLaunch->Value();
    _lettersPlacer =
        engine::New<PoopLettersPlacer>(engine::Ref<engine::TaskScope>(&_host->Tasks()), _host, _chipsMask, _helpHand);
    _lettersPlacer->LetterPicked.Add(this, &SpellingGamePart::OnLetterPicked);
    _lettersPlacer->WrongPlacement.Add(this, &SpellingGamePart::OnWrongPlacement);
    _lettersPlacer->ReleasedEarly.Add(this, &SpellingGamePart::OnReleasedEarly);
    _lettersPlacer->LetterPlaced.Add(this, &SpellingGamePart::OnLetterPlaced);
    _lettersPlacer->AllLettersPlaced.Add(this, &SpellingGamePart::OnAllLettersPlaced);
    _field->Owner().SetActive(false);
}

LetterChipBehaviour& SpellingGamePart::TakeChip() {
    for (auto& chip : _pool)
        if (chip && !chip->Owner().ActiveSelf()) {
            // Inactive alone does not mean free: StartWord hides the chips it has just taken until
            // they appear. A chip already in either list is therefore skipped, and StartWord must
            // enter each chip in its list before it takes another. For a three-letter word six
            // different chips are needed, three to drag and three as slots.
            bool used = std::ranges::any_of(_chipsToSet, [&chip](const auto& each) { return each.first == chip; }) ||
                        std::ranges::any_of(_slotsToFill, [&chip](const auto& each) { return each.first == chip; });
            if (!used) return chip.Get();
        }
    auto& copy = engine::CloneSceneObject(_letterChipTemplate->Owner(), _root.TryGet());
    auto& chip = copy.RequireComponent<LetterChipBehaviour>();
    // The copy may carry the template's active state, so it is brought to the same state as a
    // returned chip.
    chip.ResetPoolItem();
    _pool.emplace_back(&chip);
    return chip;
}

void SpellingGamePart::StartWord(const PoopWordData& word) {
    _root->SetActive(true);
    auto& field = *_field;
    field.SetField(word.BackColor, word.PortalColor);
    field.Owner().SetActive(true);
    field.WordRenderer->sprite = engine::ObjectOf(word.Sprite);
    field.WordRenderer->Owner().SetActive(false);
    // The last word's picture goes now that this one has taken its place.
    if (_currentWordData) _currentWordData->Sprite.Release();
    _currentWord = word.Letters();
    _currentWordData = word;
    _ending = false;
    auto& grid = *field.WordGrid;
    // One column per letter, set before the slots go in, keeps the word on a single row.
    grid.SetHorizontalCellsCount(static_cast<int>(_currentWord.size()));
    for (char character : _currentWord) {
        std::string letter(1, character);
        // The glyph is what the player sees; the plain letter stored in the lists is what the
        // placer compares and what selects the voices.
        const auto& data = _lettersDataStorage->GetLetterData(letter, Language::English);
        auto& chip = TakeChip();
        glm::vec4 color = _lettersColors->Get();
        chip.SetChip(data.Glyph, color, color, glm::vec4(1));
        chip.Owner().SetActive(false);
        _chipsToSet.emplace_back(&chip, letter);
        auto& slot = TakeChip();
        // The slot's back has zero alpha, so just its letter and frame show.
        slot.SetChip(data.Glyph, _slotLetterColor, _slotBackColor, glm::vec4(0, 0, 0, 0));
        slot.Owner().SetActive(false);
        grid.PlaceObjectToGrid(slot);
        _slotsToFill.emplace_back(&slot, letter);
    }
    _chipPlacer->Reset();
    _wordCoroutine = AppearSequence();
}

void SpellingGamePart::StartMusic() {
    // Ends music still playing, so two tracks never run over each other.
    StopMusic();
    _backAudioStream = _host->PlayAmbience(engine::EnumKey(Audio::Background_music_11));
    if (!_backAudioStream || !_backAudioStream->IsValid()) return;
    // The fade holds the stream itself, not the member, which may be emptied or given a new track
    // meanwhile. Both functions check that the stream is valid because the music can stop in the
    // middle of the fade.
    auto stream = _backAudioStream.Stream();
    auto fade = engine::Tween::To([stream] { return stream->IsValid() ? stream->Volume() : 0.0f; },
                                  [stream](float volume) {
                                      if (stream->IsValid()) stream->SetVolume(volume);
                                  },
                                  MusicVolume, MusicFadeSeconds);
    fade->SetTarget(Owner());
}

void SpellingGamePart::StopMusic() { _backAudioStream.Stop(); }

engine::Task<> SpellingGamePart::ChipFlightAsync(engine::Handle<LetterChipBehaviour> chip, glm::vec2 place,
                                                 float seconds) {
    auto& field = *_field;
    glm::vec3 portal = field.Portal->GetTransform().Position();
    // Picks a random point across the portal, one chip width in from each edge. A portal 6 wide at
    // x = 0 with chips 1 wide gives -2 to 2. With a portal 2 wide both limits are 0, no range is
    // left, and the chip passes through the centre.
    float half = field.PortalSize.x / 2;
    float width = chip->Size().x;
    float lowX = portal.x - half + width;
    float highX = portal.x + half - width;
    float x = lowX < highX ? foundation::PelloRandom::Range(lowX, highX) : portal.x;
    float y = field.MandatoryPointY->GetTransform().Position().y;
    auto& transform = chip->GetTransform();
    transform.SetPosition(field.ChipStartPoint->GetTransform().Position());
    transform.SetLocalScale({ChipStartScale, ChipStartScale, 0});
    transform.SetLocalEulerAngles({0, 0, static_cast<float>(foundation::PelloRandom::Range(360, 720))});
    // Path, turn and scaling are joined and share one duration, so the chip arrives upright and at
    // full size just as it reaches its place.
    auto flight = engine::New<engine::Sequence>();
    auto path = engine::DoPath(transform, {glm::vec3(x, y, 0), glm::vec3(place, 0)}, seconds);
    path->SetEase(engine::Ease::InQuad);
    auto turn = engine::DoLocalRotate(transform, glm::vec3(0), seconds);
    turn->SetEase(engine::Ease::InQuad);
    flight->Append(path);
    flight->Join(turn);
    flight->Join(engine::DoScale(transform, glm::vec3(1), seconds));
    flight->SetTarget(chip->Owner());
    co_await *flight;
}

engine::Task<> SpellingGamePart::AppearSequence() {
    StartMusic();
    auto& field = *_field;
    auto& portal = field.Portal->GetTransform();
    // Width zero with full height, so the portal opens sideways, for as long as its sound lasts.
    portal.SetLocalScale({0, 1, 0});
    auto open = _host->PlayEffect(engine::EnumKey(Audio::Portal_1));
    auto opening = engine::DoScale(portal, glm::vec3(1), LengthOf(open));
    opening->SetEase(engine::Ease::OutCubic);
    opening->SetTarget(Owner());
    co_await *opening;

    auto appearance = _host->PlayLoopingEffect(engine::EnumKey(Audio::Appearance_1));
    // The flight lasts one round of the looping sound, or one second when there is no valid stream
    // or clip to measure.
    float flightSeconds = appearance && appearance->IsValid() && appearance->AudioClip() ? LengthOf(appearance) : 1.0f;
    // The flights are gathered first and awaited afterwards, so the chips fly together; awaiting
    // inside the first loop would send them out one by one.
    std::vector<engine::Task<>> flights;
    for (auto& [chip, letter] : _chipsToSet) {
        glm::vec2 place = _chipPlacer->GetPosition(chip.Get());
        chip->SetParent(field.Portal.TryGet());
        chip->Owner().SetActive(true);
        chip->SetDrawingOrder(ChipDefaultOrder);
        flights.push_back(ChipFlightAsync(chip, place, flightSeconds));
    }
    for (auto& flight : flights) co_await flight;

    StopSound(appearance);
    // The chips leave the portal before it closes. As its children they would be squeezed to zero
    // width along with it.
    for (auto& [chip, letter] : _chipsToSet) chip->SetParent(_root.TryGet());
    _host->PlayEffect(engine::EnumKey(Audio::Portal_2));
    auto closing = engine::DoScale(portal, glm::vec3(0, 1, 0), PortalCloseSeconds);
    closing->SetEase(engine::Ease::InCubic);
    closing->SetTarget(Owner());
    co_await *closing;

    for (auto& [slot, letter] : _slotsToFill) {
        auto& transform = slot->GetTransform();
        transform.SetLocalScale(glm::vec3(0));
        slot->Owner().SetActive(true);
        slot->SetDrawingOrder(SlotActiveOrder);
        auto voice = _host->PlayVoice(engine::EnumKey(LetterName(letter)));
        // The growth and the pulse are shares of the voice's length, and the next letter waits for
        // both. The floor of 0.3 seconds keeps the slot's appearance visible when the voice is
        // missing or very short.
        float length = std::max(LengthOf(voice), 0.3f);
        auto grow = engine::DoScale(transform, glm::vec3(1), SlotGrowShare * length);
        grow->SetTarget(slot->Owner());
        co_await *grow;
        auto pulse =
            foundation::TweenExtensions::DoPulsation(transform, glm::vec2(PulseScale), SlotPulseShare * length, 1);
        pulse->SetTarget(slot->Owner());
        co_await *pulse;
        slot->SetDrawingOrder(SlotDefaultOrder);
    }

    // The placer gets its lists once everything stands in place; with the placer still disabled,
    // touches do nothing until the last line of this sequence.
    _lettersPlacer->Initialize(&_slotsToFill, &_chipsToSet);
    if (_firstLaunch->Value() && !_chipsToSet.empty()) {
        auto voice = _host->PlayVoice(engine::EnumKey(LetterSound(_chipsToSet.front().second)));
        co_await _lettersPlacer->TutorialCoroutine();
        StopSound(voice);
    }
    // The rules are set before the placer is enabled, because SetEnabled resets them and switches
    // them on.
    SetHintRules();
    _lettersPlacer->SetEnabled(true);
}

void SpellingGamePart::SetHintRules() {
    auto& hints = _host->Hints();
    hints.ShowAfterIdle(SpellHint, _firstLaunchAtSetup ? FirstGameHelpDelay : CasualHelpDelay);
    hints.ShowAfterMisTaps(SpellHint, _firstLaunchAtSetup ? FirstGameMissTaps : CasualGameMissTaps);
}

void SpellingGamePart::StopLetterVoice() { _letterAudioStream.Stop(); }

void SpellingGamePart::OnLetterPicked(std::string letter) {
    StopLetterVoice();
    _letterAudioStream = _host->PlayVoice(engine::EnumKey(LetterSound(letter)));
    // EndSequence waits for this length after the last letter. The voice then loops for as long as
    // the chip is held, and the handlers for placing, early release and wrong placement each stop
    // it.
    _lastLetterLength = LengthOf(_letterAudioStream);
    if (_letterAudioStream && _letterAudioStream->IsValid()) _letterAudioStream->SetLoop(true);
}

void SpellingGamePart::OnLetterPlaced() {
    _host->Vibrate();
    StopLetterVoice();
}

void SpellingGamePart::OnReleasedEarly() {
    StopLetterVoice();
    _host->VibrateError();
    _host->PlayEffect(engine::EnumKey(_earlyReleaseAudio.Get()));
}

void SpellingGamePart::OnWrongPlacement() {
    _host->VibrateError();
    StopLetterVoice();
    _host->PlayVoice(engine::EnumKey(_wrongPlacement.Get()));
}

void SpellingGamePart::OnAllLettersPlaced() {
    _lettersPlacer->SetEnabled(false);
    // Keeps ShowHelpAsync from bringing up the hand during the end sequence.
    _ending = true;
    _wordCoroutine = EndSequence();
}

engine::Task<> SpellingGamePart::EndSequence() {
    co_await engine::Delay(_lastLetterLength);
    auto win = _host->PlayEffect(engine::EnumKey(Audio::Win_16));
    // The spelled word stays readable on its cards while the confetti falls behind them.
    for (auto& [slot, letter] : _slotsToFill)
        if (slot) slot->SetDrawingOrder(SlotDefaultOrder + OverConfettiOrder);
    for (auto& [chip, letter] : _chipsToSet)
        if (chip) chip->SetDrawingOrder(ChipDefaultOrder + OverConfettiOrder);
    _field->Celebration->Rain();
    _field->Tibo->State().SetAnimation(0, TiboCheer, false);
    _field->Tibo->State().AddAnimation(0, TiboIdle, true, 0);
    co_await engine::Delay(LengthOf(win));
    std::vector<engine::Handle<LetterChipBehaviour>> chips;
    for (auto& [chip, letter] : _chipsToSet) chips.push_back(chip);
    // The list is in the order the chips were made, which need not be the order on screen: in BOOK
    // the two O chips may have changed places. Sorting by x makes the letters light up from left
    // to right.
    std::ranges::sort(chips, [](const auto& a, const auto& b) { return a->Position().x < b->Position().x; });
    for (auto& chip : chips) {
        // The order read here already includes the lift over the confetti, so the chip is raised
        // by the difference and put back to the same value. With a default of 1, an active order
        // of 10 and a lift of 100, it goes from 101 to 110 and back to 101.
        const int order = chip->DrawingOrder();
        // The sorted copy holds the chips alone, so the letter is looked up again by chip.
        std::string letter;
        for (auto& [each, character] : _chipsToSet)
            if (each == chip) letter = character;
        auto voice = _host->PlayVoice(engine::EnumKey(LetterName(letter)));
        chip->SetDrawingOrder(order + ChipActiveOrder - ChipDefaultOrder);
        auto pulse = foundation::TweenExtensions::DoPulsation(chip->GetTransform(), glm::vec2(PulseScale),
                                                              std::max(LengthOf(voice), 0.3f), 1);
        pulse->SetTarget(chip->Owner());
        co_await *pulse;
        chip->SetDrawingOrder(order);
    }
    auto wordVoice = _host->PlayVoice(engine::EnumKey(_currentWordData->Word));
    auto& picture = _field->WordRenderer->GetTransform();
    // Scaled to nothing before it is switched on, so the picture does not flash up at full size.
    // It then grows while the word is spoken, over at least half a second.
    picture.SetLocalScale(glm::vec3(0));
    _field->WordRenderer->Owner().SetActive(true);
    auto show = engine::New<engine::Sequence>();
    show->Append(engine::DoScale(picture, glm::vec3(1, 1, 0), std::max(LengthOf(wordVoice), 0.5f)));
    show->Append(foundation::TweenExtensions::DoPulsation(picture, glm::vec2(PulseScale), PicturePulseSeconds, 2));
    show->SetTarget(Owner());
    co_await *show;
    auto praise = _host->PlayVoice(engine::EnumKey(_endLocationAudio.Get()));
    // The word is whole, its picture shown, under the confetti: what the win looks like.
    _host->CelebrateWin();
    co_await engine::Delay(LengthOf(praise));
    StopMusic();
    WordFinished.Raise();
    // Written after a word has been completed, so a player who leaves the first word halfway sees
    // the tutorial again.
    _firstLaunch->SetValue(false);
}

// Ends the word at any stage, also in the middle of a sequence, and makes its chips free again.
// The word's data and picture are kept; StartWord releases the picture when the next one replaces
// it.
void SpellingGamePart::Reset() {
    if (_host) _host->Hints().WithdrawRules(SpellHint);
    _field->WordGrid->ClearGrid();
    _field->Owner().SetActive(false);
    _field->WordRenderer->Owner().SetActive(false);
    _field->Celebration->End();
    _root->SetActive(false);
    for (auto& [slot, letter] : _slotsToFill)
        if (slot) {
            // Slots and chips may hang under another object, such as the portal if the flight was
            // cut short, so they return to the root before they count as pooled.
            slot->SetParent(_root.TryGet());
            slot->ResetPoolItem();
        }
    for (auto& [chip, letter] : _chipsToSet)
        if (chip) {
            chip->SetParent(_root.TryGet());
            chip->ResetPoolItem();
        }
    // TakeChip treats listed chips as used, so the pool can hand these out again once the lists
    // are empty.
    _slotsToFill.clear();
    _chipsToSet.clear();
    _chipPlacer->Reset();
    if (_lettersPlacer) {
        _lettersPlacer->SetEnabled(false);
        _lettersPlacer->ResetHelper();
        _lettersPlacer->Initialize(nullptr, nullptr);
    }
    // A sequence left running would go on to use the lists just emptied.
    if (_wordCoroutine.IsValid() && !_wordCoroutine.IsDone()) _wordCoroutine.Cancel();
    _wordCoroutine = {};
    StopLetterVoice();
    StopMusic();
    _ending = false;
}

void SpellingGamePart::ResetInput() {
    if (_chipPlacer) _chipPlacer->Reset();
}

engine::Task<> SpellingGamePart::ShowHelpAsync() {
    // Help makes sense while the player can move chips; before that, and once the word is
    // complete, the task ends at once.
    if (!_lettersPlacer || !_lettersPlacer->Enabled() || _ending) co_return;
    _lettersPlacer->ShowHelp();
    // Waits until the hand is hidden, by the end of its own move or by HideHelpAsync. The handle
    // is tested first because the part may be destroyed during the wait.
    co_await engine::Until([self = engine::Handle<SpellingGamePart>(this)] {
        return !self || !self->_lettersPlacer || !self->_lettersPlacer->IsHelpShown();
    });
}

engine::Task<> SpellingGamePart::HideHelpAsync(bool) {
    if (_lettersPlacer) _lettersPlacer->ResetHelper();
    co_return;
}

// The placer is counted by reference and could outlive this part, so its events are cut before it
// is let go. A second call finds no placer and returns.
void SpellingGamePart::Dispose() {
    if (!_lettersPlacer) return;
    _lettersPlacer->LetterPicked.RemoveAll(this);
    _lettersPlacer->WrongPlacement.RemoveAll(this);
    _lettersPlacer->ReleasedEarly.RemoveAll(this);
    _lettersPlacer->LetterPlaced.RemoveAll(this);
    _lettersPlacer->AllLettersPlaced.RemoveAll(this);
    _lettersPlacer->Dispose();
    _lettersPlacer.Reset();
}

void SpellingGamePart::OnDestroyed() {
    Dispose();
    StopLetterVoice();
    StopMusic();
}

}  // namespace games::flying_letters
