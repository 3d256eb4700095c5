/*
 * Turns a horizontal scroll view into a pager that comes to rest on one entry, and keeps a row of
 * dots in step with it. Drag events end in StepItem or Snap: StepItem picks the neighbour and
 * handles the wrap of a circled view, and Snap moves the content, by a tween or at once, and
 * raises ScrollSnapChanged if asked to. The pager sets itself up once, on start or at the first
 * step or snap. The dots come from a pool and follow the pager's count and snap events. A separate
 * observer reports changes in a scroll view's velocity.
 */
#include "ui/tools/snapped_scroll_view.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/tools/state_button.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace ui::tools {

namespace {

// A rectangle that is gone counts as zero wide.
float Width(const engine::Handle<engine::RectTransform>& item) {
    const auto* rect = item.TryGet();
    return rect ? rect->Rect().Size().x : 0;
}

// Corner 0 lies on the left edge; Initialize pairs it with corner 2 on the right edge to get a
// width.
float WorldLeft(const engine::RectTransform& rect) { return rect.WorldCorners()[0].x; }

}  // namespace

void SnappedScrollView::SetContentItemsCount(int32_t count) {
    if (count == _contentItemsCount) return;
    _contentItemsCount = count;
    ContentItemsCountChanged.Raise();
}

void SnappedScrollView::OnStarted() {
    Component::OnStarted();
    Initialize();
}

void SnappedScrollView::OnDestroyed() {
    if (_movementTween) _movementTween->Kill();
    _movementTween = nullptr;
    Component::OnDestroyed();
}

void SnappedScrollView::Initialize() {
    if (_isInitialized) return;
    // The flag goes up before anything is looked up, so the scroll view, its content and the
    // entries have to be in place by the first call; later calls don't look again.
    _isInitialized = true;
    if (!scrollRect.IsSet()) scrollRect = GetComponent<engine::ScrollRect>();
    auto* scroll = scrollRect.TryGet();
    if (scroll == nullptr) return;
    _content = scroll->content;
    auto* content = _content.TryGet();
    if (content == nullptr) return;
    // Authored entries win; only when there are none do the content's active children serve, in
    // their sibling order.
    _items = contentItems;
    if (_items.empty())
        for (auto& child : content->Owner().Children())
            if (child->ActiveSelf())
                if (auto* item = child->GetComponent<engine::RectTransform>()) _items.emplace_back(item);
    std::erase_if(_items, [](const auto& item) { return !item.IsAlive(); });
    // Counted before the circled copies are added, so listeners hear the number of real entries:
    // 3, even though _items ends up with 5.
    SetContentItemsCount(static_cast<int32_t>(_items.size()));
    if (_items.empty()) return;

    if (!contentGroup.IsSet()) contentGroup = content->Owner().GetComponent<engine::HorizontalLayoutGroup>();
    const auto* group = contentGroup.TryGet();
    // The content moves by this much per entry, taken from the first one, so the entries have to
    // be equally wide. A width of 300 and a spacing of 20 make a step of 320.
    _elementWidthWithSpacing = Width(_items.front()) + (group ? group->spacing : 0);

    // A copy of the last entry goes in front and a copy of the first at the end, so that a step
    // past either end has something to scroll to. Three entries then stand at indices 1 to 3, with
    // the copies at 0 and 4. Both clones are made before _items grows, while its front and back
    // are still the real entries.
    if (circled) {
        auto& lastCopy = engine::CloneSceneObject(_items.back()->Owner(), &content->Owner());
        lastCopy.SetAsFirstSibling();
        auto& firstCopy = engine::CloneSceneObject(_items.front()->Owner(), &content->Owner());
        firstCopy.SetAsLastSibling();
        _items.emplace(_items.begin(), lastCopy.GetComponent<engine::RectTransform>());
        _items.emplace_back(firstCopy.GetComponent<engine::RectTransform>());
    }

    // The content's position that centres the first entry in the viewport, measured as laid out.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const auto* viewport = scroll->viewport.TryGet();
    if (viewport == nullptr) viewport = GetComponent<engine::RectTransform>();
    if (viewport == nullptr) return;
    auto corners = viewport->WorldCorners();
    float worldWidth = corners[2].x - corners[0].x;
    // World units per canvas unit, because corners are in world space and anchored positions are
    // not. A viewport 400 wide that spans 800 in the world gives 2. The fallback to 1 keeps the
    // division below defined.
    float scale = viewport->Rect().Size().x > 0 ? worldWidth / viewport->Rect().Size().x : 1;
    if (scale <= 0) scale = 1;
    float viewportCentre = (corners[0].x + corners[2].x) / 2;
    size_t active =
        static_cast<size_t>(std::clamp<int32_t>(_activeViewIndex, 0, static_cast<int32_t>(_items.size()) - 1));
    float firstLeft = WorldLeft(_items.front().Get());
    float centred = firstLeft + Width(_items[active]) * scale / 2;
    // With the content at 0, the viewport's centre at 400, the first left edge at 0, a width of
    // 300 and a scale of 2, the entry's centre is at 300 and the offset becomes (400 - 300) / 2 =
    // 50.
    _offsetX = content->AnchoredPosition().x + (viewportCentre - centred) / scale;
}

