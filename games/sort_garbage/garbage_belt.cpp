/*
 * Moves a row of places along x and wraps each one from the belt's end back to its start, raising
 * an event when the wrapped place is free or still carries its piece. Pieces come from a pool,
 * read their picture ahead in the background and play their own burst before going back. Finger
 * events become pick-up and drop events. Belt, pool and touches do not call one another: they meet
 * through these events and the scene objects handed over. Places must be generated before a piece
 * can be attached, and the belt stands still until movement is enabled.
 */
#include "games/sort_garbage/garbage_belt.hpp"

#include "core/audio/audio_controller.hpp"
#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/sort_garbage/garbage_boxes.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace games::sort_garbage {

// --- The belt.

void ConveyorBehaviour::Fields(engine::FieldTable<ConveyorBehaviour>& t) {
    t.Add("lines", &ConveyorBehaviour::_lines);
    // The required points are dereferenced later without a null check, whereas Step skips an empty
    // entry among the lines.
    t.Add("startPoint", &ConveyorBehaviour::_startPoint).Required();
    t.Add("endPoint", &ConveyorBehaviour::_endPoint).Required();
    t.Add("perspectivePoint", &ConveyorBehaviour::_perspectivePoint).Required();
    t.Add("conveyorMiddlePoint", &ConveyorBehaviour::_conveyorMiddlePoint).Required();
    t.Add("defaultSpeed", &ConveyorBehaviour::_defaultSpeed);
}

// The speed from the field table replaces the built-in one here, and Reset goes back to the same
// value.
void ConveyorBehaviour::OnCreated() { _currentSpeed = _defaultSpeed; }

// Level and speed change together, starting from level 2 at the default speed. With a default of
// 5, level 3 runs at 6.5 and level 1 at 3.5; at the top level the call does nothing.
void ConveyorBehaviour::IncreaseSpeed() {
    if (_currentSpeedLevel >= MaxSpeedLevel) return;
    ++_currentSpeedLevel;
    _currentSpeed += SpeedStep;
}

// Level 1 is the floor, so the speed goes at most one step below the default.
void ConveyorBehaviour::DecreaseSpeed() {
    if (_currentSpeedLevel < 2) return;
    --_currentSpeedLevel;
    _currentSpeed -= SpeedStep;
}

void ConveyorBehaviour::Update(const engine::FrameTime& time) {
    if (_movementEnabled) Step(time.deltaTime);
}

// Does not look at the movement flag, which only Update checks, so a direct call moves a stopped
// belt too.
void ConveyorBehaviour::Step(float seconds) {
    const float startX = _startPoint->GetTransform().Position().x;
    const float endX = _endPoint->GetTransform().Position().x;
    const glm::vec3 perspective = _perspectivePoint->GetTransform().Position();
    const glm::vec3 move(_currentSpeed * seconds, 0, 0);
    for (const auto& line : _lines) {
        if (!line) continue;
        auto& transform = line->GetTransform();
        glm::vec3 at = transform.Position() + move;
        // Turns the stripe so that its local up axis points at the perspective point. With that
        // point straight above, atan2 gives 90 degrees and the angle is 0; with it up and to the
        // right at 45 degrees, the angle is -45.
        const float angle = glm::degrees(std::atan2(perspective.y - at.y, perspective.x - at.x)) - 90;
        transform.SetEulerAngles(glm::vec3(0, 0, angle));
        if (at.x >= endX) at.x = startX;
        transform.SetPosition(at);
    }
    for (size_t i = 0; i < _holderPointsData.size(); ++i) {
        auto& transform = _holderPointsData[i].Transform->GetTransform();
        glm::vec3 at = transform.Position() + move;
        transform.SetPosition(at);
        // Places short of the end are done; the rest of the loop body handles a wrap.
        if (at.x < endX) continue;
        // A copy, because the erase below shifts the elements that a reference would point into.
        HolderPointData point = _holderPointsData[i];
        // The wrapped place goes to the front of the list, where AttachItemToPoint looks first, so
        // a listener that attaches a piece on the free event gets this very place. The loop index
        // stays right: with A, B, C and B wrapping at index 1, the list becomes B, A, C, and index
        // 2 is still the unvisited C.
        _holderPointsData.erase(_holderPointsData.begin() + static_cast<std::ptrdiff_t>(i));
        _holderPointsData.insert(_holderPointsData.begin(), point);
        at.x = startX;
        point.Transform->GetTransform().SetPosition(at);
        // The events come after the place has been moved to the start, so listeners see its new
        // position. A place whose piece is held (occupied but not attached) raises neither event,
        // as its piece is not riding on it.
        if (!point.IsOccupied)
            _freePointMovedOnStart.Raise();
        else if (point.IsAttached && point.AttachedItem)
            _occupiedPointMovedOnStart.Raise(point.AttachedItem.TryGet());
    }
}

