/*
 * Steers one bone by writing the override fields of the skeleton's bone. The constructor switches
 * the override on with no pull; callers then set a point and raise Alpha, at once or through a
 * tween. The object itself stores just the skeleton handle and the bone name.
 */
#include "games/elements/mascot/bone_control.hpp"

#include "engine/scene/transform.hpp"

#include <stdexcept>

namespace games::mascot {

BoneControl::BoneControl(engine::Handle<engine::SkeletonAnimation> skeleton, std::string boneName)
    : _skeleton(std::move(skeleton)), _boneName(std::move(boneName)) {
    auto& bone = Bone();
    bone.overridden = true;
    // The point starts at the bone's present position, so raising Alpha before setting a point
    // pulls towards where the bone is now.
    bone.overridePosition = bone.position;
    bone.overrideAlpha = 0;
}

engine::Bone& BoneControl::Bone() const {
    // Looked up by name on each call, so no bone pointer is kept across a rebuild of the skeleton.
    auto* bone = _skeleton->GetSkeleton().FindBone(_boneName);
    if (!bone) throw std::invalid_argument("skeleton has no bone '" + _boneName + "'");
    return *bone;
}

float BoneControl::Alpha() const { return Bone().overrideAlpha; }

void BoneControl::SetAlpha(float alpha) { Bone().overrideAlpha = alpha; }

glm::vec2 BoneControl::LocalPosition() const { return Bone().overridePosition; }

void BoneControl::SetLocalPosition(glm::vec2 position) { Bone().overridePosition = position; }

void BoneControl::SetWorldPosition(const glm::vec3& world) {
    auto& skeleton = _skeleton->GetSkeleton();
    auto& bone = Bone();
    glm::vec2 point(_skeleton->GetTransform().InverseTransformPoint(world));
    // With a parent moved by (10, 0) and not rotated or scaled, the skeleton point (12, 5) becomes
    // (2, 5). A root bone has no parent, so the skeleton point is used as it is. The parent's pose
    // is read once, and later movement of it does not update the point.
    if (bone.data->parent >= 0) {
        const auto& parent = skeleton.Bones()[static_cast<size_t>(bone.data->parent)].world;
        point = glm::vec2(glm::inverse(parent) * glm::vec3(point, 1));
    }
    bone.overridePosition = point;
}

engine::Ref<engine::Tweener> BoneControl::Fade(float alpha, float duration) {
    // The returned reference is empty here, so callers must check it before using the tween.
    if (duration <= 0) {
        SetAlpha(alpha);
        return {};
    }
    // The tween holds a copy: a control is a skeleton handle and a bone name.
    return engine::Tween::To([control = *this] { return control.Alpha(); },
                             [control = *this](float value) { control.Bone().overrideAlpha = value; }, alpha, duration);
}

}  // namespace games::mascot
