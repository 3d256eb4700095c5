#pragma once
// Writes a sprite's opaque pixels into one stencil channel of the pass. Drawables choose to show
// only inside or only outside the masks of chosen channels (Drawable::SetMaskInteraction).

#include "engine/data/asset_ref.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <string>

namespace engine {

template <class T>
class FieldTable;

class SpriteMask final : public Drawable {
public:
    // Authored: `picture` names a picture of the content, which becomes the sprite.
    static void Fields(FieldTable<SpriteMask>& t);

    Ref<Sprite> sprite;
    std::string picture;  // looked up when `sprite` is empty
    std::optional<glm::vec2> size;
    int channel = 0;  // 0..7
    float alphaCutoff = 0.5f;

    void Draw(DrawContext& context) override;

    void CopyUnlistedState(const Component& original) override;

protected:
    void OnCreated() override;

private:
    AssetRef<Sprite> _authoredPicture;
};

}  // namespace engine
