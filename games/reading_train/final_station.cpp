/*
 * Runs the sentence-building stage of a level, from laying out the row of holders to the spoken
 * finale. PrepareFinalStation fills _activeHolders in sentence order, so a holder's index there is
 * also its word's place in the phrase, and both dropping and hinting rely on that. The drag
 * callbacks share _currentCarriage and _carriageStartPos; a correct drop takes the carriage off
 * the train, and PlaceCarriagesAsync waits for the train to run empty. EndLevelAsync then plays
 * the finale. ResetStation has to run before the next PrepareFinalStation, which appends to the
 * lists without clearing them.
 */
#include "games/reading_train/final_station.hpp"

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

// Every field is marked required, and the methods below use most of these handles without a null
// check. The entries inside regularHolders are still checked one by one.
void FinalStationBehaviour::Fields(engine::FieldTable<FinalStationBehaviour>& t) {
    t.Inherit<BaseStation>();
    t.Add("grid", &FinalStationBehaviour::_grid).Required();
    t.Add("wordsHoldersData", &FinalStationBehaviour::_wordsHoldersData).Required();
    t.Add("regularHolders", &FinalStationBehaviour::_regularHolders).Required();
    t.Add("interactables", &FinalStationBehaviour::_interactables).Required();
    t.Add("winCelebration", &FinalStationBehaviour::_winCelebration).Required();
    t.Add("smokeParticles", &FinalStationBehaviour::_smokeParticles).Required();
    t.Add("illustration", &FinalStationBehaviour::_illustration).Required();
    t.Add("gridOutOfScreenPoint", &FinalStationBehaviour::_gridOutOfScreenPoint).Required();
    t.Add("endPoint", &FinalStationBehaviour::_endPoint).Required();
}

void FinalStationBehaviour::OnDestroyed() {
    KillTween(_carriageSequence, false);
    _clickAudioStream = nullptr;
    // The levels' record outlives the scene.
    LetIllustrationGo();
    // The base teardown comes last, after this class has let go of its tween, sound and picture.
    BaseStation::OnDestroyed();
}

glm::vec3 FinalStationBehaviour::EndPoint() const { return _endPoint->GetTransform().Position(); }

glm::vec2 FinalStationBehaviour::HelpStartPos() const {
    return glm::vec2(Train->FirstCarriage().GetTransform().Position());
}

// Aims at the gap for the first carriage's word. The negative test must come before the cast,
// which would turn -1 into a huge index.
glm::vec2 FinalStationBehaviour::HelpEndPos() const {
    const int index = HolderIndexFor(_currentLevelData->FinalPhrase, Train->FirstCarriage().CurrentReadingTrainWord);
    if (index < 0 || static_cast<size_t>(index) >= _activeHolders.size())
        throw std::out_of_range("The first carriage's word has no place in the sentence");
    return _activeHolders[static_cast<size_t>(index)]->Position();
}

