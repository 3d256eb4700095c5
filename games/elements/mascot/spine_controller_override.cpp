/*
 * Routes start, stop and query calls to one descriptor per controller type, made at the first
 * start and reused after that. A start stores its data and fades the bone control in; a stop fades
 * it out and drops the data. Update then moves the bones whose descriptors still hold a target or
 * a point. Local and global callers share the same descriptor, and its global flag decides whose
 * calls count.
 */
#include "games/elements/mascot/spine_controller_override.hpp"

#include "engine/scene/scene_object.hpp"
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

#include <stdexcept>

namespace games::mascot {

SpineControllerOverride::ControllerOverrideDescriptor::ControllerOverrideDescriptor(
    SkeletonControllerType type, engine::Handle<engine::SkeletonAnimation> skeleton,
    engine::Handle<engine::Object> tweenTarget)
    : _type(type), _skeleton(std::move(skeleton)), _tweenTarget(std::move(tweenTarget)) {}

void SpineControllerOverride::ControllerOverrideDescriptor::StartOverride(const ControlOverrideData& data,
                                                                          bool globalOverride) {
    // A local start is dropped whole while a global one holds the controller. A global start
    // replaces local data, which is not kept for later.
    if (!globalOverride && _globalOverride) return;
    _data = data;
    _globalOverride = globalOverride;
    // Made at the first accepted start and kept through stops, because the fade-out still needs
    // it.
    if (!_boneControl) _boneControl.emplace(_skeleton, TiboSkeletonExtensions::GetSkeletonControllerName(_type));
    // The running fade has to go first, or two tweens would drive the same control towards
    // different ends.
    KillFade();
    _overrideTween = _boneControl->Fade(1, data.FadeInDuration);
    if (_overrideTween) _overrideTween->SetEase(data.FadeInEase).SetTarget(_tweenTarget);
}

void SpineControllerOverride::ControllerOverrideDescriptor::StopOverride(bool globalOverride) {
    // A local stop cannot end a global override, but a global stop also ends a local one.
    if (!globalOverride && _globalOverride) return;
    _globalOverride = false;
    // A second stop finds no data and returns, so it does not restart the fade-out.
    if (!_boneControl || !_data) return;
    KillFade();
    _overrideTween = _boneControl->Fade(0, _data->FadeOutDuration);
    if (_overrideTween) _overrideTween->SetEase(_data->FadeOutEase).SetTarget(_tweenTarget);
    // Dropped last, since the fade-out reads its duration and ease from here. From now on
    // IsOverride is false, so the bone is no longer moved while the pull fades.
    _data.reset();
}

bool SpineControllerOverride::ControllerOverrideDescriptor::IsOverride() const {
    return _boneControl && _data && (_data->Target.IsSet() || _data->TargetPoint);
}

void SpineControllerOverride::ControllerOverrideDescriptor::Apply() {
    // Needs both the data and the bone control; Update checks IsOverride before each call.
    glm::vec3 point;
    // A fixed point wins over a followed object when the data has both.
    if (_data->TargetPoint) {
        point = *_data->TargetPoint;
    } else if (_data->Target) {
        point = _data->Target->Position();
    } else {
        return;  // the followed object is gone: the bone stays where it was pulled
    }
    // A followed object in local space puts the bone's local position at the object's world position.
    if (_data->OverrideSpace == BoneOverrideSpace::World) {
        _boneControl->SetWorldPosition(point);
    } else {
        _boneControl->SetLocalPosition(glm::vec2(point));
    }
}

void SpineControllerOverride::ControllerOverrideDescriptor::KillFade() {
    if (_overrideTween) _overrideTween->Kill();
    _overrideTween = {};
}

void SpineControllerOverride::OnCreated() {
    // Finding no skeleton here is no error: Skeleton() looks again at the first start and throws
    // if there is still none.
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) _skeletonAnimation = skeleton;
}

engine::SkeletonAnimation& SpineControllerOverride::Skeleton() {
    if (!_skeletonAnimation) {
        auto* skeleton = GetComponent<engine::SkeletonAnimation>();
        if (!skeleton) throw std::logic_error(Owner().Path() + " has no skeleton for its controller overrides");
        _skeletonAnimation = skeleton;
    }
    return *_skeletonAnimation;
}

void SpineControllerOverride::StartOverride(SkeletonControllerType type, const ControlOverrideData& data,
                                            bool globalOverride) {
    auto found = _controllerOverrides.find(type);
    if (found == _controllerOverrides.end()) {
        auto& skeleton = Skeleton();
        // The vector owns the descriptors on the heap, so the map's raw pointers stay valid when
        // the vector grows.
        _controllerOverrideDescriptors.push_back(std::make_unique<ControllerOverrideDescriptor>(
            type, engine::Handle<engine::SkeletonAnimation>(&skeleton), engine::Handle<engine::Object>(this)));
        found = _controllerOverrides.emplace(type, _controllerOverrideDescriptors.back().get()).first;
    }
    found->second->StartOverride(data, globalOverride);
}

void SpineControllerOverride::StopOverride(SkeletonControllerType type, bool globalOverride) {
    auto found = _controllerOverrides.find(type);
    if (found != _controllerOverrides.end()) found->second->StopOverride(globalOverride);
}

bool SpineControllerOverride::IsOverride(SkeletonControllerType type) const {
    auto found = _controllerOverrides.find(type);
    return found != _controllerOverrides.end() && found->second->IsOverride();
}

const SpineControllerOverride::ControllerOverrideDescriptor* SpineControllerOverride::Descriptor(
    SkeletonControllerType type) const {
    auto found = _controllerOverrides.find(type);
    return found == _controllerOverrides.end() ? nullptr : found->second;
}

void SpineControllerOverride::Update(const engine::FrameTime&) {
    if (!_skeletonAnimation || !_skeletonAnimation->HasData()) return;
    for (auto& [type, descriptor] : _controllerOverrides)
        if (descriptor->IsOverride()) descriptor->Apply();
}

}  // namespace games::mascot
