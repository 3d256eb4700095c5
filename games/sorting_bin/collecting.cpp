/*
 * Deals litter onto the spots of a zone, follows a piece through drag and release, and runs the
 * level from the first zone to the second. A dropped piece ends in MoveCurrentItemToPackAsync,
 * which takes it off _takenPlaceholders, or in BackItemToPlaceholderAsync, which sends it home.
 * PlayAsync waits for that list to become empty before it moves on. The field reports through
 * events, and the controller answers them with sound, vibration and hints. SetItems has to come
 * before StartFirstZone, because both zones take their share from the count it stores.
 */
#include "games/sorting_bin/collecting.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::sorting_bin {

// --- Tibo with his bag.

void CollectingTiboController::Fields(engine::FieldTable<CollectingTiboController>& t) {
    t.Add("skeletonAnimationObject", &CollectingTiboController::_skeletonAnimationObject).Required();
    t.Add("packTransform", &CollectingTiboController::_packTransform).Required();
    t.Add("moveController", &CollectingTiboController::_moveController).Required();
    t.Add("idleAnimationKey", &CollectingTiboController::_idleAnimationKey);
    t.Add("collectAnimationKey", &CollectingTiboController::_collectAnimationKey);
    t.Add("walkAnimationKey", &CollectingTiboController::_walkAnimationKey);
}

// Gives an empty Ref when the skeleton has no data, so callers have to test the result before
// using it.
engine::Ref<engine::TrackEntry> CollectingTiboController::PlayAnimation(const std::string& name, bool loop) {
    if (!_skeletonAnimationObject->HasData()) return {};
    return _skeletonAnimationObject->State().SetAnimation(0, name, loop);
}

void CollectingTiboController::PlayCollectAnimation() {
    foundation::FrameTaskExtensions::Run(PlayAnimationWithIdleAsync(_collectAnimationKey));
}

// The name is taken by value because the coroutine runs on after its caller returns, and its frame
// needs its own copy across the Delay.
engine::Task<> CollectingTiboController::PlayAnimationWithIdleAsync(std::string name) {
    auto entry = PlayAnimation(name, false);
    co_await engine::Delay(entry ? entry->Duration() : 0);
    // Tibo may have set off in the meantime. The last piece of the first zone starts this
    // animation and also lets PlayAsync begin the walk; going idle here would replace the looping
    // walk while he is still moving.
    if (!_moveController->Moving()) PlayAnimation(_idleAnimationKey, true);
}

engine::Task<> CollectingTiboController::MoveToAsync(glm::vec3 point) {
    PlayAnimation(_walkAnimationKey, true);
    co_await _moveController->MoveToPointAsync(point, 0);
    PlayAnimation(_idleAnimationKey, true);
}

// --- The field.

void ZoneData::Fields(engine::FieldTable<ZoneData>& t) { t.Add("placeholders", &ZoneData::Placeholders).Required(); }

void CollectingGameField::Fields(engine::FieldTable<CollectingGameField>& t) {
    t.Inherit<BaseGameField>();
    t.Add("zones", &CollectingGameField::_zones).Required();
    t.Add("secondZoneTiboPlace", &CollectingGameField::_secondZoneTiboPlace).Required();
    t.Add("tutorialPlaceholder", &CollectingGameField::_tutorialPlaceholder).Required();
    t.Add("tibo", &CollectingGameField::_tibo).Required();
}

// Integer division gives both zones the same share: 10 items make 5 a zone, indexes 0 to 4 and
// then 5 to 9, while 7 items make 3 a zone.
void CollectingGameField::SetItems(std::vector<ItemConfig> items) {
    _items = std::move(items);
    _currentZoneItemsCount = static_cast<int>(_items.size()) / 2;
}

// When the tutorial handle resolves to nothing, the zone is dealt as if there were no tutorial.
void CollectingGameField::StartFirstZone(bool tutorial) {
    InitializeZone(_zones.at(FirstZoneIndex).Placeholders, 0, _currentZoneItemsCount,
                   tutorial ? _tutorialPlaceholder.TryGet() : nullptr);
}

