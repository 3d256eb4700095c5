#pragma once
// One animated skeleton with the few operations games need: play on the main track, change the
// speed, hear named animation events or the next start, measure between two events, set a skin,
// tint or hide a slot.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"

#include <functional>
#include <string>
#include <vector>

namespace games::mascot {

class BaseSpineObjectControl : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseSpineObjectControl>& t);

    // Track 0; while the clip mixes in, its events fire only once its mix reaches `eventThreshold`.
    engine::Ref<engine::TrackEntry> PlayAnimation(const std::string& animationName, bool loop, float eventThreshold);
    float GetAnimationTimeScale() const;
    void SetAnimationTimeScale(float scale);
    // From now on, each event of the skeleton named in `events` calls `callback` with its name.
    void SubscribeToEvent(std::function<void(const std::string&)> callback, std::vector<std::string> events);
    // Runs once, at the next start of any animation of the skeleton.
    void SubscribeToAnimationStart(std::function<void()> action);
    // Seconds from the start event to the end event, read from the animation's event keys (the
    // last key of a name counts; a name without key counts as 0). Throws for an unknown animation.
    float GetTimeBetweenTwoEvents(const std::string& animationName, const std::string& startEventName,
                                  const std::string& endEventName) const;
    // Rebuilds the skeleton from its data in the setup pose and wears the skin.
    void SetSkin(const std::string& skinName);
    void SetSlotColor(const std::string& slot, glm::vec4 color);
    void ChangeSlotVisibility(const std::string& slot, bool isVisible);
    // Forgets the subscriptions and the start action.
    void Dispose();

    engine::SkeletonAnimation& Skeleton() const { return *_skeletonAnimationObject; }

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimationObject;

protected:
    void OnCreated() override;

private:
    struct Subscription {
        std::function<void(const std::string&)> callback;
        std::vector<std::string> events;
    };
    void ListenToState();
    void OnEvent(const engine::SkeletonEvent& event);
    void OnAnimationStarted(engine::TrackEntry& entry);

    std::vector<Subscription> _subscriptions;
    std::function<void()> _startAction;
    bool _listening = false;
};

}  // namespace games::mascot