void FinalStationBehaviour::PrepareFinalStation(const LevelData& levelData) {
    Train->SetCarriagePickable(_interactables);
    // Has to come before the pointer below changes, because the picture to release is found
    // through the old _currentLevelData.
    LetIllustrationGo();
    // Only the address is kept, so the level record must stay alive and in place for as long as
    // the station uses it, teardown included.
    _currentLevelData = &levelData;
    // Decoded on the pack's threads while the carriages are loaded and brought here.
    levelData.Illustration.Prefetch();
    const auto row = PlanSentence(levelData, _regularHolders.size());
    std::vector<layout::IGridable*> gridables;
    std::map<std::string, size_t> uses;
    for (const auto& place : row) {
        WordHolderBehaviour* holder = nullptr;
        if (place.TrainWord) {
            // The running index starts at 0 only because ResetStation zeroes it; nothing here
            // compares it with the number of holders, which was handed to PlanSentence above.
            holder = _regularHolders[_usedHolders++].TryGet();
            if (!holder) throw std::invalid_argument("A word place of the final station is missing");
            const auto& colours = Train->CarriagesColors;
            // The cast lets one comparison catch both ends: an index of -1 becomes a huge unsigned
            // number and throws just as one past the last colour does.
            if (static_cast<size_t>(place.ColourIndex) >= colours.size())
                throw std::out_of_range("The train has no colour for the word " + place.Word);
            holder->SetBackColor(colours[static_cast<size_t>(place.ColourIndex)]);
        } else {
            // A word written twice in the sentence ("the ... the") takes a holder for each time.
            auto& stored = _irregularWordsHolders[place.Word];
            // The counts in uses start afresh with each call, while the stored holders stay. For
            // "the ... the" the first pass has use 0 and makes one holder, the second has use 1
            // against a size of 1 and makes another. A later sentence with a single "the" has use
            // 0 and makes none.
            const size_t use = uses[place.Word]++;
            while (stored.size() <= use) {
                engine::SceneObject& made =
                    engine::CloneSceneObject(_wordsHoldersData.GetIrregularWordHolder(place.Word), &_grid->Owner());
                auto* madeHolder = made.GetComponent<WordHolderBehaviour>();
                if (!madeHolder)
                    throw std::invalid_argument("The holder template of " + place.Word + " is no word holder");
                stored.emplace_back(madeHolder);
            }
            holder = stored[use].TryGet();
        }
        // ResetStation switched off the holders of the previous row, so a reused one has to be
        // woken here. It takes no interaction until a carriage is picked.
        holder->Owner().SetActive(true);
        holder->EnableInteraction(false);
        _activeHolders.emplace_back(holder);
        gridables.push_back(holder);
    }
    _grid->PlaceObjectsToGrid(gridables);
}

// Polls the train's carriage count instead of counting drops, so a carriage placed by the tutorial
// counts like one placed by the child. While _placing is set, ResumeAfterHint may give the input
// back.
engine::Task<> FinalStationBehaviour::PlaceCarriagesAsync() {
    EnableInput();
    _placing = true;
    // Reported after the input is enabled: a tutorial that switches the input off in answer would
    // otherwise be undone at once.
    if (FirstLevelInSession) Helpers().Report(IntroTutorial);
    engine::Handle<FinalStationBehaviour> self(this);
    co_await engine::Until([self] {
        if (!self || !self->Train) return true;
        const bool done = self->Train->CarriagesCount() < 1;
        // A tutorial the hints took away before its end gives the input back here.
        if (!done && !self->TutorialRunning && !self->IsInputEnabled()) self->EnableInput();
        return done;
    });
    _placing = false;
    DisableInput();
}

void FinalStationBehaviour::EnableHolders(bool enable) {
    for (auto& holder : _activeHolders)
        if (holder) holder->EnableInteraction(enable);
}

// Flies a carriage back to _carriageStartPos and plays the mistake reaction on arrival. With
// clearCurrent true, for a failed drag, it also reports the miss and forgets the carriage; with
// false, for a carriage displaced by another pick, the newly picked one stays current.
void FinalStationBehaviour::SendBack(CarriageBehaviour& carriage, bool clearCurrent) {
    KillTween(_carriageSequence, false);
    auto back = TweenExtensions::DoMoveWithSpeed(carriage.GetTransform(), Flat(_carriageStartPos), CarriageReturnSpeed);
    engine::Handle<FinalStationBehaviour> self(this);
    engine::Handle<CarriageBehaviour> flown(&carriage);
    // Runs when the flight ends, by which time the station or the carriage may be gone, so both
    // are held as handles.
    back->OnComplete([self, flown, clearCurrent] {
        if (!self) return;
        if (self->Train) self->Train->PlayReaction(false);
        if (clearCurrent) self->Helpers().Report(MissTapWord);
        self->Host->VibrateError();
        self->Host->PlayEffect(Audio::Mistake_3);
        // Another carriage may have been picked meanwhile: it stays the current one.
        if (clearCurrent && self->_currentCarriage.TryGet() == flown.TryGet()) self->_currentCarriage = {};
    });
    _carriageSequence = back;
}

