/*
 * Adds a picture as an attachment to a copy of the worn skin, wears that copy and puts the
 * attachment in the slot. SetSlot does this at start and again whenever a skin change asks the
 * slot setters to reapply. Showing and hiding only change the slot's alpha.
 */
#include "games/elements/mascot/shadow_attachmen.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"

namespace games::mascot {

void ShadowAttachmen::Fields(engine::FieldTable<ShadowAttachmen>& t) {
    t.Add("slot", &ShadowAttachmen::Slot).Required();
    t.Add("picture", &ShadowAttachmen::Picture).Required();
    t.Add("size", &ShadowAttachmen::Size);
    t.Add("visibleOnStart", &ShadowAttachmen::_visibleOnStart);
}

void ShadowAttachmen::OnStarted() {
    SetSlot();
    SetIsVisible(_visibleOnStart);
}

engine::Slot* ShadowAttachmen::ShadowSlot() {
    auto* skeleton = GetComponent<engine::SkeletonAnimation>();
    if (!skeleton || !skeleton->HasData()) return nullptr;
    return skeleton->GetSkeleton().FindSlot(Slot);
}

void ShadowAttachmen::SetSlot() {
    auto* slot = ShadowSlot();
    if (!slot) return;
    auto& skeleton = GetComponent<engine::SkeletonAnimation>()->GetSkeleton();
    int index = skeleton.Data().FindSlot(Slot);
    // The shadow joins the worn skin, which owns it for as long as that skin is worn.
    engine::SkinData skin = skeleton.Skin();
    // The key pairs the slot's index with the attachment name, so repeated calls overwrite the
    // same entry.
    skin.attachments[{index, AttachmentName}] = engine::Attachment{AttachmentName, Picture, glm::vec2(0), 0, Size};
    skeleton.SetSkin(std::move(skin));
    skeleton.SetAttachment(Slot, AttachmentName);
    // Without this, a start with `_visibleOnStart` false would compare false with the initial
    // false in SetIsVisible and return before setting the alpha to 0.
    _isVisible = true;
}

void ShadowAttachmen::SetIsVisible(bool visible) {
    if (visible == _isVisible) return;
    _isVisible = visible;
    if (auto* slot = ShadowSlot())
        GetComponent<engine::SkeletonAnimation>()->GetSkeleton().SetSlotColor(
            Slot, glm::vec4(glm::vec3(slot->restColor), visible ? 1.0f : 0.0f));
}

}  // namespace games::mascot
