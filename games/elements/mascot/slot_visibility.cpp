/*
 * Sets the alpha of a list of named slots, at once or over time, keeping their rest colour. Slots
 * are kept by name and looked up again at each change, so one that can no longer be found is
 * skipped.
 */
#include "games/elements/mascot/slot_visibility.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"

namespace games::mascot {
namespace {

engine::Slot* FindSlot(const engine::Component& component, const std::string& name) {
    auto* skeleton = component.GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->HasData()) return nullptr;
    return skeleton->GetSkeleton().FindSlot(name);
}

}  // namespace

void SlotVisibility::Fields(engine::FieldTable<SlotVisibility>& t) {
    t.Add("slotNames", &SlotVisibility::_slotNames);
    t.Add("startValue", &SlotVisibility::_startValue);
}

// Names the skeleton does not have are dropped here. Until this has run the list is empty, and
// both Fade versions have no slot to act on.
void SlotVisibility::OnStarted() {
    _slots.clear();
    for (const auto& name : _slotNames)
        if (FindSlot(*this, name)) _slots.push_back(name);
    Fade(_startValue);
}

void SlotVisibility::SetIsVisible(bool visible) {
    _isVisible = visible;
    Fade(visible ? 1.0f : 0.0f);
}

void SlotVisibility::Fade(float alpha) {
    for (const auto& name : _slots)
        if (auto* slot = FindSlot(*this, name))
            GetComponent<engine::SkeletonAnimation>()->GetSkeleton().SetSlotColor(
                name, glm::vec4(glm::vec3(slot->restColor), alpha));
}

engine::Ref<engine::Sequence> SlotVisibility::Fade(float alpha, float duration) {
    auto sequence = engine::New<engine::Sequence>();
    engine::Handle<SlotVisibility> self(this);
    for (const auto& name : _slots) {
        auto* slot = FindSlot(*this, name);
        // A slot that cannot be found starts at the target alpha, so its tween has no distance to
        // cover.
        float from = slot ? slot->restColor.a : alpha;
        // The getter and setter share this value on the heap because they run long after this
        // function has returned.
        auto value = std::make_shared<float>(from);
        sequence->Join(engine::Tween::To([value] { return *value; },
                                         [self, value](float next) {
                                             *value = next;
                                             // The handle does not keep the component alive, so a
                                             // step that arrives after it is gone does nothing.
                                             if (self) self->Fade(next);
                                         },
                                         alpha, duration));
    }
    sequence->SetTarget(engine::Handle<engine::Object>(this));
    return sequence;
}

}  // namespace games::mascot
