#pragma once
// One posed instance of a SkeletonData: bone poses and world transforms, slot colours and
// attachments, the current (possibly merged) skin, and bone overrides that pull a bone towards a
// point after animation.

#include "engine/skeleton/skeleton_data.hpp"

#include <array>

namespace engine {

struct Bone {
    const BoneData* data;
    glm::vec2 position;
    float rotation;  // degrees
    glm::vec2 scale;
    glm::mat3 world{1};  // bone space to skeleton space
    // Pulls the bone's local position towards `overridePosition` by `overrideAlpha` (0..1).
    bool overridden = false;
    glm::vec2 overridePosition{0};
    float overrideAlpha = 0;

    glm::vec2 WorldPosition() const { return glm::vec2(world[2]); }
    float WorldRotation() const;
};

struct Slot {
    const SlotData* data;
    glm::vec4 color;
    std::string attachmentName;
    const Attachment* attachment = nullptr;
    // What the slot shows where no animation keys it: the setup pose, or what a script set since.
    std::string restAttachment;
    glm::vec4 restColor{1};
};

class Skeleton final : public Object {
public:
    explicit Skeleton(Ref<SkeletonData> data);

    const SkeletonData& Data() const { return *_data; }
    const Ref<SkeletonData>& DataRef() const { return _data; }
    // Swaps the data at run time: bones, slots and skin are rebuilt from it in the setup pose;
    // the skin is kept when the new data has one of that name.
    void SetData(Ref<SkeletonData> data);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Also forgets what scripts set in the slots.
    void SetSlotsToSetupPose();
    // Each slot as scripts left it (SetAttachment, SetSlotColor), or the setup pose: where animation
    // starts every frame.
    void SetSlotsToRest();
    // Applies overrides and computes every bone's world transform, parents first.
    void UpdateWorldTransform();

    std::vector<Bone>& Bones() { return _bones; }
    std::vector<Slot>& Slots() { return _slots; }
    const std::vector<int>& DrawOrder() const { return _drawOrder; }
    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);

    // The skin whose attachments are looked up first, then the default skin's.
    const SkinData& Skin() const { return _skin; }
    // Throws when the data has no such skin.
    void SetSkin(std::string_view skinName);
    void SetSkin(SkinData skin);
    // The named skins combined, later ones winning per (slot, attachment name).
    SkinData MergeSkins(const std::vector<std::string>& skinNames, std::string name) const;

    const Attachment* FindAttachment(int slot, std::string_view attachmentName) const;
    // Shows `attachmentName` in the slot (empty hides it) until an animation keys the slot or the
    // slots are set to the setup pose; throws when the skins lack it.
    void SetAttachment(std::string_view slotName, std::string_view attachmentName);
    // Tints the slot (straight alpha; alpha 0 hides it), kept as SetAttachment keeps attachments.
    // Throws for an unknown slot.
    void SetSlotColor(std::string_view slotName, glm::vec4 color);

    // An attachment's four corners in skeleton space, counter-clockwise from the bottom left.
    std::array<glm::vec2, 4> AttachmentCorners(const Slot& slot) const;
    // The box around the visible attachments: (min x, min y, max x, max y); zero when none.
    glm::vec4 Bounds() const;

private:
    void Build();
    void ApplySlotAttachment(Slot& slot, const std::string& name);

    Ref<SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<int> _drawOrder;
    SkinData _skin;
};

}  // namespace engine
