#pragma once
// A horizontal page scroller over an engine scroll view that always comes to rest on one whole
// item: a swipe moves exactly one item on or back, animated, optionally round an endless circle,
// and reports the item it moves to so that page indicators and the owning screen can follow. The
// scroll view does the free dragging; this component, beside it, hears the same drags and snaps.
// Also here: the indicators that follow a snapped view (dots taken from a pool, each showing its
// state through the state effects of a state button), and the observer that reports a scroll
// view's velocity while it is asked to.

#include "engine/core/event.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "foundation/pools/pools.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
class TypeRegistry;
}  // namespace engine

namespace ui::tools {

class IButtonStateEffect;

class SnappedScrollView final : public engine::Component,
                                public engine::BeginDragHandler,
                                public engine::DragHandler,
                                public engine::EndDragHandler {
public:
    // In the endless circle, a copy of the last item leads the list and one of the first ends it.
    static constexpr int32_t CircledElementsIncreaser = 2;
    static constexpr int32_t CircledElementsOffset = 1;

    static void Fields(engine::FieldTable<SnappedScrollView>& t);

    engine::Handle<engine::ScrollRect> scrollRect;  // the scroll view on the same object when unset
    // The content's row, whose spacing separates two items; the content's own row when unset.
    engine::Handle<engine::HorizontalLayoutGroup> contentGroup;
    engine::Ease scrollEase = engine::Ease::Linear;
    float dragDistanceToScroll = 200;  // screen pixels from the drag's start that make it a swipe
    float minDragDeltaToScroll = 50;   // screen pixels of one drag event that fire the swipe at once
    float scrollSpeed = 3000;          // content units per second of a swipe's snap
    float resetScrollSpeed = 3000;     // and of the snap back after a drag too short
    bool circled = false;
    bool lockOnScrollAnimation = false;  // drags are ignored while a snap moves
    // The pages in order; the content's active children when none are listed.
    std::vector<engine::Handle<engine::RectTransform>> contentItems;

    // The number of real items (the copies of the circle not counted).
    int32_t ContentItemsCount() const noexcept { return _contentItemsCount; }
    void SetContentItemsCount(int32_t count);
    engine::Event<> ContentItemsCountChanged;
    // When a snap starts: the item it moves to (a real item's index in the circle) and its seconds.
    engine::Event<int32_t, float> ScrollSnapChanged;
    // The list entry the view rests on or moves to (the circle's copies counted).
    int32_t ActiveViewIndex() const noexcept { return _activeViewIndex; }
    bool IsScrollLocked() const noexcept { return _isScrollLocked; }

    // Snaps to the list entry `index` (clamped): at once for a speed of 0 or less, else animated
    // at `speed` content units per second, calling `onCompleteMove` when it arrives.
    void SetContentItem(int32_t index, float speed, std::function<void()> onCompleteMove, bool throwEvent);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Initialize();
    bool Locked() const noexcept { return lockOnScrollAnimation && _isScrollLocked; }
    void StepItem(float direction);
    void Snap(int32_t index, float speed, std::function<void()> onCompleteMove, bool throwEvent);
    engine::Task<> EnableScrollNextFrame();

    engine::Handle<engine::RectTransform> _content;
    std::vector<engine::Handle<engine::RectTransform>> _items;
    float _startDragX = 0;
    bool _isDrag = false;
    bool _isScrollLocked = false;
    float _elementWidthWithSpacing = 0;
    int32_t _activeViewIndex = 0;
    float _offsetX = 0;
    int32_t _contentItemsCount = 0;
    bool _isInitialized = false;
    engine::Ref<engine::Tween> _movementTween;
};

// A page dot: its state effects (on it and its active children) show whether its page is shown.
// A pool makes it; returned, it turns off and hides.
class ScrollIndicator final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<ScrollIndicator>&) {}

    void SetState(bool state, float speed, bool force);
    // Hands the dot back to the pool that made it.
    void ReturnToPool() { _onReturnToPool.Raise(this); }

    engine::Transform& PoolTransform() override { return Owner().GetTransform(); }
    engine::Event<IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

private:
    void CollectEffects();

    std::vector<IButtonStateEffect*> _stateEffects;
    std::vector<engine::Handle<engine::Component>> _effectOwners;
    bool _isInitialized = false;
    engine::Event<IPoolable*> _onReturnToPool;
};

// Follows a snapped view: its number of items and the item it snaps to.
class SnappedScrollViewIndicator : public engine::Component {
public:
    engine::Handle<SnappedScrollView> snappedScrollView;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    virtual void UpdateIndicatorsCount(int32_t indicatorsCount) = 0;
    virtual void ScrollSnapChanged(int32_t index, float time) = 0;

private:
    engine::ListenerId _countListener = 0, _snapListener = 0;
};

// One dot an item, from a pool of copies of `indicatorTemplate` under `indicatorsContainer`; the
// dot of the item shown is on.
class StateElementsViewIndicator final : public SnappedScrollViewIndicator {
public:
    static void Fields(engine::FieldTable<StateElementsViewIndicator>& t);

    engine::Handle<engine::SceneObject> indicatorsContainer;
    engine::Handle<engine::SceneObject> indicatorTemplate;  // has a ScrollIndicator
    int32_t defaultPoolCapacity = 0;

    const std::vector<ScrollIndicator*>& Indicators() const noexcept { return _indicators; }
    int32_t ActiveIndex() const noexcept { return _activeIndex; }

protected:
    void OnCreated() override;
    void UpdateIndicatorsCount(int32_t indicatorsCount) override;
    void ScrollSnapChanged(int32_t index, float time) override;

private:
    std::unique_ptr<foundation::PoolFactory> _poolFactory;
    int32_t _activeIndex = 0;
    std::vector<ScrollIndicator*> _indicators;
    std::vector<engine::Handle<engine::Component>> _indicatorHandles;
};

// Reports the scroll view's velocity at the end of each frame it differs, while `Observe` holds.
class ScrollRectVelocityObserver final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScrollRectVelocityObserver>& t);

    engine::Handle<engine::ScrollRect> scrollRect;  // the scroll view on the same object when unset
    bool Observe = false;
    engine::Event<glm::vec2> OnVelocityChanged;

protected:
    void LateUpdate(const engine::FrameTime& time) override;

private:
    glm::vec2 _previousVelocity{0};
};

void RegisterSnappedScrollTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
