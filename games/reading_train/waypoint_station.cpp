/*
 * Runs one stop of the train, where the child drags a crane with a word's crate onto the train and
 * then drags the word's first letter into the crate. PrepareWayPointStation must come first: it
 * spells the word, fills the crate and takes the first letter out. WaypointStationAsync then runs
 * the crane step and the letter step, each opening input and sleeping until a flag turns true. The
 * drag callbacks set those flags, _isCarriageFound and _letterPlaced, and so does the first-launch
 * tutorial, so both routes continue through the same steps. ResetStation returns letters and
 * crates to the station for reuse.
 */
#include "games/reading_train/waypoint_station.hpp"

#include "engine/core/stable_sort.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/engine_extensions.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/reading_train/station_helpers.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::reading_train {
namespace {

using Audio = ReadingTrainAudioEnum;
using foundation::TweenExtensions;

}  // namespace

// The letter scale and the crane speed are the two fields here not marked Required; the rest are
// scene references or clips that the steps use, mostly without a check.
void WaypointStationBehaviour::Fields(engine::FieldTable<WaypointStationBehaviour>& t) {
    t.Inherit<BaseStation>();
    t.Add("letterScale", &WaypointStationBehaviour::_letterScale);
    t.Add("lettersStorage", &WaypointStationBehaviour::_lettersStorage).Required();
    t.Add("carriages", &WaypointStationBehaviour::_carriages).Required();
    t.Add("letterPlaceHolder", &WaypointStationBehaviour::_letterPlaceHolder).Required();
    t.Add("animator", &WaypointStationBehaviour::_animator).Required();
    t.Add("holdClip", &WaypointStationBehaviour::_holdClip).Required();
    t.Add("openingClip", &WaypointStationBehaviour::_openingClip).Required();
    t.Add("crane", &WaypointStationBehaviour::_crane).Required();
    t.Add("carriageCranePlace", &WaypointStationBehaviour::_carriageCranePlace).Required();
    t.Add("startOffscreenPoint", &WaypointStationBehaviour::_startOffscreenPoint).Required();
    t.Add("centerScreenPoint", &WaypointStationBehaviour::_centerScreenPoint).Required();
    t.Add("craneWithCarriageMoveSpeed", &WaypointStationBehaviour::_craneWithCarriageMoveSpeed);
}

// The station's own tweens and tap voice are let go before the base class tears down, as they act
// on the letter and the crane.
void WaypointStationBehaviour::OnDestroyed() {
    KillSequence(_letterSequence, false);
    KillTween(_craneSequence, false);
    _clickAudioStream = nullptr;
    BaseStation::OnDestroyed();
}

// Half the width is added to the station's x, so a station at x 10 that is 20 wide ends at 20.
float WaypointStationBehaviour::EndLocationPos() const { return GetTransform().Position().x + HorizontalSize() / 2; }

glm::vec3 WaypointStationBehaviour::LetterStand() const { return _letterPlaceHolder->GetTransform().Position(); }

// Follows the letter wherever it currently is, which may be away from its stand; the stand serves
// as the start while no letter is set.
glm::vec2 WaypointStationBehaviour::HelpStartPos() const {
    return _letterToPlace.second ? _letterToPlace.second->Position() : glm::vec2(LetterStand());
}

// The world origin stands in while no crate is current, as after ResetStation.
glm::vec2 WaypointStationBehaviour::HelpEndPos() const {
    return _currentCarriage ? glm::vec2(_currentCarriage->GetTransform().Position()) : glm::vec2(0);
}

