/*
 * Plays a composite by name on top of the mixed skeleton scenario, which does the mixing and
 * timing. The base works with strings, so enum values become names on the way in, and MixAnimation
 * turns the name back into a value to find its recipe. Apply then hands the recipe's parts to the
 * base, and Complete starts the follow-up composite, if one is named.
 */
#include "games/elements/mascot/tibo_animation_scenario.hpp"

#include "games/elements/mascot/tibo_animation_recipes.hpp"
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

#include <stdexcept>

namespace games::mascot {

// A missing transition becomes an empty name, which Complete takes as nothing to go on with.
TiboAnimationScenarioData::TiboAnimationScenarioData(engine::Handle<engine::SkeletonAnimation> skeletonAnimation,
                                                     AnimationTibo animation, bool waitForEnd, float duration,
                                                     std::optional<AnimationTibo> transition, bool immediateTransition,
                                                     bool holdPreviousAnimation)
    : MixedSkeletonAnimationScenarioData(std::move(skeletonAnimation), engine::EnumName(animation), waitForEnd,
                                         duration, transition ? engine::EnumName(*transition) : std::string(),
                                         immediateTransition, holdPreviousAnimation) {}

// Tracks that leave the Walk base animation are not held, even when the data asks to hold the
// previous animation.
TiboAnimationScenario::TiboAnimationScenario(TiboAnimationScenarioData data)
    : MixedSkeletonAnimationScenario(std::move(data)),
      _animationsToAvoidHoldPrevious{engine::EnumName(AnimationTiboBase::Walk)} {}

void TiboAnimationScenario::Complete(const std::string& nextAnimationName) {
    MixedSkeletonAnimationScenario::Complete(nextAnimationName);
    if (nextAnimationName.empty()) return;
    // The follow-up waits for no end and has neither duration nor transition of its own, so the
    // chain stops after this one step and the new composite loops.
    auto next = engine::New<TiboAnimationScenario>(
        TiboAnimationScenarioData(Data().SkeletonAnimation, nextAnimationName, false, -1, "", false, false));
    next->StartScenario();
}

void TiboAnimationScenario::MixAnimation(const std::string& animationName) {
    auto animation = engine::TryParseEnum<AnimationTibo>(animationName);
    // A number is no name here: only the members' names are composites.
    if (!animation || engine::EnumName(*animation) != animationName)
        throw std::invalid_argument("'" + animationName + "' is not one of Tibo's composite animations");
    // A composite without recipe adds no track, which is valid and lets the running tracks fade
    // out. A table must still be installed, or Installed throws.
    if (const auto* recipe = TiboAnimationRecipes::Installed().Find(*animation)) Apply(*recipe);
}

void TiboAnimationScenario::Apply(const TiboAnimationRecipe& recipe) {
    for (auto slot : recipe.slotsShown) ChangeSlotVisibility(slot, 1, 0);
    // The order of the list decides the track numbers, the first entry going to track 0; the
    // primary index below counts in the same order.
    for (auto track : recipe.tracks) AppendAnimation({track, 1, MixBlend::Replace});
    for (const auto& item : recipe.items) ShowAttachment(item.slot, item.item, item.delay);
    for (const auto& pull : recipe.overrides) {
        float fade = pull.slow ? TiboRecipeOverride::SlowFadeDuration : TiboRecipeOverride::FadeDuration;
        // The recipe's point is two-dimensional, so z is 0. The same time serves for fading in and
        // out: 0.3 s, or 0.5 s for a slow pull.
        OverrideBone(pull.controller, glm::vec3(pull.point, 0), fade, fade, engine::Ease::InOutSine,
                     engine::Ease::InOutSine);
    }
    if (recipe.skin) SetSkin(*recipe.skin, recipe.skinDelay);
    if (recipe.primary) SetPrimaryAnimationTrack(*recipe.primary);
}

void TiboAnimationScenario::ShowAttachment(TiboItemSlotType slot, TiboItemAttachmentType attachment, float delay) {
    // The enums are translated to the rig's own slot and attachment names here, so recipes never
    // spell those out; the slot and skin methods below do the same.
    MixedSkeletonAnimationScenario::ShowAttachment(TiboSkeletonExtensions::GetItemSlotName(slot),
                                                   TiboSkeletonExtensions::GetItemAttachmentName(attachment), delay);
}

void TiboAnimationScenario::HideSlot(TiboItemSlotType slot, float delay) {
    MixedSkeletonAnimationScenario::HideSlot(TiboSkeletonExtensions::GetItemSlotName(slot), delay);
}

void TiboAnimationScenario::ChangeSlotVisibility(TiboItemSlotType slot, float alpha, float delay) {
    MixedSkeletonAnimationScenario::ChangeSlotVisibility(TiboSkeletonExtensions::GetItemSlotName(slot), alpha, delay);
}

void TiboAnimationScenario::SetSkin(TiboSkinType skin, float delay) {
    MixedSkeletonAnimationScenario::SetSkin(TiboSkeletonExtensions::GetSkinName(skin), delay);
}

void TiboAnimationScenario::OverrideBone(SkeletonControllerType type, glm::vec3 point, float fadeIn, float fadeOut,
                                         engine::Ease easeIn, engine::Ease easeOut) {
    InitBone(type, point, fadeIn, fadeOut, easeIn, easeOut);
}

}  // namespace games::mascot
