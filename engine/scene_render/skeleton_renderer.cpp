/*
 * Draws a skeleton's attachments as textured quads, gathered into one mesh for as long as the
 * texture stays the same. Renderers that name slots enter a shared list while enabled; a renderer
 * without names reads that list on each draw and leaves out the slots claimed for the same
 * skeleton. Draw first settles which slots are its own, then walks the draw order and submits a
 * batch at each change of texture.
 */
#include "engine/scene_render/skeleton_renderer.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/skeleton/skeleton_animation.hpp"

#include <glm/gtc/type_precision.hpp>

#include <stdexcept>

namespace engine {
namespace {

glm::u8vec4 Premultiplied(glm::vec4 c) {
    // Clamped first, as a tint above 1 would not fit a byte. Colour is then multiplied by alpha:
    // (1, 0.5, 0, 0.4) becomes (102, 51, 0, 102).
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return glm::u8vec4(glm::round(glm::vec4(glm::vec3(c) * c.a, c.a) * 255.0f));
}

// The enabled part renderers, whose slots the whole renderers of their skeletons leave out.
std::vector<Handle<SkeletonRenderer>>& PartRenderers() {
    static std::vector<Handle<SkeletonRenderer>> renderers;
    return renderers;
}

}  // namespace

SkeletonAnimation* SkeletonRenderer::Source() const {
    return skeleton ? skeleton.TryGet() : GetComponent<SkeletonAnimation>();
}

void SkeletonRenderer::OnCreated() {
    auto* animation = Source();
    if (!animation || !animation->HasData()) return;
    for (const auto& name : slots)
        if (!animation->GetSkeleton().FindSlot(name))
            throw std::invalid_argument(fmt::format("the skeleton has no slot \"{}\"", name));
}

void SkeletonRenderer::OnEnabled() {
    if (!slots.empty()) PartRenderers().emplace_back(this);
}

void SkeletonRenderer::OnDisabled() {
    // Handles whose renderer is gone are dropped along with this one.
    std::erase_if(PartRenderers(), [&](const Handle<SkeletonRenderer>& h) { return !h || h.Raw() == this; });
}

void SkeletonRenderer::Draw(DrawContext& context) {
    auto* animation = Source();
    if (!animation || !animation->HasData()) return;
    Skeleton& skeleton = animation->GetSkeleton();
    if (context.worldUnitsPerPixel > 0) animation->SetPixelsPerUnit(1 / context.worldUnitsPerPixel);
    auto& slotList = skeleton.Slots();
    // Which slots this renderer draws.
    std::vector<bool> drawn(slotList.size(), slots.empty());
    // The slot's index is its distance from the start of the list, so FindSlot has to point into
    // that same list. Names the skeleton lacks are passed over here; OnCreated refuses them only
    // if the data is there by then.
    auto mark = [&](const std::vector<std::string>& names, bool value) {
        for (const auto& name : names)
            if (auto* slot = skeleton.FindSlot(name)) drawn[size_t(slot - slotList.data())] = value;
    };
    if (slots.empty()) {
        // Parts are matched by the animation they resolve to, so a part on another object counts
        // when its handle leads to this skeleton.
        for (auto& part : PartRenderers())
            if (auto* other = part.TryGet(); other && other->Source() == animation && other->IsActiveAndEnabled())
                mark(other->slots, false);
    } else {
        mark(slots, true);
    }
    DrawSettings settings = SettingsFor(context);
    settings.material = material;
    // A mask must not be masked itself, so the interaction taken from the context is switched off
    // while it writes its channel.
    if (writesMask >= 0) {
        settings.maskInteraction = MaskInteraction::None;
        settings.writesMask = writesMask;
        settings.maskAlphaCutoff = maskAlphaCutoff;
    }
    // The matrix comes from the animation's object, not this one's, so a part on another object
    // still lines up with the body.
    const glm::mat4& model = animation->GetTransform().LocalToWorld();
    const Texture* runTexture = nullptr;
    std::vector<Ref<Sprite>> keep;  // the source may hand out pictures it does not keep itself
    _mesh.Clear();
    _missing = 0;
    auto flush = [&] {
        if (_mesh.indices.empty()) return;
        settings.texture = runTexture;
        context.renderer->Draw(_mesh, model, settings);
        _mesh.Clear();
    };
    for (int index : skeleton.DrawOrder()) {
        const Slot& slot = slotList.at(size_t(index));
        if (!slot.attachment || !drawn.at(size_t(index))) continue;
        Ref<Sprite> sprite =
            context.pictures ? context.pictures->DrawnPicture(slot.attachment->picture) : Ref<Sprite>();
        // Counted before the alpha test, so a fully transparent slot without a picture is still
        // reported as missing.
        if (!sprite) {
            ++_missing;
            continue;
        }
        glm::vec4 color = slot.color * tint;
        color.a *= context.alpha;
        if (color.a <= 0) continue;
        const Texture* texture = sprite->SourceTexture().Raw();
        // Quads are never regrouped by texture, as that would break the draw order: textures A, B,
        // A make three submissions. The batch has to go out before runTexture changes, because
        // flush reads it.
        if (texture != runTexture) {
            flush();
            runTexture = texture;
        }
        keep.push_back(sprite);
        auto corners = skeleton.AttachmentCorners(slot);
        PixelRect rect = sprite->Rect();
        glm::vec2 uv0 = sprite->UvAt({0, 0});
        glm::vec2 uv1 = sprite->UvAt({float(rect.width), float(rect.height)});
        glm::u8vec4 c = Premultiplied(color);
        _mesh.AddQuad(
            {Vertex{{corners[0], 0}, {uv0.x, uv0.y}, c, {0, 0}}, Vertex{{corners[1], 0}, {uv1.x, uv0.y}, c, {1, 0}},
             Vertex{{corners[2], 0}, {uv1.x, uv1.y}, c, {1, 1}}, Vertex{{corners[3], 0}, {uv0.x, uv1.y}, c, {0, 1}}});
    }
    // The last run has no texture change after it to send it out.
    flush();
}

void SkeletonRenderer::Fields(FieldTable<SkeletonRenderer>& t) {
    t.Inherit<Drawable>();
    t.Add("tint", &SkeletonRenderer::tint).AsColor();
    t.Add("material", &SkeletonRenderer::material);
    t.Add("writesMask", &SkeletonRenderer::writesMask);
    t.Add("maskAlphaCutoff", &SkeletonRenderer::maskAlphaCutoff);
    t.Add("skeleton", &SkeletonRenderer::skeleton);
    t.Add("slots", &SkeletonRenderer::slots);
}

}  // namespace engine
