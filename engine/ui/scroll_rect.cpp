/*
 * Moves a content rectangle by writing its anchored position, driven by drags, wheel steps,
 * scrollbars and a glide in LateUpdate. These all end in SetContentPosition, which holds locked
 * axes still and raises ValueChanged, while CalculateOffset tells how far the content is from
 * covering the view. During a drag LateUpdate measures the velocity; after it, the same velocity
 * feeds the glide or the pull back from an edge. LateUpdate finishes by refreshing the scrollbars,
 * under a flag that keeps their own events from moving the content.
 */
#include "engine/ui/scroll_rect.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"

#include <cmath>

namespace engine {
namespace {

// Beyond the edge the content follows the finger ever less: the elastic edge's feel.
float RubberDelta(float overStretching, float viewSize) {
    // The result nears viewSize but never reaches it: in a view of 100, a pull of 100 past the
    // edge gives 100 * (1 - 1 / 1.55), about 35. An empty view would divide by zero.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, settling in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // An elasticity of 0 would divide by zero below; the floor turns it into a near-instant snap.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A step that reaches or passes the target, from either side, stops dead on it, so the spring
    // never swings past the edge.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform& ScrollRect::View() const {
    if (RectTransform* view = viewport.TryGet()) return *view;
    return Owner().RequireComponent<RectTransform>();
}

UiRect ScrollRect::ContentBounds() const {
    const RectTransform& c = content.Get();
    // Rect() lies around the content's pivot, so adding the pivot's local position gives bounds in
    // the parent's units. They compare with the view's rectangle when the content is a direct
    // child of the view.
    glm::vec2 at(c.GetTransform().LocalPosition());
    return {at + c.Rect().min, at + c.Rect().max};
}

// Zero on an axis means the content already covers the view there, or the axis is locked. With a
// view of 0..100 and content at 20..220, the gap on the low side gives -20.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset{0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    UiRect view = View().Rect();
    UiRect bounds = ContentBounds();
    const RectTransform& c = content.Get();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = bounds.min[axis], hi = bounds.max[axis];
        // Content smaller than the view is held at its pivot's side.
        float excess = (view.max[axis] - view.min[axis]) - (hi - lo);
        // Padding makes the bounds exactly as long as the view, so only one position gives no
        // offset. Content of 40 in a view of 100 with pivot 1 gets all 60 below it and rests at
        // the top.
        if (excess > 0) {
            lo -= excess * c.Pivot()[axis];
            hi += excess * (1 - c.Pivot()[axis]);
        }
        lo += delta[axis];
        hi += delta[axis];
        if (lo > view.min[axis])
            offset[axis] = view.min[axis] - lo;
        else if (hi < view.max[axis])
            offset[axis] = view.max[axis] - hi;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform& c = content.Get();
    glm::vec2 current = c.AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c.SetAnchoredPosition(position);
    glm::vec2 normalized = NormalizedPosition();
    if (normalized != _lastNotified) {
        // Stored before raising, so a listener that moves the content again compares against the
        // new value.
        _lastNotified = normalized;
        ValueChanged.Raise(normalized);
    }
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return {0, 0};
    UiRect view = View().Rect();
    UiRect bounds = ContentBounds();
    glm::vec2 result{0};
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0..100 and content at -50..250 the range is 200 and the result 50 / 200 =
        // 0.25. Content stretched past an edge gives values outside 0..1; content that fits gives
        // 0.
        float range = bounds.Size()[axis] - view.Size()[axis];
        result[axis] = range > 0 ? (view.min[axis] - bounds.min[axis]) / range : 0;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    if (!content) return;
    UiRect view = View().Rect();
    UiRect bounds = ContentBounds();
    glm::vec2 at = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float range = bounds.Size()[axis] - view.Size()[axis];
        if (range <= 0) continue;
        float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
        // Anchored position and bounds move one for one, so the distance the lower edge must
        // travel is added directly.
        at[axis] += wantedMin - bounds.min[axis];
    }
    SetContentPosition(at);
    // Makes LateUpdate skip one velocity sample, or a jump made during a drag would count as a
    // very fast fling.
    _hasPrevious = false;
}

ScrollRect* ScrollRect::ParentScroll() const {
    for (SceneObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* scroll = o->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled()) return scroll;
    return nullptr;
}

