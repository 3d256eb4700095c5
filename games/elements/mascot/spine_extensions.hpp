#pragma once
// Shortcuts to the per-skeleton helper components, found once and cached by skeleton: the
// composite-mix memory, the controller overrides, the mask effect and the shadow. A missing
// helper is added to the skeleton's object (the shadow is only looked up). Reset empties the caches.

#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/mascot/spine_mask_interaction.hpp"

#include <string>

namespace games::mascot {

class MixAnimationDataContainer;
class SpineControllerOverride;
class SpineEffectsImplementer;
class ShadowAttachmen;

class SpineExtensions final {
public:
    static std::string GetCurrentMixAnimation(engine::SkeletonAnimation& skeleton, const std::string& defaultValue);
    static void SetCurrentMixAnimation(engine::SkeletonAnimation& skeleton, const std::string& name);
    static SpineControllerOverride& GetSpineControllerOverride(engine::SkeletonAnimation& skeleton);

    static void SetMaskInteraction(engine::SkeletonAnimation& skeleton, SpineMaskInteraction interaction);
    // Warns and changes nothing when the skeleton's object has no shadow.
    static void SetShadowVisibility(engine::SkeletonAnimation& skeleton, bool visible);

    static void Reset();
};

}  // namespace games::mascot
