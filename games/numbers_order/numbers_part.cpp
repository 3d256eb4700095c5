/*
 * Runs the numbers phase of a level: generated numbers are laid out on the slots, flown in and
 * handed to the placer, whose events come back here as sound, voice, vibration and right or wrong
 * moves. Setup comes first because it creates the placer, then Initialize, which creates the
 * progress and subscribes, then StartSequenceAsync, which waits for a flag set by the placer's
 * last event. Reset drops the subscriptions and clears that flag, so Initialize has to run again
 * before the next phase, or the wait would never end.
 */
#include "games/numbers_order/numbers_part.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/numbers_order/numbers_order_helpers.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::numbers_order {

void NumberPositions::Fields(engine::FieldTable<NumberPositions>& t) {
    t.Add("startPosition", &NumberPositions::startPosition).Required();
    t.Add("endPosition", &NumberPositions::endPosition).Required();
}

void NumbersPart::Fields(engine::FieldTable<NumbersPart>& t) {
    t.Add("numbersLayers", &NumbersPart::_numbersLayers).Required();
    t.Add("numberBehaviours", &NumbersPart::_numberBehaviours).Required();
    t.Add("cloudBehaviours", &NumbersPart::_cloudBehaviours).Required();
    t.Add("numberSpritesStorage", &NumbersPart::_numberSpritesStorage).Required();
    t.Add("numberSilhouettesStorage", &NumbersPart::_numberSilhouettesStorage).Required();
    t.Add("numbersSequenceStorage", &NumbersPart::_numbersSequenceStorage).Required();
    t.Add("numberPositions", &NumbersPart::_numberPositions).Required();
    t.Add("numbersInteractableLayer", &NumbersPart::_numbersInteractableLayer).Required();
    t.Add("cloudsLayer", &NumbersPart::_cloudsLayer).Required();
    t.Add("helper", &NumbersPart::_helper).Required();
}

void NumbersPart::Setup(engine::Handle<GamePartHost> host) {
    _host = host;
    _numbersPlacer = engine::New<NumbersPlacer>(engine::Ref<engine::TaskScope>(&host->Tasks()), host->SharedInput(),
                                                static_cast<uint32_t>(_numbersInteractableLayer),
                                                static_cast<uint32_t>(_cloudsLayer));
    _helpersManager = engine::New<NumbersOrderHelpersManager>(engine::Ref<engine::TaskScope>(&host->Tasks()), host,
                                                              _helper, engine::Handle<NumbersPart>(this));
    // The helper object is hidden by a zero scale and stays active.
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
}

void NumbersPart::RegisterHelpers(GameHints& hints) { _helpersManager->Register(hints); }

// Needs the placer from Setup. Emplacing a new progress discards the previous one, so its stored
// values and its last generated difficulty do not carry over.
void NumbersPart::Initialize(DifficultyType difficulty) {
    _currentDifficulty = difficulty;
    _progress.emplace(_numbersSequenceStorage->GetNumbersSequence());
    _numbersPlacer->SetEnabled(false);
    Subscribe();
}

std::vector<int> NumbersPart::GenerateNumbers(DifficultyType difficulty) {
    return _progress->GenerateNumbers(difficulty);
}

void NumbersPart::SaveResults() { _progress->SaveResults(); }

// Stays false during the fly-in, because the placer is enabled only after it, and turns false
// again as soon as the last number is placed.
bool NumbersPart::TakesNumbers() const {
    return _numbersPlacer && _numbersPlacer->Enabled() && !_allNumbersCollected && !_host->Input().IsLock();
}

engine::Task<> NumbersPart::StartSequenceAsync() {
    auto& hints = _host->Hints();
    hints.SetEnabled(true);
    _levelNumbers = GenerateNumbers(_currentDifficulty);
    // An empty level has to fail here: the placer reports completion only from a placement, so
    // with nothing to place the wait below would never finish.
    if (_levelNumbers.empty()) throw std::logic_error("The numbers order level has no numbers to put in order");
    _numbersPlacer->SetEnabled(false);
    Layout(_levelNumbers, _currentDifficulty);
    co_await FlyInAsync(static_cast<int>(_levelNumbers.size()));
    // The intro is reported once in the lifetime of this part, after the fly-in and just before
    // touches are taken; Reset does not bring it back.
    if (_firstLevelInSession) hints.Report(NumbersOrderHelpersManager::IntroTutorial);
    _firstLevelInSession = false;
    _numbersPlacer->SetEnabled(true);
    co_await engine::Until([this] { return _allNumbersCollected; });
    hints.SetEnabled(false);
}

