/*
 * Runs a level from filling the belt to the last opened gift box. Initialize connects belt and
 * drag events to their handlers and StartGameplay picks a box set by its size; after that the
 * events drive the level. Belt events bring in new pieces, a drop ends in
 * CorrectGarbageDroppedInBox or WrongDrop, and the drop that reaches the goal starts
 * PlayEndAnimationAsync. The gift boxes shown there report back through OnPresentOpened and
 * OnPrizeShown, and the latter sets _gamePartFinished. StartGameplay does not zero the counters or
 * drop the gift box listeners, so Reset has to run between levels.
 */
#include "games/sort_garbage/sort_garbage_part.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/sort_garbage/sort_garbage_help.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::sort_garbage {

void BoxesData::Fields(engine::FieldTable<BoxesData>& t) {
    t.Add("boxBehaviours", &BoxesData::BoxBehaviours).Required();
    t.Add("presentBoxBehaviours", &BoxesData::PresentBoxBehaviours).Required();
}

// Initialize and StartGameplay use the component handles without null checks, which leans on
// Required() here.
void SortGarbageGamePart::Fields(engine::FieldTable<SortGarbageGamePart>& t) {
    t.Add("garbageItemPrefab", &SortGarbageGamePart::_garbageItemPrefab).Required();
    t.Add("conveyorBehaviour", &SortGarbageGamePart::_conveyorBehaviour).Required();
    t.Add("tiboBehaviour", &SortGarbageGamePart::_tiboBehaviour).Required();
    t.Add("sortGarbageHelperController", &SortGarbageGamePart::_sortGarbageHelperController).Required();
    t.Add("progressBar", &SortGarbageGamePart::_progressBar).Required();
    t.Add("fader", &SortGarbageGamePart::_fader).Required();
    t.Add("garbageInputBlocker", &SortGarbageGamePart::_garbageInputBlocker).Required();
    t.Add("boxesData", &SortGarbageGamePart::_boxesData).Required();
}

// Must run before StartGameplay, which needs the factory and the bar's resting place made here.
// The host handle is stored first because the helper and the factory are given it.
void SortGarbageGamePart::Initialize(engine::Handle<GamePartHost> game) {
    _game = std::move(game);
    _sortGarbageHelperController->Initialize(_game);
    _garbageFactory = std::make_unique<GarbageFactory>(_garbageItemPrefab->Owner(), Owner(), _game);
    _sortGarbageInputController = std::make_unique<SortGarbageInputController>(_game->SharedInput());
    _sortGarbageInputController->SetBlocker(_garbageInputBlocker);
    // Read while the bar still stands where the scene put it; PlaceProgressBar(false) below moves
    // it, and the slide into view ends at this stored place. It is the parent that moves, so the
    // bar travels together with whatever else hangs on that holder.
    _startProgressBarPosition = _progressBar->Owner().Parent()->GetTransform().LocalPosition();
    // OnDestroyed removes these by index, so their order matters: 0 and 1 belong to the input
    // controller, 2 and 3 to the belt.
    _listeners = {
        _sortGarbageInputController->GarbageItemStartDrag().Add(this, &SortGarbageGamePart::OnGarbageItemStartDrag),
        _sortGarbageInputController->GarbageItemDropped().Add(this, &SortGarbageGamePart::OnGarbageItemDropped),
        _conveyorBehaviour->FreePointMovedOnStart().Add(this, &SortGarbageGamePart::OnFreePointMovedOnStart),
        _conveyorBehaviour->OccupiedPointMovedOnStart().Add(this, &SortGarbageGamePart::OnOccupiedPointMovedOnStart)};
    for (const auto& set : _boxesData)
        for (const auto& present : set.PresentBoxBehaviours)
            if (present) present->Owner().SetActive(false);
    _garbageInputBlocker->SetActive(false);
    PlaceProgressBar(false);
}

