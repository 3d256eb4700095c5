/*
 * Follows one chip at a time from touch to drop. A touch picks a chip from the chips map, dragging
 * moves it, and letting go compares it with the slots it overlaps, which ends in a placement, a
 * return or a timed wait. _draggedChip links these steps and stays set during the wait, so the
 * chip can be taken again. Initialize must supply the maps and SetEnabled(true) must follow before
 * touches have an effect. Progress is a single count, _indexToPlace, so slots are filled strictly
 * in word order.
 */
#include "games/spell_the_word/letters_placer.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

namespace games::spell_the_word {

LettersPlacer::LettersPlacer(engine::Ref<engine::TaskScope> scope, std::shared_ptr<IGamePlayInput> input,
                             uint32_t layerMask)
    : ScopedObject(std::move(scope)), _input(std::move(input)), _layerMask(layerMask) {
    // The listeners hold a handle and check it, so a touch raised after the placer is gone does
    // nothing.
    engine::Handle<LettersPlacer> self(this);
    _downListener = _input->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
        if (self.IsAlive()) self->OnFingerDown(hit, hit2D, ray);
    });
    _dragListener =
        _input->Drag().Add([self](float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (self.IsAlive()) self->OnDrag(distance, hit, hit2D, ray);
        });
    _upListener = _input->FingerUp().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
        if (self.IsAlive()) self->OnFingerUp(hit, hit2D, ray);
    });
}

LettersPlacer::~LettersPlacer() { Dispose(); }

// May run more than once, since the destructor calls it too: the input is released on the first
// pass, so the listeners are removed only once.
void LettersPlacer::Dispose() {
    if (_input) {
        _input->FingerDown().Remove(_downListener);
        _input->Drag().Remove(_dragListener);
        _input->FingerUp().Remove(_upListener);
        _input.reset();
    }
    _downListener = _dragListener = _upListener = 0;
    CancelTimeOut();
    if (_movingSequence) _movingSequence->Kill(false);
    _movingSequence = {};
    _enabled = false;
}

// Only the pointers are kept, so both maps must outlive their use here. The count starts again at
// zero.
void LettersPlacer::Initialize(const ChipMap* slots, const ChipMap* chips) {
    _slots = slots;
    _chipsToSet = chips;
    _indexToPlace = 0;
}

void LettersPlacer::SetEnabled(bool enabled) {
    // Repeating the current state must not drop the chip in the child's hand; a real change in
    // either direction lets it go.
    if (enabled == _enabled) return;
    _enabled = enabled;
    Reset();
}

void LettersPlacer::Reset() {
    if (_draggedChip) {
        _draggedChip->SetDrawingOrder(ChipDefaultOrder);
        _draggedChip->GetTransform().SetLocalScale(glm::vec3(1));
    }
    _draggedChip = {};
}

// Counts a chip without recording which one, so chips placed at the start must be the word's first
// letters: after two calls the next slot is index 2. It raises no events, even when it places the
// last letter.
void LettersPlacer::PlaceChipOnStart(LetterChip& chip) {
    ++_indexToPlace;
    chip.GetTransform().SetLocalScale(glm::vec3(1));
    chip.EnableInteraction(false);
    Reset();
}

bool LettersPlacer::IsWaiting() const { return _dragTimeOut.IsValid() && !_dragTimeOut.IsDone(); }

// Compares the chips themselves and not their letters, so two chips with the same letter keep
// separate indexes. A chip that isn't in the map gives -1.
int LettersPlacer::IndexIn(const ChipMap& map, const LetterChip& chip) {
    for (size_t i = 0; i < map.size(); ++i)
        if (map[i].first.TryGet() == &chip) return static_cast<int>(i);
    return -1;
}

void LettersPlacer::OnFingerDown(GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (!_enabled || !_chipsToSet) return;
    const glm::vec2 at(ray.origin.x, ray.origin.y);
    LetterChip* touched = nullptr;
    int index = -1;
    for (auto* collider : engine::PhysicsWorld::Current().OverlapPoint(at, _layerMask)) {
        auto* chip = collider->Owner().GetComponent<LetterChip>();
        // Slots are LetterChips as well, so having the component isn't enough: only a member of
        // the chips map can be picked up.
        if (chip && (index = IndexIn(*_chipsToSet, *chip)) >= 0) {
            touched = chip;
            break;
        }
    }
    if (!touched) return;
    // The waiting chip was touched again, so only its timer ends and the drag goes on.
    if (_draggedChip.TryGet() == touched) {
        CancelTimeOut();
    } else if (_draggedChip) {
        // Another chip waits where it was let go: it goes back at once, without a mistake.
        CancelTimeOut();
        ReturnChipToPos(_draggedChip.Get(), _draggedChipStartPosition, false);
    }
    // A chip still flying to its place stops where the finger took it.
    touched->StopMotion();
    touched->SetGlow(false);
    _draggedChip = touched;
    _draggedLetter = (*_chipsToSet)[static_cast<size_t>(index)].second;
    // Order 11 against the default 10 draws the held chip over the others.
    _draggedChip->SetDrawingOrder(ChipActiveOrder);
    _draggedChipStartPosition = touched->Position();
    _letterPicked.Raise(_draggedLetter);
}

