#pragma once
// Draws a sprite on its object: simple, sliced, tiled or filled, tinted and flipped, with a
// material and its per-renderer values. The sprite is given directly or by picture key.

#include "engine/data/asset_ref.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/scene_render/draw_context.hpp"

#include <string>

namespace engine {

template <class T>
class FieldTable;

class SpriteRenderer final : public Drawable {
public:
    // Authored: `picture` names a picture of the content, which becomes the sprite. `shownPicture`
    // names one that is the sprite only while the renderer is enabled: made when it is enabled and
    // let go when it is disabled, so that of a scene's large pictures shown one at a time (a
    // world's backdrops, a level's page) only the one shown is held.
    static void Fields(FieldTable<SpriteRenderer>& t);

    // The sprite drawn; when empty, `picture` is looked up in the pass's picture source.
    Ref<Sprite> sprite;
    std::string picture;
    SpriteStyle style;
    Material material;

    // The tint, so that the colour and fade tweens of engine/tween/property_tweens.hpp reach it.
    glm::vec4 Color() const noexcept { return style.tint; }
    void SetColor(const glm::vec4& color) noexcept { style.tint = color; }

    // Shows `picture` as the shown picture from now on, in place of the authored one or the last
    // one set so: made while the renderer is enabled (at once when it is now) and let go when it is
    // disabled, destroyed or given another, whatever else of the scene goes with it.
    void SetShownPicture(LazyAssetRef<Sprite> picture);

    // The sprite that would be drawn now, or empty.
    Ref<Sprite> Resolve(PictureSource* pictures) const;
    // The picture shown while enabled, for reading it ahead (Prefetch) before the renderer is.
    const LazyAssetRef<Sprite>& ShownPicture() const noexcept { return _shownPicture; }

    void Draw(DrawContext& context) override;

    // Sends `shown`'s texture to the GPU before the renderer first draws it (under a cover), as the
    // main camera would draw it on the screen from where the renderer stands now: a pack picture
    // stores only the levels that draw needs. Without a main camera or a screen it is sent whole.
    void SendAhead(const Sprite& shown) const;

    void CopyUnlistedState(const Component& original) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    AssetRef<Sprite> _authoredPicture;
    LazyAssetRef<Sprite> _shownPicture;
    void LetShownPictureGo();
};

}  // namespace engine
