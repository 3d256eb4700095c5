/*
 * Makes a scroll view's row or column endless by moving children from one end to the other as the
 * content shifts, and can pull a chosen or nearest child to the viewport's centre. A content move
 * is measured against the last recorded position; its sign picks the end to refill, and the enter
 * and exit events follow. The frame update runs the base view first, then looks for moves made
 * from outside, then for a switch of direction, and last applies snapping or the pull to a target.
 * Sibling order stands for order along the axis, so a wrap changes position and sibling index
 * together.
 */
#include "games/elements/layout/infinite_scroll.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/ui/layout_rebuilder.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace games::layout {

namespace {

// How long InfiniteMovement takes, seconds.
constexpr float MovementDuration = 0.5f;
// The step threshold as a fraction of the content's size along the axis; within it the snapping
// stops moving and counts as settled.
constexpr float ThresholdFraction = 0.001f;

glm::vec2 AxisVector(int axis, float value) { return axis == 0 ? glm::vec2(value, 0) : glm::vec2(0, value); }

template <class Group>
void CopyGroup(const engine::HorizontalOrVerticalLayoutGroup& from, Group& to) {
    to.spacing = from.spacing;
    to.padding = from.padding;
    to.childAlignment = from.childAlignment;
    to.childControlWidth = from.childControlWidth;
    to.childControlHeight = from.childControlHeight;
    to.childForceExpandWidth = from.childForceExpandWidth;
    to.childForceExpandHeight = from.childForceExpandHeight;
    to.childScaleWidth = from.childScaleWidth;
    to.childScaleHeight = from.childScaleHeight;
}

}  // namespace

void InfiniteScroll::Fields(engine::FieldTable<InfiniteScroll>& t) {
    t.Inherit<engine::ScrollRect>();
    t.Add("snapStrength", &InfiniteScroll::snapStrength);
    t.Add("useSnapping", &InfiniteScroll::useSnapping);
    t.Add("disableInfiniteScroll", &InfiniteScroll::disableInfiniteScroll);
    t.Add("scrollSpeedMultiplier", &InfiniteScroll::scrollSpeedMultiplier);
    t.Add("enableHorizontalLayoutComponent", &InfiniteScroll::enableHorizontalLayoutComponent);
}

void InfiniteScroll::OnCreated() {
    ScrollRect::OnCreated();
    // Moves reported by the base view reach the wrapping through this listener; moves made from
    // outside are noticed in Update.
    _scrollListener = ValueChanged.Add(this, [this](glm::vec2 value) { OnScroll(value); });
    _inputActive = true;
    // Recorded now so that the authored direction is not mistaken for a switch in the first
    // update.
    _previousHorizontal = horizontal;
    _previousVertical = vertical;
}

void InfiniteScroll::OnDestroyed() {
    // Killed before the base is torn down, because the kill callback writes to a member of this
    // object.
    if (_infiniteMovementSequence) _infiniteMovementSequence->Kill(false);
    _infiniteMovementSequence = nullptr;
    ScrollRect::OnDestroyed();
}

void InfiniteScroll::OnStarted() {
    ScrollRect::OnStarted();
    if (!content) return;
    auto& holder = content->Owner();
    auto* group = holder.GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    // The group's type decides the scroll axis, so one is added to match the direction flags when
    // the content has none.
    if (group == nullptr) {
        if (horizontal)
            group = &holder.AddComponent<engine::HorizontalLayoutGroup>();
        else
            group = &holder.AddComponent<engine::VerticalLayoutGroup>();
        group->childAlignment = engine::ChildAlignment::MiddleCenter;
    }
    _horizontalOrVerticalLayoutGroup = group;
    // Both records start at the current position, so the first scroll is measured from here and
    // not from zero.
    _contentPositionPrevious = content->AnchoredPosition();
    _ownContentPosition = _contentPositionPrevious;
    // The first update only counts this down to 0; the second does the start-up work and leaves
    // -1. The layout thus has a frame to arrange the children before their positions are used.
    _startFrames = 1;
}

engine::RectTransform& InfiniteScroll::Viewport() const {
    if (viewport) return *viewport;
    return *Owner().GetComponent<engine::RectTransform>();
}

engine::HorizontalOrVerticalLayoutGroup* InfiniteScroll::Group() const {
    return _horizontalOrVerticalLayoutGroup.TryGet();
}