// Slot i gets numbers[i] as its object and sorted[i] as its cloud, so 7, 3, 9 lie in that order
// under clouds 3, 7, 9. Pre-showing uses one index for both, hiding object i and revealing cloud
// i, and therefore relies on Easy levels coming in ascending order.
void NumbersPart::Layout(const std::vector<int>& numbers, DifficultyType difficulty) {
    const size_t count = numbers.size();
    // Every slot list is checked before anything is changed, so a board that is too small throws
    // without being half laid out.
    if (_numberBehaviours.size() < count || _cloudBehaviours.size() < count || _numbersLayers.size() < count ||
        _numberPositions.size() < count)
        throw std::out_of_range("The numbers order board has fewer slots than the level has numbers");
    std::vector<size_t> preShown;
    if (difficulty == DifficultyType::Easy && count > PreShownOnEasy) {
        // A position drawn twice is rejected and drawn again, which gives two different slots. The
        // loop can end because the level has more numbers than are pre-shown.
        while (preShown.size() < PreShownOnEasy) {
            auto position = static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(count)));
            if (std::find(preShown.begin(), preShown.end(), position) == preShown.end()) preShown.push_back(position);
        }
    }
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    const bool silhouettes = difficulty == DifficultyType::Easy || difficulty == DifficultyType::Medium;
    std::vector<int> toPlace;
    const auto& sprites = *_numberSpritesStorage;
    const auto& silhouetteSprites = *_numberSilhouettesStorage;
    for (size_t i = 0; i < count; ++i) {
        const bool shown = std::find(preShown.begin(), preShown.end(), i) != preShown.end();
        // Pre-shown numbers never reach the placer. With 1 to 5 and positions 1 and 3 pre-shown,
        // clouds 2 and 4 are revealed and 1, 3, 5 remain to be placed.
        if (!shown) toPlace.push_back(numbers[i]);
        _cloudBehaviours[i]->Initialize(sorted[i], silhouettes, shown, sprites.DigitsOf(sorted[i]),
                                        silhouetteSprites.DigitsOf(sorted[i]));
        auto& number = *_numberBehaviours[i];
        number.Owner().SetActive(!shown);
        number.Initialize(numbers[i], sprites.DigitsOf(numbers[i]), _numbersLayers[i],
                          _numberPositions[i].endPosition->GetTransform().Position());
        number.SetInteraction(true);
        // Overwritten on each pass, so the scale of the last slot is the one kept for all numbers.
        _numberDefaultScale = number.GetTransform().LocalScale();
    }
    // A cloud beyond this level's numbers grows empty rather than with a number of an earlier level.
    for (size_t i = count; i < _cloudBehaviours.size(); ++i) _cloudBehaviours[i]->Clear();
    // The placer accepts only the front of this list, so the sort is what makes the child go from
    // smallest to largest.
    std::sort(toPlace.begin(), toPlace.end());
    _numbersPlacer->Initialize(std::move(toPlace));
}

// The object is moved to its start before the tween begins, and the sound plays on landing, not on
// departure.
engine::Task<> NumbersPart::FlyNumberAsync(engine::Handle<NumberBehaviour> number, glm::vec3 from, glm::vec3 to) {
    number->GetTransform().SetPosition(from);
    auto move = engine::DoMove(number->GetTransform(), to, FlyInSeconds);
    move->SetTarget(number->Owner());
    co_await *move;
    _host->PlayEffect(_itemAppearSounds.Get());
}

// Launches are spaced by a random 0.1 to 0.5 seconds while a flight takes a full second, so
// flights overlap. No gap follows the last launch, and the clouds start growing only when every
// number has landed.
engine::Task<> NumbersPart::FlyInAsync(int count) {
    co_await engine::Delay(FlyInDelay);
    std::vector<engine::Task<>> flights;
    for (int i = 0; i < count; ++i) {
        auto index = static_cast<size_t>(i);
        const auto& positions = _numberPositions[index];
        flights.push_back(FlyNumberAsync(_numberBehaviours[index], positions.startPosition->GetTransform().Position(),
                                         positions.endPosition->GetTransform().Position()));
        if (i + 1 < count)
            co_await engine::Delay(foundation::PelloRandom::Range(NextNumberMinDelay, NextNumberMaxDelay));
    }
    co_await engine::WhenAll(std::move(flights));
    co_await GrowCloudsAsync();
}

// Each cloud is awaited before the next one starts, so five clouds take about 2.5 seconds, and
// touches stay off until then. Clouds beyond the level's count grow too, already cleared by
// Layout.
engine::Task<> NumbersPart::GrowCloudsAsync() {
    for (const auto& cloud : _cloudBehaviours) {
        auto grow = engine::DoScale(cloud->GetTransform(), glm::vec3(1), CloudGrowSeconds);
        grow->SetTarget(cloud->Owner());
        co_await *grow;
        _host->PlayEffect(_itemAppearSounds.Get());
    }
}

