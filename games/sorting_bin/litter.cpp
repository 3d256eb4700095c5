/*
 * Carries out the movement, pooling and fading that both scenes rely on. A drag reaches the piece
 * as small deltas, which it adds up into a goal; the mover then chases that goal frame by frame,
 * and a run number tells a suspended chase that it has been replaced. The factory lends pieces
 * from a pool built on first use and dresses each for its item, and a returned piece is stopped,
 * marked free and switched off. The fade drives one black sprite's alpha and keeps its object
 * inactive while the screen is clear.
 */
#include "games/sorting_bin/litter.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <glm/gtx/vector_angle.hpp>

#include <cmath>
#include <limits>

namespace games::sorting_bin {

// --- The mover.

void MoveController::Fields(engine::FieldTable<MoveController>& t) {
    t.Add("normalSpeed", &MoveController::_normalSpeed);
    t.Add("speedIncreaseDuration", &MoveController::_speedIncreaseDuration);
    t.Add("rotation", &MoveController::_rotation);
    t.Add("maxRotationAngle", &MoveController::_maxRotationAngle);
    t.Add("rotationSpeed", &MoveController::_rotationSpeed);
    t.Add("transform", &MoveController::_transform);
}

engine::Transform& MoveController::Moved() { return _transform ? _transform->GetTransform() : GetTransform(); }

// The references are emptied as well as killed, because FollowAsync takes an empty
// _speedValueTween as the sign to start a new ramp.
void MoveController::KillTweens() {
    for (auto* tween : {&_rotationTween, &_speedValueTween, &_moveTween}) {
        if (*tween) (*tween)->Kill(false);
        *tween = {};
    }
}

engine::Task<> MoveController::MoveToPointAsync(glm::vec3 point, float duration) {
    // The limit is the smallest normal positive float, so a duration of zero or below falls
    // through to the chase.
    if (duration > std::numeric_limits<float>::min()) {
        _moving = true;
        KillTweens();
        auto move = engine::DoMove(Moved(), point, duration);
        move->SetTarget(Owner());
        _moveTween = move;
        co_await *move;
        _moving = false;
        co_return;
    }
    // The goal is stored before the check below, so a chase already running steers to it from its
    // next frame while this call returns at once.
    _targetPoint = point;
    if (_moving || glm::distance(Moved().Position(), point) == 0) co_return;
    KillTweens();
    _moving = true;
    // Raising the number ends a loop still suspended from an earlier chase as soon as it compares
    // its own number.
    co_await FollowAsync(++_run);
}

// Each frame covers speed times frame time. At speed 12 and a 0.02 s frame the step is 0.24: from
// 0.5 away the object gets to 0.26, then to 0.02, which is within MinDistance and ends the chase
// there, slightly short of the goal.
engine::Task<> MoveController::FollowAsync(int run) {
    if (!_speedValueTween) {
        engine::Handle<MoveController> self(this);
        // The ramp starts from the present speed, not from zero; with the default fields a chase
        // from rest climbs to 12 in 0.3 seconds.
        auto ramp = engine::Tween::To([self] { return self ? self->_currentSpeed : 0.0f; },
                                      [self](float speed) {
                                          if (self) self->_currentSpeed = speed;
                                      },
                                      _normalSpeed, _speedIncreaseDuration);
        ramp->SetTarget(Owner());
        _speedValueTween = ramp;
    }
    while (_moving && run == _run) {
        auto& moved = Moved();
        const glm::vec3 at = moved.Position();
        const float distance = glm::distance(at, _targetPoint);
        if (distance <= MinDistance) {
            _moving = false;
            break;
        }
        const float step = _currentSpeed * engine::Runtime::Current().Time().deltaTime;
        // A step that would pass the goal lands on it instead, so a slow frame can't make the
        // object swing back and forth around it. This also keeps the division away from a zero
        // distance.
        moved.SetPosition(step >= distance ? _targetPoint : at + (_targetPoint - at) / distance * step);
        if (_rotation) Tilt();
        co_await engine::NextFrame();
    }
    // A replaced chase must leave here, since the ramp may by now belong to its successor.
    if (run != _run) co_return;
    if (_speedValueTween) {
        _speedValueTween->Kill(false);
        _speedValueTween = {};
        _currentSpeed = 0;
    }
}

// The angle is the one between the two positions as seen from the world's origin. From (0, 2) to
// (2, 2) it is 45 degrees, capped at the default 15, made negative because the goal lies to the
// right, and kept whole because the goal is more than 1 away; at 90 degrees a second the turn
// takes about 0.17 s.
void MoveController::Tilt() {
    auto& moved = Moved();
    const glm::vec3 at = moved.Position();
    float angle = 0;
    // A position at the origin has no direction, and normalising it would divide by zero, so the
    // tilt stays 0 then.
    if (std::sqrt(glm::dot(at, at) * glm::dot(_targetPoint, _targetPoint)) >= 1e-15f)
        angle = glm::degrees(glm::angle(glm::normalize(at), glm::normalize(_targetPoint)));
    angle = std::min(std::ceil(angle), _maxRotationAngle);
    if (_targetPoint.x > at.x) angle = -angle;
    // Within one unit of the goal the tilt shrinks with the distance: 15 degrees becomes 7.5 at
    // 0.5 away, so the object straightens as it arrives.
    angle *= std::min(glm::distance(at, _targetPoint), 1.0f);
    const glm::quat aimed = glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1));
    // A quaternion and its negative are the same turn, hence the absolute value. Without this exit
    // each frame would restart the turn; the all-zero starting value gives a product of 0, so the
    // first tilt gets through.
    if (std::abs(glm::dot(aimed, _targetRotation)) > 0.999999f) return;
    _targetRotation = aimed;
    if (_rotationTween) _rotationTween->Kill(false);
    auto turn = engine::DoRotate(moved, glm::vec3(0, 0, angle), std::abs(angle / _rotationSpeed));
    turn->SetTarget(Owner());
    _rotationTween = turn;
}