// Reuses the places that exist and creates only those lacking, after emptying all of them. The
// pieces themselves are not unparented here, which Reset does.
void ConveyorBehaviour::GenerateHolderPoints(int count) {
    _currentHoldersAmount = count;
    for (auto& point : _holderPointsData) point.Reset();
    const glm::vec3 start = _startPoint->GetTransform().Position();
    // One spacing is the belt's length divided by the count. With a length of 20 and 4 places it
    // is 5, putting them at 0, -5, -10 and -15 from the start. When the first reaches the end, the
    // last is 5 past the start, so the wrapped place fits in evenly behind it.
    const float spacing = glm::distance(start, _endPoint->GetTransform().Position()) / static_cast<float>(count);
    const float y = _conveyorMiddlePoint->GetTransform().Position().y;
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(_holderPointsData.size()) <= i) {
            auto& object = Owner().GetScene().CreateObject("HolderPoint" + std::to_string(i), &Owner());
            HolderPointData point;
            point.Transform = &object;
            _holderPointsData.push_back(point);
        }
        _holderPointsData[static_cast<size_t>(i)].Transform->GetTransform().SetPosition(
            glm::vec3(start.x - spacing * static_cast<float>(i), y, start.z));
    }
}

// When each place has a piece riding on it, nothing happens and the piece keeps its parent and
// position. Taking the place of a held piece overwrites the link to that piece, so PointOf no
// longer finds a place for it.
void ConveyorBehaviour::AttachItemToPoint(engine::SceneObject& item) {
    for (auto& point : _holderPointsData) {
        if (point.IsOccupied && point.IsAttached) continue;
        point.AttachedItem = &item;
        point.IsOccupied = true;
        point.IsAttached = true;
        item.SetParent(point.Transform.TryGet(), false);
        // The local zero puts the piece right on its place, and as a child it then moves with the
        // place without Step touching it.
        item.GetTransform().SetLocalPosition(glm::vec3(0));
        return;
    }
}

// The pointer goes into the vector, so it is good only until places are added, removed or
// reordered, as Step does on a wrap. Null means the piece has no place.
HolderPointData* ConveyorBehaviour::PointOf(const engine::SceneObject& item) {
    for (auto& point : _holderPointsData)
        if (point.AttachedItem.TryGet() == &item) return &point;
    return nullptr;
}

// Only the attached flag is cleared: the place stays occupied and still names the piece, so a
// later DetachItemFromPoint can find and free it.
void ConveyorBehaviour::DetachItemFromHolder(engine::SceneObject& item) {
    if (auto* point = PointOf(item)) point->IsAttached = false;
    item.SetParent(nullptr, true);
}

void ConveyorBehaviour::DetachItemFromPoint(engine::SceneObject& item) {
    if (auto* point = PointOf(item)) point->Reset();
    // The parent is cleared only if the piece still hangs from one of the belt's places, that is,
    // if its grandparent is the belt. A piece already moved under another object stays there.
    if (item.Parent() && item.Parent()->Parent() == &Owner()) item.SetParent(nullptr, true);
}