void LettersPlacer::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (!_enabled || !_draggedChip) return;
    _draggedChip->SetPosition(glm::vec2(ray.origin.x, ray.origin.y));
}

void LettersPlacer::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (!_enabled || !_draggedChip || !_slots) return;
    auto& chip = _draggedChip.Get();
    bool touchedSlot = false;
    bool wrong = false;
    // The box has the chip's full size, so it can cover several slots as well as loose chips and
    // the dragged chip itself; IndexIn drops all that aren't slots.
    for (auto* collider : engine::PhysicsWorld::Current().OverlapBox(chip.Position(), chip.Size(), 0, _layerMask)) {
        auto* slot = collider->Owner().GetComponent<LetterChip>();
        if (!slot) continue;
        const int index = IndexIn(*_slots, *slot);
        if (index < 0) continue;
        touchedSlot = true;
        // Letters are compared, not chips, so in a word like ANNA either N fits slot 1. The index
        // must match too: with slot 1 next, an N dropped on slot 2 alone is wrong.
        if ((*_slots)[static_cast<size_t>(index)].second == _draggedLetter && index == _indexToPlace) {
            chip.SetPosition(slot->Position());
            PlaceChip(chip);
            return;
        }
        // Only noted here, because a later collider may still be the right slot; a chip lying
        // across a wrong slot and the right one is placed.
        wrong = true;
    }
    if (wrong) {
        _wrongPlacement.Raise();
        // Checked again because a listener of the event may have called Reset or SetEnabled, which
        // empties _draggedChip.
        if (_draggedChip) ReturnChipToPos(_draggedChip.Get(), _draggedChipStartPosition, true);
        return;
    }
    // A wait already running is left to finish instead of being started afresh.
    if (!touchedSlot && !IsWaiting()) {
        _dragTimeOut = DragTimeOutAsync();
        _dragTimeOut.Forget();
    }
}

engine::Task<> LettersPlacer::DragTimeOutAsync() {
    engine::Handle<LetterChip> chip = _draggedChip;
    if (chip) chip->SetGlow(true);
    co_await engine::Delay(EndDragTimeOut);
    _releasedEarly.Raise();
    // The event before this can also let the chip go, so the handle is read anew. The return is
    // without a shake, as this is no mistake.
    if (_draggedChip) ReturnChipToPos(_draggedChip.Get(), _draggedChipStartPosition, false);
}

void LettersPlacer::CancelTimeOut() {
    if (_dragTimeOut.IsValid() && !_dragTimeOut.IsDone()) _dragTimeOut.Cancel();
    _dragTimeOut = {};
}

// The count moves on before the events are raised, so listeners see the new IndexToPlace. With
// three chips, the third placement makes it 3 and raises LetterPlaced first, then
// AllLettersPlaced.
void LettersPlacer::PlaceChip(LetterChip& chip) {
    CancelTimeOut();
    chip.SetGlow(false);
    _draggedChip = {};
    PlaceChipOnStart(chip);
    _letterPlaced.Raise(&chip);
    if (_chipsToSet && _indexToPlace >= static_cast<int>(_chipsToSet->size())) _allLettersPlaced.Raise();
}

void LettersPlacer::ReturnChipToPos(LetterChip& chip, glm::vec2 startPosition, bool wrong) {
    if (_draggedChip) _draggedChip->SetGlow(false);
    _draggedChip = {};
    auto& transform = chip.GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    if (wrong) {
        // The two shakes run together and the way back starts after them; the turn is up to 0.3 *
        // 90 = 27 about z.
        sequence
            ->Append(engine::DoShakePosition(transform, glm::vec3(ShakeStrength), ShakeSeconds, ShakeVibrato,
                                             ShakeRandomness))
            .Join(engine::DoShakeRotation(transform, glm::vec3(0, 0, ShakeStrength * 90), ShakeSeconds, ShakeVibrato,
                                          ShakeRandomness));
    }
    auto move = foundation::TweenExtensions::DoMoveWithSpeed(transform, glm::vec3(startPosition, 0), ReturnSpeed);
    move->SetEase(engine::Ease::OutCubic);
    sequence->Append(*move);
    // The chip may be destroyed before the sequence ends, so the callback holds a handle and not
    // the reference.
    engine::Handle<LetterChip> returned(&chip);
    sequence->OnComplete([returned] {
        if (!returned) return;
        returned->SetDrawingOrder(ChipDefaultOrder);
        returned->GetTransform().SetLocalScale(glm::vec3(1));
        returned->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        returned->EnableInteraction(true);
    });
    // The chip owns its motion so that picking it up again can stop it; the placer keeps the
    // latest sequence so that Dispose can end it.
    chip.SetMotion(sequence);
    _movingSequence = sequence;
}

}  // namespace games::spell_the_word
