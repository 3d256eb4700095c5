/*
 * Keeps a list of worn skins and rebuilds the whole outfit from it whenever the list or the base
 * skin changes. Each instance change goes through InitBaseSkin, which collects the names, merges
 * them onto the skeleton through the static SetSkin, and then runs the slot setters. The static
 * overloads touch no component state and can dress any skeleton directly.
 */
#include "games/elements/mascot/tibo_skin_setter.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/elements/mascot/skeleton_slot_setter.hpp"
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

#include <algorithm>

namespace games::mascot {

void PlayerSkins::Fields(engine::FieldTable<PlayerSkins>& t) { t.Add("default", &PlayerSkins::Default); }

void TiboSkinSetter::Fields(engine::FieldTable<TiboSkinSetter>& t) {
    t.Add("isAutoInit", &TiboSkinSetter::_isAutoInit);
    t.Add("isResetOnEnable", &TiboSkinSetter::_isResetOnEnable);
    t.Add("additiveSkins", &TiboSkinSetter::_additiveSkins);
    t.Add("playerSkins", &TiboSkinSetter::_playerSkins);
    t.Add("baseSkinOverride", &TiboSkinSetter::_baseSkinOverride);
}

void TiboSkinSetter::OnCreated() {
    if (_isAutoInit) InitBaseSkin();
}

// Both flags are needed: an object whose automatic setup is off is not dressed on enabling either.
void TiboSkinSetter::OnEnabled() {
    if (_isResetOnEnable && _isAutoInit) InitBaseSkin();
}

const std::string& TiboSkinSetter::BaseSkin() const {
    return _baseSkinOverride.empty() ? _playerSkins.Default : _baseSkinOverride;
}

// Order decides what shows: the base comes first, then the additive skins in the order they were
// put on, so the last one added wins a contested place. Without a skeleton or its data the lists
// are still kept, and the next call uses them.
void TiboSkinSetter::InitBaseSkin() {
    std::vector<std::string> names{BaseSkin()};
    for (auto skin : _additiveSkins) names.push_back(TiboSkeletonExtensions::GetSkinName(skin));
    // The engine's one skeleton component draws in the world and in user interfaces alike.
    if (auto* skeleton = GetComponent<engine::SkeletonAnimation>(); skeleton && skeleton->HasData())
        SetSkin(skeleton->GetSkeleton(), &skeleton->State(), names);
    // This must follow SetSkin, whose slot reset would otherwise undo what the setters did.
    SceneObjectSlotSetters::ApplyAll(Owner(),
                                     [](const std::string& message) { foundation::DevLog::LogError("Game", message); });
}

void TiboSkinSetter::OverrideBaseSkin(std::string baseSkin) {
    _baseSkinOverride = std::move(baseSkin);
    InitBaseSkin();
}

void TiboSkinSetter::AppendSkin(TiboSkinType skin) {
    if (std::find(_additiveSkins.begin(), _additiveSkins.end(), skin) != _additiveSkins.end()) return;
    _additiveSkins.push_back(skin);
    InitBaseSkin();
}

// Rebuilding from the remaining names brings back any attachment the removed skin had covered.
void TiboSkinSetter::RemoveSkin(TiboSkinType skin) {
    auto found = std::find(_additiveSkins.begin(), _additiveSkins.end(), skin);
    if (found == _additiveSkins.end()) return;
    _additiveSkins.erase(found);
    InitBaseSkin();
}

void TiboSkinSetter::SetSkin(engine::Skeleton& skeleton, engine::AnimationState* state,
                             const std::vector<std::string>& skinNames) {
    // Merging goes key by key: if "base" and "_Winter" both fill a key, the one from "_Winter"
    // stays, while keys found only in "base" survive.
    engine::SkinData merged;
    merged.name = "base skin";
    for (const auto& name : skinNames)
        if (const auto* skin = skeleton.Data().FindSkin(name))
            for (const auto& [key, attachment] : skin->attachments) merged.attachments[key] = attachment;
    skeleton.SetSkin(std::move(merged));
    // Slots may still show attachments of the old skin, so they are reset to pick up the new ones.
    skeleton.SetSlotsToSetupPose();
    // The reset also drops what the running animations had set on the slots. Applying the state
    // puts it back at once, and the world transform is updated last because it depends on the pose
    // just applied. Without a state, the caller is left with the slots in their setup pose.
    if (state) {
        state->Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
}

void TiboSkinSetter::SetSkin(engine::Skeleton& skeleton, engine::AnimationState* state, const std::string& skinName) {
    skeleton.SetSkin(skinName);
    skeleton.SetSlotsToSetupPose();
    if (state) {
        state->Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
}

}  // namespace games::mascot