// Letters are pooled by character. An entry is free when its object is inactive or its component
// disabled, and it is switched on before being returned, so a word with the same letter twice gets
// two objects: the second call finds the first one busy and clones another. ResetStation frees
// them by deactivating their objects.
LetterBehaviour& WaypointStationBehaviour::GetLetter(char letter) {
    auto& list = _usedLetters[letter];
    for (auto& used : list)
        if (used && !(used->Owner().ActiveSelf() && used->Enabled())) {
            used->Owner().SetActive(true);
            used->SetEnabled(true);
            return *used;
        }
    engine::SceneObject& made = engine::CloneSceneObject(_lettersStorage.GetLetter(letter), &Owner());
    made.SetActive(true);
    auto* behaviour = made.GetComponent<LetterBehaviour>();
    if (!behaviour) throw std::invalid_argument(fmt::format("The letter template of {} is no letter", letter));
    list.emplace_back(behaviour);
    return *behaviour;
}

engine::EnumKey WaypointStationBehaviour::LetterSound(char letter) const {
    return SymbolsAudioExtensions::ToLetterAudioEnum(static_cast<char32_t>(letter), Language::English);
}

// Sets up the next crate for a word and must run before WaypointStationAsync, which uses the crate
// and letters chosen here. Each call takes the following entry of _carriages and throws when none
// is left; ResetStation starts the count again.
void WaypointStationBehaviour::PrepareWayPointStation(ReadingTrainWord word) {
    _isCarriageFound = false;
    _currentReadingTrainWord = word;
    if (_currentCarriageIndex >= _carriages.size() || !_carriages[_currentCarriageIndex])
        throw std::out_of_range("The waypoint station has no carriage left for the word " + LowerName(word));
    _currentCarriage = _carriages[_currentCarriageIndex++];
    _currentCarriage->Owner().SetActive(true);
    _stationLetters.clear();
    const SpelledWord spelled = SpellWord(word);
    const std::string letters = LowerName(word);
    for (size_t i = 0; i < letters.size(); ++i) {
        LetterBehaviour& letter = GetLetter(letters[i]);
        // This sets the unlit look and leaves the object itself active; the letters light up in
        // PlaceLetterAsync once their sounds have been played.
        letter.SetActive(false);
        // Only the first letter is ever picked up, and only in its step.
        letter.EnableInteractions(false);
        // The first letter is kept apart from _stationLetters until PlaceLetter puts it at the
        // front, so during the crane step that list holds just the ending's letters.
        if (i == 0)
            _letterToPlace = {letters[i], engine::Handle<LetterBehaviour>(&letter)};
        else
            _stationLetters.emplace_back(letters[i], engine::Handle<LetterBehaviour>(&letter));
    }
    _currentWordPart = spelled.Part;
    // The whole word is laid out, first letter included, so that the row leaves a gap of the right
    // width and the first letter's place in it can be read.
    std::vector<LetterBehaviour*> row{_letterToPlace.second.TryGet()};
    for (auto& [character, letter] : _stationLetters) row.push_back(letter.TryGet());
    _currentCarriage->PlaceWord(row, word);
    auto& first = *_letterToPlace.second;
    // This must be read after PlaceWord and before the letter changes parent; PlaceLetter uses it
    // to put the letter back into the gap.
    _letterInCarriagePos = first.GetTransform().LocalPosition();
    first.Owner().SetParent(_letterPlaceHolder.TryGet(), true);
    first.GetTransform().SetLocalPosition({0, 0, 0});
    // Zero scale keeps the letter out of sight on its stand until ShowLetter grows it.
    first.GetTransform().SetLocalScale({0, 0, 0});
    first.EnableInteractions(false);
    // Hanging under the crane's place, the crate travels with the crane until Train->PlaceCarriage
    // takes it over.
    _currentCarriage->Owner().SetParent(_carriageCranePlace.TryGet(), true);
    _currentCarriage->GetTransform().SetLocalPosition({0, 0, 0});
    _letterPlaced = false;
}

engine::Task<> WaypointStationBehaviour::WaypointStationAsync() {
    co_await CraneRoutineAsync();
    co_await PlaceLetterAsync();
}

