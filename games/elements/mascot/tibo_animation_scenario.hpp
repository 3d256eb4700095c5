#pragma once
// Tibo's composite poses: the recipe of an AnimationTibo name, played by the composite engine.
// When a composite ends by completing (or by its timed end) and names a transition, a fresh
// scenario goes on with that composite, looping until something replaces it.

#include "games/elements/mascot/animation_tibo.hpp"
#include "games/elements/mascot/mixed_skeleton_animation_scenario.hpp"
#include "games/elements/mascot/tibo_enums.hpp"

#include <optional>

namespace games::mascot {

struct TiboAnimationRecipe;

struct TiboAnimationScenarioData : MixedSkeletonAnimationScenarioData {
    using MixedSkeletonAnimationScenarioData::MixedSkeletonAnimationScenarioData;
    // The names are the members' names; no transition gives an empty transition name.
    TiboAnimationScenarioData(engine::Handle<engine::SkeletonAnimation> skeletonAnimation, AnimationTibo animation,
                              bool waitForEnd = false, float duration = -1,
                              std::optional<AnimationTibo> transition = {}, bool immediateTransition = false,
                              bool holdPreviousAnimation = false);
};

class TiboAnimationScenario final : public MixedSkeletonAnimationScenario {
public:
    explicit TiboAnimationScenario(TiboAnimationScenarioData data);

    // Recipe builders in the mascot's own terms.
    void ShowAttachment(TiboItemSlotType slot, TiboItemAttachmentType attachment, float delay);
    void HideSlot(TiboItemSlotType slot, float delay);
    void ChangeSlotVisibility(TiboItemSlotType slot, float alpha, float delay);
    void SetSkin(TiboSkinType skin, float delay);
    void OverrideBone(SkeletonControllerType type, glm::vec3 point, float fadeIn, float fadeOut, engine::Ease easeIn,
                      engine::Ease easeOut);

protected:
    const std::vector<std::string>& AnimationsToAvoidHoldPrevious() const override {
        return _animationsToAvoidHoldPrevious;
    }
    void Complete(const std::string& nextAnimationName) override;
    // Throws std::invalid_argument for a name that is no AnimationTibo member.
    void MixAnimation(const std::string& animationName) override;

private:
    void Apply(const TiboAnimationRecipe& recipe);

    std::vector<std::string> _animationsToAvoidHoldPrevious;
};

}  // namespace games::mascot
