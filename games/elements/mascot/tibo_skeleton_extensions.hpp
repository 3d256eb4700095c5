#pragma once
// Names of Tibo's rig parts as the skeleton data spells them, and the mix time between two
// composite poses.

#include "engine/data/enum_key.hpp"
#include "games/elements/mascot/tibo_enums.hpp"

#include <string>

namespace games::mascot {

class TiboSkeletonExtensions final {
public:
    // Seconds of blending between composites that the transition table does not name.
    static constexpr float DefaultAnimationMixDuration = 0.2f;

    // Each throws std::out_of_range for a value outside its table.
    static const std::string& GetItemSlotName(TiboItemSlotType slot);
    static const std::string& GetItemAttachmentName(TiboItemAttachmentType attachment);
    static const std::string& GetSkeletonControllerName(SkeletonControllerType controller);
    static const std::string& GetSkinName(TiboSkinType skin);

    // Seconds of blending from composite `current` to composite `next`.
    static float GetAnimationMixDuration(const std::string& current, const std::string& next);
};

class MixedAnimationExtensions final {
public:
    // Tibo for a value of AnimationTibo, None for any other enumeration.
    static CharacterWithMixer GetCharacterType(const engine::EnumKey& animation);
};

}  // namespace games::mascot
