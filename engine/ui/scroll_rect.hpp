#pragma once
// Scrolls its content rectangle inside a viewport by dragging, with inertia that decays after a
// fling and elastic edges that pull the content back. A scroll view inside another passes a drag
// that runs mostly along an axis it does not scroll to the nearest scroll view above it, so an
// inner horizontal row scrolls sideways while a vertical drag moves the outer list.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(MovementType, int, Unrestricted, Elastic, Clamped)

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler,
                   public LayoutController {
public:
    static void Fields(FieldTable<ScrollRect>& t);

    Handle<RectTransform> content;
    // Its own rectangle when unset.
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back
    bool inertia = true;
    // The fraction of the velocity left after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    // Kept in step with the content: size for how much is in view, value for where.
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;

    // Content units per second.
    glm::vec2 Velocity() const noexcept { return _velocity; }
    void SetVelocity(glm::vec2 velocity) noexcept { _velocity = velocity; }
    void StopMovement() noexcept { _velocity = {0, 0}; }
    bool IsDragging() const noexcept { return _dragging; }

    // 0 at the left or bottom, 1 at the right or top; per axis.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    Event<glm::vec2> ValueChanged;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    // After a layout rebuild the content's size may differ: the scrollbars follow at once.
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override { UpdateScrollbars(); }

protected:
    void OnStarted() override;
    void LateUpdate(const FrameTime& time) override;
    void OnDisabled() override;
    // Sets the scrollbars from the content; subclasses may adjust them after.
    virtual void UpdateScrollbars();

private:
    RectTransform& View() const;
    // The content's and the view's bounds in the view's units.
    UiRect ContentBounds() const;
    // How far the content must move to cover the view after moving by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    ScrollRect* ParentScroll() const;

    glm::vec2 _velocity{0};
    bool _dragging = false;
    bool _routeToParent = false;
    glm::vec2 _pointerStart{0};
    glm::vec2 _contentStart{0};
    glm::vec2 _previousPosition{0};
    bool _hasPrevious = false;
    glm::vec2 _lastNotified{-1};
    bool _settingScrollbars = false;
    Handle<Scrollbar> _listenedHorizontal;
    Handle<Scrollbar> _listenedVertical;
    void ListenToScrollbars();
};

}  // namespace engine