// Returns 0 for x and 1 for y, ready to index a vector. It follows the group's type and not the
// direction flags, so it keeps matching the actual arrangement until ReplaceGroup has swapped the
// group. Without a group it is 1.
int InfiniteScroll::Axis() const { return dynamic_cast<engine::HorizontalLayoutGroup*>(Group()) != nullptr ? 0 : 1; }

float InfiniteScroll::Spacing() const {
    auto* group = Group();
    return group != nullptr ? group->spacing : 0.0f;
}

// The content must be set and the index below the child count; neither is checked here.
engine::RectTransform& InfiniteScroll::ChildRect(size_t index) const {
    return *content->Owner().Child(index).GetComponent<engine::RectTransform>();
}

// Gives the child's pivot point in the viewport's coordinates. Callers add the child's Rect
// minimum or maximum to get its edges, which holds while child and viewport share scale and
// rotation.
glm::vec2 InfiniteScroll::InViewport(const engine::RectTransform& element) const {
    return Viewport().WorldToLocal(element.Owner().GetTransform().Position());
}

glm::vec2 InfiniteScroll::ViewportCentre() const { return Viewport().Rect().Center(); }

void InfiniteScroll::SetInputActive(bool active) {
    // The base needs an event to close its drag, so the last one seen is replayed. This must
    // happen before the flag is stored, while the drag still counts as active.
    if (!active && _dragging) {
        // The drag in progress ends here: its own end will be ignored, and the row must snap.
        ScrollRect::OnEndDrag(_lastDrag);
        _dragging = false;
    }
    _inputActive = active;
}

// The distance is signed, positive towards larger coordinates: with the centre at 0 and children
// at -30, 20 and 90, the result is index 1 and distance 20. A tie keeps the earlier child. The
// outputs are reset first, so a failure leaves null, 0 and -1.
bool InfiniteScroll::FindElementClosestToCentreOfViewport(int axis, engine::RectTransform*& element, float& distance,
                                                          int& index) const {
    element = nullptr;
    distance = 0;
    index = -1;
    if (!content) return false;
    const float centre = ViewportCentre()[axis];
    float best = std::numeric_limits<float>::infinity();
    const size_t count = content->Owner().ChildCount();
    for (size_t i = 0; i < count; ++i) {
        auto& child = ChildRect(i);
        const float signed_ = InViewport(child)[axis] - centre;
        if (std::abs(signed_) < best) {
            best = std::abs(signed_);
            element = &child;
            distance = signed_;
            index = static_cast<int>(i);
        }
    }
    return element != nullptr;
}

// Gives -1 when there is no content or no child, which Next and Previous rely on.
int InfiniteScroll::GetIndexClosestToCentreOfViewport() const {
    engine::RectTransform* element = nullptr;
    float distance = 0;
    int index = -1;
    FindElementClosestToCentreOfViewport(Axis(), element, distance, index);
    return index;
}

void InfiniteScroll::Update(const engine::FrameTime& time) {
    ScrollRect::Update(time);
    if (!content) return;
    if (_startFrames > 0) {
        --_startFrames;
    } else if (_startFrames == 0) {
        _startFrames = -1;
        if (enableHorizontalLayoutComponent) {
            engine::RectTransform* element = nullptr;
            float distance = 0;
            int index = -1;
            if (FindElementClosestToCentreOfViewport(Axis(), element, distance, index))
                content->SetAnchoredPosition(content->AnchoredPosition() - glm::vec2(distance, 0));
        } else if (auto* group = Group()) {
            // From here on wraps set the children's positions by hand, and an active group could
            // arrange them again.
            group->SetEnabled(false);
        }
    }

    // The content moved by something other than the view itself (a tween, a step): its tiles wrap
    // as they would under a drag.
    // Nor is a row being moved from outside at rest.
    _movedFromOutside = _startFrames < 0 && content->AnchoredPosition() != _ownContentPosition;
    // OnScroll brings the record up to date, after which the comparison would find no move. The
    // flag keeps the answer for StepBy later in this frame.
    if (_movedFromOutside) OnScroll({});

    FollowDirectionSwitches();
    if (!horizontal && !vertical) return;

    // Read after the direction check, which may have replaced the group that the axis comes from.
    const int axis = Axis();
    // The nearest child is looked up afresh each frame, so snapping follows wherever the row was
    // left. A drag or a target suspends it, because either would pull against it.
    if (!_dragging && useSnapping && !_scrollTarget) {
        engine::RectTransform* element = nullptr;
        float distance = 0;
        int index = -1;
        if (FindElementClosestToCentreOfViewport(axis, element, distance, index)) StepBy(distance, false);
    }
    if (auto* target = _scrollTarget.TryGet()) {
        const float distance = InViewport(*target)[axis] - ViewportCentre()[axis];
        StepBy(distance, true);
    }
}

