#pragma once
// The stickers as the child sees and touches them, made by one factory from the scene's templates:
// a sticker on the board, which follows the finger; a sticker in the bar, which scrolls the bar when
// dragged sideways, leaves it when dragged upwards or tapped; and a locked gift slot of the bar,
// which wiggles when tapped. The board is the screen: its positions are screen pixels from the
// bottom left, which BoardSpace turns into the world the game camera shows and back.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/christmas_sticker_pack/closed_bar_stickers.hpp"
#include "games/christmas_sticker_pack/game_sticker_controller.hpp"
#include "games/christmas_sticker_pack/sticker_assets.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <functional>
#include <vector>

namespace games::christmas_sticker_pack {

// The screen as the board: pixels from the bottom left, and the world points under them.
class BoardSpace {
public:
    explicit BoardSpace(std::function<engine::SceneCamera*()> camera) : _camera(std::move(camera)) {}

    glm::ivec2 Size() const;
    glm::vec3 ToWorld(glm::vec2 pixels) const;
    glm::vec2 ToPixels(const glm::vec3& world) const;
    float PixelsPerUnit() const;

private:
    engine::SceneCamera& Camera() const;
    std::function<engine::SceneCamera*()> _camera;
};

// The bar's scroll as a bar sticker hands it the drags that scroll it.
class IStickerBarScroll {
public:
    virtual ~IStickerBarScroll() = default;
    virtual void OnBeginDrag() = 0;
    // `delta`: the finger's world movement since the last step.
    virtual void OnDrag(glm::vec3 delta) = 0;
    virtual void OnEndDrag() = 0;
};

// What a sticker made by the factory is given.
struct StickerContext {
    const BoardSpace* Board = nullptr;
    IStickerBarScroll* Scroll = nullptr;
};

class BaseSticker : public engine::Component {
public:
    // None for a locked slot.
    virtual const RewardRef& StickerReward() const = 0;
    virtual void Initialize(const RewardRef& reward, const engine::AssetRef<engine::Sprite>& picture) = 0;
    virtual void Construct(const StickerContext&) {}
};

// A slot of the bar: its width, tweened as it opens and collapses, and its scale, which the scroll
// sets as it nears the bar's edges.
class BarItem : public BaseSticker {
public:
    static void Fields(engine::FieldTable<BarItem>& t);

    // World units.
    float SlotWidth() const noexcept { return _slotWidth; }
    void SetSlotWidth(float width) noexcept { _slotWidth = width; }
    float SpacingSize() const noexcept { return _spacingSize; }

protected:
    float _spacingSize = 1.5f;
    float _slotWidth = 1.5f;
};

// A sticker on the board.
class GameSticker final : public BaseSticker, public IBoardSticker, public IDragListener {
public:
    static void Fields(engine::FieldTable<GameSticker>& t);

    const RewardRef& StickerReward() const override { return _reward; }
    void Initialize(const RewardRef& reward, const engine::AssetRef<engine::Sprite>& picture) override;
    void Construct(const StickerContext& context) override { _board = context.Board; }

    BoardRect Rect() const override;
    void SetCentre(glm::vec2 pixels) override;
    bool AllowedToMove() const override { return _allowedToMove; }
    void SetAllowedToMove(bool allowed) override { _allowedToMove = allowed; }
    void BringToFront() override;
    void Hide() override { Owner().SetActive(false); }

    bool IsDraggable() const override { return Owner().ActiveInHierarchy(); }
    void OnStartDragHandler() override;
    void OnDragHandler(glm::vec3 dragDelta) override;
    void OnEndDragHandler() override;

protected:
    // Where it lies on the board is kept relative to the screen: refitting the camera or a new
    // window shape leaves it where it was on the board.
    void LateUpdate(const engine::FrameTime& time) override;

private:
    engine::Handle<engine::SpriteRenderer> _image;
    engine::Handle<engine::BoxCollider2D> _collider;
    // The picture's side, in world units.
    float _size = 1.4f;
    const BoardSpace* _board = nullptr;
    RewardRef _reward;
    glm::vec2 _relative{0.5f};
    bool _allowedToMove = false;
    bool _dragged = false;
};

// A reward's sticker in the bar (and inside the present).
class BarSticker final : public BarItem, public IClickListener, public IDragListener {
public:
    static void Fields(engine::FieldTable<BarSticker>& t);

    engine::Event<BarSticker&> Clicked;
    // The finger's movement from where its drag began, in world units.
    engine::Event<glm::vec2, BarSticker&> PointerMoved;
    // A sticker pulled out of the bar let go, at that point in board pixels.
    engine::Event<glm::vec2, BarSticker&> StickerEndedMovement;

    const RewardRef& StickerReward() const override { return _reward; }
    void Initialize(const RewardRef& reward, const engine::AssetRef<engine::Sprite>& picture) override;
    void Construct(const StickerContext& context) override;

