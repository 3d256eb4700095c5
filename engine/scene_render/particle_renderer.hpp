#pragma once
// Draws the live particles of the ParticleSystem on the same object: each a picture (a soft white
// square when none) of the particle's size, turned by its rotation and tinted by its colour. Local
// systems draw under their object; world ones in world space. Renderers that show parts of one
// picture (a sheet of confetti in every colour) and sort together are drawn in one draw call.

#include "engine/data/asset_ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <string>

namespace engine {

template <class T>
class FieldTable;

class ParticleRenderer final : public Drawable {
public:
    // Authored: `picture` names a picture of the content, which becomes the sprite.
    static void Fields(FieldTable<ParticleRenderer>& t);

    Ref<Sprite> sprite;
    std::string picture;  // looked up when `sprite` is empty
    Material material;
    // The part of the picture each particle shows: x, y, width and height in the picture's pixels
    // from its bottom left. The whole picture while its width or height is 0.
    glm::vec4 part{0};

    void Draw(DrawContext& context) override;

    void CopyUnlistedState(const Component& original) override;

protected:
    void OnCreated() override;

private:
    AssetRef<Sprite> _authoredPicture;
    Mesh _mesh;
};

}  // namespace engine
