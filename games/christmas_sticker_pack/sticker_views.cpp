/*
 * Turns finger input on stickers into movement, bar scrolling and events, and places board
 * stickers through BoardSpace, which converts between screen pixels and world points.
 * StickerFactory clones a template, hands it the shared context through Construct, and for
 * stickers with a reward then calls Initialize with the picture. A bar sticker first passes its
 * drags to the scroll while reporting the summed offset; once AllowMovement is called, its picture
 * follows the finger instead, and letting go reports a board position in pixels. A board sticker
 * keeps its place as a fraction of the screen and reapplies it in LateUpdate.
 */
#include "games/christmas_sticker_pack/sticker_views.hpp"

#include "engine/scene_loading/scene_document.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_await.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/drag/drag_touch_controller.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::christmas_sticker_pack {

// --- BoardSpace

engine::SceneCamera& BoardSpace::Camera() const {
    // The camera is asked for on each call instead of being kept, so a replaced camera takes
    // effect at once. A missing getter and a getter that returns null both end in the throw.
    auto* camera = _camera ? _camera() : nullptr;
    if (!camera) throw std::logic_error("The sticker board has no camera");
    return *camera;
}

glm::ivec2 BoardSpace::Size() const {
    // Without an event system the board counts as 1024 by 768 pixels, so conversions still have a
    // size to work with.
    return engine::EventSystem::Exists() ? engine::EventSystem::Current().ScreenSize() : glm::ivec2(1024, 768);
}

glm::vec3 BoardSpace::ToWorld(glm::vec2 pixels) const {
    auto world = Camera().ScreenToWorld(pixels, Size());
    // Stickers lie on the plane z = 0, so the depth that the camera conversion yields is dropped.
    world.z = 0;
    return world;
}

glm::vec2 BoardSpace::ToPixels(const glm::vec3& world) const { return Camera().WorldToScreen(world, Size()); }

// The orthographic size is half the visible height. With a screen 768 pixels high and a size of 5,
// the view is 10 units high and one unit covers 76.8 pixels.
float BoardSpace::PixelsPerUnit() const { return static_cast<float>(Size().y) / (2 * Camera().OrthographicSize()); }

// --- BarItem

void BarItem::Fields(engine::FieldTable<BarItem>& t) { t.Add("spacingSize", &BarItem::_spacingSize); }

// --- GameSticker

void GameSticker::Fields(engine::FieldTable<GameSticker>& t) {
    t.Add("image", &GameSticker::_image).Required();
    t.Add("collider", &GameSticker::_collider).Required();
    t.Add("size", &GameSticker::_size);
}

void GameSticker::Initialize(const RewardRef& reward, const engine::AssetRef<engine::Sprite>& picture) {
    _reward = reward;
    _image->sprite = engine::ObjectOf(picture);
    _image->style.size = glm::vec2(_size);
    // The touch area gets the same side as the picture, so the two match whatever size the scene
    // sets.
    _collider->SetSize(glm::vec2(_size));
    _allowedToMove = false;
}

// The centre and the size share one unit: pixels with a board, world units without. At scale 1, a
// side of 1.4 units at 76.8 pixels per unit gives 107.52 pixels.
BoardRect GameSticker::Rect() const {
    const auto& transform = GetTransform();
    const float side = _size * transform.LossyScale().x;
    if (!_board) return {glm::vec2(transform.Position()), glm::vec2(side)};
    return {_board->ToPixels(transform.Position()), glm::vec2(side * _board->PixelsPerUnit())};
}

void GameSticker::SetCentre(glm::vec2 pixels) {
    if (!_board) return GetTransform().SetPosition(glm::vec3(pixels, 0));
    // The relative position must be stored along with the transform, because LateUpdate rebuilds
    // the transform from it and would otherwise undo the move.
    _relative = ToBoardRelative(pixels, glm::vec2(_board->Size()));
    GetTransform().SetPosition(_board->ToWorld(pixels));
}