void FinalStationBehaviour::OnObjectPicked(engine::Collider& collider) {
    EnableHolders(true);
    auto* picked = collider.Owner().GetComponent<CarriageBehaviour>();
    if (!picked) return;
    HideHelpNow();
    Helpers().Reset(HintTrigger::Idle);
    // Three cases. With no current carriage, the start place is recorded. With another one
    // current, that one is sent home first. If the same one is picked again, the start place is
    // kept: a carriage from (2, 0) left at (5, 1) and grabbed there still returns to (2, 0).
    auto* current = _currentCarriage.TryGet();
    if (!current) {
        _carriageStartPos = glm::vec2(picked->GetTransform().Position());
    } else if (current != picked) {
        // Must run before the next line, since SendBack reads _carriageStartPos for the old
        // carriage's destination.
        SendBack(*current, false);
        _carriageStartPos = glm::vec2(picked->GetTransform().Position());
    }
    _currentCarriage = engine::Handle<CarriageBehaviour>(picked);
    _clickAudioStream.Stop();
}

// Tries the dropped carriage against one holder only, the nearest whose collider its box overlaps.
// With holders 0.4 and 1.1 units away, the one at 0.4 decides, even if the other would accept the
// word. When the word is refused, _currentCarriage stays set, so that OnObjectDragReset can send
// the carriage back.
void FinalStationBehaviour::OnObjectReleased() {
    auto* carriage = _currentCarriage.TryGet();
    if (!carriage || !engine::PhysicsWorld::Exists()) return;
    const glm::vec2 at(carriage->GetTransform().Position());
    auto hits = engine::PhysicsWorld::Current().OverlapBox(at, carriage->Size());
    if (hits.empty()) return;
    engine::StableSort(hits, [at](engine::Collider* a, engine::Collider* b) {
        return glm::distance(glm::vec2(a->Owner().GetTransform().Position()), at) <
               glm::distance(glm::vec2(b->Owner().GetTransform().Position()), at);
    });
    WordHolderBehaviour* holder = nullptr;
    // The overlap is not limited to holders, so hits without a holder component are passed over.
    for (auto* hit : hits)
        if ((holder = hit->Owner().GetComponent<WordHolderBehaviour>())) break;
    if (!holder) return;
    auto found = std::ranges::find_if(_activeHolders, [holder](const auto& h) { return h.TryGet() == holder; });
    // A holder that is not part of the current row has no place in the sentence and cannot be
    // judged.
    if (found == _activeHolders.end()) return;
    const int index = static_cast<int>(found - _activeHolders.begin());
    if (HolderAccepts(_currentLevelData->FinalPhrase, index, carriage->CurrentReadingTrainWord)) {
        // Taking the carriage off the train is what lets the wait in PlaceCarriagesAsync finish.
        Train->RemoveCarriage(*carriage);
        holder->PlaceWord(carriage->Owner());
        _placedCarriages.emplace_back(carriage);
        DragControllerRef->ItemPlaced();
        Helpers().ResetAll();
        Host->Vibrate();
        auto voice = Host->PlayVoice(carriage->CurrentReadingTrainWord);
        engine::Handle<TrainBehaviour> train = Train;
        // The train cheers when the word has been spoken. A voice without length gets the cheer at
        // once instead of waiting for its end.
        if (services::audio::LengthOf(voice) > 0)
            voice->onComplete.Add([train] {
                if (train) train->PlayReaction(true);
            });
        else if (train)
            train->PlayReaction(true);
        carriage->EnableInteraction(false);
        // With no current carriage, a drag reset that follows a correct drop does nothing.
        _currentCarriage = {};
    }
    EnableHolders(false);
}

void FinalStationBehaviour::OnObjectDragReset() {
    auto* carriage = _currentCarriage.TryGet();
    if (!carriage) return;
    SendBack(*carriage, true);
}

void FinalStationBehaviour::PlayTapVoice(ReadingTrainWord word) {
    HideHelpNow();
    Helpers().Reset(HintTrigger::Idle);
    auto stream = Host->PlayVoice(word);
    // A voice that is missing would never say it ended, and no later tap would be answered.
    if (services::audio::LengthOf(stream) <= 0) return;
    _clickAudioStream = stream;
    engine::Handle<FinalStationBehaviour> self(this);
    // The bare pointer serves only for comparison, so that the end of an older voice does not
    // clear a newer one.
    const auto* playing = stream.Raw();
    stream->onComplete.Add([self, playing] {
        if (self && self->_clickAudioStream.Stream().Raw() == playing) self->_clickAudioStream = nullptr;
    });
}