// Brings the crate in, waits until it is over a free place, sets it down and then sounds out the
// word's ending. It finishes with _isCarriageFound still true, which the letter step's callbacks
// rely on.
engine::Task<> WaypointStationBehaviour::CraneRoutineAsync() {
    auto& crane = *_crane;
    crane.SetVisible(true);
    const auto& colours = Train->CarriagesColors;
    // The number of crates already on the train picks the colour: the first crate gets colours[0],
    // and with two aboard the next gets colours[2].
    const auto index = static_cast<size_t>(Train->CarriagesCount());
    if (index >= colours.size()) throw std::out_of_range("The train has no colour for another carriage");
    _currentCarriage->SetColor(colours[index]);
    if (_animator && _animator->HasData()) _animator->State().SetAnimation(0, _holdClip, false);

    crane.GetTransform().SetPosition(_startOffscreenPoint->GetTransform().Position());
    crane.Owner().SetActive(true);
    // Only x is taken from the centre point, so the crane slides in level at the height of its
    // off-screen start.
    glm::vec3 centre = crane.GetTransform().Position();
    centre.x = _centerScreenPoint->GetTransform().Position().x;
    auto arrive = TweenExtensions::DoMoveWithSpeed(crane.GetTransform(), centre, _craneWithCarriageMoveSpeed);
    arrive->SetEase(engine::Ease::Linear, 0);
    co_await *arrive;

    EnableInput();
    if (FirstLevelInSession && !_firstCarriagePlaced) Helpers().Report(IntroTutorial);
    crane.SetInteractable(true);
    _currentCarriage->EnableInteraction(true);
    _craneWaiting = true;
    engine::Handle<WaypointStationBehaviour> self(this);
    // OnObjectDragged or the first-launch tutorial sets the flag. Checking it also reopens input
    // that was closed meanwhile, through KeepInputWhileWaiting.
    co_await engine::Until([self] { return !self || self->KeepInputWhileWaiting(self->_isCarriageFound); });
    _craneWaiting = false;

    DragControllerRef->ItemPlaced();
    DragControllerRef->Reset();
    // The crane's drag ended here: the letter step starts with no drag of its own.
    _dragged = false;
    DisableInput();
    _currentCarriage->EnableInteraction(false);
    crane.SetInteractable(false);
    // The half-second return after a missed drop may still be running and would pull against the
    // move to the place.
    KillTween(_craneSequence, false);

    // The target place was stored by whoever set _isCarriageFound: the drag callback or the
    // tutorial. The crane goes to the place's crane point, while arrival was measured at its cargo
    // point.
    auto toPlace = TweenExtensions::DoMoveWithSpeed(
        crane.GetTransform(), _nearestCarriagePlaceholder->CranePlaceholder->GetTransform().Position(),
        _craneWithCarriageMoveSpeed);
    toPlace->SetEase(engine::Ease::Linear, 0);
    co_await *toPlace;

    Host->Vibrate();
    Host->PlayEffect(Audio::Tap_8);
    Train->PlaceCarriage(*_currentCarriage);
    // Stays 0 when there is no animation to play, so the crane leaves without a pause; otherwise
    // the delay lets the opening clip run before the crane moves off.
    float opening = 0;
    if (_animator && _animator->HasData()) {
        auto entry = _animator->State().SetAnimation(0, _openingClip, false);
        opening = entry ? entry->Duration() : 0;
    }
    co_await engine::Delay(opening);

    auto leave = TweenExtensions::DoMoveWithSpeed(crane.GetTransform(), _startOffscreenPoint->GetTransform().Position(),
                                                  _craneWithCarriageMoveSpeed);
    leave->SetEase(engine::Ease::Linear, 0);
    engine::Handle<CraneBehaviour> craneHandle(&crane);
    // This move is not awaited: the crane leaves while the letters below are being sounded, and
    // hides itself on arrival.
    leave->OnComplete([craneHandle] {
        if (craneHandle) craneHandle->SetVisible(false);
    });

    for (auto& [character, letter] : _stationLetters) {
        auto sound = Host->PlayVoice(LetterSound(character));
        co_await PulseAsync({&letter->LetterTransform()}, _letterScale, services::audio::LengthOf(sound), 2);
    }
    // After the single letters, the ending is voiced as one sound while its letters pulse
    // together.
    auto ending = Host->PlayVoice(_currentWordPart);
    std::vector<engine::Transform*> endingLetters;
    for (auto& [character, letter] : _stationLetters) endingLetters.push_back(&letter->LetterTransform());
    co_await PulseAsync(endingLetters, _letterScale, services::audio::LengthOf(ending), 1);
    _firstCarriagePlaced = true;
}