void MoveController::StopMove() {
    _moving = false;
    _targetPoint = glm::vec3(0);
    ++_run;
    KillTweens();
}

void MoveController::OnDestroyed() { KillTweens(); }

// --- The piece.

void BaseGarbageItem::Fields(engine::FieldTable<BaseGarbageItem>& t) {
    t.Add("view", &BaseGarbageItem::_view).Required();
    t.Add("moveController", &BaseGarbageItem::_moveController).Required();
    t.Add("collider", &BaseGarbageItem::_collider).Required();
    t.Add("overlaySortingOrder", &BaseGarbageItem::_overlaySortingOrder);
}

void BaseGarbageItem::Initialize(GarbageCategory category, ItemType type, engine::Ref<engine::Sprite> sprite) {
    _category = category;
    _type = type;
    _view->sprite = std::move(sprite);
}

void BaseGarbageItem::SetInteractable(bool interactable) { _collider->SetEnabled(interactable); }
bool BaseGarbageItem::IsInteractable() const { return _collider->Enabled(); }

// Dragging is withdrawn along with the move, so whoever stops a piece that should stay playable
// has to call AllowDrag again.
void BaseGarbageItem::StopMove() {
    _isDraggable = false;
    _moveController->StopMove();
}

void BaseGarbageItem::SetOverlaySortingOrder() { _view->SetSortingOrder(_overlaySortingOrder); }

engine::Task<> BaseGarbageItem::MoveToPointAsync(glm::vec3 point, float duration) {
    try {
        co_await _moveController->MoveToPointAsync(point, duration);
    } catch (const engine::TaskCancelledError&) {
        // The game was left or the piece's field ended mid-way: the move just stops with them.
        throw;
    } catch (...) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "A piece of litter stopped on its way");
        throw;
    }
}

void BaseGarbageItem::OnStartDragHandler() {
    // Deltas add up from here rather than from the piece, which lags behind: two deltas of 0.3 and
    // 0.2 the same way put the goal 0.5 from the start, wherever the chase has got to.
    _targetDragPosition = GetTransform().Position();
    _dragStarted.Raise(this);
}

void BaseGarbageItem::OnDragHandler(glm::vec3 dragDelta) {
    // Compares squared length, so movements shorter than 0.00001 units are dropped.
    if (glm::dot(dragDelta, dragDelta) < 1e-10f) return;
    _targetDragPosition += dragDelta;
    foundation::FrameTaskExtensions::Run(_moveController->MoveToPointAsync(_targetDragPosition, 0));
}

void BaseGarbageItem::OnEndDragHandler() { _dragReleased.Raise(); }

void BaseGarbageItem::ResetPoolItem() {
    StopMove();
    _free = true;
    Owner().SetActive(false);
}

// --- The pool.

void ItemScaleConfig::Fields(engine::FieldTable<ItemScaleConfig>& t) {
    t.Add("type", &ItemScaleConfig::Type).Required();
    t.Add("scale", &ItemScaleConfig::Scale).Required();
}

