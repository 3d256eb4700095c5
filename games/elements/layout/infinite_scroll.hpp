#pragma once
// A scroll view whose elements repeat endlessly: dragged, the elements that leave one end move to
// the other, so the row never runs out. It can snap the element nearest the viewport's centre into
// the centre, move to a neighbour on request, report when the snapping has settled and when a drag
// begins, ignore input, and report elements entering and leaving the viewport.
//
// The content's children are laid out by one horizontal or vertical layout group, which the
// scroll switches off after the first frame so that the children keep the places the wrapping
// gives them. Every distance is measured in the viewport's own units, the units the content's
// anchored position moves in; the snapping stops, and counts as settled, within a thousandth of the
// content's length once the view's inertia has died down. The scroll view should not be elastic or clamped: the row has
// no end.
//
// Switching input off during a drag ends that drag, so the row snaps as after any drag. Content moved
// from outside (a tween setting its anchored position) wraps too, in the next frame, and is not at rest
// while it moves: its settling is reported once it has come to rest after the last move.

#include "engine/core/event.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"

#include <optional>

namespace games::layout {

class InfiniteScroll : public engine::ScrollRect {
public:
    static void Fields(engine::FieldTable<InfiniteScroll>& t);

    engine::Event<engine::RectTransform&> ElementWrapped;
    engine::Event<engine::RectTransform&> ElementPartiallyEnteredViewport;
    engine::Event<engine::RectTransform&> ElementPartiallyExitsViewport;
    engine::Event<engine::RectTransform&> ElementFullyEnteredViewport;
    engine::Event<engine::RectTransform&> ElementFullyExitsViewport;
    // The snapping has settled; raised once per settling, with the scroll's own rectangle.
    engine::Event<engine::RectTransform&> ScrollStopepd;
    // A drag began while input is active.
    engine::Event<> BeginDrag;

    // How fast snapping closes the distance: each frame the fraction frame time x strength.
    float snapStrength = 10;
    bool useSnapping = false;
    bool disableInfiniteScroll = false;
    float scrollSpeedMultiplier = 1;
    // Keeps the layout group on at start and centres the nearest element instead.
    bool enableHorizontalLayoutComponent = false;

    bool InputActive() const noexcept { return _inputActive; }
    void SetInputActive(bool active);
    void SetActiveInput(bool active) { SetInputActive(active); }

    // Shifts the content by one element spacing over 0.5 s, bringing the next element (forward) or
    // the previous one toward the centre; ignored while one runs or with fewer than two children.
    void InfiniteMovement(bool movementForward);
    // To the element after (before) the one nearest the centre; nothing at the last (first) child.
    void Next(bool instant);
    void Previous(bool instant);
    // The child at the index (clamped) is pulled to the centre, and forgotten once there.
    void SetTarget(int index);

    // The child index of the element nearest the viewport's centre; -1 without children.
    int GetIndexClosestToCentreOfViewport() const;
    // The nearest element along the axis (0 x, 1 y), its signed distance (element - centre) and its
    // index; the first of equally near ones wins. False without children.
    bool FindElementClosestToCentreOfViewport(int axis, engine::RectTransform*& element, float& distance,
                                              int& index) const;
    // Where the content stands within one repeat of the row, 0 to 1.
    float NormalizedInfiniteScroll() const;
    // 0 for a horizontal layout group, else 1.
    int Axis() const;
    bool IsDraggingRow() const noexcept { return _dragging; }
    bool HasTarget() const noexcept { return static_cast<bool>(_scrollTarget); }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    using ScrollRect::OnScroll;
    // On every change of the content's position.
    void OnScroll(glm::vec2 normalized);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    engine::RectTransform& Viewport() const;
    engine::HorizontalOrVerticalLayoutGroup* Group() const;
    engine::RectTransform& ChildRect(size_t index) const;
    // The element's pivot in the viewport's units.
    glm::vec2 InViewport(const engine::RectTransform& element) const;
    glm::vec2 ViewportCentre() const;
    float Spacing() const;
    void StepBy(float distance, bool toTarget);
    void WrapLeft();
    void WrapRight();
    void WrapTop();
    void WrapBottom();
    void MoveLastToFront();
    void MoveFirstToBack();
    void CheckVisibility(glm::vec2 delta);
    void FollowDirectionSwitches();
    void ReplaceGroup(bool horizontalGroup);

    engine::Handle<engine::HorizontalOrVerticalLayoutGroup> _horizontalOrVerticalLayoutGroup;
    glm::vec2 _contentPositionPrevious{0};
    // Where the view itself last put the content; anything else that moves it makes the tiles wrap.
    glm::vec2 _ownContentPosition{0};
    bool _movedFromOutside = false;
    bool _previousHorizontal = false;
    bool _previousVertical = false;
    bool _dragging = false;
    engine::Handle<engine::RectTransform> _scrollTarget;
    bool _scrollStopped = false;
    engine::Ref<engine::Tweener> _infiniteMovementSequence;
    bool _inputActive = true;
    // Frames left before the start settles the layout; -1 once it has.
    int _startFrames = -1;
    std::optional<engine::ListenerId> _scrollListener;
    engine::PointerEventData _lastDrag;
};

}  // namespace games::layout