// A count of 4 shows that Initialize got as far as adding its listeners. The belt and the gift
// boxes are separate components that may already be gone, so their handles are tested before use.
// The input controller is disposed and released only after its listeners are removed, as the
// removal goes through it.
void SortGarbageGamePart::OnDestroyed() {
    if (_sortGarbageInputController && _listeners.size() == 4) {
        _sortGarbageInputController->GarbageItemStartDrag().Remove(_listeners[0]);
        _sortGarbageInputController->GarbageItemDropped().Remove(_listeners[1]);
    }
    if (_conveyorBehaviour && _listeners.size() == 4) {
        _conveyorBehaviour->FreePointMovedOnStart().Remove(_listeners[2]);
        _conveyorBehaviour->OccupiedPointMovedOnStart().Remove(_listeners[3]);
    }
    _listeners.clear();
    for (auto& listeners : _presentListeners)
        if (listeners.present) {
            listeners.present->PresentOpened().Remove(listeners.opened);
            listeners.present->PrizeShown().Remove(listeners.shown);
        }
    _presentListeners.clear();
    if (_sortGarbageInputController) _sortGarbageInputController->Dispose();
    _sortGarbageInputController.reset();
    _garbageFactory.reset();
}

// Above the camera's view by ProgressAwayMargin, however tall the view of the screen's shape is; the
// bar's holder is not scaled.
glm::vec3 SortGarbageGamePart::ProgressBarAwayPosition() const {
    auto& bar = _progressBar->Owner().Parent()->GetTransform();
    // World height minus local height gives the world height of the bar's holder, which turns a
    // world height into a local one. With the camera at 0, an orthographic size of 5, a margin of
    // 1 and a holder at 4, the local height is 0 + 5 + 1 - 4 = 2, which puts the bar at 6 in the
    // world, one unit above the view.
    const float holderY = bar.Position().y - bar.LocalPosition().y;
    const auto& camera = _game->Camera();
    glm::vec3 away = _startProgressBarPosition;
    away.y = camera.GetTransform().Position().y + camera.OrthographicSize() + ProgressAwayMargin - holderY;
    return away;
}

void SortGarbageGamePart::PlaceProgressBar(bool inView) {
    _progressBar->Owner().Parent()->GetTransform().SetLocalPosition(inView ? _startProgressBarPosition
                                                                           : ProgressBarAwayPosition());
}

float SortGarbageGamePart::Progress() const { return _progressBar->style.fillAmount; }
// The fill is a fraction, so a value outside 0 to 1 is cut to the nearer end: 1.1 gives a full
// bar.
void SortGarbageGamePart::SetProgress(float value) { _progressBar->style.fillAmount = std::clamp(value, 0.0f, 1.0f); }

// The blocker object's own active flag is the whole state: the last correct drop turns it on,
// Initialize and Reset turn it off.
bool SortGarbageGamePart::IsInputBlocked() const { return _garbageInputBlocker->ActiveSelf(); }

// The number of boxes is the key of a set, so no two sets in the scene should have the same size.
// Returns null when no set has that many boxes; the pointer leads into _boxesData and is not owned
// by the caller.
const BoxesData* SortGarbageGamePart::SetOf(int boxes) const {
    for (const auto& set : _boxesData)
        if (static_cast<int>(set.BoxBehaviours.size()) == boxes) return &set;
    return nullptr;
}