void SnappedScrollView::OnBeginDrag(engine::PointerEventData& data) {
    if (Locked() || _isDrag) return;
    _isDrag = true;
    _startDragX = data.position.x;
}

void SnappedScrollView::OnDrag(engine::PointerEventData& data) {
    if (Locked() || !_isDrag) return;
    if (std::abs(data.position.x - _startDragX) <= dragDistanceToScroll) return;
    // A quick flick past the distance fires at once; a slow one waits for the finger to lift.
    if (std::abs(data.delta.x) > minDragDeltaToScroll) {
        // Ends this drag for OnDrag and OnEndDrag alike, so one gesture steps at most once.
        _isDrag = false;
        // The sign is turned round: a finger moving left asks for the next entry.
        StepItem(-data.delta.x);
    }
}

void SnappedScrollView::OnEndDrag(engine::PointerEventData& data) {
    if (Locked() || !_isDrag) return;
    _isDrag = false;
    // The finger's way since the drag began tells the direction: the end of a drag moves no more,
    // so its own delta is nothing and would always step back.
    float moved = data.position.x - _startDragX;
    // With a drag distance of 50, lifting the finger 80 to the left steps forward, while lifting
    // it 30 away slides back to the current entry.
    if (std::abs(moved) > dragDistanceToScroll)
        StepItem(-moved);
    else
        Snap(_activeViewIndex, resetScrollSpeed, {}, true);
}

void SnappedScrollView::StepItem(float direction) {
    // With lockOnScrollAnimation on, steps asked for while a tween is running are dropped, not
    // queued.
    if (_isScrollLocked && lockOnScrollAnimation) return;
    Initialize();
    const auto count = static_cast<int32_t>(_items.size());
    // Only the sign of the direction counts; zero steps back.
    int32_t target = direction > 0 ? _activeViewIndex + 1 : _activeViewIndex - 1;
    if (!circled) {
        if (target < 0 || target > count + 1) return;
        Snap(target, scrollSpeed, {}, true);
        return;
    }
    // The callbacks hold a handle instead of `this`, since the view can be destroyed before the
    // tween completes.
    engine::Handle<SnappedScrollView> self(this);
    // With three entries count is 5. Stepping back from 1 scrolls to the copy at 0 and then jumps
    // to 3, the real last entry; stepping forward from 3 scrolls to the copy at 4 and jumps to 1.
    // The jump has speed 0 and looks still, as copy and original match, but it raises the snap
    // event once more.
    if (target <= 0) {
        Snap(
            target, scrollSpeed,
            [self, count] {
                if (auto* view = self.TryGet()) view->Snap(count - 2, 0, {}, true);
            },
            true);
    } else if (target > count - 2) {
        Snap(
            target, scrollSpeed,
            [self] {
                if (auto* view = self.TryGet()) view->Snap(1, 0, {}, true);
            },
            true);
    } else {
        Snap(target, scrollSpeed, {}, true);
    }
}