// Starts a pulse on each target before awaiting the first, so they beat together rather than in
// turn. The peak is relative to the current scale: a target at 1 with factor 1.2 pulses to 1.2. A
// cycle of zero, as for a voice without length, returns at once, so a missing sound does not hold
// up the step.
engine::Task<> WaypointStationBehaviour::PulseAsync(std::vector<engine::Transform*> targets, float factor, float cycle,
                                                    int cycles) {
    if (cycle <= 0 || targets.empty()) co_return;
    std::vector<engine::Ref<engine::Tweener>> pulses;
    for (auto* target : targets)
        pulses.push_back(
            TweenExtensions::DoPulsation(*target, glm::vec2(target->LocalScale()) * factor, cycle, cycles));
    for (auto& pulse : pulses) co_await *pulse;
}

// Grows the letter from nothing to 1.725 in 0.8 seconds, then settles it at _letterScale in 0.4.
// The caller does not wait for these 1.2 seconds, so the letter can be picked up while it still
// grows.
void WaypointStationBehaviour::ShowLetter() {
    KillSequence(_letterSequence, false);
    auto& letter = _letterToPlace.second->LetterTransform();
    letter.SetLocalScale({0, 0, 0});
    _letterSequence = engine::New<engine::Sequence>();
    _letterSequence->Append(engine::DoScale(letter, 1.725f, 0.8f));
    _letterSequence->Append(engine::DoScale(letter, _letterScale, 0.4f));
}

// Waits for the first letter to reach the crate, then voices that letter, the ending and the whole
// word. Needs the crate on the train and a word with at least one letter besides the first.
engine::Task<> WaypointStationBehaviour::PlaceLetterAsync() {
    ShowLetter();
    EnableInput();
    _letterToPlace.second->EnableInteractions(true);
    // From here taps are answered by OnClicked, a pick switches the crate's collider on, and the
    // tutorial's letter half may begin.
    _taskStarted = true;
    engine::Handle<WaypointStationBehaviour> self(this);
    co_await engine::Until([self] { return !self || self->KeepInputWhileWaiting(self->_letterPlaced); });
    DisableInput();
    // The growing sequence could still be writing the scale that PlaceLetter set to 1, so it is
    // stopped first and the scale is set again.
    KillSequence(_letterSequence, false);
    _letterToPlace.second->LetterTransform().SetLocalScale({1, 1, 1});

    // PlaceLetter has put the placed letter at the front, so the front is the word's first letter
    // and the ending starts at index 1.
    auto& [firstCharacter, first] = _stationLetters.front();
    auto sound = Host->PlayVoice(LetterSound(firstCharacter));
    co_await PulseAsync({&first->LetterTransform()}, _letterScale, services::audio::LengthOf(sound), 2);
    first->SetActive(true);

    auto ending = Host->PlayVoice(_currentWordPart);
    std::vector<engine::Transform*> endingLetters;
    for (size_t i = 1; i < _stationLetters.size(); ++i)
        endingLetters.push_back(&_stationLetters[i].second->LetterTransform());
    co_await PulseAsync(endingLetters, _letterScale, services::audio::LengthOf(ending), 2);
    for (size_t i = 1; i < _stationLetters.size(); ++i) _stationLetters[i].second->SetActive(true);

    auto word = Host->PlayVoice(_currentReadingTrainWord);
    co_await PulseAsync({&_currentCarriage->GetTransform()}, 1.2f, services::audio::LengthOf(word), 1);
    co_await engine::Delay(1);
    ResetFunItems();
    _taskStarted = false;
}