// A press halts a running glide here and, since each parent passes it on, in every active scroll
// view above.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    _velocity = {0, 0};
    _routeToParent = false;
    if (ScrollRect* parent = ParentScroll()) parent->OnInitializePotentialDrag(data);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    glm::vec2 moved = data.position - data.pressPosition;
    ScrollRect* parent = ParentScroll();
    // A horizontal-only view moved by (3, 20) hands the drag to its parent, which makes the same
    // choice for itself. Ties stay here, and so does everything when there is no parent.
    _routeToParent = parent && ((!horizontal && std::abs(moved.x) > std::abs(moved.y)) ||
                                (!vertical && std::abs(moved.y) > std::abs(moved.x)));
    if (_routeToParent) {
        parent->OnBeginDrag(data);
        return;
    }
    if (!content) return;
    _dragging = true;
    _velocity = {0, 0};
    // Measured in the view's units, not the content's, because the content moves under the finger
    // and would disturb its own measurement.
    _pointerStart = ScreenToLocal(View(), data.position);
    _contentStart = content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (_routeToParent) {
        if (ScrollRect* parent = ParentScroll()) parent->OnDrag(data);
        return;
    }
    if (!_dragging || !content) return;
    glm::vec2 local = ScreenToLocal(View(), data.position);
    // Worked out from the drag's start rather than added up per event, so the content returns
    // exactly when the finger does.
    glm::vec2 position = _contentStart + (local - _pointerStart);
    glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has just put the content on the edge; this lets it out again on the same side by
    // the damped amount.
    if (movementType == MovementType::Elastic) {
        glm::vec2 viewSize = View().Rect().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (_routeToParent) {
        _routeToParent = false;
        if (ScrollRect* parent = ParentScroll()) parent->OnEndDrag(data);
        return;
    }
    // The velocity is kept on purpose: LateUpdate turns it into the fling.
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    glm::vec2 delta = data.scrollDelta * scrollSensitivity;
    // An ordinary wheel reports only y, so a view that scrolls only sideways takes y as x too.
    if (!vertical) delta = {delta.x + delta.y, 0};
    if (!horizontal) delta = {0, delta.y};
    // Wheel up shows what lies above: the content moves down.
    glm::vec2 position = content->AnchoredPosition() + glm::vec2(delta.x, -delta.y);
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
}

void ScrollRect::OnStarted() { ListenToScrollbars(); }

void ScrollRect::ListenToScrollbars() {
    auto follow = [this](Handle<Scrollbar>& listened, const Handle<Scrollbar>& bar, int axis) {
        // UpdateScrollbars calls this every time, so a bar swapped at runtime is picked up; the
        // early return prevents a second subscription to the same bar.
        if (listened == bar) return;
        if (Scrollbar* old = listened.TryGet()) old->ValueChanged.RemoveAll(this);
        listened = bar;
        if (Scrollbar* now = listened.TryGet())
            now->ValueChanged.Add(this, [this, axis](float value) {
                // Bars clamp to 0..1, so echoing their value back would snap stretched content to
                // the edge and kill its velocity.
                if (_settingScrollbars) return;
                glm::vec2 position = NormalizedPosition();
                position[axis] = value;
                SetNormalizedPosition(position);
                _velocity[axis] = 0;
            });
    };
    follow(_listenedHorizontal, horizontalScrollbar, 0);
    follow(_listenedVertical, verticalScrollbar, 1);
}

void ScrollRect::UpdateScrollbars() {
    if (!content) return;
    ListenToScrollbars();
    UiRect view = View().Rect();
    UiRect bounds = ContentBounds();
    glm::vec2 normalized = NormalizedPosition();
    _settingScrollbars = true;
    const Handle<Scrollbar>* bars[2] = {&horizontalScrollbar, &verticalScrollbar};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis]->TryGet();
        if (!bar) continue;
        float contentSize = bounds.Size()[axis];
        // A view of 100 over content of 400 gives a handle of 0.25; content that fits fills the
        // bar.
        bar->SetSize(contentSize > 0 ? std::min(1.0f, view.Size()[axis] / contentSize) : 1);
        bar->SetValue(normalized[axis]);
    }
    _settingScrollbars = false;
}

void ScrollRect::OnDisabled() {
    _dragging = false;
    _velocity = {0, 0};
}

void ScrollRect::LateUpdate(const FrameTime& time) {
    if (!content) return;
    float dt = time.unscaledDeltaTime;
    // The drag velocity below divides by dt.
    if (dt <= 0) return;
    glm::vec2 offset = CalculateOffset({0, 0});
    glm::vec2 position = content->AnchoredPosition();
    if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                _velocity[axis] = speed;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: two half-second steps
                // multiply to the same 0.135 as one full second.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                // Decay alone never reaches zero, so speeds under one unit per second count as
                // stopped.
                if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            glm::vec2 clamp = CalculateOffset(position - content->AnchoredPosition());
            position += clamp;
            for (int axis = 0; axis < 2; ++axis)
                if (clamp[axis] != 0) _velocity[axis] = 0;
        }
        SetContentPosition(position);
    }
    if (_dragging && inertia && _hasPrevious) {
        // Blends in a share of the newest speed, 20% at a dt of 0.02 and all of it from 0.1 up, so
        // one uneven frame does not decide the fling.
        glm::vec2 fresh = (content->AnchoredPosition() - _previousPosition) / dt;
        _velocity += (fresh - _velocity) * std::min(dt * 10, 1.0f);
    }
    // Taken after this frame's movement, so the next difference holds just what happens between
    // two updates.
    _previousPosition = content->AnchoredPosition();
    _hasPrevious = true;
    UpdateScrollbars();
}

void ScrollRect::Fields(FieldTable<ScrollRect>& t) {
    t.Add("content", &ScrollRect::content);
    t.Add("viewport", &ScrollRect::viewport);
    t.Add("horizontal", &ScrollRect::horizontal);
    t.Add("vertical", &ScrollRect::vertical);
    t.Add("movementType", &ScrollRect::movementType);
    t.Add("elasticity", &ScrollRect::elasticity);
    t.Add("inertia", &ScrollRect::inertia);
    t.Add("decelerationRate", &ScrollRect::decelerationRate);
    t.Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Add("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.Add("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace engine