// In a circled view the index counts the copies too, so 1 is the first real entry. The lock that
// holds StepItem back is not checked here.
void SnappedScrollView::SetContentItem(int32_t index, float speed, std::function<void()> onCompleteMove,
                                       bool throwEvent) {
    Snap(index, speed, std::move(onCompleteMove), throwEvent);
}

void SnappedScrollView::Snap(int32_t index, float speed, std::function<void()> onCompleteMove, bool throwEvent) {
    Initialize();
    auto* content = _content.TryGet();
    const auto count = static_cast<int32_t>(_items.size());
    // With nothing to move the completion still runs, at once, so a caller that waits for it can
    // go on; no event is raised.
    if (content == nullptr || count == 0) {
        if (onCompleteMove) onCompleteMove();
        return;
    }
    _activeViewIndex = std::clamp(index, 0, count - 1);
    // Later entries need the content further left: an offset of 50 and a step of 320 give -590 for
    // index 2.
    float target = _offsetX - _elementWidthWithSpacing * static_cast<float>(_activeViewIndex);
    float duration = 0;
    if (speed > 0) {
        // Speed is in canvas units a second, so the time follows the distance: 320 units at 1600
        // take 0.2 s.
        duration = std::abs(content->AnchoredPosition().x - target) / speed;
        // The old tween has to stop first, or two would write the content's position in the same
        // frames.
        if (_movementTween) _movementTween->Kill();
        _isScrollLocked = true;
        engine::Handle<engine::RectTransform> handle(content);
        engine::Handle<SnappedScrollView> self(this);
        auto tween = engine::Tween::To(
            [handle] { return handle->AnchoredPosition().x; },
            [handle](float x) { handle->SetAnchoredPosition({x, handle->AnchoredPosition().y}); }, target, duration);
        tween->SetEase(scrollEase).SetTarget(engine::Handle<engine::Object>(handle));
        tween->OnComplete([self, done = std::move(onCompleteMove)] {
            // Unlocked before the caller's completion runs, so that the completion may itself call
            // StepItem.
            if (auto* view = self.TryGet()) view->_isScrollLocked = false;
            if (done) done();
        });
        _movementTween = tween;
    } else {
        content->SetAnchoredPosition({target, content->AnchoredPosition().y});
        // In an instant move the completion runs before this call raises its own event; in a
        // tweened one the event comes at the start of the movement.
        if (onCompleteMove) onCompleteMove();
    }
    // The scroll view lets go of the content for a frame, so that its own drag and inertia end.
    if (auto* scroll = scrollRect.TryGet()) {
        scroll->StopMovement();
        scroll->SetEnabled(false);
        StartRoutine(EnableScrollNextFrame());
    }
    // Listeners get an index without the copies: a circled view takes the offset off, and the
    // clamp keeps a stop on a copy within the range.
    int32_t reported = _activeViewIndex;
    if (circled)
        reported =
            std::clamp(_activeViewIndex - CircledElementsOffset, 0, std::max(0, count - 1 - CircledElementsIncreaser));
    if (throwEvent) ScrollSnapChanged.Raise(reported, duration);
}

engine::Task<> SnappedScrollView::EnableScrollNextFrame() {
    co_await engine::NextFrame();
    // Looked up again after the wait, because the scroll view can be gone by then.
    if (auto* scroll = scrollRect.TryGet()) scroll->SetEnabled(true);
}

// Runs once, so effects added later, or under a child that is hidden now, are not driven by
// SetState.
void ScrollIndicator::CollectEffects() {
    if (_isInitialized) return;
    _isInitialized = true;
    // A pool copies its dot hidden and sets it up before it is shown: the dot's own effects and
    // those of the children shown within it count, whether or not the dot shows yet.
    auto collect = [this](const engine::SceneObject& object, auto& self) -> void {
        for (auto* component : object.GetComponents<engine::Component>())
            if (auto* effect = dynamic_cast<IButtonStateEffect*>(component)) {
                // Both lists grow together: the handle at an index tells whether the raw pointer
                // at the same index may still be used.
                _stateEffects.push_back(effect);
                _effectOwners.emplace_back(component);
            }
        for (const auto& child : object.Children())
            if (child->ActiveSelf()) self(*child, self);
    };
    collect(Owner(), collect);
    for (auto* effect : _stateEffects) effect->Initialize();
}