void GarbageItemFactory::Fields(engine::FieldTable<GarbageItemFactory>& t) {
    t.Add("itemTemplate", &GarbageItemFactory::_itemTemplate).Required();
    t.Add("capacity", &GarbageItemFactory::_capacity);
    t.Add("itemScaleConfigs", &GarbageItemFactory::_itemScaleConfigs);
}

void GarbageItemFactory::Initialize() {
    _itemsFactory = std::make_unique<foundation::PoolFactory>(_itemTemplate->Owner(), _capacity, Owner());
}

// Builds the pool on the first call, so Initialize need not come first. Kinds without a scale
// entry get a scale of 1, and the first entry wins if a kind is listed twice.
BaseGarbageItem* GarbageItemFactory::Create(const ItemConfig& item) {
    if (!_itemsFactory) Initialize();
    auto* piece = dynamic_cast<BaseGarbageItem*>(&_itemsFactory->GetFreeObject());
    if (!piece) {
        engine::Log::Error("Wrong item in pool task of GarbageItemFactory");
        return nullptr;
    }
    // Without this mark ReturnItem would take the piece for one already returned and ignore it.
    piece->MarkTaken();
    glm::vec3 scale(1);
    for (const auto& config : _itemScaleConfigs)
        if (config.Type == item.Type) {
            scale = config.Scale;
            break;
        }
    piece->GetTransform().SetLocalScale(scale);
    // This is the identity turn, w first; a reused piece may still be rotated from its last throw.
    piece->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    piece->Initialize(item.Category, item.Type, engine::ObjectOf(item.Sprite));
    return piece;
}

void GarbageItemFactory::ReturnItem(BaseGarbageItem& item) {
    // A second return of the same piece does nothing.
    if (item.IsFree() || !_itemsFactory) return;
    item.Owner().SetParent(&Owner(), true);
    _itemsFactory->ReturnObject(item);
}

std::vector<BaseGarbageItem*> GarbageItemFactory::Items() const {
    std::vector<BaseGarbageItem*> items;
    if (_itemsFactory)
        for (auto* poolable : _itemsFactory->AllObjects())
            if (auto* item = dynamic_cast<BaseGarbageItem*>(poolable)) items.push_back(item);
    return items;
}

void GarbageItemFactory::OnDestroyed() { _itemsFactory.reset(); }

// --- The fade.

void FadingController::Fields(engine::FieldTable<FadingController>& t) {
    t.Add("image", &FadingController::_image).Required();
}

void FadingController::OnCreated() {
    _image->style.tint = glm::vec4(0, 0, 0, 0);
    _image->Owner().SetActive(false);
}

float FadingController::Alpha() const { return _image->style.tint.a; }

engine::Task<> FadingController::FadeAsync(float alpha, float duration) {
    // Two fades at once would both write the alpha.
    KillTween();
    // A clear screen draws no veil at all.
    _image->Owner().SetActive(true);
    if (duration > 0) {
        auto fade = engine::DoFade(*_image, alpha, duration);
        fade->SetTarget(Owner());
        _tween = fade;
        co_await *fade;
    }
    _image->style.tint.a = alpha;
    _image->Owner().SetActive(alpha > 0);
}

// It is the black veil that fades in: alpha 1 leaves the screen covered, and FadeOutAsync uncovers
// it.
engine::Task<> FadingController::FadeInAsync(float duration) { co_await FadeAsync(1, duration); }
engine::Task<> FadingController::FadeOutAsync(float duration) { co_await FadeAsync(0, duration); }

void FadingController::KillTween() {
    if (_tween) _tween->Kill(false);
    _tween = {};
}

void FadingController::OnDestroyed() { KillTween(); }

// --- Spots.

void PlaceholderData::Fields(engine::FieldTable<PlaceholderData>& t) {
    t.Add("itemType", &PlaceholderData::Type).Required();
    t.Add("positionOffset", &PlaceholderData::PositionOffset);
    t.Add("rotation", &PlaceholderData::Rotation);
}

void Placeholder::Fields(engine::FieldTable<Placeholder>& t) { t.Add("data", &Placeholder::_data); }

// The pointer leads into this component's own list, so it must not outlive it; null means the kind
// has no entry of its own.
const PlaceholderData* Placeholder::GetDataByItemType(ItemType type) const {
    for (const auto& data : _data)
        if (data.Type == type) return &data;
    return nullptr;
}

void PlaceholdersList::Fields(engine::FieldTable<PlaceholdersList>& t) {
    t.Add("placeholders", &PlaceholdersList::Placeholders).Required();
}

}  // namespace games::sorting_bin