// In the letter step the crate's collider, switched off when the crane step ended, comes back on
// here, because OnObjectReleased accepts only an interactable carriage. A tap voice still playing
// is stopped.
void WaypointStationBehaviour::OnObjectPicked(engine::Collider&) {
    if (_taskStarted) {
        if (_currentCarriage) _currentCarriage->EnableInteraction(true);
        if (_letterToPlace.second) _letterToPlace.second->SetDrawingOrder(ActiveDrawingOrder);
        _clickAudioStream.Stop();
    }
    _dragged = true;
}

// Checks for arrival during the drag, so the crate is taken as soon as it is close enough, without
// waiting for release. Dragging the letter ends at the crane test. If the nearest place is
// occupied nothing happens, even with a free one further off.
void WaypointStationBehaviour::OnObjectDragged(engine::Collider& collider) {
    HideHelpNow();
    Helpers().Reset(HintTrigger::Idle);
    if (_isCarriageFound || !collider.Owner().GetComponent<CraneBehaviour>()) return;
    _nearestCarriagePlaceholder = Train->GetNearestCarriage(*_currentCarriage);
    if (!_nearestCarriagePlaceholder || _nearestCarriagePlaceholder->IsOccupied) return;
    if (CarriageArrived(glm::vec2(_currentCarriage->GetTransform().Position()),
                        glm::vec2(_nearestCarriagePlaceholder->CargoPlaceholder->GetTransform().Position()))) {
        Helpers().ResetAll();
        _isCarriageFound = true;
    }
}

// Decides whether a dropped letter landed on a crate. The overlap query gets a quarter of the
// letter's size, 0.5 by 0.5 for a letter of 2 by 2, so its middle must be over the crate and
// touching with an edge is not enough.
void WaypointStationBehaviour::OnObjectReleased() {
    if (!_isCarriageFound || _letterPlaced || !_letterToPlace.second) return;
    const auto& letter = *_letterToPlace.second;
    if (!engine::PhysicsWorld::Exists()) return;
    auto hits = engine::PhysicsWorld::Current().OverlapBox(letter.Position(), letter.Size() / 4.0f);
    for (auto* hit : hits)
        if (auto* carriage = hit->Owner().GetComponent<CarriageBehaviour>(); carriage && carriage->IsInteractable()) {
            PlaceLetter();
            return;
        }
}

// Shared by the child's drop and the tutorial; the flag makes a second call do nothing. Setting
// _letterPlaced also ends the wait in PlaceLetterAsync, which expects the letter at the front of
// _stationLetters.
void WaypointStationBehaviour::PlaceLetter() {
    if (_letterPlaced) return;
    _letterPlaced = true;
    // Without this, a drag reset arriving after a good drop would pass the first check in
    // OnObjectDragReset.
    _dragged = false;
    Helpers().ResetAll();
    Host->Vibrate();
    Train->PlayReaction(true);
    _stationLetters.insert(_stationLetters.begin(), _letterToPlace);
    auto& letter = *_letterToPlace.second;
    letter.Owner().SetParent(&_currentCarriage->LettersHolder(), true);
    letter.GetTransform().SetLocalScale({1, 1, 1});
    letter.GetTransform().SetLocalPosition(_letterInCarriagePos);
    letter.EnableInteractions(false);
    letter.ResetDrawingOrder();
    // Also when the tutorial placed it and no pick switched it on: the final station picks it.
    _currentCarriage->EnableInteraction(true);
}

