/*
 * Draws a UI rectangle as a sprite, a flat colour or a raw texture, and settles which picture an
 * image shows. A UiImage takes its sprite first, then the picture its key names, and falls back to
 * the flat colour. With neither sprite nor key, an active image makes its sprite from
 * _shownPicture when it is drawn, measured or asked about mirroring. Since `sprite` holds both
 * assigned and made pictures, the code tells them apart by comparing it with what _shownPicture
 * has loaded.
 */
#include "engine/ui/ui_image.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/scene_render/render_system.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace engine {
namespace {

glm::u8vec4 Premultiplied(glm::vec4 c) {
    // Clamped first, since a value above 1 would not fit a byte. {1, 0, 0, 0.2} gives {51, 0, 0,
    // 51}.
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return glm::u8vec4(glm::round(glm::vec4(glm::vec3(c) * c.a, c.a) * 255.0f));
}

// `uv` is a corner and a size, not two corners: {0.5, 0, 0.5, 1} shows the right half of the
// texture. The last pair of each vertex runs from 0 to 1 over the rectangle whatever `uv` is.
void DrawFlat(DrawContext& context, const UiRect& rect, const glm::mat4& model, glm::vec4 color, DrawSettings settings,
              glm::vec4 uv = {0, 0, 1, 1}) {
    glm::u8vec4 c = Premultiplied(color);
    Vertex v[4] = {{{rect.min, 0}, {uv.x, uv.y}, c, {0, 0}},
                   {{rect.max.x, rect.min.y, 0}, {uv.x + uv.z, uv.y}, c, {1, 0}},
                   {{rect.max, 0}, {uv.x + uv.z, uv.y + uv.w}, c, {1, 1}},
                   {{rect.min.x, rect.max.y, 0}, {uv.x, uv.y + uv.w}, c, {0, 1}}};
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    context.renderer->Draw(v, indices, model, settings);
}

// A flat rectangle with a box inside it left out, as one mesh: the four bands around the box share
// its corners, so that every pixel outside it is drawn once and none inside.
void DrawFlatAround(DrawContext& context, const UiRect& rect, const UiRect& box, const glm::mat4& model,
                    glm::vec4 color, const DrawSettings& settings) {
    glm::u8vec4 c = Premultiplied(color);
    // Keeps the division below from dividing by zero when the rectangle has no width or height.
    const glm::vec2 size = glm::max(rect.Size(), glm::vec2(1e-6f));
    auto vertex = [&](glm::vec2 at) {
        glm::vec2 local = (at - rect.min) / size;
        return Vertex{{at, 0}, local, c, local};
    };
    // Outer corners are 0 to 3 and the box's are 4 to 7, both going round from the minimum corner
    // in the same direction; the indices rely on that. The first band is 0, 1, 5, 4. Where the box
    // touches a side, that band has no area and draws nothing.
    const Vertex v[8] = {
        vertex(rect.min), vertex({rect.max.x, rect.min.y}), vertex(rect.max), vertex({rect.min.x, rect.max.y}),
        vertex(box.min),  vertex({box.max.x, box.min.y}),   vertex(box.max),  vertex({box.min.x, box.max.y})};
    // Each side's band: from the outer corners of that side to the box's corners on it.
    const uint32_t indices[24] = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
    context.renderer->Draw(v, indices, model, settings);
}

}  // namespace

std::optional<UiRect> UiImage::LeftOutBox(const DrawContext& context, const UiRect& rect,
                                          const glm::mat4& model) const {
    const RectTransform* hidden = _leftOut.TryGet();
    // An inactive element would leave a visible gap where its box is cut out. In each of these
    // cases the caller draws the whole rectangle.
    if (!hidden || !hidden->Owner().ActiveInHierarchy() || context.alpha < 1 || material.kind != MaterialKind::Default)
        return std::nullopt;
    // Takes the element's corners to the world and from there into the image's own space, where
    // `rect` is measured.
    const glm::mat4 toLocal = glm::inverse(model) * hidden->GetTransform().LocalToWorld();
    const UiRect& own = hidden->Rect();
    const glm::vec2 corners[4] = {own.min, {own.max.x, own.min.y}, own.max, {own.min.x, own.max.y}};
    glm::vec2 at[4];
    for (int i = 0; i < 4; ++i) at[i] = glm::vec2(toLocal * glm::vec4(corners[i], 0, 1));
    // Upright in the image's units, or it is no box of them.
    constexpr float Tolerance = 1e-3f;
    // Neighbouring corners must share a y or an x. A quarter turn fails this, as the corners
    // change places; a half turn or a mirrored element passes, which is why the smaller and larger
    // corners are sorted out again below.
    if (std::abs(at[0].y - at[1].y) > Tolerance || std::abs(at[2].y - at[3].y) > Tolerance ||
        std::abs(at[0].x - at[3].x) > Tolerance || std::abs(at[1].x - at[2].x) > Tolerance)
        return std::nullopt;
    // Cut to the image: a box from (80, 20) to (140, 60) in a rectangle from (0, 0) to (100, 100)
    // becomes (80, 20) to (100, 60). One wholly outside leaves nothing and counts as no box.
    UiRect box{glm::max(glm::min(at[0], at[2]), rect.min), glm::min(glm::max(at[0], at[2]), rect.max)};
    if (box.min.x >= box.max.x || box.min.y >= box.max.y) return std::nullopt;
    return box;
}

