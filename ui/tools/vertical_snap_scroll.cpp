/*
 * Keeps a vertical list resting on one item. On each fixed step the scroll finds the item nearest
 * the content's position and makes it the selection; with no drag under way and the glide slow, it
 * also eases the content towards that item. Selection changes go through SetValue, whether they
 * come from scrolling or from SetItem, and end in UpdateView, which the roll-out form uses to
 * recolour texts and switch the direction markers. That form also tweens the list between a
 * compact and a grown rectangle, with one delayed call folding it back. InitializeContent has to
 * find the content before any of the selecting has an effect.
 */
#include "ui/tools/vertical_snap_scroll.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/tasks/deferred_calls.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui::tools {

// The list.

void VerticalSnapScroll::InitializeContent() {
    // The flag is set only once the content is found, so a scroll rect that is not there yet is
    // looked for again on the next fixed step.
    if (_isInitialized) return;
    auto* scroll = ScrollRect.TryGet();
    auto* content = scroll != nullptr ? scroll->content.TryGet() : nullptr;
    if (content == nullptr) return;
    _isInitialized = true;
    _content = content;
    // The x read here is reused in every later placement, so snapping moves the content vertically
    // and leaves its column alone.
    _contentVector = content->AnchoredPosition();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    ContentItems.clear();
    for (auto& child : content->Owner().Children())
        if (auto* rect = child->GetComponent<engine::RectTransform>()) ContentItems.emplace_back(rect);
    ViewsCount = static_cast<int>(content->Owner().Children().size());
}

void VerticalSnapScroll::FixedStep(const engine::FrameTime& time) {
    if (!_isInitialized) InitializeContent();
    UpdateContent();
    auto* scroll = ScrollRect.TryGet();
    auto* content = _content.TryGet();
    if (_isScrolling || scroll == nullptr || content == nullptr) return;
    float speed = std::abs(scroll->Velocity().y);
    // Switching inertia off ends the glide; Scrolling switches it on again at the next drag.
    // Between the two limits, say at a speed of 100, inertia is already off but the easing below
    // still waits.
    if (speed < StopGlideSpeed) scroll->inertia = false;
    if (speed > SnapSpeedLimit || SelectedViewId < 0 || SelectedViewId >= static_cast<int>(ContentItems.size())) return;
    auto* item = ContentItems[static_cast<size_t>(SelectedViewId)].TryGet();
    if (item == nullptr) return;
    // Smoothstep of the step's share. With SnapSpeed 10 and a 0.02 s step, t is 0.2 and eased is
    // 0.04 * 2.6 = 0.104, so content at 0 heading for 100 moves to 10.4. The clamp keeps a long
    // step from overshooting the target.
    float t = std::clamp(SnapSpeed * time.fixedDeltaTime, 0.0f, 1.0f);
    float eased = t * t * (3 - 2 * t);
    float target = -item->AnchoredPosition().y;
    float y = content->AnchoredPosition().y;
    content->SetAnchoredPosition({_contentVector.x, y * (1 - eased) + target * eased});
}