void ScrollIndicator::SetState(bool state, float speed, bool force) {
    CollectEffects();
    for (size_t i = 0; i < _stateEffects.size(); ++i)
        if (_effectOwners[i].IsAlive()) _stateEffects[i]->SetState(state, speed, force);
}

void ScrollIndicator::InitializeItem() {
    SetState(false, 0, true);
    Owner().SetActive(false);  // a free dot is hidden until it is handed out
}

void ScrollIndicator::ResetPoolItem() {
    SetState(false, 0, true);
    Owner().SetActive(false);
}

void SnappedScrollViewIndicator::OnCreated() {
    Component::OnCreated();
    auto* view = snappedScrollView.TryGet();
    if (view == nullptr) return;
    _countListener = view->ContentItemsCountChanged.Add(this, [this] {
        if (auto* scroll = snappedScrollView.TryGet()) UpdateIndicatorsCount(scroll->ContentItemsCount());
    });
    _snapListener =
        view->ScrollSnapChanged.Add(this, [this](int32_t index, float time) { ScrollSnapChanged(index, time); });
    // The view may have raised its count before this indicator was listening, so the count is read
    // once here; later changes come through the listener.
    UpdateIndicatorsCount(view->ContentItemsCount());
}

void SnappedScrollViewIndicator::OnDestroyed() {
    // Both listeners capture `this` and have to be removed before it goes; if the view is gone
    // already, there is nothing to remove them from.
    if (auto* view = snappedScrollView.TryGet()) {
        view->ContentItemsCountChanged.Remove(_countListener);
        view->ScrollSnapChanged.Remove(_snapListener);
    }
    Component::OnDestroyed();
}

void StateElementsViewIndicator::OnCreated() {
    // The dots already placed under the container count as held, hidden ones too.
    if (auto* container = indicatorsContainer.TryGet())
        for (auto* dot : container->GetComponentsInChildren<ScrollIndicator>(true)) {
            _indicators.push_back(dot);
            _indicatorHandles.emplace_back(dot);
        }
    if (auto* container = indicatorsContainer.TryGet(); container && indicatorTemplate.IsAlive())
        _poolFactory = std::make_unique<foundation::PoolFactory>(indicatorTemplate.Get(),
                                                                 std::max(0, defaultPoolCapacity), *container);
    // The base asks for the dots right away through UpdateIndicatorsCount, so the placed dots and
    // the pool have to be ready before this call.
    SnappedScrollViewIndicator::OnCreated();
}

void StateElementsViewIndicator::UpdateIndicatorsCount(int32_t indicatorsCount) {
    // A row that already holds the right number of dots is kept as it is, and then no pool is
    // needed.
    if (indicatorsCount < 1 || indicatorsCount == static_cast<int32_t>(_indicators.size())) return;
    if (!_poolFactory) throw std::logic_error("StateElementsViewIndicator has no pool of dots to show");
    const std::vector<foundation::IPoolable*> made = _poolFactory->AllObjects();
    // The old dots are given back before new ones are taken, so the pool can hand the same ones
    // out again. One that is already free is not returned twice.
    for (size_t i = 0; i < _indicators.size(); ++i) {
        if (!_indicatorHandles[i].IsAlive()) continue;
        auto* dot = _indicators[i];
        // The pool lists its objects by this base type, so the dot is converted before the
        // pointers are compared.
        auto* item = static_cast<foundation::IPoolable*>(dot);
        if (std::ranges::find(made, item) == made.end())
            dot->ResetPoolItem();  // placed by hand: it is not the pool's to keep
        else if (std::ranges::find(_poolFactory->NotInUseObjects(), item) == _poolFactory->NotInUseObjects().end())
            dot->ReturnToPool();
    }
    _indicators.clear();
    _indicatorHandles.clear();
    for (int32_t i = 0; i < indicatorsCount; ++i) {
        auto& item = _poolFactory->GetFreeObject();
        auto* dot = dynamic_cast<ScrollIndicator*>(&item);
        dot->Owner().SetActive(true);
        dot->Owner().SetAsLastSibling();  // in order along the row
        _indicators.push_back(dot);
        _indicatorHandles.emplace_back(dot);
    }
    // There is a front dot, as counts below one returned above. It stays marked until the next
    // snap event.
    _indicators.front()->SetState(true, 0, true);
    _activeIndex = 0;
}

