#pragma once
// Draws the skeleton of a SkeletonAnimation on the same object: each slot's attachment as its
// picture, in the skeleton's draw order, tinted by the slot colour and this renderer's tint. As a
// mask it writes its pictures' opaque pixels into a stencil channel instead.

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene_render/draw_context.hpp"

namespace engine {

template <class T>
class FieldTable;

class SkeletonRenderer final : public Drawable {
public:
    static void Fields(FieldTable<SkeletonRenderer>& t);

    glm::vec4 tint{1};  // straight alpha
    Material material;
    // 0..7 makes the skeleton a mask on that channel.
    int writesMask = -1;
    float maskAlphaCutoff = 0.5f;

    void Draw(DrawContext& context) override;

    // Attachments whose picture the source did not have in the last drawn frame.
    int MissingPictures() const noexcept { return _missing; }

private:
    Mesh _mesh;
    int _missing = 0;
};

}  // namespace engine
