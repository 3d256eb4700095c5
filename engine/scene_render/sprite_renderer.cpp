/*
 * Picks the sprite to draw and hands it to the pass's renderer with the object's world matrix. A
 * set `sprite` wins over the `picture` key, which is looked up at draw time. The authored picture
 * fills an empty `sprite` on creation; the shown picture fills it on enabling and is taken out on
 * disabling. Letting go compares `sprite` with the shown picture, so a different sprite set by
 * code stays.
 */
#include "engine/scene_render/sprite_renderer.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"

namespace engine {

Ref<Sprite> SpriteRenderer::Resolve(PictureSource* pictures) const {
    if (sprite) return sprite;
    if (picture.empty() || !pictures) return {};
    return pictures->FindPicture(picture);
}

void SpriteRenderer::Draw(DrawContext& context) {
    Ref<Sprite> drawn = sprite;
    if (!drawn && !picture.empty() && context.pictures) drawn = context.pictures->DrawnPicture(picture);
    if (!drawn) return;
    DrawSettings settings = SettingsFor(context);
    settings.material = material;
    if (context.alpha >= 1) {
        context.renderer->DrawSprite(*drawn, style, GetTransform().LocalToWorld(), settings);
        return;
    }
    SpriteStyle faded = style;
    // Fades a copy, so that `style` keeps its tint and the fade does not build up over frames: a
    // tint alpha of 0.8 under a context alpha of 0.5 draws at 0.4.
    faded.tint.a *= context.alpha;
    context.renderer->DrawSprite(*drawn, faded, GetTransform().LocalToWorld(), settings);
}

void SpriteRenderer::SendAhead(const Sprite& shown) const {
    SceneCamera* camera = SceneCamera::Main();
    glm::ivec2 screen = RenderSystem::Exists() ? RenderSystem::Current().ScreenSize() : glm::ivec2(0);
    if (!camera || screen.x <= 0 || screen.y <= 0) {
        if (shown.SourceTexture()) shown.SourceTexture()->Upload();
        return;
    }
    Renderer::SendSpriteAhead(shown, style, material, GetTransform().LocalToWorld(), camera->View(screen), screen);
}

void SpriteRenderer::CopyUnlistedState(const Component& original) {
    const auto& from = static_cast<const SpriteRenderer&>(original);
    // A shown picture is the copy's own to make when it is enabled.
    const bool shown = from._shownPicture.IsLoaded() && from.sprite.Raw() == from._shownPicture.Shared().get();
    // Were the loaded sprite copied, the copy's OnEnabled would find `sprite` set and not make its
    // own.
    sprite = shown ? Ref<Sprite>() : from.sprite;
    picture = from.picture;
}

void SpriteRenderer::OnCreated() {
    if (_authoredPicture && !sprite) sprite = ObjectOf(_authoredPicture);
}

void SpriteRenderer::OnEnabled() {
    if (_shownPicture && !sprite) sprite = ObjectOf(_shownPicture);
}

void SpriteRenderer::OnDisabled() { LetShownPictureGo(); }

void SpriteRenderer::LetShownPictureGo() {
    if (!_shownPicture.IsLoaded()) return;
    if (sprite.Raw() == _shownPicture.Shared().get()) sprite.Reset();
    _shownPicture.Release();
}

void SpriteRenderer::SetShownPicture(LazyAssetRef<Sprite> picture) {
    // Must come before the move: the old reference tells whether `sprite` came from it. Otherwise
    // the old sprite would stay and block the new one.
    LetShownPictureGo();
    _shownPicture = std::move(picture);
    if (IsActiveAndEnabled() && _shownPicture && !sprite) sprite = ObjectOf(_shownPicture);
}

void SpriteRenderer::Fields(FieldTable<SpriteRenderer>& t) {
    t.Inherit<Drawable>();
    t.Add("picture", &SpriteRenderer::_authoredPicture);
    t.Add("shownPicture", &SpriteRenderer::_shownPicture);
    t.Add("style", &SpriteRenderer::style);
    t.Add("material", &SpriteRenderer::material);
}

}  // namespace engine