void InfiniteScroll::StepBy(float distance, bool toTarget) {
    const int axis = Axis();
    // The threshold grows with the content: at a size of 2000 along the axis, 2 units count as
    // centred.
    const float threshold = ThresholdFraction * content->Rect().Size()[axis];
    if (std::abs(distance) > threshold) {
        const float dt = engine::Scheduler::Current().Time().deltaTime;
        // Covers a share of the remaining distance each frame, so the motion slows as it nears the
        // centre: a frame of 0.02 s with strength 10 and multiplier 1 gives 0.2, and a distance of
        // 100 shrinks by 20 to 80. The clamp stops a long frame from raising the share above 1
        // before the multiplier. The content moves against the distance to bring the child in.
        const float step = scrollSpeedMultiplier * std::clamp(dt * snapStrength, 0.0f, 1.0f) * distance;
        content->SetAnchoredPosition(content->AnchoredPosition() - AxisVector(axis, step));
        // Snapping and pulls to a target keep the children in their order.
        _ownContentPosition = content->AnchoredPosition();
    } else if (toTarget) {
        _scrollTarget = nullptr;
    }
    // Settled means at rest too: the view's own inertia may still carry the row through the centre.
    if (std::abs(distance) <= threshold && Velocity()[axis] == 0 && !_movedFromOutside) {
        // The flag makes the event fire once for each stop; it is cleared when the row leaves the
        // centre or moves again.
        if (!_scrollStopped) {
            _scrollStopped = true;
            ScrollStopepd.Raise(*Owner().GetComponent<engine::RectTransform>());
        }
    } else {
        _scrollStopped = false;
    }
}

void InfiniteScroll::FollowDirectionSwitches() {
    // With both flags on, the one that was off before wins: if horizontal was active and vertical
    // is now set as well, horizontal becomes false and vertical true.
    if (horizontal && vertical) {
        horizontal = !_previousHorizontal;
        vertical = !_previousVertical;
    }
    // With both off the record is left alone, so turning the same direction back on is no switch.
    if (!horizontal && !vertical) return;
    const bool changed = horizontal != _previousHorizontal || vertical != _previousVertical;
    _previousHorizontal = horizontal;
    _previousVertical = vertical;
    if (!changed || Group() == nullptr) return;
    const bool groupIsHorizontal = Axis() == 0;
    // A group that already has the right type is kept, along with the children's current
    // positions.
    if (groupIsHorizontal != horizontal) ReplaceGroup(horizontal);
}

void InfiniteScroll::ReplaceGroup(bool horizontalGroup) {
    auto& holder = content->Owner();
    auto* old = Group();
    engine::HorizontalOrVerticalLayoutGroup* fresh = nullptr;
    if (horizontalGroup) {
        auto& made = holder.AddComponent<engine::HorizontalLayoutGroup>();
        CopyGroup(*old, made);
        fresh = &made;
    } else {
        auto& made = holder.AddComponent<engine::VerticalLayoutGroup>();
        CopyGroup(*old, made);
        fresh = &made;
    }
    // The settings have been copied by now, so the old group can go. Disabling it as well keeps it
    // out of the rebuild below, even if its destruction finishes later.
    old->SetEnabled(false);
    old->Destroy();
    _horizontalOrVerticalLayoutGroup = fresh;
    // The positions read below come from this rebuild, so it cannot wait for a later frame. The
    // new group is then switched off, leaving the children free to be wrapped by hand.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    fresh->SetEnabled(false);
    const size_t count = holder.ChildCount();
    if (count > 0) {
        auto& first = ChildRect(0);
        auto& last = ChildRect(count - 1);
        if (horizontalGroup) {
            // The span between the two pivots plus one width gives the row's length for equal
            // children: pivots at 50 and 350 with width 100 make 400. In a content 1000 wide the
            // offset is then 500 - 200 = 300.
            const float row = last.AnchoredPosition().x - first.AnchoredPosition().x + last.Rect().Size().x;
            content->SetAnchoredPosition({content->Rect().Size().x / 2 - row / 2, 0});
        } else {
            const float column = last.AnchoredPosition().y - first.AnchoredPosition().y + last.Rect().Size().y;
            content->SetAnchoredPosition({0, -column / 2});
        }
    }
    // Saved and restored around the new anchors, pivot and size, which could shift the content.
    // The anchors with a zero size delta stretch it over its parent.
    const glm::vec2 position = content->AnchoredPosition();
    content->SetAnchors({0, 0}, {1, 1});
    content->SetPivot({0.5f, 0.5f});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition(position);
}

