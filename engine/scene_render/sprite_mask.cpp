/*
 * Draws a picture into a stencil channel instead of onto the target's colours. A sprite set
 * directly wins over a picture name, which is looked up again on each draw; with neither, nothing
 * is drawn.
 */
#include "engine/scene_render/sprite_mask.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_render/picture_source.hpp"

namespace engine {

void SpriteMask::Draw(DrawContext& context) {
    Ref<Sprite> drawn = sprite;
    if (!drawn && !picture.empty() && context.pictures) drawn = context.pictures->DrawnPicture(picture);
    if (!drawn) return;
    DrawSettings settings = SettingsFor(context);
    settings.maskInteraction = MaskInteraction::None;
    settings.writesMask = channel;
    settings.maskAlphaCutoff = alphaCutoff;
    SpriteStyle style;
    style.size = size;
    context.renderer->DrawSprite(*drawn, style, GetTransform().LocalToWorld(), settings);
}

void SpriteMask::CopyUnlistedState(const Component& original) {
    // These two members are not in Fields, whose "picture" entry binds _authoredPicture, so they
    // are copied by hand. The cast relies on the original being a SpriteMask.
    const auto& from = static_cast<const SpriteMask&>(original);
    sprite = from.sprite;
    picture = from.picture;
}

void SpriteMask::OnCreated() {
    // A sprite that is already set is kept.
    if (_authoredPicture && !sprite) sprite = ObjectOf(_authoredPicture);
}

void SpriteMask::Fields(FieldTable<SpriteMask>& t) {
    t.Inherit<Drawable>();
    t.Add("picture", &SpriteMask::_authoredPicture);
    t.Add("size", &SpriteMask::size);
    t.Add("channel", &SpriteMask::channel);
    t.Add("alphaCutoff", &SpriteMask::alphaCutoff);
}

}  // namespace engine