float UiImage::PreferredSize(int axis) const {
    // Layout sizes the image by the picture it will draw, made for it as drawing would.
    const_cast<UiImage&>(*this).MakeShownPicture();
    // A picture known only by its key isn't measured and gives -1 as well.
    if (!sprite) return -1;
    PixelRect r = sprite->Rect();
    // A picture 200 pixels wide with a multiplier of 2 asks for 100; the lower bound keeps a
    // multiplier of zero from dividing.
    return float(axis == 0 ? r.width : r.height) / std::max(pixelsPerUnitMultiplier, 1e-3f);
}

void UiImage::SetPicture(std::string key) {
    LetShownPictureGo();
    sprite.Reset();
    picture = std::move(key);
    // The key is kept even without a render system, and Draw looks it up later. An empty key lets
    // _shownPicture be made again at the next draw.
    if (picture.empty() || !RenderSystem::Exists()) return;
    if (auto* pictures = RenderSystem::Current().Pictures()) pictures->PrefetchPicture(picture);
}

bool UiImage::DrawsMirrored() const {
    const_cast<UiImage&>(*this).MakeShownPicture();
    Ref<Sprite> drawn = sprite;
    if (!drawn && !picture.empty() && RenderSystem::Exists())
        if (auto* pictures = RenderSystem::Current().Pictures()) drawn = pictures->FindPicture(picture);
    return drawn && Mirrored(*drawn, RenderSystem::Exists() && RenderSystem::Current().RightToLeft());
}

bool UiImage::Mirrored(const Sprite& drawn, bool rightToLeft) const {
    // Two flips cancel out: an image with flipX whose sprite mirrors in a right-to-left layout is
    // drawn unmirrored there.
    return flipX != (rightToLeft && drawn.MirrorsRightToLeft());
}

void UiImage::Draw(DrawContext& context) {
    UiRect rect = Rect().Rect();
    glm::vec4 tint = color;
    tint.a *= context.alpha;
    // Leaves before MakeShownPicture, so drawing an invisible image loads no picture.
    if (tint.a <= 0) return;
    DrawSettings settings = SettingsFor(context);
    settings.material = material;
    const glm::mat4& model = GetTransform().LocalToWorld();
    MakeShownPicture();
    Ref<Sprite> drawn = sprite;
    if (!drawn && !picture.empty() && context.pictures) drawn = context.pictures->DrawnPicture(picture);
    if (!drawn) {
        if (std::optional<UiRect> box = LeftOutBox(context, rect, model))
            DrawFlatAround(context, rect, *box, model, tint, settings);
        else
            DrawFlat(context, rect, model, tint, settings);
        return;
    }
    glm::vec2 size = rect.Size();
    glm::vec2 center = rect.Center();
    if (preserveAspect && type == SpriteDrawMode::Simple) {
        glm::vec2 own = drawn->Size();
        if (own.x > 0 && own.y > 0 && size.x > 0 && size.y > 0) {
            // The smaller ratio makes the picture fit both ways: a 2 by 1 sprite in a 100 by 100
            // rectangle gets min(50, 100) = 50 and is drawn 100 by 50 about the centre.
            float scale = std::min(size.x / own.x, size.y / own.y);
            size = own * scale;
        }
    }
    // Meshes are built in sprite units and scaled back, so slice borders keep their pixels.
    float unit = drawn->PixelsPerUnit() / std::max(pixelsPerUnitMultiplier, 1e-3f);
    SpriteStyle style;
    style.mode = type;
    // At 100 pixels per unit and a multiplier of 1, a width of 200 becomes 2 units, which the
    // matrix scales back by 100. A multiplier of 2 halves `unit` to 50, so the mesh is 4 units
    // wide and a 10-pixel border is drawn 5 wide.
    style.size = size / unit;
    style.tint = tint;
    style.fillMethod = fillMethod;
    style.fillOrigin = fillOrigin;
    style.fillAmount = fillAmount;
    style.fillClockwise = fillClockwise;
    style.flipX = Mirrored(*drawn, context.system != nullptr && context.system->RightToLeft());
    // The mesh lies around its pivot, so the origin moves there from the centre. With the pivot at
    // the left edge and a width of 100 the offset is -50; flipped it must be +50, or the picture
    // would land a whole width to the side.
    glm::vec2 pivotOffset = (drawn->Pivot() - glm::vec2(0.5f)) * size;
    // The mesh is mirrored about the sprite's pivot, which the flip takes to the other side.
    if (style.flipX) pivotOffset.x = -pivotOffset.x;
    glm::mat4 at = glm::translate(model, glm::vec3(center + pivotOffset, 0));
    at = glm::scale(at, glm::vec3(unit, unit, 1));
    context.renderer->DrawSprite(*drawn, style, at, settings);
}

