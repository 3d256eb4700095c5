/*
 * Wraps one skeleton animation component and turns its state callbacks into named-event
 * subscriptions and a one-time start action. The state is listened to from the first play or
 * subscription on, through a single pair of handlers that pass events to whatever is stored at
 * that moment. The remaining methods act directly on the skeleton, its slots or its animation
 * data.
 */
#include "games/elements/mascot/base_spine_object_control.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::mascot {

void BaseSpineObjectControl::Fields(engine::FieldTable<BaseSpineObjectControl>& t) {
    t.Add("skeletonAnimationObject", &BaseSpineObjectControl::_skeletonAnimationObject);
}

void BaseSpineObjectControl::OnCreated() {
    // A skeleton assigned beforehand wins over the one on the same object. If neither exists the
    // handle stays empty, and it must be set before the other methods dereference it.
    if (!_skeletonAnimationObject)
        if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) _skeletonAnimationObject = skeleton;
}

void BaseSpineObjectControl::ListenToState() {
    // The handlers are added once; a second pair would deliver each event twice.
    if (_listening) return;
    _listening = true;
    auto& state = Skeleton().State();
    state.EventFired.Add(this, [this](engine::TrackEntry&, const engine::SkeletonEvent& event) { OnEvent(event); });
    state.Started.Add(this, [this](engine::TrackEntry& entry) { OnAnimationStarted(entry); });
}

engine::Ref<engine::TrackEntry> BaseSpineObjectControl::PlayAnimation(const std::string& animationName, bool loop,
                                                                      float eventThreshold) {
    ListenToState();
    auto entry = Skeleton().State().SetAnimation(0, animationName, loop);
    entry->eventThreshold = eventThreshold;
    return entry;
}

float BaseSpineObjectControl::GetAnimationTimeScale() const { return Skeleton().timeScale; }

void BaseSpineObjectControl::SetAnimationTimeScale(float scale) { Skeleton().timeScale = scale; }

void BaseSpineObjectControl::SubscribeToEvent(std::function<void(const std::string&)> callback,
                                              std::vector<std::string> events) {
    ListenToState();
    _subscriptions.push_back({std::move(callback), std::move(events)});
}

// There is one place for the action: a second call before the next start replaces the first
// action.
void BaseSpineObjectControl::SubscribeToAnimationStart(std::function<void()> action) {
    ListenToState();
    _startAction = std::move(action);
}

void BaseSpineObjectControl::OnEvent(const engine::SkeletonEvent& event) {
    // The loop runs over the copy, so after a Dispose inside a callback the remaining callbacks
    // still get this event, and a subscription added there first hears the next one.
    auto subscriptions = _subscriptions;  // a callback may subscribe or dispose
    for (const auto& subscription : subscriptions)
        if (std::find(subscription.events.begin(), subscription.events.end(), event.data->name) !=
            subscription.events.end())
            subscription.callback(event.data->name);
}

void BaseSpineObjectControl::OnAnimationStarted(engine::TrackEntry&) {
    if (auto action = std::move(_startAction)) {
        // Emptied before the call, since a moved-from std::function has no specified content, and
        // so that an action which subscribes a new one does not have it wiped afterwards.
        _startAction = {};
        action();
    }
}

float BaseSpineObjectControl::GetTimeBetweenTwoEvents(const std::string& animationName,
                                                      const std::string& startEventName,
                                                      const std::string& endEventName) const {
    const auto& data = Skeleton().GetSkeleton().Data();
    const auto* animation = data.FindAnimation(animationName);
    if (!animation)
        throw std::invalid_argument("skeleton '" + data.name + "' has no animation '" + animationName + "'");
    // With start keys at 0.2 and 0.5 and an end key at 1.25 the result is 1.25 - 0.5 = 0.75. It is
    // negative when the end key lies before the start key or is missing.
    float start = 0, end = 0;
    for (const auto& key : animation->events) {
        const auto& name = data.events.at(static_cast<size_t>(key.event)).name;
        if (name == startEventName) start = key.time;
        if (name == endEventName) end = key.time;
    }
    return end - start;
}

void BaseSpineObjectControl::SetSkin(const std::string& skinName) {
    auto& skeleton = Skeleton();
    skeleton.GetSkeleton().SetData(skeleton.GetSkeleton().DataRef());
    skeleton.GetSkeleton().SetSkin(skinName);
    skeleton.GetSkeleton().SetSlotsToSetupPose();
}

void BaseSpineObjectControl::SetSlotColor(const std::string& slot, glm::vec4 color) {
    Skeleton().GetSkeleton().SetSlotColor(slot, color);
}

void BaseSpineObjectControl::ChangeSlotVisibility(const std::string& slot, bool isVisible) {
    auto& skeleton = Skeleton().GetSkeleton();
    auto* found = skeleton.FindSlot(slot);
    if (!found) throw std::invalid_argument("skeleton has no slot '" + slot + "'");
    // The colour comes from the slot's rest colour, so a tint set through SetSlotColor is lost
    // here. Alpha becomes exactly 1 or 0: a slot resting at alpha 0.5 is shown fully opaque.
    skeleton.SetSlotColor(slot, glm::vec4(glm::vec3(found->restColor), isVisible ? 1.0f : 0.0f));
}

void BaseSpineObjectControl::Dispose() {
    // The state handlers stay attached and _listening stays true, so the object can be subscribed
    // to again after this.
    _subscriptions.clear();
    _startAction = {};
}

}  // namespace games::mascot