void GameSticker::LateUpdate(const engine::FrameTime&) {
    // During a drag the finger owns the transform; reapplying the stored position here would pull
    // the sticker back each frame.
    if (!_board || _dragged) return;
    GetTransform().SetPosition(_board->ToWorld(ToBoardPixels(_relative, glm::vec2(_board->Size()))));
}

void GameSticker::OnStartDragHandler() {
    _dragged = true;
    DragStarted.Raise(*this);
}

void GameSticker::OnEndDragHandler() {
    _dragged = false;
    // The drop point is stored before DragEnded is raised, so a listener that calls SetCentre has
    // the last word on where the sticker lies.
    if (_board) _relative = ToBoardRelative(_board->ToPixels(GetTransform().Position()), glm::vec2(_board->Size()));
    DragEnded.Raise(*this);
}

void GameSticker::BringToFront() {
    // Drawn above every sticker brought forward before it.
    static int front = 0;
    Owner().SetAsLastSibling();
    _image->SetSortingOrder(100 + (++front % 200));
}

void GameSticker::OnDragHandler(glm::vec3 dragDelta) {
    // The drag still starts and ends with its events when movement is not allowed; just the steps
    // between are ignored.
    if (!_allowedToMove) return;
    auto& transform = GetTransform();
    auto position = transform.Position() + dragDelta;
    position.z = 0;
    transform.SetPosition(position);
    Dragging.Raise(*this);
}

// --- BarSticker

void BarSticker::Fields(engine::FieldTable<BarSticker>& t) {
    t.Inherit<BarItem>();
    t.Add("image", &BarSticker::_image).Required();
    t.Add("placedSlot", &BarSticker::_placedSlot).Required();
    t.Add("newIcon", &BarSticker::_newIcon).Required();
    t.Add("barSize", &BarSticker::_barSize);
    t.Add("boardSize", &BarSticker::_boardSize);
    t.Add("duration", &BarSticker::_duration);
    t.Add("ease", &BarSticker::_ease);
    t.Add("draggedOrder", &BarSticker::_draggedOrder);
}

void BarSticker::Construct(const StickerContext& context) {
    _board = context.Board;
    _scroll = context.Scroll;
}

// Puts the sticker in its resting state in the bar: picture shown at bar size, placed slot and new
// icon hidden, movement locked. The icon has to be switched on after this call, since it is hidden
// here.
void BarSticker::Initialize(const RewardRef& reward, const engine::AssetRef<engine::Sprite>& picture) {
    _reward = reward;
    UpdateSprite(picture);
    _image->style.size = glm::vec2(_barSize);
    _pictureHome = _image->GetTransform().LocalPosition();
    _pictureOrder = _image->SortingOrder();
    _isAllowedToMove = false;
    _image->Owner().SetActive(true);
    _newIcon->SetActive(false);
    _placedSlot->SetActive(false);
}

void BarSticker::UpdateSprite(const engine::AssetRef<engine::Sprite>& picture) {
    _image->sprite = engine::ObjectOf(picture);
}

void BarSticker::SetNewIconActive(bool active) { _newIcon->SetActive(active); }

void BarSticker::Place(bool animate) {
    _isRemoved = false;
    // A running slot tween is stopped first, or it would go on writing the same width as the new
    // value or tween.
    if (_slotTween) _slotTween->Kill();
    if (!animate) {
        _slotWidth = _spacingSize;
        return;
    }
    _slotWidth = 0;
    // The tween's callbacks hold a handle instead of the bare pointer, so they do nothing once the
    // sticker is gone.
    engine::Handle<BarSticker> self(this);
    _slotTween = engine::Tween::To([self] { return self ? self->_slotWidth : 0.0f; },
                                   [self](float width) {
                                       if (self) self->_slotWidth = width;
                                   },
                                   _spacingSize, _duration);
    _slotTween->SetEase(_ease).SetTarget(*this);
}

