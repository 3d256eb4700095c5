#pragma once
// Vertical lists that come to rest on one whole item. The snap scroll lets a drag glide, stops the
// glide once it is slow and eases the content onto the nearest item, reporting the item chosen. The
// roll-out form stays compact until touched, grows to show the list, and folds back after a pause;
// it colours the chosen item's text and shows markers while more items lie above or below.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/pointer_events.hpp"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
class RectTransform;
class ScrollRect;
class TypeRegistry;
class UiText;
}  // namespace engine

namespace ui::tools {

class VerticalSnapScroll : public engine::Component, public engine::BeginDragHandler, public engine::EndDragHandler {
public:
    static void Fields(engine::FieldTable<VerticalSnapScroll>& t);

    // Below this vertical speed (units a second) a glide stops; at or below the second the content
    // eases onto the chosen item.
    static constexpr float StopGlideSpeed = 400;
    static constexpr float SnapSpeedLimit = 4;

    engine::Handle<engine::ScrollRect> ScrollRect;
    float SnapSpeed = 10;

    int ViewsCount = 0;
    int SelectedViewId = -1;
    std::vector<engine::Handle<engine::RectTransform>> ContentItems;
    engine::Event<int> OnValueChanged;

    // Lays the content out at once and chooses the item.
    void SetItem(int itemIndex);
    // A drag begins or ends; the glide may run again.
    virtual void Scrolling(bool scroll);
    bool IsScrolling() const noexcept { return _isScrolling; }

    virtual void InitializeContent();

    void OnBeginDrag(engine::PointerEventData&) override { Scrolling(true); }
    void OnEndDrag(engine::PointerEventData&) override { Scrolling(false); }

protected:
    void FixedStep(const engine::FrameTime& time) override;
    virtual void UpdateContent();
    virtual void UpdateView() {}
    void SetValue(int index);

    engine::Handle<engine::RectTransform> _content;
    bool _isScrolling = false;
    glm::vec2 _contentVector{0};
    bool _isInitialized = false;
};

class RollOutVerticalSnapScroll final : public VerticalSnapScroll {
public:
    static void Fields(engine::FieldTable<RollOutVerticalSnapScroll>& t);

    engine::Handle<engine::SceneObject> TopDirectionView;
    engine::Handle<engine::SceneObject> BottomDirectionView;
    glm::vec4 selectedColor{1};
    glm::vec4 deselectedColor{1};
    float rollDuration = 0.25f;
    float escapeRollTime = 2;
    engine::Ease rollEase = engine::Ease::OutQuad;
    engine::Handle<engine::RectTransform> scrollRectTransform;
    engine::Handle<engine::RectTransform> rollOutRect;
    std::vector<engine::Handle<engine::SceneObject>> hidingObjects;

    engine::Event<> OnRolledOut;
    engine::Event<> OnRolledIn;

    // An item's button: rolls out first; then the chosen item rolls in at once, another is chosen.
    void SelectItem(engine::RectTransform& item);
    void RollOut();
    void RollIn();
    void Scrolling(bool scroll) override;
    void InitializeContent() override;

    bool IsRolledOut() const noexcept { return _isRollOut; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void UpdateView() override;

private:
    void Roll(bool out, std::function<void()> done);
    void ScheduleRollIn(float delay);
    void SetHidingObjectsActive(bool active);

    std::map<const engine::RectTransform*, engine::Handle<engine::UiText>> _texts;
    glm::vec2 _startScrollSizeDelta{0};
    glm::vec2 _startScrollAnchoredPosition{0};
    bool _isRollOut = false;
    bool _inRolling = false;
    engine::Task<> _escapeRoll;
};

void RegisterVerticalSnapTypes(engine::TypeRegistry& registry);

}  // namespace ui::tools