// A missing box set is reported before anything changes. ChooseMaterials can also throw, by then
// with the difficulty, the piece counts and the bar's place already written, but before a box is
// touched or _sorting is set.
void SortGarbageGamePart::StartGameplay(const DifficultyData& difficulty, const LevelData& level, bool firstLaunch,
                                        bool firstLaunchInSession) {
    const auto* set = SetOf(difficulty.BoxesAmount);
    // The gift boxes must match the boxes in number because SetupBoxes reaches for gift box i of
    // the chosen set without a bounds check.
    if (!set || set->PresentBoxBehaviours.size() != set->BoxBehaviours.size())
        throw std::invalid_argument(
            fmt::format("The scene has no set of {} boxes with their gift boxes", difficulty.BoxesAmount));
    _difficultyData = difficulty;
    PlaceProgressBar(false);
    // Drawn once and kept for the level: the same number sizes the belt's holder points and the
    // first batch of pieces below.
    _itemsOnScreenAmount = difficulty.ItemsOnScreenAmount.GetRandomValue();
    _selection.SetCorrectItemsCap(difficulty.CorrectItemsAmount.GetRandomValue());
    _itemsToCollect = difficulty.ItemToCollectAmount;
    ChooseMaterials(level);
    SetupBoxes(level);
    auto& bar = _progressBar->Owner().Parent()->GetTransform();
    engine::DoLocalMove(bar, _startProgressBarPosition, ProgressSlideSeconds)->SetTarget(Owner());
    // The points have to exist before the loop below attaches a piece for each of them, and the
    // pieces in turn need the selection made by ChooseMaterials.
    _conveyorBehaviour->GenerateHolderPoints(_itemsOnScreenAmount);
    _sortGarbageHelperController->RegisterConveyorHelpers();
    for (int i = 0; i < _itemsOnScreenAmount; ++i) CreateRandomGarbageItem();
    _sorting = true;
    // On a first launch the belt is not set moving here; that is left to EnableConveyorMovement,
    // so the tutorial can show its move on a still belt.
    if (firstLaunch) {
        _conveyorBehaviour->MoveHolderPointForTutorial();
        // The tutorial's still belt has its first pieces in view from its first frame.
        for (auto* item : _garbageFactory->Items())
            if (!item->IsFree()) item->ShowPicture();
    } else {
        _conveyorBehaviour->SetEnabledMovement(true);
    }
    // Started without being awaited: StartGameplay returns at once and the tutorial waits and
    // plays alongside the level.
    foundation::FrameTaskExtensions::Run(
        _sortGarbageHelperController->LaunchTutorialAsync(firstLaunch, firstLaunchInSession));
}

// Checks that each chosen type has at least one prize, since SetupBoxes uses the gift list without
// a null check and draws a random index from it, which needs a non-empty list.
void SortGarbageGamePart::ChooseMaterials(const LevelData& level) {
    _selection.Choose(level, _difficultyData.BoxesAmount);
    for (const auto& box : _selection.Boxes()) {
        const auto* gifts = level.GiftsOf(box.Type);
        if (!gifts || gifts->MaterialsData.empty())
            throw std::invalid_argument(fmt::format("No prizes configured for type {}.", engine::EnumName(box.Type)));
    }
}

// Walks all the sets, not just the chosen one, so that boxes left over from a level with another
// number of boxes are switched off. Box i takes entry i of the selection, and its prize is drawn
// from the gifts of that entry's type.
void SortGarbageGamePart::SetupBoxes(const LevelData& level) {
    _prizeNames.clear();
    // Decoded side by side, as each box then makes its own.
    for (const auto& box : _selection.Boxes()) box.Data.Sprite.Prefetch();
    bool first = true;
    for (const auto& set : _boxesData) {
        const bool chosen = static_cast<int>(set.BoxBehaviours.size()) == _difficultyData.BoxesAmount;
        for (size_t i = 0; i < set.BoxBehaviours.size(); ++i) {
            auto& box = set.BoxBehaviours[i];
            // Gift boxes are hidden in every set before the boxes are looked at;
            // PlayEndAnimationAsync shows those of the chosen set. The size check is for the other
            // sets, whose two lists StartGameplay has not compared.
            if (i < set.PresentBoxBehaviours.size() && set.PresentBoxBehaviours[i])
                set.PresentBoxBehaviours[i]->Owner().SetActive(false);
            if (!box) continue;
            box->Owner().SetActive(chosen);
            if (!chosen) continue;
            const auto& material = _selection.Boxes()[i];
            box->Initialize(material.Data.Sprite, material.Type, _game);
            box->PlayStartAnimation();
            const auto& prizes = level.GiftsOf(material.Type)->MaterialsData;
            const auto& prize =
                prizes[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(prizes.size())))];
            _prizeNames.push_back(prize.Sprite.Name());
            auto& present = set.PresentBoxBehaviours[i];
            // The flag is true for the first gift box set up and false for the others. The later
            // ones get their inactivity timer from OnPresentOpened instead.
            present->Initialize(prize.Sprite, _game, first);
            first = false;
            engine::Handle<PresentBoxBehaviour> handle = present;
            // The handle is kept with both listener ids so that Reset or OnDestroyed can remove
            // them. Without that removal a second level would add another pair, and each opened
            // gift box would be counted twice.
            _presentListeners.push_back({handle,
                                         present->PresentOpened().Add(this, &SortGarbageGamePart::OnPresentOpened),
                                         present->PrizeShown().Add(this, &SortGarbageGamePart::OnPrizeShown)});
        }
    }
}