void FinalStationBehaviour::OnClicked(glm::vec2 point) {
    // A tap is ignored while an earlier tapped word is still being spoken.
    if (_clickAudioStream) return;
    // Placed carriages had their interaction turned off, so they are found by their bounds; those
    // still waiting are looked up through physics below.
    for (auto& placed : _placedCarriages)
        if (placed && foundation::TransformExtensions::IsPointInside(placed->GetTransform(), placed->Size(), point)) {
            PlayTapVoice(placed->CurrentReadingTrainWord);
            return;
        }
    if (!engine::PhysicsWorld::Exists()) return;
    for (auto* hit : engine::PhysicsWorld::Current().OverlapPoint(point, _interactables))
        if (auto* carriage = hit->Owner().GetComponent<CarriageBehaviour>()) {
            PlayTapVoice(carriage->CurrentReadingTrainWord);
            return;
        }
}

// Plays the finale strictly in order, apart from the picture's growth, which runs alongside the
// sentence. With a sentence of 3 s, a win sound of 2 s and a praise of 1.5 s it takes 5 + 3 + 2 +
// 2 + 1.5 = 13.5 s, plus any wait for the picture.
engine::Task<> FinalStationBehaviour::EndLevelAsync() {
    Helpers().SetEnabled(false);
    EnableHolders(false);
    EnableInput();
    _smokeParticles->Owner().SetActive(true);
    _smokeParticles->Play();
    co_await engine::Delay(FinaleSmokeSeconds);

    if (_currentLevelData && _currentLevelData->Illustration) {
        const engine::LazyAssetRef<engine::Sprite> pending = _currentLevelData->Illustration;
        // The prefetch began in PrepareFinalStation, so this waits only for what is left of the
        // loading. The lambdas hold their own copies of the reference.
        co_await engine::WaitForResource({[pending] { return pending.IsReady(); }, [pending] { pending.WaitReady(); }});
        _illustration->sprite = engine::ObjectOf(_currentLevelData->Illustration);
    }
    Host->PlayEffect(Audio::Tap_8);
    auto& picture = _illustration->GetTransform();
    // Shrunk to nothing before it is activated, so the picture never shows at full size before it
    // grows.
    picture.SetLocalScale({0, 0, 0});
    _illustration->Owner().SetActive(true);
    engine::DoScale(picture, 1.0f, IllustrationSeconds);

    auto sentence = Host->PlayVoice(_currentLevelData->LevelId);
    co_await engine::Delay(services::audio::LengthOf(sentence));

    auto& row = _grid->GetTransform();
    const glm::vec3 rowPosition = row.Position();
    auto leave = engine::DoMove(row, _gridOutOfScreenPoint->GetTransform().Position(), RowLeavesSeconds);
    co_await *leave;
    _grid->Owner().SetActive(false);
    // The row goes back to its place while hidden; ResetStation only reactivates it, so without
    // this the next sentence would start off screen.
    row.SetPosition(rowPosition);

    auto win = Host->PlayEffect(Audio::Win_7);
    _winCelebration->Begin(*Host);
    co_await engine::Delay(services::audio::LengthOf(win));
    auto praise = Host->PlayVoice(_winAudio.Get());
    co_await engine::Delay(services::audio::LengthOf(praise));
    _smokeParticles->Owner().SetActive(false);
    DisableInput();
}

// The renderer drops the sprite before the asset is released, so it is not left drawing a released
// picture. Either part may be absent: no level is set before the first preparation, and the
// renderer may already be gone at teardown.
void FinalStationBehaviour::LetIllustrationGo() {
    if (auto* shown = _illustration.TryGet()) shown->sprite = {};
    if (_currentLevelData) _currentLevelData->Illustration.Release();
}

void FinalStationBehaviour::ResetStation() {
    // The holders are switched off, not destroyed, and this must happen before the list is
    // cleared, as it records which ones are in use.
    for (auto& holder : _activeHolders)
        if (holder) holder->Owner().SetActive(false);
    _usedHolders = 0;
    _activeHolders.clear();
    _placedCarriages.clear();
    _currentCarriage = {};
    _illustration->Owner().SetActive(false);
    LetIllustrationGo();
    _grid->Clear();
    _grid->Owner().SetActive(true);
    _winCelebration->End();
    ResetFunItems();
}