// Shifts all places by the same amount, so their spacing is kept. No wrap is checked here; the
// next Step does that.
void ConveyorBehaviour::MoveHolderPointForTutorial() {
    for (auto& point : _holderPointsData) {
        auto& transform = point.Transform->GetTransform();
        transform.SetPosition(transform.Position() + glm::vec3(TutorialShift, 0, 0));
    }
}

void ConveyorBehaviour::Reset() {
    for (auto& point : _holderPointsData) {
        // Pieces still hanging from their place are unparented before it is destroyed, so none is
        // left as the child of a destroyed object. Pieces that have moved elsewhere keep their
        // parent.
        if (point.AttachedItem && point.AttachedItem->Parent() == point.Transform.TryGet())
            point.AttachedItem->SetParent(nullptr, true);
        if (point.Transform) point.Transform->Destroy();
    }
    // The list is empty from here on, so GenerateHolderPoints has to run before pieces can be
    // attached again.
    _holderPointsData.clear();
    _currentSpeedLevel = StartSpeedLevel;
    _currentSpeed = _defaultSpeed;
}

// --- The pieces.

void GarbageItem::Fields(engine::FieldTable<GarbageItem>& t) {
    t.Add("spriteRenderer", &GarbageItem::_spriteRenderer).Required();
    t.Add("explosionParticles", &GarbageItem::_explosionParticles).Required();
    t.Add("boxCollider", &GarbageItem::_boxCollider).Required();
}

// Kept because the burst moves the particles to another parent and back, which can alter their
// local scale; ResetPoolItem restores this one.
void GarbageItem::OnCreated() { _startExplosionParticlesScale = _explosionParticles->GetTransform().LocalScale(); }

void GarbageItem::Initialize(engine::LazyAssetRef<engine::Sprite> picture, MaterialType type,
                             engine::Handle<GamePartHost> game) {
    GetTransform().SetLocalScale(glm::vec3(1));
    // Comes before the new picture is stored, as it releases whatever the field holds and starts a
    // new turn. The wait below is given that new turn.
    LetPictureGo();
    _picture = std::move(picture);
    _picture.Prefetch();
    foundation::FrameTaskExtensions::Run(ShowPictureOnceDecodedAsync(_pictureTurn));
    _materialType = type;
    _game = std::move(game);
    // The order the renderer has at this moment is the one SetDefaultSortingLayer goes back to.
    _defaultSortingOrder = _spriteRenderer->SortingOrder();
}

engine::Task<> GarbageItem::ShowPictureOnceDecodedAsync(uint64_t picture) {
    // The wait holds a copy of the field, which names the same picture, in case the piece goes.
    engine::LazyAssetRef<engine::Sprite> pending = _picture;
    co_await engine::WaitForResource({[pending] { return pending.IsReady(); }, [pending] { pending.WaitReady(); }});
    // A picture let go in the meantime has raised the turn. A wait begun at turn 5 finds 6 after
    // the piece is returned, or 7 once it is made again, and leaves the newer picture alone.
    if (picture == _pictureTurn) ShowPicture();
}

// Does nothing if a picture is already shown, so an early call and the finished wait can both come
// here in either order.
void GarbageItem::ShowPicture() {
    if (_picture && !_spriteRenderer->ShownPicture()) _spriteRenderer->SetShownPicture(_picture);
}

void GarbageItem::LetPictureGo() {
    ++_pictureTurn;
    if (_spriteRenderer->ShownPicture())
        _spriteRenderer->SetShownPicture({});
    else
        _picture.Release();
    _picture = {};
}

void GarbageItem::SetHigherSortingLayer() { _spriteRenderer->SetSortingOrder(HigherSortingOrder); }
void GarbageItem::SetDefaultSortingLayer() { _spriteRenderer->SetSortingOrder(_defaultSortingOrder); }
void GarbageItem::SetActiveCollider(bool active) { _boxCollider->SetEnabled(active); }
bool GarbageItem::IsColliderActive() const { return _boxCollider->Enabled(); }

void GarbageItem::PlayEffect(SortGarbageAudioEnum key) { _game->PlayEffect(engine::EnumKey(key)); }

