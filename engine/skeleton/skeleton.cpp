/*
 * Turns local bone poses into world matrices and resolves what each slot shows. Build copies the
 * setup pose out of the shared data; bones and slots are then changed in place, and
 * UpdateWorldTransform must run before corners, bounds or world positions are read. Bones and
 * slots sit at the same index as in the data, which is how parents, attachment keys and lookups by
 * name reach them. Slots hold raw pointers into the current skin or the data's first skin, so
 * replacing either means resolving them again.
 */
#include "engine/skeleton/skeleton.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Scales first, then rotates, then moves: 90 degrees with scale (2, 1) sends the x axis to (0, 2)
// and the y axis to (-1, 0).
glm::mat3 Local(glm::vec2 position, float degrees, glm::vec2 scale) {
    float radians = glm::radians(degrees);
    float c = std::cos(radians), s = std::sin(radians);
    // Columns: x axis, y axis, translation.
    return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                     glm::vec3(position, 1));
}

}  // namespace

// The direction of the transformed x axis, within -180 to 180 degrees, so parents' rotations are
// included and a negative x scale shifts it by half a turn.
float Bone::WorldRotation() const { return glm::degrees(std::atan2(world[0][1], world[0][0])); }

Skeleton::Skeleton(Ref<SkeletonData> data) : _data(std::move(data)) {
    if (!_data) throw std::invalid_argument("a skeleton needs data");
    // The data must hold at least one skin; the first serves as the default.
    _skin = _data->skins.front();
    Build();
}

void Skeleton::SetData(Ref<SkeletonData> data) {
    if (!data) throw std::invalid_argument("a skeleton needs data");
    std::string skinName = _skin.name;
    _data = std::move(data);
    const SkinData* kept = _data->FindSkin(skinName);
    // A merged skin goes by its combined name, so it falls back to the first skin unless the new
    // data has one of exactly that name.
    _skin = kept ? *kept : _data->skins.front();
    Build();
}

// Refills both vectors, so pointers obtained from FindBone or FindSlot before this are no longer
// valid.
void Skeleton::Build() {
    _bones.clear();
    for (auto& bone : _data->bones) _bones.push_back({&bone, bone.position, bone.rotation, bone.scale});
    _slots.clear();
    for (auto& slot : _data->slots) _slots.push_back({&slot, slot.color, {}, nullptr});
    _drawOrder.clear();
    for (size_t i = 0; i < _slots.size(); ++i) _drawOrder.push_back(static_cast<int>(i));
    // Looks attachments up through _skin, which therefore has to be set before Build is called.
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& bone : _bones) {
        bone.position = bone.data->position;
        bone.rotation = bone.data->rotation;
        bone.scale = bone.data->scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& slot : _slots) {
        slot.color = slot.restColor = slot.data->color;
        slot.restAttachment = slot.data->attachment;
        ApplySlotAttachment(slot, slot.data->attachment);
    }
}

void Skeleton::SetSlotsToRest() {
    for (auto& slot : _slots) {
        slot.color = slot.restColor;
        // An equal name needs no new lookup: SetSkin resolves every slot again, so the pointer
        // still matches the name.
        if (slot.attachmentName != slot.restAttachment) ApplySlotAttachment(slot, slot.restAttachment);
    }
}

// The slot must be an element of _slots, as its index is taken from its address. A name that
// neither skin has is kept with a null pointer, so a later skin can still supply it.
void Skeleton::ApplySlotAttachment(Slot& slot, const std::string& name) {
    slot.attachmentName = name;
    int index = static_cast<int>(&slot - _slots.data());
    slot.attachment = name.empty() ? nullptr : FindAttachment(index, name);
}

void Skeleton::UpdateWorldTransform() {
    for (auto& bone : _bones) {
        glm::vec2 position = bone.position;
        // Blends a copy and leaves bone.position alone, so the pull does not build up over
        // repeated calls: from (0, 0) towards (10, 0) with alpha 0.25 gives (2.5, 0) each time.
        if (bone.overridden)
            position = glm::mix(position, bone.overridePosition, glm::clamp(bone.overrideAlpha, 0.0f, 1.0f));
        glm::mat3 local = Local(position, bone.rotation, bone.scale);
        // Needs each parent listed before its children, since the parent's matrix must already be
        // computed in this same pass.
        bone.world = bone.data->parent < 0 ? local : _bones[static_cast<size_t>(bone.data->parent)].world * local;
    }
}