void FinalStationBehaviour::ResumeAfterHint() {
    Host->Fader().Hide();
    // The _placing test keeps a late hint from reopening the input once the placing is over.
    if (_placing && !IsInputEnabled()) EnableInput();
}

// Moves only the hand; the carriage stays on the train and the sentence is unchanged.
engine::Task<> FinalStationBehaviour::ShowImitationMoveWordHelpAsync() {
    if (!Train || Train->CarriagesCount() < 1) co_return;
    PlayHelpVoice(Audio::Word_box_color);
    PlaceHand(HelpStartPos());
    auto& hand = HelpHand().GetTransform();
    auto& sequence = NewHelpSequence();
    effects::HintHand::AppendGrow(sequence, hand, HandScaleSeconds);
    effects::HintHand::AppendMove(sequence, hand, Flat(HelpEndPos()), 3);
    effects::HintHand::AppendShrink(sequence, hand, HandScaleSeconds);
    // A local reference keeps this sequence alive for the await even if HelpSequence is replaced
    // meanwhile.
    auto running = HelpSequence;
    co_await *running;
    HelpHand().SetActive(false);
}

// On a first launch the hand really carries the first carriage into its gap, under the fader's
// circle; otherwise it only points the way. An empty train ends it at once, since there is no
// first carriage to show.
engine::Task<> FinalStationBehaviour::ShowTutorialHelpAsync(bool firstLaunch) {
    if (!Train || Train->CarriagesCount() < 1) co_return;
    // Set before the first wait, because PlaceCarriagesAsync turns the input back on whenever it
    // finds it off with no tutorial running.
    TutorialMark mark(TutorialRunning);
    DisableInput();
    co_await engine::Delay(1);
    PlayHelpVoice(Audio::Sentences_words_together);
    auto& carriage = Train->FirstCarriage();
    // Only the demonstration that moves the carriage makes it the current one: a hint that only
    // points leaves nothing let go behind it.
    if (firstLaunch) {
        _currentCarriage = engine::Handle<CarriageBehaviour>(&carriage);
        _carriageStartPos = glm::vec2(carriage.GetTransform().Position());
    }
    auto& fader = Host->Fader();
    const glm::vec2 start = HelpStartPos();
    // Both ends are read before anything moves: once the carriage is placed, the first carriage is
    // a different one or none.
    const glm::vec3 end = Flat(HelpEndPos());
    if (firstLaunch) {
        fader.PlaceCircleAtWorldPoint(Flat(start), Host->Camera());
        co_await fader.ShowAsync();
    }
    PlaceHand(start);
    auto& hand = HelpHand().GetTransform();
    auto& sequence = NewHelpSequence();
    if (firstLaunch) sequence.Append(fader.OpenCircle(HandScaleSeconds));
    effects::HintHand::AppendGrow(sequence, hand, HandScaleSeconds);
    std::vector<engine::Handle<engine::SceneObject>> moved;
    if (firstLaunch) moved.emplace_back(&carriage.Owner());
    // Shared by the move step and the callback, so the flag lives as long as either needs it.
    auto released = std::make_shared<bool>(false);
    sequence.Append(MoveWithHand(moved, end, 1.5f, firstLaunch, released));
    if (firstLaunch) {
        engine::Handle<FinalStationBehaviour> self(this);
        // The demonstration drops the carriage by the same path as the child's drag. It needs the
        // holders enabled and the _currentCarriage set above, and the word is then truly placed:
        // of three waiting carriages, two remain.
        sequence.AppendCallback([self, released] {
            *released = true;
            if (!self) return;
            self->EnableHolders(true);
            self->OnObjectReleased();
        });
    }
    effects::HintHand::AppendShrink(sequence, hand, HandScaleSeconds);
    auto running = HelpSequence;
    co_await *running;
    if (firstLaunch) {
        fader.CloseCircle(HandScaleSeconds);
        co_await fader.HideAsync();
    }
    HelpHand().SetActive(false);
    co_await engine::Delay(1);
    EnableInput();
}

}  // namespace games::reading_train