void InfiniteScroll::SetTarget(int index) {
    if (!content) return;
    const int count = static_cast<int>(content->Owner().ChildCount());
    if (count == 0) return;
    // The target is kept as a child and not as an index, because a wrap renumbers the children
    // during the pull. An index out of range is clamped to the nearest end.
    _scrollTarget = &ChildRect(static_cast<size_t>(std::clamp(index, 0, count - 1)));
}

void InfiniteScroll::Next(bool instant) {
    const int i = GetIndexClosestToCentreOfViewport();
    const int count = content ? static_cast<int>(content->Owner().ChildCount()) : 0;
    // Stops at the last child, and also when no closest child was found, which gives -1.
    if (i < 0 || i >= count - 1) return;
    if (!instant) {
        SetTarget(i + 1);
        return;
    }
    const int axis = Axis();
    // Moves by the gap between the two neighbours, so children of different sizes work too: pivots
    // at 100 and 220 shift the content by -120.
    const float shift = ChildRect(i + 1).AnchoredPosition()[axis] - ChildRect(i).AnchoredPosition()[axis];
    content->SetAnchoredPosition(content->AnchoredPosition() - AxisVector(axis, shift));
}

void InfiniteScroll::Previous(bool instant) {
    const int i = GetIndexClosestToCentreOfViewport();
    // Covers both the first child, which has nothing before it, and -1 for no child.
    if (i <= 0) return;
    if (!instant) {
        SetTarget(i - 1);
        return;
    }
    const int axis = Axis();
    const float shift = ChildRect(i).AnchoredPosition()[axis] - ChildRect(i - 1).AnchoredPosition()[axis];
    content->SetAnchoredPosition(content->AnchoredPosition() + AxisVector(axis, shift));
}

void InfiniteScroll::InfiniteMovement(bool movementForward) {
    // A call during a running movement is ignored. Two children are needed because the distance
    // between the first two serves as the step.
    if (_infiniteMovementSequence || !content || content->Owner().ChildCount() < 2) return;
    const int axis = Axis();
    const float one = ChildRect(1).AnchoredPosition()[axis] - ChildRect(0).AnchoredPosition()[axis];
    const glm::vec2 target = AxisVector(axis, movementForward ? one : -one);
    const glm::vec2 start = content->AnchoredPosition();
    // The getter and setter run after this function has returned, so they share the value through
    // the heap. The handle beside it lets the setter skip a content that has been destroyed
    // meanwhile.
    auto moved = std::make_shared<glm::vec2>(0);
    engine::Handle<engine::RectTransform> row = content;
    // Tweens an offset from zero and places the content at its start minus that offset, so a
    // forward step of 120 ends 120 lower on the axis. Positions are absolute, which means other
    // moves made in the meantime are overwritten. Update sees these as outside moves and wraps the
    // children along the way.
    _infiniteMovementSequence = engine::Tween::To([moved] { return *moved; },
                                                  [moved, row, start](glm::vec2 value) {
                                                      *moved = value;
                                                      if (auto* live = row.TryGet())
                                                          live->SetAnchoredPosition(start - value);
                                                  },
                                                  target, MovementDuration);
    _infiniteMovementSequence->SetTarget(engine::Handle<engine::Object>(this));
    // Clearing the member is what lets the next call start a new movement.
    _infiniteMovementSequence->OnKill([this] { _infiniteMovementSequence = nullptr; });
}

void InfiniteScroll::OnBeginDrag(engine::PointerEventData& data) {
    if (!_inputActive) return;
    BeginDrag.Raise();
    ScrollRect::OnBeginDrag(data);
    _lastDrag = data;
    // The user's drag takes over from a pull in progress, which would otherwise resume against it.
    _scrollTarget = nullptr;
    _dragging = true;
}

void InfiniteScroll::OnDrag(engine::PointerEventData& data) {
    if (!_inputActive) return;
    // Kept up to date so that SetInputActive can end the drag from its latest state.
    _lastDrag = data;
    ScrollRect::OnDrag(data);
}

void InfiniteScroll::OnEndDrag(engine::PointerEventData& data) {
    if (!_inputActive) return;
    ScrollRect::OnEndDrag(data);
    _dragging = false;
}

