/*
 * Turns a label's laid-out quads into textured quad draws placed in the world. TextRenderer::Draw
 * derives a matrix and a pixel ratio from the object's transform and hands both to DrawTextLabel,
 * which issues up to four draws. The passes share one scratch vector borrowed from the render
 * system, so each has to be drawn before the next is built. The first three sample the library's
 * distance-field atlas, the last one its colour atlas.
 */
#include "engine/scene_render/text_renderer.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_render/atlas_texture.hpp"
#include "engine/scene_render/render_system.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {
namespace {

// The quads of the distance-field glyphs, or with `colorGlyphs` those of the colour ones.
void ToQuads(std::span<const TextQuad> quads, glm::vec2 offset, glm::vec4 tint, std::optional<glm::vec4> color,
             std::vector<TexturedQuad>& out, bool colorGlyphs = false) {
    out.clear();
    out.reserve(quads.size());
    for (const TextQuad& q : quads) {
        if (q.colorGlyph != colorGlyphs) continue;
        // A colour glyph keeps its texture's own colours and passes on only alpha: text alpha 0.5
        // under tint alpha 0.5 gives 0.25. With `color` set, the tint's rgb is ignored.
        glm::vec4 c = colorGlyphs ? glm::vec4(1, 1, 1, q.color.a * tint.a)
                      : color     ? glm::vec4(glm::vec3(*color), color->a * tint.a)
                                  : q.color * tint;
        out.push_back({q.min + offset, q.max + offset, q.uvMin, q.uvMax, c});
    }
}

}  // namespace

void DrawTextLabel(DrawContext& context, TextLabel& label, FontLibrary& library, const glm::mat4& model,
                   DrawSettings settings, float layoutPixelsPerTargetPixel, glm::vec4 tint) {
    const auto& quads = label.VisibleQuads();
    if (quads.empty()) return;
    const TextLayout& layout = label.Layout();
    // Target pixels per layout pixel: distances in the field are in layout pixels.
    float scale = layoutPixelsPerTargetPixel > 0 ? 1.0f / layoutPixelsPerTargetPixel : 0;
    // A ratio that is zero, negative or NaN gives scale 0, and a tiny one can give infinity;
    // nothing is drawn then. An object scaled to nothing ends up here.
    if (!std::isfinite(scale) || scale <= 0) return;
    const Texture& texture = context.system->AtlasFor(library.Atlas()).Sync();
    settings.texture = &texture;
    std::vector<TexturedQuad>& scratch = context.system->QuadScratch();
    const TextEffects& fx = layout.effects;
    // With half a layout pixel per target pixel, scale is 2 and a range of 4 becomes 8 target
    // pixels.
    float range = fx.pixelRange * scale;
    if (fx.shadowColor.a > 0) {
        ToQuads(quads, fx.shadowOffset, tint, fx.shadowColor, scratch);
        settings.material = Material::DistanceField(range, 0, fx.shadowSoftness * scale);
        context.renderer->DrawQuads(scratch, model, settings);
    }
    if (fx.outlineWidth > 0 && fx.outlineColor.a > 0) {
        ToQuads(quads, {0, 0}, tint, fx.outlineColor, scratch);
        settings.material = Material::DistanceField(range, fx.outlineWidth * scale);
        context.renderer->DrawQuads(scratch, model, settings);
    }
    ToQuads(quads, {0, 0}, tint, std::nullopt, scratch);
    settings.material = Material::DistanceField(range);
    if (!scratch.empty()) context.renderer->DrawQuads(scratch, model, settings);
    ToQuads(quads, {0, 0}, tint, std::nullopt, scratch, true);
    if (scratch.empty()) return;
    settings.texture = &context.system->AtlasFor(library.ColorAtlas()).Sync();
    settings.material = Material{};
    context.renderer->DrawQuads(scratch, model, settings);
}

void TextRenderer::Draw(DrawContext& context) {
    if (!HasFontLibrary()) return;
    TextLabel& label = Label();
    const TextLayout& layout = label.Layout();
    const Transform& transform = GetTransform();
    glm::mat4 model = glm::scale(transform.LocalToWorld(), glm::vec3(unitsPerPixel, unitsPerPixel, 1));
    // The translation comes after the scale, so it is in layout pixels: pivot 0.5, 0.5 and a 200
    // by 40 box shift by -100, -20, which centres the box on the object.
    model = glm::translate(model, glm::vec3(-pivot * layout.boxSize, 0));
    float scaleY = std::abs(transform.LossyScale().y) * unitsPerPixel;
    // With 0.02 world units per target pixel and 0.01 per layout pixel, one target pixel spans 2
    // layout pixels.
    float layoutPerTarget = scaleY > 0 ? context.worldUnitsPerPixel / scaleY : 0;
    DrawTextLabel(context, label, *Fonts(), model, SettingsFor(context), layoutPerTarget,
                  glm::vec4(1, 1, 1, context.alpha));
}

void TextRenderer::CopyUnlistedState(const Component& original) {
    CopyLabelOf(static_cast<const TextRenderer&>(original));
}

void TextRenderer::OnCreated() { ApplyAuthored(); }

void TextRenderer::Fields(FieldTable<TextRenderer>& t) {
    t.Inherit<Drawable>();
    t.Inherit<LabelHolder>();
    t.Add("unitsPerPixel", &TextRenderer::unitsPerPixel);
    t.Add("pivot", &TextRenderer::pivot);
}

}  // namespace engine
