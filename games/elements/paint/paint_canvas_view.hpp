#pragma once
// A colouring page on screen: the paint layer's sprite on this object, the page's line art on a
// child drawn just above it, both centred on the object at PixelsPerUnit. Touches given in world
// points paint with the chosen style: the bucket fills at a press, the other tools draw a stroke
// from a press through the drags to the release. The paint layer's texture sends only what changed
// when it is next drawn.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/paint/page_art.hpp"
#include "games/elements/paint/paint_canvas.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace games::paint {

// A picture of what a page shows, on the GPU as it is, and the tint it is drawn with.
struct PageLayer {
    engine::Ref<engine::Texture> Picture;
    glm::vec4 Tint{1};
};

class PaintCanvasView final : public engine::Component {
public:
    // Nothing is authored: the page is opened in code.
    static void Fields(engine::FieldTable<PaintCanvasView>&) {}

    static constexpr float PixelsPerUnit = 100;

    // Shows a page: its line art and areas when `art` has them, else a blank sheet of `size`; saved
    // `strokes` of the page's size become its paint. The areas and the strokes are taken, not
    // copied. Throws std::invalid_argument as PaintCanvas does, and for strokes of another size.
    void Open(glm::ivec2 size, PageArt art = {}, std::optional<engine::Image> strokes = std::nullopt);
    // Lets the page go (a stroke under way ends).
    void Close();
    bool IsOpen() const noexcept { return _canvas != nullptr; }

    void SetStyle(const PaintStyle& style) { _style = style; }
    const PaintStyle& Style() const noexcept { return _style; }

    // Touches, in world points. A press or drag outside the page paints nothing outside it.
    void Press(glm::vec2 world);
    void Drag(glm::vec2 world);
    void Release();

    // The world point in page pixels, from the bottom left.
    glm::vec2 ToPage(glm::vec2 world) const;
    bool Contains(glm::vec2 world) const;

    PaintCanvas* Canvas() const noexcept { return _canvas.get(); }
    engine::SpriteRenderer* PaintRenderer() const noexcept { return _paintRenderer; }
    engine::SpriteRenderer* LinesRenderer() const noexcept { return _linesRenderer; }
    // What the page shows, lowest first: the paint layer's texture and the line art's coverage
    // tinted with its colour, when the page has any; both as they are on the GPU, for a picture
    // that is drawn of them (the frame).
    std::vector<PageLayer> Layers() const;
    // The finished picture (the paint under the line art) and its icon of `size`.
    engine::Image Picture() const;
    engine::Image Icon(glm::ivec2 size) const;

    // After each touch that changed the paint.
    engine::Event<> OnPainted;

private:
    // The line art's picture, tinted as it is drawn.
    engine::Image LinesPixels() const;

    std::unique_ptr<PaintCanvas> _canvas;
    engine::Ref<engine::Sprite> _linesSprite;
    glm::vec4 _linesColour{1};
    engine::SpriteRenderer* _paintRenderer = nullptr;
    engine::SpriteRenderer* _linesRenderer = nullptr;
    PaintStyle _style;
};

}  // namespace games::paint