// The reported value is ignored; the move is measured from the content itself, so Update can call
// this for outside moves as well. Content moving right opens a gap on the left, which WrapLeft
// fills from the far end, and the other directions work alike. Wraps shift children and not the
// content, so the same delta still serves the visibility check. The records are updated last, as
// the delta depends on the old one.
void InfiniteScroll::OnScroll(glm::vec2) {
    if (!content) return;
    const glm::vec2 delta = content->AnchoredPosition() - _contentPositionPrevious;
    if (!disableInfiniteScroll && content->Owner().ChildCount() > 0 && Group() != nullptr) {
        if (Axis() == 0) {
            if (delta.x > 0) WrapLeft();
            if (delta.x < 0) WrapRight();
        } else {
            if (delta.y > 0) WrapBottom();
            if (delta.y < 0) WrapTop();
        }
    }
    CheckVisibility(delta);
    _contentPositionPrevious = content->AnchoredPosition();
    _ownContentPosition = _contentPositionPrevious;
}

// Each wrap moves at most every child once per change, so a row narrower than its viewport cannot
// spin for ever.
void InfiniteScroll::WrapLeft() {
    const auto& view = Viewport().Rect();
    const size_t count = content->Owner().ChildCount();
    // The first child is fetched anew each round because every move changes it. With the
    // viewport's left edge at -200 and the first child's at -175, the last child goes to the
    // front; at width 150 and spacing 10 its left edge is at -335, and the loop ends.
    for (size_t moves = 0; moves < count; ++moves) {
        auto& first = ChildRect(0);
        if (InViewport(first).x + first.Rect().min.x <= view.min.x) break;
        MoveLastToFront();
    }
}

void InfiniteScroll::WrapRight() {
    const auto& view = Viewport().Rect();
    const size_t count = content->Owner().ChildCount();
    // The child count stays the same through the moves, so count - 1 remains the index of the last
    // child.
    for (size_t moves = 0; moves < count; ++moves) {
        auto& last = ChildRect(count - 1);
        if (InViewport(last).x + last.Rect().max.x >= view.max.x) break;
        MoveFirstToBack();
    }
}

void InfiniteScroll::WrapTop() {
    const auto& view = Viewport().Rect();
    const size_t count = content->Owner().ChildCount();
    // The first child is the topmost one, as y grows upwards, so its upper edge shows whether a
    // gap has opened.
    for (size_t moves = 0; moves < count; ++moves) {
        auto& first = ChildRect(0);
        if (InViewport(first).y + first.Rect().max.y >= view.max.y) break;
        MoveLastToFront();
    }
}

void InfiniteScroll::WrapBottom() {
    const auto& view = Viewport().Rect();
    const size_t count = content->Owner().ChildCount();
    // The lower edge of the last child is tested here, and children taken from the top fill the
    // gap.
    for (size_t moves = 0; moves < count; ++moves) {
        auto& last = ChildRect(count - 1);
        if (InViewport(last).y + last.Rect().min.y <= view.min.y) break;
        MoveFirstToBack();
    }
}

// Pivots need not be centred, so the edges are worked out from position, size and pivot. With the
// first child at 0, both children 100 wide, pivots 0.5 and spacing 10, the first's left edge is
// -50 and the moved child lands at -50 - 50 - 10 = -110.
void InfiniteScroll::MoveLastToFront() {
    const size_t count = content->Owner().ChildCount();
    auto& first = ChildRect(0);
    auto& last = ChildRect(count - 1);
    glm::vec2 position = last.AnchoredPosition();
    const glm::vec2 size = last.Rect().Size();
    if (Axis() == 0) {
        const float firstLeft = first.AnchoredPosition().x - first.Rect().Size().x * first.Pivot().x;
        position.x = firstLeft - size.x * (1 - last.Pivot().x) - Spacing();
    } else {
        const float firstTop = first.AnchoredPosition().y + first.Rect().Size().y * (1 - first.Pivot().y);
        position.y = firstTop + size.y * last.Pivot().y + Spacing();
    }
    last.SetAnchoredPosition(position);
    // The sibling order has to follow the position, since the next round finds the ends by index.
    // The event comes after both, so listeners see the child in its final place.
    last.Owner().SetAsFirstSibling();
    ElementWrapped.Raise(last);
}