// Answers a drag that ended in the wrong spot: before the crate has found its place the crane goes
// back, afterwards the letter does.
void WaypointStationBehaviour::OnObjectDragReset() {
    // A tap is no drag: only a drag let go elsewhere is a mistake.
    if (!_dragged) return;
    _dragged = false;
    if (!_isCarriageFound) {
        Helpers().Report(MissTapCrate);
        Host->VibrateError();
        KillTween(_craneSequence, false);
        auto& crane = _crane->GetTransform();
        // The resting point combines the centre's x with the off-screen start's y, which is where
        // the crane stopped on arrival.
        const glm::vec3 rest{_centerScreenPoint->GetTransform().Position().x,
                             _startOffscreenPoint->GetTransform().Position().y, 0};
        auto back = engine::DoMove(crane, rest, 0.5f);
        engine::Handle<CraneBehaviour> craneHandle = _crane;
        back->OnComplete([craneHandle, rest] {
            if (craneHandle) craneHandle->GetTransform().SetPosition(rest);
        });
        _craneSequence = back;
        return;
    }
    KillSequence(_letterSequence, false);
    if (!_letterToPlace.second || _letterPlaced) return;
    auto& letter = *_letterToPlace.second;
    letter.ResetDrawingOrder();
    _letterSequence = engine::New<engine::Sequence>();
    _letterSequence->Append(
        TweenExtensions::DoMoveWithSpeed(letter.LetterTransform(), LetterStand(), LetterReturnSpeed));
    engine::Handle<WaypointStationBehaviour> self(this);
    // The mistake is reported when the letter is back on its stand, not at release. The tutorial
    // may have placed the letter during the flight, hence the second look at _letterPlaced.
    _letterSequence->AppendCallback([self] {
        if (!self || !self->_letterToPlace.second || self->_letterPlaced) return;
        self->Helpers().Report(MissTapLetter);
        self->Host->VibrateError();
        self->_letterToPlace.second->EnableInteractions(true);
        self->Train->PlayReaction(false);
        self->Host->PlayEffect(Audio::Mistake_3);
    });
}

void WaypointStationBehaviour::PlayTapVoice(engine::EnumKey key) {
    auto stream = Host->PlayVoice(key);
    // A voice that is missing would never say it ended, and no later tap would be answered.
    if (services::audio::LengthOf(stream) <= 0) return;
    _clickAudioStream = stream;
    engine::Handle<WaypointStationBehaviour> self(this);
    // The pointer is only compared, never followed: a voice that ends late must not clear a newer
    // one stored since.
    const auto* playing = stream.Raw();
    stream->onComplete.Add([self, playing] {
        if (self && self->_clickAudioStream.Stream().Raw() == playing) self->_clickAudioStream = nullptr;
    });
}

// Any tap hides the hint and restarts the idle count, but voices are played only in the letter
// step and one at a time. The crate is tested first, so where it overlaps the letter the ending is
// heard, not the letter.
void WaypointStationBehaviour::OnClicked(glm::vec2 point) {
    HideHelpNow();
    Helpers().Reset(HintTrigger::Idle);
    if (!_taskStarted || _clickAudioStream) return;
    if (_currentCarriage && foundation::TransformExtensions::IsPointInside(_currentCarriage->GetTransform(),
                                                                           _currentCarriage->Size(), point))
        PlayTapVoice(_currentWordPart);
    else if (_letterToPlace.second &&
             foundation::TransformExtensions::IsPointInside(_letterToPlace.second->LetterTransform(),
                                                            _letterToPlace.second->Size(), point))
        PlayTapVoice(LetterSound(_letterToPlace.first));
}

engine::Task<> WaypointStationBehaviour::ShowHelpForCrateAsync() { co_await CraneHelpAsync(true); }

// Shows the hand going from the crane to a free place in two seconds, leaving the crane itself
// still. Finding the place throws when the train is full.
engine::Task<> WaypointStationBehaviour::CraneHelpAsync(bool bound) {
    PlayHelpVoice(Audio::Put_container_platform);
    PlaceHand(glm::vec2(_crane->GetTransform().Position()));
    const glm::vec3 target = Train->GetRandomFreeCarriagePosition();
    auto& hand = HelpHand().GetTransform();
    auto& sequence = NewHelpSequence();
    effects::HintHand::AppendGrow(sequence, hand, HandScaleSeconds);
    effects::HintHand::AppendMove(sequence, hand, target, 2);
    effects::HintHand::AppendShrink(sequence, hand, HandScaleSeconds);
    // Holding a reference of its own keeps the awaited sequence alive should HelpSequence be
    // replaced meanwhile.
    auto running = HelpSequence;
    co_await *running;
    HelpHand().SetActive(false);
}

