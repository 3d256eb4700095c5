#pragma once
// A picture filling its rectangle: simple, sliced, tiled or filled. Slice borders keep their
// pixel size in canvas units (times `pixelsPerUnitMultiplier`'s inverse), so one sliced sprite
// serves buttons of any size. With no sprite it is a flat rectangle of its colour.

#include "engine/data/asset_ref.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_element.hpp"

#include <optional>
#include <string>

namespace engine {

template <class T>
class FieldTable;

class UiImage final : public Graphic, public LayoutSource {
public:
    static void Fields(FieldTable<UiImage>& t);

    Ref<Sprite> sprite;
    std::string picture;  // looked up when `sprite` is empty
    SpriteDrawMode type = SpriteDrawMode::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // The picture drawn mirrored left to right, in its own rectangle. A picture that mirrors in a
    // right-to-left language (Sprite::MirrorsRightToLeft) turns once more while the render system
    // reads right to left.
    bool flipX = false;
    float pixelsPerUnitMultiplier = 1;
    Material material;

    // Shows the picture with this key in place of the sprite, and has the current render system's
    // pictures start reading it, so that it is decoded by the time it is first drawn.
    void SetPicture(std::string key);

    // Shows `picture` from now on wherever neither `sprite` nor a key is given: made at the
    // image's first drawing (or when layout asks its size) and let go when it is disabled,
    // destroyed, given another or given a sprite or key since. For what a screen seldom shows, or
    // shows only until code gives its own picture: neither decoded nor held before it is drawn.
    void SetShownPicture(LazyAssetRef<Sprite> picture);
    const LazyAssetRef<Sprite>& ShownPicture() const noexcept { return _shownPicture; }

    // For a flat image under a part that hides a box of it (a popup's dimming under its card): the
    // rectangle of `hidden` is left undrawn and the image drawn as the frame around it, while
    // `hidden`'s object is active and the image shows at its full alpha, not faded with its group.
    // Whatever is drawn over the box must hide it whole, as nothing of the image shows there. A
    // box turned against the image, or an image with a sprite or a material, leaves nothing out.
    // A frame is no quad the renderer can fold into what lies beneath (a dimming over a screen
    // drawn straight), so this is for an image over what is copied whole, a kept screen.
    void LeaveOut(Handle<RectTransform> hidden) { _leftOut = std::move(hidden); }

    // The sprite's own size in canvas units, for layout.
    float PreferredSize(int axis) const override;

    void Draw(DrawContext& context) override;
    // Whether the picture is drawn mirrored now, by `flipX` and the current render system's
    // reading direction (a shown picture is made for it, as drawing would).
    bool DrawsMirrored() const;

    void CopyUnlistedState(const Component& original) override;

protected:
    void OnCreated() override;
    void OnDisabled() override;

private:
    bool Mirrored(const Sprite& drawn, bool rightToLeft) const;
    // Makes the shown picture the sprite where nothing else is given, or lets it go where
    // something is.
    void MakeShownPicture();
    void LetShownPictureGo();

    // The box left out of a flat rectangle, in the image's local units, if any now.
    std::optional<UiRect> LeftOutBox(const DrawContext& context, const UiRect& rect, const glm::mat4& model) const;

    AssetRef<Sprite> _authoredPicture;
    LazyAssetRef<Sprite> _shownPicture;
    Handle<RectTransform> _leftOut;
};

// Any texture (a render texture, a video's frame) stretched over the rectangle.
class UiRawImage final : public Graphic {
public:
    static void Fields(FieldTable<UiRawImage>& t);

    Ref<Texture> texture;
    glm::vec4 uvRect{0, 0, 1, 1};  // x, y, width, height in texture coordinates

    void Draw(DrawContext& context) override;
    void CopyUnlistedState(const Component& original) override;
};

}  // namespace engine