void UiRawImage::Draw(DrawContext& context) {
    // Without a texture nothing is drawn, unlike UiImage, which falls back to its colour.
    if (!texture) return;
    glm::vec4 tint = color;
    tint.a *= context.alpha;
    if (tint.a <= 0) return;
    DrawSettings settings = SettingsFor(context);
    settings.texture = texture.Raw();
    DrawFlat(context, Rect().Rect(), GetTransform().LocalToWorld(), tint, settings, uvRect);
}

void UiImage::CopyUnlistedState(const Component& original) {
    const auto& from = static_cast<const UiImage&>(original);
    // A shown picture is the copy's own to make when it is drawn.
    const bool shown = from._shownPicture.IsLoaded() && from.sprite.Raw() == from._shownPicture.Shared().get();
    sprite = shown ? Ref<Sprite>() : from.sprite;
    picture = from.picture;
    // Drops what the copied reference had loaded, so the copy doesn't hold on to the original's
    // picture.
    _shownPicture.Release();
}

void UiImage::OnCreated() {
    Graphic::OnCreated();
    // A sprite that is already there, such as one taken over in CopyUnlistedState, wins over the
    // authored picture.
    if (_authoredPicture && !sprite) sprite = ObjectOf(_authoredPicture);
}

// An assigned sprite stays; a made one is dropped and made again on demand once the image is
// active.
void UiImage::OnDisabled() { LetShownPictureGo(); }

void UiImage::SetShownPicture(LazyAssetRef<Sprite> shown) {
    // Must come before the assignment: afterwards the old sprite would no longer match
    // _shownPicture, would pass for an assigned one and would block the new picture.
    LetShownPictureGo();
    _shownPicture = std::move(shown);
}

void UiImage::MakeShownPicture() {
    if (!_shownPicture) return;
    if (sprite || !picture.empty()) {
        // The sprite was replaced from outside or a key took over, so the loaded picture is no
        // longer shown and can go.
        if (_shownPicture.IsLoaded() && sprite.Raw() != _shownPicture.Shared().get()) LetShownPictureGo();
        return;
    }
    // Made only while active, because it is OnDisabled that lets the picture go again.
    if (IsActiveAndEnabled()) sprite = ObjectOf(_shownPicture);
}

void UiImage::LetShownPictureGo() {
    if (!_shownPicture.IsLoaded()) return;
    // Compared before the release, while the loaded object is still there to compare with; an
    // assigned sprite is left alone.
    if (sprite.Raw() == _shownPicture.Shared().get()) sprite.Reset();
    _shownPicture.Release();
}

void UiImage::Fields(FieldTable<UiImage>& t) {
    t.Inherit<Graphic>();
    t.Add("picture", &UiImage::_authoredPicture);
    t.Add("shownPicture", &UiImage::_shownPicture);
    t.Add("type", &UiImage::type);
    t.Add("fillMethod", &UiImage::fillMethod);
    t.Add("fillOrigin", &UiImage::fillOrigin);
    t.Add("fillAmount", &UiImage::fillAmount);
    t.Add("fillClockwise", &UiImage::fillClockwise);
    t.Add("preserveAspect", &UiImage::preserveAspect);
    t.Add("flipX", &UiImage::flipX);
    t.Add("pixelsPerUnitMultiplier", &UiImage::pixelsPerUnitMultiplier);
    t.Add("material", &UiImage::material);
}

void UiRawImage::CopyUnlistedState(const Component& original) {
    // The texture isn't in the field table below, so a copy gets it here.
    texture = static_cast<const UiRawImage&>(original).texture;
}

void UiRawImage::Fields(FieldTable<UiRawImage>& t) {
    t.Inherit<Graphic>();
    t.Add("uvRect", &UiRawImage::uvRect);
}

}  // namespace engine