    // The slot opens to its width, over the sticker's duration when animated.
    void Place(bool animate);
    // The slot collapses; completes with the tween, which a cancelled wait leaves running.
    engine::Task<> HideAsync();
    // Out of the bar for good: collapses when animated, then leaves the bar, inactive.
    engine::Task<> RemoveAsync(bool animate);
    // Freed from the bar: the picture grows to its size on the board and follows the finger.
    void AllowMovement();
    void SetNewIconActive(bool active);
    void UpdateSprite(const engine::AssetRef<engine::Sprite>& picture);
    bool IsRemoved() const noexcept { return _isRemoved; }
    bool IsAllowedToMove() const noexcept { return _isAllowedToMove; }
    engine::SpriteRenderer& Image() const { return *_image; }

    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override;
    bool IsDraggable() const override { return Owner().ActiveInHierarchy(); }
    void OnStartDragHandler() override;
    void OnDragHandler(glm::vec3 dragDelta) override;
    void OnEndDragHandler() override;

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::SpriteRenderer> _image;
    engine::Handle<engine::SceneObject> _placedSlot;
    engine::Handle<engine::SceneObject> _newIcon;
    // The picture's side in the bar and on the board, world units.
    float _barSize = 1.1f;
    float _boardSize = 1.4f;
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::OutQuad;
    int _draggedOrder = 400;
    RewardRef _reward;
    const BoardSpace* _board = nullptr;
    IStickerBarScroll* _scroll = nullptr;
    engine::Ref<engine::Tween> _slotTween;
    engine::Ref<engine::Tween> _sizeTween;
    glm::vec2 _offset{0};
    glm::vec3 _pictureHome{0};
    int _pictureOrder = 0;
    bool _isPointerDown = false;
    bool _isRemoved = false;
    bool _isAllowedToMove = false;
};

// A locked gift slot of the bar.
class ClosedBarSticker final : public BarItem, public IClosedBarSticker, public IClickListener, public IDragListener {
public:
    static void Fields(engine::FieldTable<ClosedBarSticker>& t);

    const RewardRef& StickerReward() const override;
    void Initialize(const RewardRef&, const engine::AssetRef<engine::Sprite>&) override {}
    void Construct(const StickerContext& context) override {
        _scroll = context.Scroll;
        _slotWidth = _spacingSize;
    }

    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override {}
    // Wiggles, then raises Clicked.
    void OnSingleTapHandler() override;
    // Drags scroll the bar.
    bool IsDraggable() const override { return _scroll && Owner().ActiveInHierarchy(); }
    void OnStartDragHandler() override { _scroll->OnBeginDrag(); }
    void OnDragHandler(glm::vec3 dragDelta) override { _scroll->OnDrag(dragDelta); }
    void OnEndDragHandler() override { _scroll->OnEndDrag(); }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::SceneObject> _picture;
    float _duration = 0.12f;
    float _rotationAngle = 12;
    int _loopNumber = 4;
    engine::Ease _ease = engine::Ease::InOutSine;
    IStickerBarScroll* _scroll = nullptr;
    engine::Ref<engine::Tween> _wiggle;
};

// The scene's template of each kind of sticker.
class StickerObjectsStorage final : public engine::Component {
public:
    struct StickerData {
        StickerType Type = StickerType::None;
        engine::Handle<BaseSticker> Object;
        static void Fields(engine::FieldTable<StickerData>& t);
    };
    static void Fields(engine::FieldTable<StickerObjectsStorage>& t);

    // Throws std::invalid_argument "Sticker {kind} does not exist" without one.
    BaseSticker& GetTemplate(StickerType type) const;

private:
    std::vector<StickerData> _stickerData;
};

// Makes every sticker of the game from its template, with the reward's picture.
class StickerFactory final : public IBoardStickerFactory, public IClosedBarStickerFactory {
public:
    StickerFactory(const StickerObjectsStorage& objects, const StickerMappingStorage& mapping, StickerContext context,
                   engine::SceneObject& boardCanvas);

    // A copy of the kind's template under `parent` (the scene's top without one), showing the
    // reward's picture for that kind. A reward without pictures throws naming its id, and nothing
    // is made.
    template <class T>
    T& CreateSticker(StickerType type, const RewardRef& reward, engine::SceneObject* parent) {
        const auto& picture = _mapping.PictureFor(type, reward->Id());
        auto& sticker = CreateSticker<T>(type, parent);
        sticker.Initialize(reward, picture);
        return sticker;
    }
    template <class T>
    T& CreateSticker(StickerType type, engine::SceneObject* parent) {
        auto* typed = dynamic_cast<T*>(&Copy(type, parent));
        if (!typed) throw std::logic_error("The sticker template of kind " + engine::EnumName(type) + " is another");
        return *typed;
    }

    IBoardSticker& CreateGameSticker(const RewardRef& reward) override;
    IClosedBarSticker& CreateClosedSticker() override;

    void SetScroll(IStickerBarScroll* scroll) { _context.Scroll = scroll; }

private:
    BaseSticker& Copy(StickerType type, engine::SceneObject* parent);

    const StickerObjectsStorage& _objects;
    const StickerMappingStorage& _mapping;
    StickerContext _context;
    engine::SceneObject& _boardCanvas;
};

}  // namespace games::christmas_sticker_pack
