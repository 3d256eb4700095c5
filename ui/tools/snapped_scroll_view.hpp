#pragma once
// A horizontal scroll view that rests on one item at a time: a drag far enough moves to the next or
// previous item, a shorter one snaps back, and code can move it to any item. Items are the active
// children of the content; the authored content position shows the first item.

#include "engine/core/event.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/scroll_rect.hpp"

#include <functional>

namespace engine {
class TypeRegistry;
}

namespace ui::tools {

class SnappedScrollView final : public engine::ScrollRect {
public:
    static void Fields(engine::FieldTable<SnappedScrollView>& t);

    float snapSpeed = 3000;       // content units per second of a snap after a drag
    float dragThreshold = 0.15f;  // of the distance between two items, to move on

    // The item the view rests on (or moves to) and the seconds the move takes; after every drag,
    // and when asked to by SetContentItem.
    engine::Event<int32_t, float> ScrollSnapChanged;

    int32_t SelectedIndex() const noexcept { return _selected; }
    int32_t ItemCount() const;
    // Moves to the item (clamped to the items): at once for a speed of 0 or less, else taking the
    // distance over `speed` seconds. `done` follows the move.
    void SetContentItem(int32_t index, float speed, std::function<void()> done, bool throwEvent);

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::vector<engine::RectTransform*> Items() const;
    float TargetOf(int32_t index) const;
    void StopSnap();

    float _origin = 0;
    float _dragStart = 0;
    int32_t _selected = 0;
    engine::Ref<engine::Tween> _snap;
};

void RegisterSnappedScrollTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