Bone* Skeleton::FindBone(std::string_view name) {
    int index = _data->FindBone(name);
    return index < 0 ? nullptr : &_bones[static_cast<size_t>(index)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int index = _data->FindSlot(name);
    return index < 0 ? nullptr : &_slots[static_cast<size_t>(index)];
}

void Skeleton::SetSkin(std::string_view skinName) {
    const SkinData* skin = _data->FindSkin(skinName);
    if (!skin) throw std::invalid_argument(fmt::format("skeleton '{}' has no skin '{}'", _data->name, skinName));
    SetSkin(*skin);
}

void Skeleton::SetSkin(SkinData skin) {
    // Slot pointers into the old skin are stale from here until the loop has resolved them.
    _skin = std::move(skin);
    // Slots keep the attachment names they show; the new skin decides what those names look like.
    for (auto& slot : _slots) ApplySlotAttachment(slot, slot.attachmentName);
}

// The result holds only what the named skins contain; once it is set, FindAttachment still falls
// back to the first skin for the rest.
SkinData Skeleton::MergeSkins(const std::vector<std::string>& skinNames, std::string name) const {
    SkinData merged;
    merged.name = std::move(name);
    for (auto& skinName : skinNames) {
        const SkinData* skin = _data->FindSkin(skinName);
        if (!skin) throw std::invalid_argument(fmt::format("skeleton '{}' has no skin '{}'", _data->name, skinName));
        for (auto& [key, attachment] : skin->attachments) merged.attachments[key] = attachment;
    }
    return merged;
}

const Attachment* Skeleton::FindAttachment(int slot, std::string_view attachmentName) const {
    std::pair<int, std::string> key{slot, std::string(attachmentName)};
    if (auto found = _skin.attachments.find(key); found != _skin.attachments.end()) return &found->second;
    auto& defaults = _data->skins.front().attachments;
    if (auto found = defaults.find(key); found != defaults.end()) return &found->second;
    return nullptr;
}

void Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) throw std::invalid_argument(fmt::format("skeleton '{}' has no slot '{}'", _data->name, slotName));
    int index = static_cast<int>(slot - _slots.data());
    // Checked before anything is written, so a throw leaves the slot as it was.
    if (!attachmentName.empty() && !FindAttachment(index, attachmentName))
        throw std::invalid_argument(
            fmt::format("skeleton '{}' has no attachment '{}' for slot '{}'", _data->name, attachmentName, slotName));
    slot->restAttachment = attachmentName;
    ApplySlotAttachment(*slot, std::string(attachmentName));
}

void Skeleton::SetSlotColor(std::string_view slotName, glm::vec4 color) {
    Slot* slot = FindSlot(slotName);
    if (!slot) throw std::invalid_argument(fmt::format("skeleton '{}' has no slot '{}'", _data->name, slotName));
    // Both are needed: the colour shows at once, and the rest colour brings it back at the next
    // SetSlotsToRest.
    slot->color = slot->restColor = color;
}

std::array<glm::vec2, 4> Skeleton::AttachmentCorners(const Slot& slot) const {
    std::array<glm::vec2, 4> corners{};
    if (!slot.attachment) return corners;
    const Attachment& a = *slot.attachment;
    glm::mat3 placement =
        _bones[static_cast<size_t>(slot.data->bone)].world * Local(a.offset, a.rotation, glm::vec2(1));
    // The attachment is centred on its offset: a size of (4, 2) gives half extents (2, 1) and a
    // first corner at (-2, -1).
    glm::vec2 h = a.size / 2.0f;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i) corners[static_cast<size_t>(i)] = glm::vec2(placement * glm::vec3(local[i], 1));
    return corners;
}

glm::vec4 Skeleton::Bounds() const {
    bool any = false;
    glm::vec4 box{0};
    for (auto& slot : _slots) {
        if (!slot.attachment || slot.color.a <= 0) continue;
        for (auto corner : AttachmentCorners(slot)) {
            // The first corner seeds the box; starting from zero would stretch it to the origin.
            if (!any) box = {corner, corner};
            box = {std::min(box.x, corner.x), std::min(box.y, corner.y), std::max(box.z, corner.x),
                   std::max(box.w, corner.y)};
            any = true;
        }
    }
    return box;
}

}  // namespace engine