engine::Task<> BarSticker::HideAsync() {
    if (_slotTween) _slotTween->Kill();
    // The collapse starts from the full width, even if an opening tween had only reached part of
    // it.
    _slotWidth = _spacingSize;
    engine::Handle<BarSticker> self(this);
    auto tween = engine::Tween::To([self] { return self ? self->_slotWidth : 0.0f; },
                                   [self](float width) {
                                       if (self) self->_slotWidth = width;
                                   },
                                   0.0f, _duration);
    tween->SetEase(_ease).SetTarget(*this);
    // The local reference stays with the awaited tween even if Place or another hide replaces
    // _slotTween in the meantime.
    _slotTween = tween;
    co_await engine::TweenEnded(tween);
}

engine::Task<> BarSticker::RemoveAsync(bool animate) {
    // Set before the wait, so that taps and drags are already ignored while the slot collapses.
    // Place clears it again.
    _isRemoved = true;
    if (animate) co_await HideAsync();
    Owner().SetParent(nullptr, true);
    Owner().SetActive(false);
}

void BarSticker::AllowMovement() {
    _isAllowedToMove = true;
    _newIcon->SetActive(false);
    // Above the board and the bar while it is carried.
    _image->SetSortingOrder(_draggedOrder);
    auto& picture = _image->GetTransform();
    if (_sizeTween) _sizeTween->Kill();
    picture.SetLocalScale(glm::vec3(1));
    const float grown = _boardSize / std::max(_barSize, 0.01f);
    // The scroll scales the sticker: the picture keeps its size on the board whatever that scale.
    const float itemScale = std::max(GetTransform().LocalScale().x, 0.01f);
    // With the default sizes the picture grows by 1.4 / 1.1, about 1.27. If the scroll has scaled
    // the sticker to 0.8, the target is about 1.59, which multiplied by 0.8 gives 1.27 again. The
    // lower bounds of 0.01 keep both divisions away from zero.
    _sizeTween = engine::DoScale(picture, glm::vec3(grown / itemScale, grown / itemScale, 1), _duration);
    _sizeTween->SetEase(_ease);
    _placedSlot->SetActive(true);
}

void BarSticker::OnSingleTapHandler() {
    // A release that ends a drag of the sticker is no tap.
    if (_isRemoved || _isAllowedToMove) return;
    // The offset outlives its drag and is cleared only as the next one starts, so it counts here
    // only while a drag is open; an old long drag does not block a later tap.
    if (_isPointerDown && glm::length(_offset) >= drag::DragTouchController::SingleTapDelta) return;
    Clicked.Raise(*this);
}

void BarSticker::OnStartDragHandler() {
    // The scroll hears of the start even for a removed sticker, which pairs with the end that
    // OnEndDragHandler sends in every case.
    if (_scroll) _scroll->OnBeginDrag();
    if (_isRemoved) return;
    _isPointerDown = true;
    _offset = glm::vec2(0);
}

void BarSticker::OnDragHandler(glm::vec3 dragDelta) {
    if (!_isPointerDown || _isRemoved) return;
    if (_isAllowedToMove) {
        auto& picture = _image->GetTransform();
        auto position = picture.Position() + dragDelta;
        position.z = 0;
        picture.SetPosition(position);
        return;
    }
    // Steps are summed, so listeners judge the whole movement since the drag began. A listener may
    // call AllowMovement from this event, which is why the flag is read again below; the picture
    // then follows from the next step on.
    _offset += glm::vec2(dragDelta);
    PointerMoved.Raise(_offset, *this);
    // The move may have freed the sticker: then the bar no longer scrolls.
    if (!_isAllowedToMove && _scroll) _scroll->OnDrag(dragDelta);
}

void BarSticker::OnEndDragHandler() {
    if (_scroll) _scroll->OnEndDrag();
    _isPointerDown = false;
    if (!_isAllowedToMove) return;
    // The picture, not the sticker's own object, was carried, so its position is the drop point.
    // It is hidden only after the listeners have run.
    const auto at = _image->GetTransform().Position();
    StickerEndedMovement.Raise(_board ? _board->ToPixels(at) : glm::vec2(at), *this);
    _image->Owner().SetActive(false);
    _newIcon->SetActive(false);
}

void BarSticker::OnDestroyed() {
    if (_slotTween) _slotTween->Kill();
    if (_sizeTween) _sizeTween->Kill();
}

// --- ClosedBarSticker

