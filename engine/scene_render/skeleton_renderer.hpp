#pragma once
// Draws the skeleton of a SkeletonAnimation on the same object: each slot's attachment as its
// picture, in the skeleton's draw order, tinted by the slot colour and this renderer's tint. As a
// mask it writes its pictures' opaque pixels into a stencil channel instead.
//
// A part renderer draws only the slots it names, of its own object's skeleton or of another's,
// where that skeleton is, with a sorting of its own (a character's head in front of what its body
// is behind). While it is enabled, the skeleton's renderers without a list leave those slots out.

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <string>
#include <vector>

namespace engine {

template <class T>
class FieldTable;
class SkeletonAnimation;

class SkeletonRenderer final : public Drawable {
public:
    static void Fields(FieldTable<SkeletonRenderer>& t);

    glm::vec4 tint{1};  // straight alpha
    Material material;
    // 0..7 makes the skeleton a mask on that channel.
    int writesMask = -1;
    float maskAlphaCutoff = 0.5f;
    // The skeleton drawn; unset, the one on this object.
    Handle<SkeletonAnimation> skeleton;
    // Slot names: only these are drawn. Empty, every slot no enabled part renderer draws.
    std::vector<std::string> slots;

    void Draw(DrawContext& context) override;

    // Attachments whose picture the source did not have in the last drawn frame.
    int MissingPictures() const noexcept { return _missing; }

protected:
    // Refuses slot names the skeleton lacks, once it has its data.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    SkeletonAnimation* Source() const;
    Mesh _mesh;
    int _missing = 0;
};

}  // namespace engine