// One name per box in box order, so a type shared by two boxes is listed twice.
std::vector<std::string> SortGarbageGamePart::CorrectMaterials() const {
    std::vector<std::string> names;
    for (const auto& box : _selection.Boxes()) names.push_back(engine::EnumName(box.Type));
    return names;
}

// Used both for the first filling and for each replacement, so every piece on the belt comes from
// _selection.Next(), which decides the mix.
void SortGarbageGamePart::CreateRandomGarbageItem() {
    const GarbagePick pick = _selection.Next();
    auto& item = _garbageFactory->Create(pick.Data.Sprite, pick.Type);
    _conveyorBehaviour->AttachItemToPoint(item.Owner());
}

void SortGarbageGamePart::OnFreePointMovedOnStart() { CreateRandomGarbageItem(); }

// A piece that was not picked up in time is swapped for a new one. It leaves its point before it
// returns to the pool, so that no pooled piece is still tied to the belt, and its picture is read
// for the selection before the pool takes it back. An object without a GarbageItem, or null, is
// ignored.
void SortGarbageGamePart::OnOccupiedPointMovedOnStart(engine::SceneObject* object) {
    auto* item = object ? object->GetComponent<GarbageItem>() : nullptr;
    if (!item) return;
    _conveyorBehaviour->DetachItemFromPoint(item->Owner());
    _selection.Left(item->Picture());
    _garbageFactory->Return(*item);
    CreateRandomGarbageItem();
}

void SortGarbageGamePart::OnGarbageItemStartDrag(GarbageItem* item) {
    _sortGarbageHelperController->ResetAllActions();
    // Where the piece was picked up, not where it is dropped, decides the belt's speed change
    // later, so the place is stored before the piece starts to follow the finger.
    _itemStartDragPosition = glm::vec2(item->GetTransform().Position());
    // Only the holder lets go here. The point is released by DetachItemFromPoint once the piece
    // has finished hiding, in the callbacks of the two drop outcomes.
    _conveyorBehaviour->DetachItemFromHolder(item->Owner());
    item->SetHigherSortingLayer();
    _game->Vibrate();
    _game->PlayEffect(engine::EnumKey(SortGarbageAudioEnum::Tap_7));
}

// The first collider found that belongs to a box judges the drop, even if the circle touches a
// second box; colliders of other objects are passed over. A drop that touches no box counts as
// wrong, the same as a drop into the wrong box.
void SortGarbageGamePart::OnGarbageItemDropped(GarbageItem* item) {
    _sortGarbageHelperController->ResetAllActions();
    const glm::vec2 at(item->GetTransform().Position());
    auto colliders = engine::PhysicsWorld::Current().OverlapCircle(at, DropDetectionRadius);
    // Switched off after the overlap query, so the piece cannot be grabbed again while it hides.
    item->SetActiveCollider(false);
    for (auto* collider : colliders) {
        auto* box = collider->Owner().GetComponent<BoxBehaviour>();
        // The collider may sit on a child of the box, so the parent is tried as well, one level
        // up.
        if (!box && collider->Owner().Parent()) box = collider->Owner().Parent()->GetComponent<BoxBehaviour>();
        if (!box) continue;
        if (box->GarbagePicture() == item->Picture())
            CorrectGarbageDroppedInBox(*item, *box);
        else
            WrongDrop(*item);
        return;
    }
    WrongDrop(*item);
}