void StateElementsViewIndicator::ScrollSnapChanged(int32_t index, float time) {
    auto at = [this](int32_t i) -> ScrollIndicator* {
        // An index outside the row or a destroyed dot gives null, so a snap to it only clears the
        // old mark.
        if (i < 0 || i >= static_cast<int32_t>(_indicators.size()) || !_indicatorHandles[i].IsAlive()) return nullptr;
        return _indicators[static_cast<size_t>(i)];
    };
    // Off before on, so that a snap to the same index leaves its dot on.
    if (auto* previous = at(_activeIndex)) previous->SetState(false, time, true);
    if (auto* next = at(index)) next->SetState(true, time, true);
    _activeIndex = index;
}

void ScrollRectVelocityObserver::LateUpdate(const engine::FrameTime& time) {
    Component::LateUpdate(time);
    if (!Observe) return;
    if (!scrollRect.IsSet()) scrollRect = GetComponent<engine::ScrollRect>();
    const auto* scroll = scrollRect.TryGet();
    if (scroll == nullptr) return;
    glm::vec2 velocity = scroll->Velocity();
    glm::vec2 change = velocity - _previousVelocity;
    // The squared length is compared, so the limit is a change of 0.00001. Smaller changes leave
    // _previousVelocity alone, so a slow drift adds up until it is reported.
    if (glm::dot(change, change) < 1e-10f) return;
    _previousVelocity = velocity;
    OnVelocityChanged.Raise(velocity);
}

void SnappedScrollView::Fields(engine::FieldTable<SnappedScrollView>& t) {
    t.Add("scrollRect", &SnappedScrollView::scrollRect);
    t.Add("contentGroup", &SnappedScrollView::contentGroup);
    t.Add("scrollEase", &SnappedScrollView::scrollEase);
    t.Add("dragDistanceToScroll", &SnappedScrollView::dragDistanceToScroll);
    t.Add("minDragDeltaToScroll", &SnappedScrollView::minDragDeltaToScroll);
    t.Add("scrollSpeed", &SnappedScrollView::scrollSpeed);
    t.Add("resetScrollSpeed", &SnappedScrollView::resetScrollSpeed);
    t.Add("circled", &SnappedScrollView::circled);
    t.Add("lockOnScrollAnimation", &SnappedScrollView::lockOnScrollAnimation);
    t.Add("contentItems", &SnappedScrollView::contentItems);
}

void StateElementsViewIndicator::Fields(engine::FieldTable<StateElementsViewIndicator>& t) {
    t.Add("snappedScrollView", &StateElementsViewIndicator::snappedScrollView);
    t.Add("indicatorsContainer", &StateElementsViewIndicator::indicatorsContainer);
    t.Add("indicatorTemplate", &StateElementsViewIndicator::indicatorTemplate);
    t.Add("defaultPoolCapacity", &StateElementsViewIndicator::defaultPoolCapacity);
}

void ScrollRectVelocityObserver::Fields(engine::FieldTable<ScrollRectVelocityObserver>& t) {
    t.Add("scrollRect", &ScrollRectVelocityObserver::scrollRect);
    // The key starts with a small letter, unlike the member.
    t.Add("observe", &ScrollRectVelocityObserver::Observe);
}

void RegisterSnappedScrollTypes(engine::TypeRegistry& registry) {
    registry.Add<SnappedScrollView>("SnappedScrollView");
    registry.Add<ScrollIndicator>("ScrollIndicator");
    registry.Add<StateElementsViewIndicator>("StateElementsViewIndicator");
    registry.Add<ScrollRectVelocityObserver>("ScrollRectVelocityObserver");
}

}  // namespace ui::tools
