#pragma once
// The controller overrides of one skeleton: each controller bone (eyes, head, hand) can be pulled
// towards a point or an object, the pull fading in and out. A global override (set by a scenario
// of its own) wins over the local ones that composite poses set and stop.

#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/mascot/bone_control.hpp"
#include "games/elements/mascot/control_override_data.hpp"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace games::mascot {

class SpineControllerOverride final : public engine::Component {
public:
    class ControllerOverrideDescriptor final {
    public:
        ControllerOverrideDescriptor(SkeletonControllerType type, engine::Handle<engine::SkeletonAnimation> skeleton,
                                     engine::Handle<engine::Object> tweenTarget);

        void StartOverride(const ControlOverrideData& data, bool globalOverride);
        void StopOverride(bool globalOverride);
        // A bone control and data with a target or a point.
        bool IsOverride() const;
        // Moves the bone's override point to the data's point or target.
        void Apply();

        bool IsGlobal() const noexcept { return _globalOverride; }
        const std::optional<ControlOverrideData>& Data() const noexcept { return _data; }
        const std::optional<BoneControl>& Control() const noexcept { return _boneControl; }

    private:
        void KillFade();

        bool _globalOverride = false;
        SkeletonControllerType _type;
        engine::Handle<engine::SkeletonAnimation> _skeleton;
        engine::Handle<engine::Object> _tweenTarget;
        std::optional<ControlOverrideData> _data;
        std::optional<BoneControl> _boneControl;
        engine::Ref<engine::Tweener> _overrideTween;
    };

    void StartOverride(SkeletonControllerType type, const ControlOverrideData& data, bool globalOverride);
    // Nothing when the controller was never started.
    void StopOverride(SkeletonControllerType type, bool globalOverride);
    bool IsOverride(SkeletonControllerType type) const;
    // Null before the controller's first start.
    const ControllerOverrideDescriptor* Descriptor(SkeletonControllerType type) const;

protected:
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    engine::SkeletonAnimation& Skeleton();

    std::vector<std::unique_ptr<ControllerOverrideDescriptor>> _controllerOverrideDescriptors;
    std::map<SkeletonControllerType, ControllerOverrideDescriptor*> _controllerOverrides;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace games::mascot