void SortGarbageGamePart::ReturnToPool(GarbageItem& item) {
    _conveyorBehaviour->DetachItemFromPoint(item.Owner());
    _garbageFactory->Return(item);
}

// Also open to the hints, which can bring a piece here without OnGarbageItemDropped; that is why
// the collider is switched off again. The count goes up at once, while the piece itself is dealt
// with when the box has finished hiding it.
void SortGarbageGamePart::CorrectGarbageDroppedInBox(GarbageItem& item, BoxBehaviour& box) {
    ++_collectedItemsCount;
    _game->PlayEffect(engine::EnumKey(SortGarbageAudioEnum::Tap_8));
    _game->Vibrate();
    item.SetActiveCollider(false);
    // The callback runs later, when the level or the piece may be gone, so it holds handles and
    // tests them instead of keeping plain pointers.
    engine::Handle<SortGarbageGamePart> self(this);
    engine::Handle<GarbageItem> handle(&item);
    box.HideGarbageInBox(item.Owner(), [self, handle] {
        if (!self || !handle) return;
        handle->SetDefaultSortingLayer();
        self->_selection.Left(handle->Picture());
        // The count is compared when the hiding ends, not when the piece was dropped. If the last
        // piece is dropped while an earlier one is still sinking in, the earlier one takes this
        // branch too.
        if (self->_collectedItemsCount >= self->_itemsToCollect) {
            // The last piece stays in the box, out of sight, until the level is cleared.
            handle->GetTransform().SetLocalScale(glm::vec3(0));
            self->_conveyorBehaviour->DetachItemFromPoint(handle->Owner());
        } else {
            self->ReturnToPool(handle.Get());
        }
    });
    _tiboBehaviour->PlayCorrectAnimation();
    // Quick drops can overlap the fill animation, and two tweens writing the same fill would pull
    // against each other. The new one starts from the fill shown now, so the bar goes on without a
    // jump: with 12 pieces to collect, the third drop leads it to 3 / 12 = 0.25.
    if (_progressTween) _progressTween->Kill(false);
    _progressTween = engine::Tween::To([self] { return self ? self->Progress() : 0.0f; },
                                       [self](float value) {
                                           if (self) self->SetProgress(value);
                                       },
                                       static_cast<float>(_collectedItemsCount) / static_cast<float>(_itemsToCollect),
                                       ProgressFillSeconds);
    _progressTween->SetTarget(Owner());
    // A piece picked up at x = 2.5 slows the belt down; one picked up at x = -1, or at exactly 0,
    // speeds it up.
    if (_itemStartDragPosition.x > 0)
        _conveyorBehaviour->DecreaseSpeed();
    else
        _conveyorBehaviour->IncreaseSpeed();
    // The count grows by one per call, so the equality holds for a single drop and the end
    // animation starts once. The blocker goes on before it starts, to keep further pieces from
    // being dragged while it plays.
    if (_collectedItemsCount == _itemsToCollect) {
        _sorting = false;
        _garbageInputBlocker->SetActive(true);
        foundation::FrameTaskExtensions::Run(PlayEndAnimationAsync());
    }
}

// The selection is told at once that the picture is gone, while a correct drop tells it only after
// the piece is hidden. The piece keeps its raised sorting layer until it has vanished, then goes
// back to the pool.
void SortGarbageGamePart::WrongDrop(GarbageItem& item) {
    _selection.Left(item.Picture());
    _game->VibrateError();
    _tiboBehaviour->PlayWrongAnimation();
    engine::Handle<SortGarbageGamePart> self(this);
    engine::Handle<GarbageItem> handle(&item);
    item.PlayHideAnimation([self, handle] {
        if (!self || !handle) return;
        handle->SetDefaultSortingLayer();
        self->ReturnToPool(handle.Get());
    });
}

