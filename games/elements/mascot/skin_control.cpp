/*
 * Keeps copies of two skins, the one to restore and the one to add, and wears either the first
 * alone or a merge of both. Both paths end in Wear, which resets the slots and then lets the
 * object's slot setters reapply their changes.
 */
#include "games/elements/mascot/skin_control.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/mascot/skeleton_slot_setter.hpp"

#include <stdexcept>

namespace games::mascot {

SkinControl::SkinControl(engine::Handle<engine::SkeletonAnimation> skeletonAnimation, const std::string& skinName)
    : _additiveSkinName(skinName), _skeletonAnimation(std::move(skeletonAnimation)) {
    auto& skeleton = _skeletonAnimation->GetSkeleton();
    _defaultSkin = skeleton.Skin();
    // A missing skin leaves the optional empty, which CombineSkins checks.
    if (const auto* skin = skeleton.Data().FindSkin(skinName)) _additiveSkin = *skin;
}

SkinControl::SkinControl(engine::Handle<engine::SkeletonAnimation> skeletonAnimation, const std::string& skinName,
                         const std::string& defaultSkinName)
    : SkinControl(std::move(skeletonAnimation), skinName) {
    if (_defaultSkin.name == defaultSkinName) return;
    const auto* skin = _skeletonAnimation->GetSkeleton().Data().FindSkin(defaultSkinName);
    if (!skin) throw std::invalid_argument("skeleton has no skin '" + defaultSkinName + "'");
    _defaultSkin = *skin;
}

void SkinControl::CombineSkins() {
    if (!_additiveSkin)
        throw std::invalid_argument("cannot combine skin '" + _additiveSkinName + "': the skeleton has no such skin");
    // Built from the stored default and not from the worn skin, so repeated calls do not pile up.
    engine::SkinData combined;
    combined.name = "Combined skin " + _defaultSkin.name + " + " + _additiveSkin->name;
    combined.attachments = _defaultSkin.attachments;
    // Where both skins have the same key, the additive attachment replaces the default one.
    for (const auto& [key, attachment] : _additiveSkin->attachments) combined.attachments[key] = attachment;
    Wear(std::move(combined));
}

void SkinControl::RestoreToDefault() { Wear(_defaultSkin); }

void SkinControl::Wear(engine::SkinData skin) {
    auto& skeleton = _skeletonAnimation->GetSkeleton();
    skeleton.SetSkin(std::move(skin));
    skeleton.SetSlotsToSetupPose();
    _skeletonAnimation->Refresh();
    // Has to come last: the setters' changes would be lost in the skin change and slot reset
    // above.
    SceneObjectSlotSetters::ApplyAll(_skeletonAnimation->Owner(),
                                     [](const std::string& message) { engine::Log::Error("{}", message); });
}

}  // namespace games::mascot