// Returns null when nothing is left to place or no slot matches. The search stops at this level's
// count, because later slots may still hold a number from an earlier level.
NumberBehaviour* NumbersPart::TryToGetCorrectNumberBehaviour() const {
    if (!_numbersPlacer || !_numbersPlacer->HasNumbersToPlace()) return nullptr;
    const int next = _numbersPlacer->NumberToPlace();
    for (size_t i = 0; i < _levelNumbers.size() && i < _numberBehaviours.size(); ++i) {
        auto* number = _numberBehaviours[i].TryGet();
        // Placed and pre-shown numbers are inactive, so only an object still on the board can
        // match.
        if (number && number->Owner().ActiveSelf() && number->CurrentNumber() == next) return number;
    }
    return nullptr;
}

CloudBehaviour* NumbersPart::TryToGetCorrectCloudBehaviour() const {
    if (!_numbersPlacer || !_numbersPlacer->HasNumbersToPlace()) return nullptr;
    const int next = _numbersPlacer->NumberToPlace();
    for (size_t i = 0; i < _levelNumbers.size() && i < _cloudBehaviours.size(); ++i) {
        auto* cloud = _cloudBehaviours[i].TryGet();
        if (cloud && cloud->CurrentNumber() == next) return cloud;
    }
    return nullptr;
}

// The flag keeps a repeated Initialize from adding the listeners twice. An early release shares
// the wrong placement handler, so dropping a number on empty board also ends up counted as a wrong
// move.
void NumbersPart::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    auto& placer = *_numbersPlacer;
    _listeners = {placer.NumberPicked().Add(this, &NumbersPart::OnNumberPicked),
                  placer.NumberPlaced().Add(this, &NumbersPart::OnNumberPlaced),
                  placer.WrongPlacement().Add(this, &NumbersPart::OnWrongPlacement),
                  placer.ReleasedEarly().Add(this, &NumbersPart::OnWrongPlacement),
                  placer.FingerDown().Add(this, &NumbersPart::OnFingerDown),
                  placer.AllNumbersPlaced().Add(this, &NumbersPart::OnAllNumbersPlaced)};
}

// The indexes follow the order in which Subscribe filled the list, so both must change together. A
// second call, as when the part is destroyed after Reset, does nothing.
void NumbersPart::Unsubscribe() {
    if (!_subscribed || !_numbersPlacer) return;
    _subscribed = false;
    auto& placer = *_numbersPlacer;
    placer.NumberPicked().Remove(_listeners[0]);
    placer.NumberPlaced().Remove(_listeners[1]);
    placer.WrongPlacement().Remove(_listeners[2]);
    placer.ReleasedEarly().Remove(_listeners[3]);
    placer.FingerDown().Remove(_listeners[4]);
    placer.AllNumbersPlaced().Remove(_listeners[5]);
    _listeners.clear();
}

void NumbersPart::OnNumberPicked() { _host->PlayEffect(NumbersOrderAudioEnum::Tap_13); }

void NumbersPart::OnNumberPlaced(int number) {
    _host->PlayEffect(NumbersOrderAudioEnum::Tap_14);
    // Only values from zero to twenty are cast to a voice key; any other number is placed with the
    // effect but no voice.
    if (number >= 0 && number <= static_cast<int>(NumbersAudioEnum::Twenty))
        _host->PlayVoice(static_cast<NumbersAudioEnum>(number));
    _host->Vibrate();
    _collectedRightNumber.Raise();
}

void NumbersPart::OnWrongPlacement() {
    _host->Hints().Report(NumbersOrderHelpersManager::WrongAction);
    _host->VibrateError();
    _host->PlayEffect(_wrongAnswerSounds.Get());
    _collectedWrongNumber.Raise();
}

// The placer raises this for every touch, even one that hits no number or comes while it is
// disabled, so any touch hides the hints and restarts the idle trigger.
void NumbersPart::OnFingerDown() {
    auto& hints = _host->Hints();
    hints.HideAll(false);
    hints.Reset(HintTrigger::Idle);
}

void NumbersPart::OnAllNumbersPlaced() { _allNumbersCollected = true; }

// Clearing the flag matters as much as resetting the board: left set, the next phase would
// complete right after its fly-in.
void NumbersPart::Reset() {
    Unsubscribe();
    for (const auto& number : _numberBehaviours) number->Reset();
    for (const auto& cloud : _cloudBehaviours) cloud->Reset();
    _allNumbersCollected = false;
}

// The listeners come off while the placer still exists; disposing it then detaches it from the
// shared input.
void NumbersPart::OnDestroyed() {
    Unsubscribe();
    if (_numbersPlacer) _numbersPlacer->Dispose();
}

}  // namespace games::numbers_order
