#pragma once
// One bone of a skeleton in override mode: after animation its local position is pulled towards
// a point by Alpha (0: the animation alone, 1: the point alone). Only the position is overridden.

#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/tween.hpp"

#include <string>

namespace games::mascot {

class BoneControl final {
public:
    // Throws std::invalid_argument when the skeleton has no such bone. The pull starts at 0.
    BoneControl(engine::Handle<engine::SkeletonAnimation> skeleton, std::string boneName);

    float Alpha() const;
    void SetAlpha(float alpha);
    const std::string& Name() const noexcept { return _boneName; }

    // The point, in the bone's parent space (skeleton units).
    glm::vec2 LocalPosition() const;
    void SetLocalPosition(glm::vec2 position);
    // A world point, turned into the bone's parent space through the skeleton's transform.
    void SetWorldPosition(const glm::vec3& world);

    // A tween of Alpha to `alpha` over `duration` seconds; with no duration Alpha is set at once
    // and there is no tween.
    engine::Ref<engine::Tweener> Fade(float alpha, float duration);

private:
    engine::Bone& Bone() const;

    engine::Handle<engine::SkeletonAnimation> _skeleton;
    std::string _boneName;
};

}  // namespace games::mascot