void VerticalSnapScroll::UpdateContent() {
    auto* content = _content.TryGet();
    if (content == nullptr) return;
    float y = content->AnchoredPosition().y;
    int nearest = -1;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < ContentItems.size(); ++i) {
        auto* item = ContentItems[i].TryGet();
        if (item == nullptr) continue;
        // Item positions are compared by size, without their sign. With the content at 130 and
        // items at -50, -150 and -250, the distances are 80, 20 and 120, so index 1 is chosen.
        float distance = std::abs(y - std::abs(item->AnchoredPosition().y));
        if (distance <= best) {  // on a tie the later item wins
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    SetValue(nearest);
}

void VerticalSnapScroll::SetValue(int index) {
    // An unchanged index stops here, so the event marks real changes and the per-step call from
    // UpdateContent costs nothing while the selection holds. The -1 that UpdateContent passes when
    // no item is alive also ends here.
    if (index < 0 || index == SelectedViewId || index >= static_cast<int>(ContentItems.size())) return;
    // Raised before SelectedViewId is stored: a listener gets the new index as its argument, while
    // the field still holds the previous one.
    OnValueChanged.Raise(index);
    SelectedViewId = index;
    auto* content = _content.TryGet();
    auto* item = ContentItems[static_cast<size_t>(index)].TryGet();
    if (content != nullptr && item != nullptr)
        content->SetAnchoredPosition({_contentVector.x, -item->AnchoredPosition().y});
    UpdateView();
}

void VerticalSnapScroll::SetItem(int itemIndex) {
    // SetValue places the content by the item's anchored position, so the layout has to be up to
    // date before it runs.
    if (auto* content = _content.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    SetValue(itemIndex);
}

void VerticalSnapScroll::Scrolling(bool scroll) {
    _isScrolling = scroll;
    // Set at the end of a drag as well as at the start, because FixedStep may have switched it off
    // and the release needs it to glide.
    if (auto* view = ScrollRect.TryGet()) view->inertia = true;
}

// The roll-out form.

void RollOutVerticalSnapScroll::OnCreated() { InitializeContent(); }

void RollOutVerticalSnapScroll::InitializeContent() {
    // Checked before the base call, which sets the same flag. Once initialised, the compact
    // rectangle is not captured again; a later capture could record the grown one, and Roll would
    // then have no compact size to fold back to.
    if (_isInitialized) return;
    VerticalSnapScroll::InitializeContent();
    if (auto* rect = scrollRectTransform.TryGet()) {
        _startScrollSizeDelta = rect->SizeDelta();
        _startScrollAnchoredPosition = rect->AnchoredPosition();
    }
    _texts.clear();
    for (auto& item : ContentItems)
        if (auto* rect = item.TryGet())
            if (auto* text = rect->Owner().GetComponentInChildren<engine::UiText>(true)) _texts[rect] = text;
}

void RollOutVerticalSnapScroll::UpdateView() {
    // With three views, index 0 hides the top marker and shows the bottom one, index 1 shows both,
    // and index 2 hides the bottom one.
    if (auto* top = TopDirectionView.TryGet()) top->SetActive(SelectedViewId > 0);
    if (auto* bottom = BottomDirectionView.TryGet()) bottom->SetActive(SelectedViewId < ViewsCount - 1);
    for (auto& [rect, text] : _texts)
        if (auto* label = text.TryGet()) label->color = deselectedColor;
    if (SelectedViewId < 0 || SelectedViewId >= static_cast<int>(ContentItems.size())) return;
    // Items without a text have no entry in the map, and a dead handle looks up null, which is
    // never a key; both leave all the texts deselected.
    auto found = _texts.find(ContentItems[static_cast<size_t>(SelectedViewId)].TryGet());
    if (found != _texts.end())
        if (auto* label = found->second.TryGet()) label->color = selectedColor;
}

void RollOutVerticalSnapScroll::Scrolling(bool scroll) {
    if (scroll) {
        // The drag that opens a compact list is used up by the opening: the base is not told, so
        // _isScrolling stays as it was.
        if (!_isRollOut) {
            RollOut();
            return;
        }
        if (_inRolling) return;
        // A drag on the open list cancels the pending fold; its end schedules a new one with the
        // full pause.
        foundation::CoroutineRunner::StopInvoke(_escapeRoll);
        VerticalSnapScroll::Scrolling(true);
        return;
    }
    if (_inRolling) return;
    ScheduleRollIn(escapeRollTime);
    VerticalSnapScroll::Scrolling(false);
}

void RollOutVerticalSnapScroll::SelectItem(engine::RectTransform& item) {
    if (!_isRollOut) {
        RollOut();
        return;
    }
    bool selected = SelectedViewId >= 0 && SelectedViewId < static_cast<int>(ContentItems.size()) &&
                    ContentItems[static_cast<size_t>(SelectedViewId)].TryGet() == &item;
    if (selected) {
        ScheduleRollIn(0);
        return;
    }
    // Restarts the pause before choosing, so the list stays open for escapeRollTime after the last
    // choice.
    ScheduleRollIn(escapeRollTime);
    for (size_t i = 0; i < ContentItems.size(); ++i)
        if (ContentItems[i].TryGet() == &item) SetItem(static_cast<int>(i));
}

void RollOutVerticalSnapScroll::RollOut() {
    if (_isRollOut) return;
    OnRolledOut.Raise();
    engine::Handle<RollOutVerticalSnapScroll> self(this);
    Roll(true, [self] {
        if (auto* scroll = self.TryGet()) scroll->ScheduleRollIn(scroll->escapeRollTime);
    });
    SetHidingObjectsActive(false);
}

void RollOutVerticalSnapScroll::RollIn() {
    if (!_isRollOut) return;
    OnRolledIn.Raise();
    Roll(false, {});
    SetHidingObjectsActive(true);
}

void RollOutVerticalSnapScroll::SetHidingObjectsActive(bool active) {
    for (auto& object : hidingObjects)
        if (auto* o = object.TryGet()) o->SetActive(active);
}

// Tweens position and size from their current values, so a roll that replaces another continues
// from where the rectangle stands. Without a live rollOutRect, rolling out heads for the compact
// rectangle.
void RollOutVerticalSnapScroll::Roll(bool out, std::function<void()> done) {
    auto* rect = scrollRectTransform.TryGet();
    if (rect == nullptr) return;
    _inRolling = true;
    if (engine::TweenSystem::Exists()) engine::TweenSystem::Current().KillTarget(*rect);
    glm::vec2 position = _startScrollAnchoredPosition;
    glm::vec2 size = _startScrollSizeDelta;
    if (out)
        if (auto* target = rollOutRect.TryGet()) {
            position = target->AnchoredPosition();
            size = target->SizeDelta();
        }
    engine::Handle<engine::RectTransform> handle(rect);
    auto move = engine::Tween::To([handle] { return handle->AnchoredPosition(); },
                                  [handle](const glm::vec2& value) { handle->SetAnchoredPosition(value); }, position,
                                  rollDuration);
    move->SetEase(rollEase);
    // Both tweens carry the rectangle as their target, which lets KillTarget here and in
    // OnDestroyed end the pair.
    move->SetTarget(*rect);
    auto grow =
        engine::Tween::To([handle] { return handle->SizeDelta(); },
                          [handle](const glm::vec2& value) { handle->SetSizeDelta(value); }, size, rollDuration);
    grow->SetEase(rollEase);
    grow->SetTarget(*rect);
    engine::Handle<RollOutVerticalSnapScroll> self(this);
    // One completion is enough, as both tweens share a duration. _isRollOut changes here and not
    // at the start, so during a fold it still reads true and _inRolling tells the difference.
    grow->OnComplete([self, out, done = std::move(done)] {
        auto* scroll = self.TryGet();
        if (scroll == nullptr) return;
        scroll->_inRolling = false;
        scroll->_isRollOut = out;
        if (done) done();
    });
}

void RollOutVerticalSnapScroll::ScheduleRollIn(float delay) {
    // Stopping the earlier call first keeps at most one fold pending; the newest delay wins.
    foundation::CoroutineRunner::StopInvoke(_escapeRoll);
    engine::Handle<RollOutVerticalSnapScroll> self(this);
    _escapeRoll = foundation::CoroutineRunner::Invoke(delay, [self] {
        if (auto* scroll = self.TryGet()) scroll->RollIn();
    });
}

void RollOutVerticalSnapScroll::OnDestroyed() {
    foundation::CoroutineRunner::StopInvoke(_escapeRoll);
    if (auto* rect = scrollRectTransform.TryGet(); rect && engine::TweenSystem::Exists())
        engine::TweenSystem::Current().KillTarget(*rect);
    VerticalSnapScroll::OnDestroyed();
}

// Authoring.

void VerticalSnapScroll::Fields(engine::FieldTable<VerticalSnapScroll>& t) {
    t.Add("ScrollRect", &VerticalSnapScroll::ScrollRect);
    t.Add("SnapSpeed", &VerticalSnapScroll::SnapSpeed);
}

void RollOutVerticalSnapScroll::Fields(engine::FieldTable<RollOutVerticalSnapScroll>& t) {
    t.Inherit<VerticalSnapScroll>();
    t.Add("TopDirectionView", &RollOutVerticalSnapScroll::TopDirectionView);
    t.Add("BottomDirectionView", &RollOutVerticalSnapScroll::BottomDirectionView);
    t.Add("selectedColor", &RollOutVerticalSnapScroll::selectedColor);
    t.Add("deselectedColor", &RollOutVerticalSnapScroll::deselectedColor);
    t.Add("rollDuration", &RollOutVerticalSnapScroll::rollDuration);
    t.Add("escapeRollTime", &RollOutVerticalSnapScroll::escapeRollTime);
    t.Add("rollEase", &RollOutVerticalSnapScroll::rollEase);
    t.Add("scrollRectTransform", &RollOutVerticalSnapScroll::scrollRectTransform);
    t.Add("rollOutRect", &RollOutVerticalSnapScroll::rollOutRect);
    t.Add("hidingObjects", &RollOutVerticalSnapScroll::hidingObjects);
}

void RegisterVerticalSnapTypes(engine::TypeRegistry& registry) {
    registry.Add<VerticalSnapScroll>("VerticalSnapScroll");
    registry.Add<RollOutVerticalSnapScroll>("RollOutVerticalSnapScroll");
}

}  // namespace ui::tools
