#pragma once
// An extra outfit put over a skeleton's skin for a while: CombineSkins wears both, RestoreToDefault
// puts back the skin the skeleton had when the control was made.

#include "engine/skeleton/skeleton_animation.hpp"

#include <optional>
#include <string>

namespace games::mascot {

class SkinControl final {
public:
    // The additive skin is looked up in the skeleton's data; a missing one fails only when combined.
    SkinControl(engine::Handle<engine::SkeletonAnimation> skeletonAnimation, const std::string& skinName);
    // As above, with `defaultSkinName` as the skin to restore when the skeleton wears another.
    SkinControl(engine::Handle<engine::SkeletonAnimation> skeletonAnimation, const std::string& skinName,
                const std::string& defaultSkinName);

    // Wears "Combined skin <default> + <additive>": the default skin's attachments, then the
    // additive skin's over them. Throws std::invalid_argument when the additive skin was not found.
    void CombineSkins();
    void RestoreToDefault();

private:
    void Wear(engine::SkinData skin);

    engine::SkinData _defaultSkin;
    std::optional<engine::SkinData> _additiveSkin;
    std::string _additiveSkinName;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace games::mascot
