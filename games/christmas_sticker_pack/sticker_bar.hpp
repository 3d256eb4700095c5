#pragma once
// The sticker bar at the bottom of the room: a panel that slides into and out of view with a
// horizontal scroll of slots, first the open reward stickers, then the locked gift slots. Dragging
// the panel or any sticker sideways scrolls it; the scroll is bounded by the content's ends, slots
// shrink as they near the visible strip's edges, a sound plays as they cross one, and a marker shows
// at an edge while content lies beyond it. The bar's controller fills it from the reward order and
// turns a tapped or pulled-out sticker into a board sticker.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/christmas_sticker_pack/bounded_scroll_track.hpp"
#include "games/christmas_sticker_pack/sticker_board_flow.hpp"
#include "games/christmas_sticker_pack/sticker_views.hpp"
#include "games/elements/decor/decor_item.hpp"

#include <unordered_map>
#include <vector>

namespace games::christmas_sticker_pack {

class BoundedScrollView final : public engine::Component, public IStickerBarScroll, public IDragListener {
public:
    // The fraction of a fling's speed left after a second.
    static constexpr float DecelerationRate = 0.135f;

    static void Fields(engine::FieldTable<BoundedScrollView>& t);

    void SetHost(engine::Handle<GamePartHost> host) { _host = std::move(host); }

    // Where the first open sticker stands, or the open stickers' container without one.
    glm::vec2 InitialPosition() const;
    // Into the open stickers' container (after those there) or the locked slots'; counted as inside
    // the strip when at or between its bounds. A batch of locked slots ends the content.
    void AddItems(const std::vector<BarItem*>& items, bool opened);
    void RemoveItem(BarItem& item);
    // Stops the content at once and no longer scrolls it; Unlock scrolls it again.
    void Lock();
    void Unlock() { _locked = false; }
    bool IsLocked() const noexcept { return _locked; }
    bool CanPlaySound = false;

    void OnBeginDrag() override;
    void OnDrag(glm::vec3 delta) override;
    void OnEndDrag() override;
    bool IsDraggable() const override { return true; }
    void OnStartDragHandler() override { OnBeginDrag(); }
    void OnDragHandler(glm::vec3 dragDelta) override { OnDrag(dragDelta); }
    void OnEndDragHandler() override { OnEndDrag(); }

    // Lays the slots out at once, as every frame does.
    void Layout();
    // The content's offset from its start, world units (0 or less).
    float Offset() const noexcept { return _offset; }
    float MinOffset() const;
    bool IsInside(const BarItem& item) const;

protected:
    void LateUpdate(const engine::FrameTime& time) override;

private:
    float ContentWidth() const;
    float LeftX() const;
    float RightX() const;
    void Clamp();

    engine::Handle<engine::SceneObject> _content;
    engine::Handle<engine::SceneObject> _openedStickersContainer;
    engine::Handle<engine::SceneObject> _cloedStickersContainer;
    engine::Handle<engine::SceneObject> _leftBound;
    engine::Handle<engine::SceneObject> _rightBound;
    ChristmasStickerPackAudioEnum _soundKey = ChristmasStickerPackAudioEnum::Click_wheel;
    float _targetScalar = 0;
    float _distToApplyScalar = 0.6f;
    // The content's margin before its first slot, world units.
    float _padding = 0.2f;

    engine::Handle<GamePartHost> _host;
    BoundedScrollTrack _track{0, 1};
    bool _trackMade = false;
    std::unordered_map<int, engine::Handle<BarItem>> _items;
    std::unordered_map<const BarItem*, int> _ids;
    int _nextId = 0;
    float _offset = 0;
    float _velocity = 0;
    float _lastDelta = 0;
    bool _dragging = false;
    bool _locked = false;
};

// The bar's panel.
class StickerBarView final : public engine::Component, public IStickerBarScroll {
public:
    static void Fields(engine::FieldTable<StickerBarView>& t);

    engine::Event<> ClosedButtonClicked;

    BoundedScrollView& Scroll() const { return *_scrollView; }
    glm::vec2 InitialPosition() const { return _scrollView->InitialPosition(); }
    void Initialize(const std::vector<BarItem*>& stickers) { _scrollView->AddItems(stickers, true); }
    void AddStickers(const std::vector<BarItem*>& stickers, bool opened) { _scrollView->AddItems(stickers, opened); }
    void RemoveSticker(BarItem& item) { _scrollView->RemoveItem(item); }
    // Slides in; crossing sounds play from now on.
    void Show();
    // Slides out, silent from now on; completes with the slide, which a cancelled wait leaves running.
    engine::Task<> HideAsync();
    void ScrollLock() { _scrollView->Lock(); }
    void ScrollUnLock() { _scrollView->Unlock(); }
    bool IsShown() const noexcept { return _shown; }
    decor::WorldSpaceButton& CloseButton() const { return *_closeButton; }