// Begins at the index where the first zone stopped. at() throws std::out_of_range when fewer than
// two zones are set up.
void CollectingGameField::StartSecondZone() {
    InitializeZone(_zones.at(SecondZoneIndex).Placeholders, _currentZoneItemsCount, _currentZoneItemsCount, nullptr);
}

void CollectingGameField::InitializeZone(const std::vector<engine::Handle<Placeholder>>& placeholders, int start,
                                         int count, Placeholder* first) {
    _takenPlaceholders.clear();
    std::vector<engine::Handle<Placeholder>> free;
    // Empty handles are dropped, and first is held back so that it can't be dealt to another
    // piece.
    for (const auto& placeholder : placeholders)
        if (placeholder && placeholder.TryGet() != first) free.push_back(placeholder);
    // first counts as a spot whether or not the zone lists it: 5 listed spots that include it
    // leave 4 free, and 4 + 1 is 5 again.
    const int spots = static_cast<int>(free.size()) + (first ? 1 : 0);
    if (spots < count)
        throw std::invalid_argument(
            fmt::format("A collecting zone of {} has {} spots for {} pieces", Owner().Name(), spots, count));
    foundation::RandomList<engine::Handle<Placeholder>> deal(free);
    for (int i = 0; i < count; ++i) {
        const auto& config = _items.at(static_cast<size_t>(start + i));
        // The tutorial's piece, the first, lies on the tutorial spot; the others are dealt.
        Placeholder* place = nullptr;
        if (i == 0 && first) {
            place = first;
        } else {
            // Draws again until the spot is not yet taken. The check above lets this loop end: as
            // long as a zone lists a spot only once, a free one is left for every piece still to
            // be dealt.
            for (;;) {
                place = deal.Get().TryGet();
                if (!PlaceOfPlaceholder(place)) break;
            }
        }
        BaseGarbageItem* item = CreateItem(config);
        if (!item) throw std::logic_error("The litter pool gave no piece for the collecting zone");
        PlaceItem(*item, *place);
        // This entry makes PlaceOfPlaceholder refuse the spot on later draws. Its position matters
        // too, since GetTutorialItem takes the front one.
        _takenPlaceholders.emplace_back(item, place);
    }
}

bool CollectingGameField::PlaceOfPlaceholder(const Placeholder* place) const {
    return std::ranges::any_of(_takenPlaceholders, [place](const auto& e) { return e.second.TryGet() == place; });
}

// Returns null when there is no factory or it gives nothing, and InitializeZone turns that into an
// exception. Interaction is switched on here because MoveCurrentItemToPackAsync switches it off
// before a piece goes back to the factory.
BaseGarbageItem* CollectingGameField::CreateItem(const ItemConfig& config) {
    auto* item = _itemsFactory ? _itemsFactory->Create(config) : nullptr;
    if (!item) return nullptr;
    item->Owner().SetActive(true);
    item->SetInteractable(true);
    item->AllowDrag();
    Listen(*item);
    return item;
}

// A second subscription would run OnItemDragStarted twice for one drag, so a piece already in the
// map is skipped.
void CollectingGameField::Listen(BaseGarbageItem& item) {
    if (_startListeners.contains(&item)) return;
    _startListeners[&item] = item.DragStarted().Add(this, &CollectingGameField::OnItemDragStarted);
}

void CollectingGameField::Unlisten(BaseGarbageItem& item) {
    if (auto found = _startListeners.find(&item); found != _startListeners.end()) {
        item.DragStarted().Remove(found->second);
        _startListeners.erase(found);
    }
}

void CollectingGameField::GiveBack(BaseGarbageItem& item) {
    item.Owner().SetActive(false);
    item.SetInteractable(false);
    item.StopMove();
    Unlisten(item);
    _itemsFactory->ReturnItem(item);
}