// Runs as one sequence: half a second of shaking, then the particles and second sound, half a
// second of shrinking and a last half second of waiting. So `done`, which may be empty, runs about
// 1.5 seconds after the call.
void GarbageItem::PlayHideAnimation(std::function<void()> done) {
    if (_hideSequence) _hideSequence->Kill(false);
    auto& particles = _explosionParticles->Owner();
    // The particles leave the piece for its parent, so that shrinking the piece to zero does not
    // shrink them as well.
    particles.SetParent(Owner().Parent(), true);
    PlayEffect(SortGarbageAudioEnum::Mistake_6);
    auto& transform = GetTransform();
    engine::Handle<GarbageItem> self(this);
    auto burst = engine::New<engine::Sequence>();
    burst->Append(engine::DoShakePosition(transform, glm::vec3(1), ShakeSeconds, 10, 90));
    burst->AppendCallback([self] {
        if (!self) return;
        // Being no longer a child, the particles are placed by hand where the piece is now.
        self->_explosionParticles->GetTransform().SetPosition(self->GetTransform().Position());
        self->_explosionParticles->Play();
        self->PlayEffect(SortGarbageAudioEnum::Tap_14);
    });
    burst->Append(engine::DoScale(transform, glm::vec3(0), ShrinkSeconds));
    burst->AppendInterval(AfterShrinkSeconds);
    burst->OnComplete([self, done = std::move(done)] {
        if (!self) return;
        // The completion may take the piece back to the pool, which must not kill this burst.
        self->_hideSequence = {};
        engine::Handle<GarbageItem> item = self;
        auto finish = done;
        item->GetTransform().SetLocalScale(glm::vec3(0));
        // The particles return under the piece before `finish` runs, since that call may hand the
        // piece on.
        item->_explosionParticles->Owner().SetParent(&item->Owner(), true);
        if (finish) finish();
    });
    burst->SetTarget(Owner());
    _hideSequence = burst;
}

void GarbageItem::ResetPoolItem() {
    if (_hideSequence) _hideSequence->Kill(false);
    _hideSequence = {};
    auto& particles = _explosionParticles->Owner();
    // Repeated here because the piece can be reset in the middle of a burst, while its particles
    // are still under another parent.
    particles.SetParent(&Owner(), false);
    particles.GetTransform().SetLocalPosition(glm::vec3(0));
    particles.GetTransform().SetLocalScale(_startExplosionParticlesScale);
    SetActiveCollider(true);
    LetPictureGo();
    // A piece back in the pool is out of play: hidden, so that no touch, drop or hint finds it.
    _free = true;
    Owner().SetActive(false);
}

// --- The pool.

GarbageFactory::GarbageFactory(engine::SceneObject& prefab, engine::SceneObject& container,
                               engine::Handle<GamePartHost> game)
    : _factory(prefab, 0, container), _game(std::move(game)) {}

GarbageItem& GarbageFactory::Create(engine::LazyAssetRef<engine::Sprite> picture, MaterialType type) {
    auto* item = dynamic_cast<GarbageItem*>(&_factory.GetFreeObject());
    // Checked before anything is changed on the object, so a wrong template fails on the first
    // piece asked for.
    if (!item) throw std::logic_error("Expected object of type GarbageItem, but got a different type from the pool.");
    // Marked taken, and active, before it is initialized: from here on the searches and Return
    // treat the piece as in play.
    item->MarkTaken();
    item->Owner().SetActive(true);
    item->Initialize(std::move(picture), type, _game);
    item->GetTransform().SetLocalScale(glm::vec3(1));
    return *item;
}

// A piece that is already free is skipped, so returning it twice puts it back once.
void GarbageFactory::Return(GarbageItem& item) {
    if (item.IsFree()) return;
    _factory.ReturnObject(item);
}

void GarbageFactory::ReturnAll() {
    // Items gives a separate list, so the loop does not depend on the pool's own list while pieces
    // go back.
    for (auto* item : Items())
        if (!item->IsFree()) _factory.ReturnObject(*item);
}