void ClosedBarSticker::Fields(engine::FieldTable<ClosedBarSticker>& t) {
    t.Inherit<BarItem>();
    t.Add("picture", &ClosedBarSticker::_picture).Required();
    t.Add("duration", &ClosedBarSticker::_duration);
    t.Add("rotationAngle", &ClosedBarSticker::_rotationAngle);
    t.Add("loopNumber", &ClosedBarSticker::_loopNumber);
    t.Add("ease", &ClosedBarSticker::_ease);
}

const RewardRef& ClosedBarSticker::StickerReward() const {
    // The function returns a reference, so the empty reward has to be an object that outlives the
    // call.
    static const RewardRef none;
    return none;
}

void ClosedBarSticker::OnSingleTapHandler() {
    // Killing the earlier wiggle comes before the starting angle is set, because its kill callback
    // turns the picture back to zero and would overwrite that angle.
    if (_wiggle) _wiggle->Kill();
    auto& picture = _picture->GetTransform();
    picture.SetLocalEulerAngles({0, 0, -_rotationAngle});
    engine::Handle<engine::SceneObject> wiggled = _picture;
    _wiggle = engine::DoLocalRotate(picture, {0, 0, _rotationAngle}, _duration);
    // Each loop is one swing between the two angles. With the defaults, four swings of 0.12
    // seconds last 0.48 seconds, and the kill callback then sets the picture upright.
    _wiggle->SetEase(_ease).SetLoops(std::max(1, _loopNumber), engine::LoopType::Yoyo).OnKill([wiggled] {
        if (auto* object = wiggled.TryGet()) object->GetTransform().SetLocalEulerAngles(glm::vec3(0));
    });
    Clicked.Raise();
}

void ClosedBarSticker::OnDestroyed() {
    if (_wiggle) _wiggle->Kill();
    Clicked.Clear();
}

// --- StickerObjectsStorage

void StickerObjectsStorage::StickerData::Fields(engine::FieldTable<StickerData>& t) {
    t.Add("type", &StickerData::Type).Required();
    t.Add("object", &StickerData::Object).Required();
}

void StickerObjectsStorage::Fields(engine::FieldTable<StickerObjectsStorage>& t) {
    t.Add("stickerData", &StickerObjectsStorage::_stickerData).Required();
}

BaseSticker& StickerObjectsStorage::GetTemplate(StickerType type) const {
    // The first entry of the kind with a live object wins; an entry whose object is gone is passed
    // over.
    for (const auto& data : _stickerData)
        if (data.Type == type && data.Object) return *data.Object;
    throw std::invalid_argument(fmt::format("Sticker {} does not exist", engine::EnumName(type)));
}

// --- StickerFactory

StickerFactory::StickerFactory(const StickerObjectsStorage& objects, const StickerMappingStorage& mapping,
                               StickerContext context, engine::SceneObject& boardCanvas)
    : _objects(objects), _mapping(mapping), _context(context), _boardCanvas(boardCanvas) {}

BaseSticker& StickerFactory::Copy(StickerType type, engine::SceneObject* parent) {
    auto& original = _objects.GetTemplate(type);
    auto& copy = engine::CloneSceneObject(original.Owner(), parent);
    copy.SetActive(true);
    auto* sticker = copy.GetComponent<BaseSticker>();
    if (!sticker)
        throw std::logic_error("The sticker template of kind " + engine::EnumName(type) + " lost its sticker");
    // The context is the one held at this moment, so a scroll given through SetScroll reaches only
    // stickers made afterwards.
    sticker->Construct(_context);
    return *sticker;
}

IBoardSticker& StickerFactory::CreateGameSticker(const RewardRef& reward) {
    return CreateSticker<GameSticker>(StickerType::Game, reward, &_boardCanvas);
}

IClosedBarSticker& StickerFactory::CreateClosedSticker() {
    // This picks the overload without a reward: the null is the parent, no picture is looked up
    // and Initialize is not called.
    return CreateSticker<ClosedBarSticker>(StickerType::Closed, nullptr);
}

}  // namespace games::christmas_sticker_pack
