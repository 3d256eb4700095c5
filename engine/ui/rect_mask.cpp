/*
 * Limits drawing and touches to world rectangles taken from the masks up the tree. Drawing
 * intersects them into one rectangle and writes it as a mask quad, while touch tests check a point
 * against the list of rectangles. Both start from the same bounds of a mask's corners, so what is
 * visible and what can be touched agree.
 */
#include "engine/ui/rect_mask.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

glm::vec4 RectMask::OwnRect() const {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return {0, 0, 0, 0};
    auto corners = rect->WorldCorners();
    // Takes the bounds of the four corners, so a rotated mask clips to the larger upright box
    // around it.
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return {lo, hi};
}

glm::vec4 RectMask::ClipRect() const {
    glm::vec4 clip = OwnRect();
    for (const SceneObject* o = Owner().Parent(); o; o = o->Parent())
        for (auto* mask : o->GetComponents<RectMask>()) {
            if (!mask->IsActiveAndEnabled()) continue;
            glm::vec4 outer = mask->OwnRect();
            // The overlap of (0, 0, 100, 100) and (50, 50, 200, 200) is (50, 50, 100, 100). Masks
            // that do not meet give a minimum above the maximum, which EnterScope tests for.
            clip = {glm::max(glm::vec2(clip), glm::vec2(outer)),
                    glm::min(glm::vec2(clip.z, clip.w), glm::vec2(outer.z, outer.w))};
        }
    return clip;
}

bool RectMask::Reveals(const SceneObject& object, glm::vec2 world) { return Reveals(RectsOver(object), world); }

std::vector<glm::vec4> RectMask::RectsOver(const SceneObject& object) {
    std::vector<glm::vec4> rects;
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (auto* mask : o->GetComponents<RectMask>())
            if (mask->IsActiveAndEnabled()) rects.push_back(mask->OwnRect());
    return rects;
}

bool RectMask::Reveals(const std::vector<glm::vec4>& rects, glm::vec2 world) {
    for (const glm::vec4& r : rects)
        if (world.x < r.x || world.y < r.y || world.x > r.z || world.y > r.w) return false;
    return true;
}

bool RectMask::EnterScope(DrawContext& context) {
    if (!IsActiveAndEnabled()) return true;
    glm::vec4 clip = ClipRect();
    if (clip.z <= clip.x || clip.w <= clip.y) return false;  // nothing shows through
    // A pass that does not draw still learns whether anything shows, but takes no mask channel.
    if (!context.drawing) return true;
    int channel = context.TakeMaskChannel();
    float z = GetTransform().Position().z;
    Vertex corners[4] = {{{clip.x, clip.y, z}}, {{clip.z, clip.y, z}}, {{clip.z, clip.w, z}}, {{clip.x, clip.w, z}}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    DrawSettings settings;
    settings.writesMask = channel;
    settings.group = context.group;
    // The corners are already in world space, hence the identity matrix.
    context.renderer->Draw(corners, indices, glm::mat4(1), settings);
    context.maskInteraction = MaskInteraction::VisibleInside;
    // One channel is enough for nested masks, because the quad already covers only the overlap
    // with the outer ones. Channel 3 gives the bit 8.
    context.maskChannels = uint8_t(1u << channel);
    return true;
}

void RectMask::Fields(FieldTable<RectMask>&) {}

}  // namespace engine