// Each co_await holds back the next step: the bar leaves, the scene dims, the boxes are pressed,
// then the gift boxes appear. The conveyor hints are withdrawn first so that none of them plays
// over this.
engine::Task<> SortGarbageGamePart::PlayEndAnimationAsync() {
    _sortGarbageHelperController->UnregisterAllHelpers();
    _conveyorBehaviour->SetEnabledMovement(false);
    _garbageFactory->SetSizeForAllItems(glm::vec3(0), EndShrinkSeconds);
    auto slide = engine::DoLocalMove(_progressBar->Owner().Parent()->GetTransform(), ProgressBarAwayPosition(),
                                     EndProgressSeconds);
    slide->SetTarget(Owner());
    co_await *slide;
    _fader->Owner().SetActive(true);
    auto dim = engine::DoFade(*_fader, EndFaderAlpha, EndFaderSeconds);
    dim->SetEase(engine::Ease::InCubic);
    dim->SetTarget(Owner());
    co_await *dim;
    const auto* set = SetOf(_difficultyData.BoxesAmount);
    if (!set) co_return;
    // The boxes are pressed together: all but the last are started without waiting, and the last
    // is awaited to time the steam. Writing i + 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < set->BoxBehaviours.size(); ++i)
        foundation::FrameTaskExtensions::Run(set->BoxBehaviours[i]->PlayPressAnimationAsync());
    co_await set->BoxBehaviours.back()->PlayPressAnimationAsync();
    _game->PlayEffect(engine::EnumKey(SortGarbageAudioEnum::Steam));
    co_await engine::Delay(AfterSteamSeconds);
    for (const auto& present : set->PresentBoxBehaviours) present->Owner().SetActive(true);
    co_await engine::Delay(AfterGiftsShownSeconds);
    for (const auto& present : set->PresentBoxBehaviours) present->PlayStartAnimation();
    // The hints are reset before the gift box hint is offered, so it starts from a clean state.
    _game->Hints().ResetAll();
    _sortGarbageHelperController->RegisterPresentHelper();
}

// Gift boxes can be opened out of order, so the count only suggests which one is next. With three
// of them, the first opening starts the timer of index 1; if index 1 was the one opened, no timer
// is started.
void SortGarbageGamePart::OnPresentOpened() {
    ++_presentsOpenedCount;
    const auto* set = SetOf(_difficultyData.BoxesAmount);
    if (!set) return;
    const auto& presents = set->PresentBoxBehaviours;
    if (_presentsOpenedCount < static_cast<int>(presents.size())) {
        auto& next = presents[static_cast<size_t>(_presentsOpenedCount)];
        if (!next->IsOpened()) foundation::FrameTaskExtensions::Run(next->StartInactivityTimerAsync());
    }
    // With nothing left to open, the hints go and input is locked while the prizes are shown.
    // Reset unlocks it.
    if (_presentsOpenedCount == _difficultyData.BoxesAmount) {
        _sortGarbageHelperController->UnregisterAllHelpers();
        _game->Input().SetIsLock(true);
    }
}

// The level is finished when the prizes have been shown, not when the boxes are opened, so the
// last prize's animation is not cut off.
void SortGarbageGamePart::OnPrizeShown() {
    ++_presentsShownCount;
    if (_presentsShownCount == _difficultyData.BoxesAmount) _gamePartFinished = true;
}

// Looks for a piece matching the first box, then one for the first box of a different type. For
// boxes of types A, A, B it tries A and then B, without searching for A twice. Null means there is
// no piece to point at.
GarbageItem* SortGarbageGamePart::GetCorrectGarbageItem() const {
    const auto& boxes = _selection.Boxes();
    if (boxes.empty() || !_garbageFactory) return nullptr;
    if (auto* item = _garbageFactory->GetItemFromPoolWithSameSpriteClosestToCenter(boxes.front().Data.Picture()))
        return item;
    for (const auto& box : boxes)
        if (box.Type != boxes.front().Type)
            return _garbageFactory->GetItemFromPoolWithSameSpriteClosestToCenter(box.Data.Picture());
    return nullptr;
}