engine::Task<> WaypointStationBehaviour::ShowHelpForLetterAsync() {
    if (!_letterToPlace.second) co_return;
    PlayHelpVoice(Audio::Put_letter_container);
    PlaceHand(HelpStartPos());
    auto& hand = HelpHand().GetTransform();
    auto& sequence = NewHelpSequence();
    effects::HintHand::AppendGrow(sequence, hand, HandScaleSeconds);
    effects::HintHand::AppendMove(sequence, hand, Flat(HelpEndPos()), 1.5f);
    effects::HintHand::AppendShrink(sequence, hand, HandScaleSeconds);
    auto running = HelpSequence;
    co_await *running;
    HelpHand().SetActive(false);
}

// The crate's arrival separates the two steps, so it also picks which gesture to show.
engine::Task<> WaypointStationBehaviour::ShowImitationHelpAsync() {
    if (_isCarriageFound)
        co_await ShowHelpForLetterAsync();
    else
        co_await ShowHelpForCrateAsync();
}

// A wait condition with a side effect: while the step is unfinished it turns input back on if
// something else closed it, except during a tutorial, which keeps input off on purpose. Returns
// done unchanged.
bool WaypointStationBehaviour::KeepInputWhileWaiting(bool done) {
    if (!done && !TutorialRunning && !IsInputEnabled()) EnableInput();
    return done;
}

