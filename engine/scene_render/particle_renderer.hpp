#pragma once
// Draws the live particles of the ParticleSystem on the same object: each a picture (a soft white
// square when none) of the particle's size, turned by its rotation and tinted by its colour. Local
// systems draw under their object; world ones in world space.

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <string>

namespace engine {

class ParticleRenderer final : public Drawable {
public:
    Ref<Sprite> sprite;
    std::string picture;  // looked up when `sprite` is empty
    Material material;

    void Draw(DrawContext& context) override;

private:
    Mesh _mesh;
};

}  // namespace engine