// Includes the free pieces, so callers that want only those in play must check IsFree.
std::vector<GarbageItem*> GarbageFactory::Items() const {
    std::vector<GarbageItem*> items;
    for (auto* poolable : _factory.AllObjects())
        if (auto* item = dynamic_cast<GarbageItem*>(poolable)) items.push_back(item);
    return items;
}

GarbageItem* GarbageFactory::GetItemFromPoolWithSameSpriteClosestToCenter(const std::string& picture) const {
    GarbageItem* best = nullptr;
    float bestDistance = 0;
    for (auto* item : Items()) {
        // Compares the picture's key, so a piece whose picture is still being decoded counts too.
        if (item->IsFree() || item->Picture() != picture) continue;
        const float distance = glm::length(item->GetTransform().Position());
        if (!best || distance < bestDistance) {
            best = item;
            bestDistance = distance;
        }
    }
    return best;
}

// Covers free pieces as well, but the size lasts only until a piece is made again, when Create
// sets its scale to 1.
void GarbageFactory::SetSizeForAllItems(glm::vec3 scale, float seconds) {
    for (auto* item : Items()) {
        if (seconds <= 0) {
            item->GetTransform().SetLocalScale(scale);
            continue;
        }
        auto tween = engine::DoScale(item->GetTransform(), scale, seconds);
        tween->SetTarget(item->Owner());
    }
}

// --- Touches.

SortGarbageInputController::SortGarbageInputController(std::shared_ptr<IGamePlayInput> input)
    : _gamePlayInput(std::move(input)) {
    if (!_gamePlayInput) throw std::logic_error("The garbage sorting game needs the gameplay input");
    // The listeners capture this object, so their ids are kept for Dispose, which the destructor
    // calls, to remove them before the object goes.
    _down = _gamePlayInput->FingerDown().Add(
        [this](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) { OnFingerDown(hit2D); });
    _drag =
        _gamePlayInput->Drag().Add([this](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) { OnDrag(ray); });
    _up = _gamePlayInput->FingerUp().Add([this](GameRaycastHit, GameRaycastHit2D, engine::Ray3) { OnFingerUp(); });
}

SortGarbageInputController::~SortGarbageInputController() { Dispose(); }

// Clearing the input at the end makes a second call do nothing, so an explicit Dispose followed by
// the destructor is fine.
void SortGarbageInputController::Dispose() {
    if (!_gamePlayInput) return;
    _gamePlayInput->FingerDown().Remove(_down);
    _gamePlayInput->Drag().Remove(_drag);
    _gamePlayInput->FingerUp().Remove(_up);
    _gamePlayInput = {};
}

void SortGarbageInputController::OnFingerDown(GameRaycastHit2D hit2D) {
    if (!hit2D.HasObject()) return;
    auto& object = hit2D.Object.Get();
    // Tested before the blocker, which is why gift boxes open even while pieces cannot be picked
    // up.
    if (auto* present = object.GetComponent<PresentBoxBehaviour>()) {
        present->Clicked();
        return;
    }
    auto* item = object.GetComponent<GarbageItem>();
    if (!item || item->IsFree() || (_blocker && _blocker->ActiveSelf())) return;
    _draggedGarbageItem = item;
    _startDrag.Raise(item);
}

void SortGarbageInputController::OnDrag(engine::Ray3 ray) {
    if (!_draggedGarbageItem) return;
    // Uses the ray's origin without intersecting anything, which matches the finger when rays run
    // parallel to the z axis. Depth is fixed at 0.
    _draggedGarbageItem->GetTransform().SetPosition(glm::vec3(ray.origin.x, ray.origin.y, 0));
}

void SortGarbageInputController::OnFingerUp() {
    if (!_draggedGarbageItem) return;
    auto* item = _draggedGarbageItem.TryGet();
    // Cleared before the event, so a listener that returns the piece to the pool or starts
    // something new finds no drag in progress.
    _draggedGarbageItem = {};
    _dropped.Raise(item);
}

}  // namespace games::sort_garbage