// Demonstrates the crane step and, on the first launch, really performs it and then the letter
// step as well. On later launches the hand only shows the crane's path, after which hints and
// input return to the child.
engine::Task<> WaypointStationBehaviour::ShowTutorialHelpAsync(bool firstLaunch) {
    TutorialMark mark(TutorialRunning);
    DisableInput();
    Helpers().SetEnabled(false);
    // The word the demonstration is for: its letter half shows that word's letter or nothing.
    const engine::Handle<CarriageBehaviour> word = _currentCarriage;
    PlayHelpVoice(Audio::Put_container_platform);
    auto& fader = Host->Fader();
    if (firstLaunch) co_await fader.ShowAsync();
    const glm::vec3 cranePosition = _crane->GetTransform().Position();
    fader.PlaceCircleAtWorldPoint(cranePosition, Host->Camera());
    PlaceHand(glm::vec2(cranePosition));
    // Stored before the sequence starts, because CraneRoutineAsync reads it as soon as
    // _isCarriageFound turns true.
    _nearestCarriagePlaceholder = Train->GetNearestCarriage(*_currentCarriage);
    if (!_nearestCarriagePlaceholder) throw std::logic_error("The train has no place for carriages");
    const glm::vec3 cargo = _nearestCarriagePlaceholder->CargoPlaceholder->GetTransform().Position();
    auto& hand = HelpHand().GetTransform();
    auto& sequence = NewHelpSequence();
    if (firstLaunch) sequence.Append(fader.OpenCircle(HandScaleSeconds));
    effects::HintHand::AppendGrow(sequence, hand, HandScaleSeconds);
    if (firstLaunch) {
        engine::Handle<WaypointStationBehaviour> self(this);
        // Setting the flag wakes CraneRoutineAsync, which moves the crane itself; the hand below
        // carries no object and just travels alongside.
        sequence.AppendCallback([self] {
            if (self) self->_isCarriageFound = true;
        });
        // Timed to match the crane's speed: a distance of 12 at speed 4 gives 3 seconds. The lower
        // bound of 0.01 avoids dividing by zero.
        const float seconds = glm::distance(cranePosition, cargo) / std::max(_craneWithCarriageMoveSpeed, 0.01f);
        sequence.Append(MoveWithHand({}, cargo, seconds, true));
    } else {
        effects::HintHand::AppendMove(sequence, hand, cargo, 1.5f);
    }
    sequence.Append(fader.CloseCircle(HandScaleSeconds));
    effects::HintHand::AppendShrink(sequence, hand, HandScaleSeconds);
    auto running = HelpSequence;
    co_await *running;
    co_await engine::Delay(0.5f);
    co_await fader.HideAsync();
    HelpHand().SetActive(false);
    if (!firstLaunch) {
        Helpers().SetEnabled(true);
        EnableInput();
        co_return;
    }

    co_await engine::Delay(3);
    engine::Handle<WaypointStationBehaviour> self(this);
    // The letter's half follows the crane's: it waits until the letter stands on its stand. The
    // letter step takes the child's input meanwhile; a letter the child has placed already is not
    // moved again, nor is the next word's letter put into that word's crate before its crane.
    co_await engine::Until([self, word] { return !self || self->_taskStarted || self->_currentCarriage != word; });
    // Input is left as it is on this way out, since the running step has charge of it; only the
    // hints are turned back on.
    if (_currentCarriage != word || _letterPlaced) {
        Helpers().SetEnabled(true);
        co_return;
    }
    DisableInput();
    co_await fader.ShowAsync();
    auto& letter = *_letterToPlace.second;
    fader.PlaceCircleAtWorldPoint(letter.LetterTransform().Position(), Host->Camera());
    PlaceHand(letter.Position());
    PlayHelpVoice(Audio::Put_letter_container);
    auto& second = NewHelpSequence();
    second.Append(fader.OpenCircle(HandScaleSeconds));
    effects::HintHand::AppendGrow(second, hand, HandScaleSeconds);
    engine::Handle<LetterBehaviour> letterHandle = _letterToPlace.second;
    second.AppendCallback([letterHandle] {
        if (letterHandle) letterHandle->SetDrawingOrder(ActiveDrawingOrder);
    });
    auto released = std::make_shared<bool>(false);
    // The cargo point from the first half still serves as the target, since the crate was set down
    // at that place.
    second.Append(MoveWithHand({engine::Handle<engine::SceneObject>(&letter.Owner())}, cargo, 1.5f, true, released));
    // The shared flag flips before PlaceLetter gives the letter its new parent and position. That
    // call also wakes PlaceLetterAsync, just as a drop by the child would.
    second.AppendCallback([self, released] {
        *released = true;
        if (self) self->PlaceLetter();
    });
    second.Append(fader.CloseCircle(HandScaleSeconds));
    effects::HintHand::AppendShrink(second, hand, HandScaleSeconds);
    running = HelpSequence;
    co_await *running;
    HelpHand().SetActive(false);
    co_await fader.HideAsync();
    Helpers().SetEnabled(true);
}

// Input returns only if a step is waiting for the child; during the voices and crane moves in
// between it stays off.
void WaypointStationBehaviour::ResumeAfterHint() {
    Host->Fader().Hide();
    if (!Helpers().IsEnabled()) Helpers().SetEnabled(true);
    if ((_craneWaiting || IsLetterWaiting()) && !IsInputEnabled()) EnableInput();
}

// Prepares the station for another level. Letters leave the crates first and go inactive, which is
// what lets GetLetter hand them out again. The step flags _isCarriageFound and _letterPlaced are
// cleared later, by PrepareWayPointStation.
void WaypointStationBehaviour::ResetStation() {
    for (auto& [character, letters] : _usedLetters)
        for (auto& letter : letters) {
            if (!letter) continue;
            letter->Owner().SetParent(&Owner(), true);
            letter->GetTransform().SetLocalScale({1, 1, 1});
            letter->Owner().SetActive(false);
        }
    for (auto& carriage : _carriages)
        if (carriage) {
            carriage->ResetCarriage();
            carriage->Owner().SetParent(&Owner(), true);
            carriage->Owner().SetActive(false);
        }
    _currentCarriageIndex = 0;
    // Emptying this also ends a tutorial still waiting for its letter half, as the current crate
    // no longer matches its word.
    _currentCarriage = {};
    _letterToPlace = {};
    _stationLetters.clear();
}

}  // namespace games::reading_train