    void OnBeginDrag() override { _scrollView->OnBeginDrag(); }
    void OnDrag(glm::vec3 delta) override { _scrollView->OnDrag(delta); }
    void OnEndDrag() override { _scrollView->OnEndDrag(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> Slide(engine::SceneObject& target);
    void OnCloseClicked() { ClosedButtonClicked.Raise(); }

    engine::Handle<BoundedScrollView> _scrollView;
    engine::Handle<engine::SceneObject> _barPanel;
    engine::Handle<decor::WorldSpaceButton> _closeButton;
    engine::Handle<engine::SceneObject> _showedPositionTarget;
    engine::Handle<engine::SceneObject> _hidedPositionTarget;
    float _moveDuration = 0.4f;
    engine::Ease _moveEase = engine::Ease::OutQuad;
    engine::Ref<engine::Tween> _slide;
    bool _shown = false;
};

// The button that opens a closed bar.
class PresentButtonView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PresentButtonView>& t);
    engine::Event<> Clicked;
    void SetActive(bool active) { Owner().SetActive(active); }
    decor::WorldSpaceButton& Button() const { return *_button; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnClicked() { Clicked.Raise(); }
    engine::Handle<decor::WorldSpaceButton> _button;
};

// What the tutorial asks of the bar.
class ITutorialBar {
public:
    virtual ~ITutorialBar() = default;
    virtual glm::vec2 InitialPosition() const = 0;
    virtual void ShowSticker(int index) = 0;
    virtual void HideSticker(int index) = 0;
    virtual engine::Event<const RewardRef&, glm::vec2>& CreateGameStickerEvent() = 0;
};

class StickerBarController final : public engine::ScopedObject,
                                   public IStickerBarController,
                                   public ITutorialBar,
                                   public IEffectsActionSuspension {
public:
    StickerBarController(engine::Ref<engine::TaskScope> scope, StickerBarView& barView,
                         PresentButtonView& presentButton, StickerFactory& factory, IRewardOrderProvider& order,
                         const StickerMappingStorage& mapping, IGameStickerPositionProvider& positions,
                         engine::Handle<GamePartHost> host);

    glm::vec2 InitialPosition() const override { return _barView.InitialPosition(); }
    engine::Event<const RewardRef&, glm::vec2>& CreateGameStickerEvent() override { return CreateGameSticker; }
    // One sticker per reward of the order, in order, not animated; the present button hidden.
    void Initialize();
    void AddClosedStickers(const std::vector<BarItem*>& stickers) { _barView.AddStickers(stickers, false); }
    void SetActive(bool active) override;
    // The rewards of `order` that no bar sticker holds (each once) slide in at the end.
    void UpdateOrder(const Rewards& order) override;
    // Re-opens the slot at `index`.
    void ShowSticker(int index) override;
    // Collapses the slot at `index`; the sticker stays in the bar.
    void HideSticker(int index) override;
    void SetSuspended(bool isSuspended) override { _isEffectActionsSuspended = isSuspended; }
    void Dispose();

    const std::vector<BarSticker*>& Stickers() const noexcept { return _stickers; }
    StickerBarView& View() const noexcept { return _barView; }

private:
    BarSticker& CreateSticker(const RewardRef& reward, bool animate);
    void OnPointerMovedWithSticker(glm::vec2 offset, BarSticker& sticker);
    void OnStickerEndedMovement(glm::vec2 position, BarSticker& sticker);
    void OnStickerClicked(BarSticker& sticker);
    void RemoveBarSticker(BarSticker& sticker);
    void PlayInteractionEffects();
    void OnClicked();
    void OnBarClosedButtonClicked();
    engine::Task<> OnBarClosedButtonClickedAsync();

    StickerBarView& _barView;
    PresentButtonView& _presentButton;
    StickerFactory& _factory;
    IRewardOrderProvider& _order;
    const StickerMappingStorage& _mapping;
    IGameStickerPositionProvider& _positions;
    engine::Handle<GamePartHost> _host;
    std::vector<BarSticker*> _stickers;
    bool _isEffectActionsSuspended = false;
};

}  // namespace games::christmas_sticker_pack