// Mirrors MoveLastToFront at the other end. In a column whose last child is at -200 with height
// 40, its bottom is -220; a child 60 high with spacing 10 then goes to -260, with pivots of 0.5.
void InfiniteScroll::MoveFirstToBack() {
    const size_t count = content->Owner().ChildCount();
    auto& first = ChildRect(0);
    auto& last = ChildRect(count - 1);
    glm::vec2 position = first.AnchoredPosition();
    const glm::vec2 size = first.Rect().Size();
    if (Axis() == 0) {
        const float lastRight = last.AnchoredPosition().x + last.Rect().Size().x * (1 - last.Pivot().x);
        position.x = lastRight + size.x * first.Pivot().x + Spacing();
    } else {
        const float lastBottom = last.AnchoredPosition().y - last.Rect().Size().y * last.Pivot().y;
        position.y = lastBottom - size.y * (1 - first.Pivot().y) - Spacing();
    }
    first.SetAnchoredPosition(position);
    first.Owner().SetAsLastSibling();
    ElementWrapped.Raise(first);
}

// Compares where each child is now with where it was before the move. Instead of moving the child
// back by delta, it shifts the viewport forward by it. With a viewport from 0 to 100 and a child
// now spanning 5 to 25 after a move of 10, the earlier test uses 10 to 110, so the child has just
// entered fully. A child wrapped in this step is judged by its new place both times.
void InfiniteScroll::CheckVisibility(glm::vec2 delta) {
    const int axis = Axis();
    const auto& view = Viewport().Rect();
    const float start = view.min[axis];
    const float length = view.Size()[axis];
    const float offset = delta[axis];
    const size_t count = content->Owner().ChildCount();
    for (size_t i = 0; i < count; ++i) {
        auto& child = ChildRect(i);
        const float e = InViewport(child)[axis];
        const float low = child.Rect().min[axis];
        const float high = child.Rect().max[axis];
        // The comparisons are strict, so a child that exactly touches an edge is not fully inside,
        // and one larger than the viewport never is.
        auto fully = [&](float o) { return e + low > start + o && e + high < start + o + length; };
        auto partly = [&](float o) { return e + high > start + o && e + low < start + o + length; };
        const bool fullyNow = fully(0), fullyBefore = fully(offset);
        const bool partlyNow = partly(0), partlyBefore = partly(offset);
        if (fullyNow && !fullyBefore) ElementFullyEnteredViewport.Raise(child);
        if (!fullyNow && fullyBefore) ElementFullyExitsViewport.Raise(child);
        if (partlyNow && !partlyBefore) ElementPartiallyEnteredViewport.Raise(child);
        if (!partlyNow && partlyBefore) ElementPartiallyExitsViewport.Raise(child);
    }
}

// Gives the scroll position within one cycle, from 0 to 1, and 0 when there is nothing to measure.
float InfiniteScroll::NormalizedInfiniteScroll() const {
    if (!content) return 0;
    const size_t count = content->Owner().ChildCount();
    if (count == 0) return 0;
    const int axis = Axis();
    auto& first = ChildRect(0);
    auto& last = ChildRect(count - 1);
    float extent = 0;
    float edge = 0;
    if (axis == 0) {
        const float nearEdge = first.AnchoredPosition().x - first.Rect().Size().x * first.Pivot().x;
        const float farEdge = last.AnchoredPosition().x + last.Rect().Size().x * (1 - last.Pivot().x);
        // One spacing is added for the gap between the last child and the first of the next cycle:
        // three children of 100 with spacing 10 span 320 and repeat after 330.
        extent = std::abs(farEdge - nearEdge) + Spacing();
        edge = content->AnchoredPosition().x - content->Rect().Size().x * content->Pivot().x;
    } else {
        const float nearEdge = first.AnchoredPosition().y + first.Rect().Size().y * (1 - first.Pivot().y);
        const float farEdge = last.AnchoredPosition().y - last.Rect().Size().y * last.Pivot().y;
        extent = std::abs(farEdge - nearEdge) + Spacing();
        edge = content->AnchoredPosition().y + content->Rect().Size().y * (1 - content->Pivot().y);
    }
    if (extent <= 0) return 0;
    const float fraction = std::fmod(std::abs(edge), extent) / extent;
    // The fraction comes from an absolute distance, so it is turned round for positive positions
    // to keep one direction of travel. With the pivot at 0 and a cycle of 330, a horizontal
    // position of -82.5 gives 0.25 and +82.5 gives 0.75.
    return content->AnchoredPosition()[axis] > 0 ? 1 - fraction : fraction;
}

}  // namespace games::layout