// The piece is parented first, so that the local position is relative to its spot. A spot can hold
// an offset and a z rotation for this type of litter; without them the piece sits at the spot's
// origin.
void CollectingGameField::PlaceItem(BaseGarbageItem& item, Placeholder& placeholder) {
    item.Owner().SetParent(&placeholder.Owner(), false);
    auto& transform = item.GetTransform();
    if (const auto* data = placeholder.GetDataByItemType(item.Type())) {
        transform.SetLocalPosition(glm::vec3(data->PositionOffset, 0));
        glm::vec3 angles = transform.EulerAngles();
        angles.z = data->Rotation;
        transform.SetEulerAngles(angles);
    } else {
        transform.SetLocalPosition(glm::vec3(0));
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

// Captures a Handle because the field can be destroyed during the wait, which then ends too. A
// zone with no pieces counts as complete at once.
engine::Task<> CollectingGameField::WaitForZoneCompleteAsync() {
    engine::Handle<CollectingGameField> self(this);
    co_await engine::Until([self] { return !self || self->_takenPlaceholders.empty(); });
}

// Gives the earliest dealt piece still listed: in the tutorial the one on the tutorial spot, and
// once that is collected the next in line.
BaseGarbageItem* CollectingGameField::GetTutorialItem() const {
    return _takenPlaceholders.empty() ? nullptr : _takenPlaceholders.front().first.TryGet();
}

BaseGarbageItem* CollectingGameField::GetRandomItem() const {
    if (_takenPlaceholders.empty()) return nullptr;
    return _takenPlaceholders[static_cast<size_t>(
                                  foundation::PelloRandom::Range(0, static_cast<int32_t>(_takenPlaceholders.size())))]
        .first.TryGet();
}

// Skips handles whose piece is gone, so the result can be shorter than
// RemainingItemsOnFieldAmount.
std::vector<BaseGarbageItem*> CollectingGameField::ItemsOnField() const {
    std::vector<BaseGarbageItem*> items;
    for (const auto& [item, place] : _takenPlaceholders)
        if (item) items.push_back(item.TryGet());
    return items;
}

Placeholder* CollectingGameField::PlaceOf(const BaseGarbageItem& item) const {
    for (const auto& [taken, place] : _takenPlaceholders)
        if (taken.TryGet() == &item) return place.TryGet();
    return nullptr;
}

// Compares squared lengths. The limit of 6 is a radius of about 2.45: an offset of (2, 1, 0) gives
// 5 and is near, while (2, 2, 0) gives 8 and is not.
bool CollectingGameField::NearBag(const BaseGarbageItem& item) const {
    const glm::vec3 offset = item.GetTransform().Position() - _collectItemTargetPosition;
    return glm::dot(offset, offset) <= MinMagnitudeSqr;
}

// The pending timeout is cancelled so that it can't settle a piece that is being dragged again.
// Another piece still waiting is settled right away, but picking up the same one only stops its
// timer and costs no mistake.
void CollectingGameField::OnItemDragStarted(BaseGarbageItem* item) {
    _itemDragStarted.Raise();
    if (_dragTimeOutRoutine.IsValid() && !_dragTimeOutRoutine.IsDone()) _dragTimeOutRoutine.Cancel();
    _dragTimeOutRoutine = {};
    if (_previousItem && _previousItem.TryGet() != item) ProcessItemRelease(_previousItem.Get());
    // The listener id belongs to the old _currentItem, so it has to come off before that handle
    // changes.
    if (_currentItem && _releaseListener) _currentItem->DragReleased().Remove(_releaseListener);
    _currentItem = item;
    item->SetOverlaySortingOrder();
    item->Owner().SetParent(&Owner(), true);
    _releaseListener = item->DragReleased().Add(this, &CollectingGameField::OnItemDragReleased);
}

// Near the bag a piece goes in at once. Elsewhere it lies for EndDragTimeOut, so the child can
// grab it again before it is sent back.
void CollectingGameField::OnItemDragReleased() {
    if (!_currentItem) return;
    _currentItem->DragReleased().Remove(_releaseListener);
    _releaseListener = 0;
    if (NearBag(_currentItem.Get())) {
        foundation::FrameTaskExtensions::Run(MoveCurrentItemToPackAsync(_currentItem));
        _previousItem = {};
        return;
    }
    // A running timer needs no restart, because it reads _previousItem when it fires. That is also
    // why _previousItem can be set after this block.
    if (!_dragTimeOutRoutine.IsValid() || _dragTimeOutRoutine.IsDone()) {
        _dragTimeOutRoutine = DragTimeOutAsync();
        _dragTimeOutRoutine.Forget();
    }
    _previousItem = _currentItem;
}

engine::Task<> CollectingGameField::DragTimeOutAsync() {
    co_await engine::Delay(EndDragTimeOut);
    if (_previousItem) ProcessItemRelease(_previousItem.Get());
}

// The tutorial calls this with a piece the child never dragged, so it works from its argument and
// doesn't rely on _currentItem.
void CollectingGameField::ProcessItemRelease(BaseGarbageItem& item) {
    // Settled once: a piece that has gone back or into the bag is no longer waiting.
    if (_previousItem.TryGet() == &item) _previousItem = {};
    engine::Handle<BaseGarbageItem> handle(&item);
    if (NearBag(item))
        foundation::FrameTaskExtensions::Run(MoveCurrentItemToPackAsync(handle));
    else
        foundation::FrameTaskExtensions::Run(BackItemToPlaceholderAsync(handle));
}

// The piece loses interaction and its drag listener before the jump, so it can't be grabbed in
// mid-air. It stays in _takenPlaceholders until it lands, so the last piece completes its zone
// only after the jump.
engine::Task<> CollectingGameField::MoveCurrentItemToPackAsync(engine::Handle<BaseGarbageItem> item) {
    _game->Hints().ResetAll();
    item->StopMove();
    item->SetInteractable(false);
    Unlisten(item.Get());
    KillTween();
    auto& transform = item->GetTransform();
    glm::vec3 angles = transform.LocalEulerAngles();
    // A piece lying at a z angle of 30 is turned towards 230 as it jumps.
    angles.z += 200;
    auto jump = engine::New<engine::Sequence>();
    jump->Append(engine::DoJump(transform, _collectItemTargetPosition, JumpPower, 1, JumpDuration));
    jump->Join(engine::DoLocalRotate(transform, angles, JumpDuration));
    jump->Join(engine::DoScale(transform, glm::vec3(0.8f, 0.8f, 0), JumpDuration));
    jump->SetTarget(item->Owner());
    _moveToPackTween = jump;
    co_await *jump;
    if (!item) co_return;
    // Erased before the event is raised, so that listeners already see the lower count.
    std::erase_if(_takenPlaceholders, [&item](const auto& e) { return e.first == item; });
    _itemCollect.Raise();
    // The child may have picked up another piece during the jump, and that one must stay current.
    if (_currentItem == item) _currentItem = {};
    _itemsFactory->ReturnItem(item.Get());
}

// The event goes out before the piece moves. Interaction is off on the way and comes back on
// arrival; a piece with no recorded spot skips the move and becomes draggable where it lies.
engine::Task<> CollectingGameField::BackItemToPlaceholderAsync(engine::Handle<BaseGarbageItem> item) {
    _itemEarlyReleased.Raise();
    if (_currentItem == item && _releaseListener) {
        item->DragReleased().Remove(_releaseListener);
        _releaseListener = 0;
    }
    item->StopMove();
    item->SetInteractable(false);
    if (auto* place = PlaceOf(item.Get())) co_await item->MoveToPointAsync(place->GetTransform().Position(), 0);
    // The piece may have been destroyed during the move, so the handle is tested again before use.
    if (!item) co_return;
    item->SetInteractable(true);
    item->AllowDrag();
}

void CollectingGameField::KillTween() {
    if (_moveToPackTween) _moveToPackTween->Kill(false);
    _moveToPackTween = {};
}

// The map's keys are raw pointers and may outlast their pieces. A key is used only when a handle
// in _takenPlaceholders still resolves to the same address.
void CollectingGameField::OnDestroyed() {
    for (auto& [item, listener] : _startListeners)
        for (const auto& [taken, place] : _takenPlaceholders)
            if (taken.TryGet() == item) item->DragStarted().Remove(listener);
    _startListeners.clear();
    if (_currentItem && _releaseListener) _currentItem->DragReleased().Remove(_releaseListener);
    _currentItem = {};
    KillTween();
}

// --- The controller.

CollectingGameFieldController::CollectingGameFieldController(
    engine::Ref<engine::TaskScope> scope, CollectingGameField& field, engine::Handle<GamePartHost> game,
    engine::Handle<effects::HintHand> finger, engine::Ref<ITouchController> touch, bool firstLevelInSession)
    : BaseGameFieldController(std::move(scope), std::move(game), std::move(finger), std::move(touch),
                              firstLevelInSession),
      _gameField(&field) {
    _tiboController = &field.Tibo();
    _tiboStartPosition = _tiboController->GetTransform().Position();
    // Dispose removes these by index, so the order here and there has to match.
    _listeners = {field.ItemCollect().Add(this, &CollectingGameFieldController::OnItemCollect),
                  field.ItemEarlyReleased().Add(this, &CollectingGameFieldController::OnItemEarlyReleased),
                  field.ItemDragStarted().Add(this, &CollectingGameFieldController::OnItemDragStarted)};
    // Uses the member, because the game parameter has already been moved into the base class.
    field.Initialize(_game);
}

engine::Transform& CollectingGameFieldController::CameraTransform() const {
    return _game->Camera().Owner().GetTransform();
}

// The bag's position is copied into the field, not looked up at each release, so it has to be set
// again whenever Tibo changes place.
void CollectingGameFieldController::Activate(const std::vector<ItemConfig>& items, bool tutorial) {
    auto& field = _gameField.Get();
    field.Owner().SetActive(true);
    field.SetItems(items);
    field.SetCollectItemTargetPosition(_tiboController->PackPosition());
    field.StartFirstZone(tutorial);
    _tiboController->Owner().SetActive(true);
    _tiboController->PlayAnimation(_tiboController->IdleAnimation(), true);
}

// Touch and hints are off while the zones change, and touch is left off when the level ends.
engine::Task<> CollectingGameFieldController::PlayAsync() {
    auto& field = _gameField.Get();
    co_await ShowTutorialHelpAsync();
    co_await field.WaitForZoneCompleteAsync();
    _changingZone = true;
    // Has to come before the second wait, which would end at once on an empty list.
    field.StartSecondZone();
    _zone = 1;
    _touch->SetEnabled(false);
    _game->Hints().SetEnabled(false);
    _game->PlayVoice(engine::EnumKey(_transitionSounds.Get()));
    auto walk = MoveTiboToSecondZoneAsync();
    co_await MoveCameraAsync();
    co_await walk;
    _game->Hints().SetEnabled(true);
    _touch->SetEnabled(true);
    // Tibo has walked on; without this call, drops would still be measured against the bag's place
    // in the first zone.
    field.SetCollectItemTargetPosition(_tiboController->PackPosition());
    _changingZone = false;
    co_await field.WaitForZoneCompleteAsync();
    _touch->SetEnabled(false);
}

// Only x changes; height and depth stay as they are. The tween is kept so that Dispose can stop a
// pan in progress.
engine::Task<> CollectingGameFieldController::MoveCameraAsync() {
    auto& camera = CameraTransform();
    glm::vec3 to = camera.Position();
    to.x = SecondZoneCameraXPosition;
    auto pan = engine::DoMove(camera, to, CameraMoveDuration);
    pan->SetTarget(_gameField->Owner());
    _cameraTween = pan;
    co_await *pan;
}

engine::Task<> CollectingGameFieldController::MoveTiboToSecondZoneAsync() {
    co_await _tiboController->MoveToAsync(_gameField->SecondZoneTiboPlace());
}

void CollectingGameFieldController::OnItemCollect() {
    _game->Vibrate();
    _game->PlayEffect(engine::EnumKey(_itemCollectSounds.Get()));
    _tiboController->PlayCollectAnimation();
    _game->Hints().ResetAll();
}

void CollectingGameFieldController::OnItemEarlyReleased() {
    _game->VibrateError();
    _game->ReportMistake();
    _game->PlayEffect(engine::EnumKey(_earlyReleaseSound.Get()));
    _game->Hints().Report(MissTap);
    _game->Hints().Reset(HintTrigger::Idle);
}

void CollectingGameFieldController::OnItemDragStarted() {
    foundation::FrameTaskExtensions::Run(HideHelperAsync());
    _game->Hints().Reset(HintTrigger::Idle);
}

engine::Task<> CollectingGameFieldController::ShowTutorialHelpAsync() {
    co_await OfferIntroAsync(IntroTrigger, AfterTutorialTrigger);
}

// GuideAsync leaves the piece lying at the bag, so ProcessItemRelease finds it near and sends it
// in with the usual jump. Touch is enabled here whether or not the carry succeeded, because
// GuideAsync only disables it.
engine::Task<> CollectingGameFieldController::ShowTutorialAsync() {
    engine::Handle<CollectingGameField> field = _gameField;
    engine::Handle<CollectingTiboController> tibo = _tiboController;
    const bool carried = co_await GuideAsync(
        [field] { return field ? field->GetTutorialItem() : nullptr; }, [tibo] { return tibo->PackPosition(); },
        SortingBinAudioEnum::Helper_2_Sorting, TutorialCarrySeconds, TutorialPause);
    if (carried)
        if (auto* item = _gameField->GetTutorialItem()) _gameField->ProcessItemRelease(*item);
    _touch->SetEnabled(true);
}

engine::Task<> CollectingGameFieldController::ShowFingerImitationHelperAsync() {
    if (_gameField->RemainingItemsOnFieldAmount() == 0) co_return;
    co_await ShowErrorHelpAsync();
}

// Only the finger travels to the bag; the piece stays where it is.
engine::Task<> CollectingGameFieldController::ShowErrorHelpAsync() {
    auto* item = _gameField->GetTutorialItem();
    if (!item) co_return;
    co_await FingerMoveAsync(item->GetTransform().Position(), _tiboController->PackPosition(), ImitationSeconds,
                             SortingBinAudioEnum::Helper_2_Sorting);
}

// A leg lasts 1.5 / 2 = 0.75 seconds and PulseItemAsync plays four, 3 seconds in all. It also
// accepts the null that an empty field gives.
engine::Task<> CollectingGameFieldController::ShowItemPulsationHelpAsync() {
    co_await PulseItemAsync(_gameField->GetTutorialItem(), PulseSeconds / 2);
}

// The sequence is completed, not cut off, so that a pulsing piece ends at the scale it started
// from.
engine::Task<> CollectingGameFieldController::HideHelperAsync() {
    StopHelperVoice();
    KillHelperSequence(true);
    _finger->Hide();
    if (_gameField) _gameField->ResetAllItemsSize();
    co_return;
}

// Undoes the zone change: the camera returns to x 0 and Tibo to the position saved in the
// constructor.
void CollectingGameFieldController::Deactivate() {
    _tiboController->Owner().SetActive(false);
    _gameField->Owner().SetActive(false);
    auto& camera = CameraTransform();
    glm::vec3 at = camera.Position();
    at.x = 0;
    camera.SetPosition(at);
    _tiboController->GetTransform().SetPosition(_tiboStartPosition);
}

// Listeners are removed only while the field still exists, and the cleared list makes a second
// call skip that step.
void CollectingGameFieldController::Dispose() {
    if (_cameraTween) _cameraTween->Kill(false);
    _cameraTween = {};
    if (_gameField && _listeners.size() == 3) {
        _gameField->ItemCollect().Remove(_listeners[0]);
        _gameField->ItemEarlyReleased().Remove(_listeners[1]);
        _gameField->ItemDragStarted().Remove(_listeners[2]);
    }
    _listeners.clear();
    BaseGameFieldController::Dispose();
}

}  // namespace games::sorting_bin