BoxBehaviour* SortGarbageGamePart::GetBoxBehaviourWithCorrectMaterialType(MaterialType type) const {
    for (const auto& set : _boxesData)
        for (const auto& box : set.BoxBehaviours)
            if (box && box->CorrectMaterialType() == type) return box.TryGet();
    return nullptr;
}

// Recognises the set in play by a box that holds the first selected type, then returns its first
// unopened gift box. Null when nothing is selected or all are open.
PresentBoxBehaviour* SortGarbageGamePart::GetPresentBoxBehaviour() const {
    const auto& boxes = _selection.Boxes();
    if (boxes.empty()) return nullptr;
    for (const auto& set : _boxesData) {
        bool holds = false;
        for (const auto& box : set.BoxBehaviours)
            if (box && box->CorrectMaterialType() == boxes.front().Type) holds = true;
        if (!holds) continue;
        for (const auto& present : set.PresentBoxBehaviours)
            if (present && !present->IsOpened()) return present.TryGet();
    }
    return nullptr;
}

void SortGarbageGamePart::EnableConveyorMovement() { _conveyorBehaviour->SetEnabledMovement(true); }

// In the order of the set, which is also the order of the selection. Empty when no set fits the
// current difficulty.
std::vector<BoxBehaviour*> SortGarbageGamePart::ActiveBoxes() const {
    std::vector<BoxBehaviour*> boxes;
    if (const auto* set = SetOf(_difficultyData.BoxesAmount))
        for (const auto& box : set->BoxBehaviours) boxes.push_back(box.TryGet());
    return boxes;
}

std::vector<PresentBoxBehaviour*> SortGarbageGamePart::ActivePresents() const {
    std::vector<PresentBoxBehaviour*> presents;
    if (const auto* set = SetOf(_difficultyData.BoxesAmount))
        for (const auto& present : set->PresentBoxBehaviours) presents.push_back(present.TryGet());
    return presents;
}

// Brings the scene back to how it was before StartGameplay, which relies on these zeroed counters.
// The gift box listeners go first, so an event raised while a gift box resets cannot reach the
// counters.
void SortGarbageGamePart::Reset() {
    for (auto& listeners : _presentListeners)
        if (listeners.present) {
            listeners.present->PresentOpened().Remove(listeners.opened);
            listeners.present->PrizeShown().Remove(listeners.shown);
        }
    _presentListeners.clear();
    for (const auto& set : _boxesData)
        for (const auto& present : set.PresentBoxBehaviours)
            if (present) present->Reset();
    _game->Input().SetIsLock(false);
    if (_garbageFactory) _garbageFactory->ReturnAll();
    PlaceProgressBar(false);
    _conveyorBehaviour->Reset();
    _gamePartFinished = false;
    _sorting = false;
    for (const auto& set : _boxesData)
        for (const auto& box : set.BoxBehaviours)
            if (box) box->Reset();
    _selection.Clear();
    _collectedItemsCount = 0;
    _presentsShownCount = 0;
    _presentsOpenedCount = 0;
    // Stopped before the fill is zeroed; a tween still running would write its own value over the
    // 0 on the next frame.
    if (_progressTween) _progressTween->Kill(false);
    SetProgress(0);
    _fader->style.tint.a = 0;
    _fader->Owner().SetActive(false);
    _garbageInputBlocker->SetActive(false);
    _prizeNames.clear();
    // Undoes the end animation's shrinking to zero, with no duration, so that pieces used in the
    // next level are not left invisible.
    if (_garbageFactory) _garbageFactory->SetSizeForAllItems(glm::vec3(1), 0);
}

}  // namespace games::sort_garbage
