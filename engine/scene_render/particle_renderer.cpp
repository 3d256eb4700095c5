/*
 * Rebuilds one mesh from the live particles at each draw and submits it as a single item, with
 * turning, scaling and tinting done on the CPU. A sprite wins over the keyed picture, which is
 * looked up anew at each draw.
 */
#include "engine/scene_render/particle_renderer.hpp"

#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/picture_source.hpp"

#include <glm/gtc/type_precision.hpp>

#include <cmath>

namespace engine {

void ParticleRenderer::Draw(DrawContext& context) {
    auto* system = GetComponent<ParticleSystem>();
    if (!system || system->Particles().empty()) return;
    Ref<Sprite> drawn = sprite;
    if (!drawn && !picture.empty() && context.pictures) drawn = context.pictures->DrawnPicture(picture);
    glm::vec2 uv0{0, 0}, uv1{1, 1};
    if (drawn) {
        PixelRect rect = drawn->Rect();
        glm::vec2 from{0, 0}, to{float(rect.width), float(rect.height)};
        // A part of (32, 0, 16, 8) spans the pixels from (32, 0) to (48, 8).
        if (part.z > 0 && part.w > 0) {
            from = {part.x, part.y};
            to = from + glm::vec2(part.z, part.w);
        }
        uv0 = drawn->UvAt(from);
        uv1 = drawn->UvAt(to);
    }
    _mesh.Clear();
    for (const Particle& p : system->Particles()) {
        glm::vec4 c = glm::clamp(p.color, glm::vec4(0), glm::vec4(1));
        c.a *= context.alpha;
        // The negated test also skips a size that is NaN.
        if (c.a <= 0 || !(p.size > 0)) continue;
        // Colour is premultiplied by alpha: pure red at alpha 0.2 becomes (51, 0, 0, 51).
        glm::u8vec4 color(glm::round(glm::vec4(glm::vec3(c) * c.a, c.a) * 255.0f));
        float radians = glm::radians(p.rotation);
        // Half the side along the particle's own x axis. Size 2 at 90 degrees gives right (0, 1)
        // and up (-1, 0), a quad 2 units wide.
        glm::vec2 right = glm::vec2(std::cos(radians), std::sin(radians)) * (p.size * 0.5f);
        glm::vec2 up(-right.y, right.x);
        glm::vec3 at = p.position;
        auto corner = [&](glm::vec2 offset, glm::vec2 uv, glm::vec2 local) {
            return Vertex{at + glm::vec3(offset, 0), uv, color, local};
        };
        _mesh.AddQuad({corner(-right - up, uv0, {0, 0}), corner(right - up, {uv1.x, uv0.y}, {1, 0}),
                       corner(right + up, uv1, {1, 1}), corner(up - right, {uv0.x, uv1.y}, {0, 1})});
    }
    // Particles may exist and yet all have been skipped above.
    if (_mesh.indices.empty()) return;
    DrawSettings settings = SettingsFor(context);
    settings.material = material;
    settings.texture = drawn ? drawn->SourceTexture().Raw() : nullptr;
    // World particles hold world positions already, so the object's transform must not be applied
    // to them.
    glm::mat4 model = system->space == SimulationSpace::World ? glm::mat4(1) : GetTransform().LocalToWorld();
    context.renderer->Draw(_mesh, model, settings);
}

void ParticleRenderer::CopyUnlistedState(const Component& original) {
    const auto& from = static_cast<const ParticleRenderer&>(original);
    sprite = from.sprite;
    picture = from.picture;
}

void ParticleRenderer::OnCreated() {
    // A sprite set before creation is kept over the authored picture.
    if (_authoredPicture && !sprite) sprite = ObjectOf(_authoredPicture);
}

void ParticleRenderer::Fields(FieldTable<ParticleRenderer>& t) {
    t.Inherit<Drawable>();
    t.Add("picture", &ParticleRenderer::_authoredPicture);
    t.Add("material", &ParticleRenderer::material);
    t.Add("part", &ParticleRenderer::part);
}

}  // namespace engine
