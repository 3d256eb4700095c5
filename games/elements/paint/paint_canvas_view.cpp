/*
 * Shows a PaintCanvas and its line art through two sprite renderers and turns world points into
 * strokes and fills. Open builds the canvas and finds or adds the renderers; Press, Drag and
 * Release convert each point with ToPage and pass it on, raising OnPainted after painting. Layers
 * hands out the textures themselves, while Picture and Icon read the line art's pixels back and
 * let the canvas combine them. With no page open, touches do nothing and these three throw
 * std::logic_error.
 */
#include "games/elements/paint/paint_canvas_view.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::paint {

void PaintCanvasView::Open(glm::ivec2 size, PageArt art, std::optional<engine::Image> strokes) {
    // The old page goes first, so an Open that throws for its strokes leaves the view with no
    // page.
    Close();
    // FromPaint takes the page's size from the paint itself, so a mismatch with `size` has to be
    // caught here.
    if (strokes && strokes->Size() != size)
        throw std::invalid_argument(fmt::format("Strokes of {}x{} do not fit a page of {}x{}", strokes->Width(),
                                                strokes->Height(), size.x, size.y));
    _canvas = strokes ? PaintCanvas::FromPaint(std::move(*strokes), std::move(art.Regions))
                      : std::make_unique<PaintCanvas>(size, std::move(art.Regions));
    _canvas->TakeChanged();
    auto& owner = Owner();
    _paintRenderer = owner.GetComponent<engine::SpriteRenderer>();
    // Added only when missing, as is the "Lines" child below, so opening page after page reuses
    // the same objects.
    if (!_paintRenderer) _paintRenderer = &owner.AddComponent<engine::SpriteRenderer>();
    _paintRenderer->sprite = engine::Sprite::Whole(_canvas->Texture(), {0.5f, 0.5f}, PixelsPerUnit);
    auto* linesObject = owner.Find("Lines");
    if (!linesObject) linesObject = &owner.GetScene().CreateObject("Lines", &owner);
    _linesRenderer = linesObject->GetComponent<engine::SpriteRenderer>();
    if (!_linesRenderer) _linesRenderer = &linesObject->AddComponent<engine::SpriteRenderer>();
    _linesRenderer->SetSortingOrder(_paintRenderer->SortingOrder() + 1);
    if (art.Lines) {
        if (art.Lines->SourceTexture()->Size() != size)
            throw std::invalid_argument("The page's line art and size differ");
        _linesSprite = engine::Sprite::Whole(art.Lines->SourceTexture(), {0.5f, 0.5f}, PixelsPerUnit);
        _linesColour = art.LinesColour;
    }
    // Without line art these are the empty sprite and white tint that Close set, so nothing of an
    // earlier page's lines remains.
    _linesRenderer->sprite = _linesSprite;
    _linesRenderer->SetColor(_linesColour);
}

// The renderers stay on their objects with no sprite, ready for the next Open. Each pointer is
// tested, so this also works before the first page.
void PaintCanvasView::Close() {
    if (_canvas) _canvas->EndStroke();
    if (_paintRenderer) _paintRenderer->sprite = {};
    if (_linesRenderer) _linesRenderer->sprite = {};
    _canvas.reset();
    _linesSprite = {};
    _linesColour = glm::vec4(1);
}

glm::vec2 PaintCanvasView::ToPage(glm::vec2 world) const {
    const glm::vec3 local = GetTransform().InverseTransformPoint({world, 0});
    const glm::vec2 size = _canvas ? glm::vec2(_canvas->Size()) : glm::vec2(0);
    // The object's origin is the middle of the page: on a page of 800x600, the local point (1, -2)
    // becomes (100 + 400, -200 + 300) = (500, 100). The result is not clamped to the page.
    return glm::vec2(local) * PixelsPerUnit + size / 2.0f;
}

bool PaintCanvasView::Contains(glm::vec2 world) const {
    if (!_canvas) return false;
    const auto at = ToPage(world);
    return at.x >= 0 && at.y >= 0 && at.x < _canvas->Size().x && at.y < _canvas->Size().y;
}

void PaintCanvasView::Press(glm::vec2 world) {
    if (!_canvas) return;
    if (_style.Tool == PaintTool::Bucket) {
        // A press on a line or off the page fills nothing and raises no event.
        if (!_canvas->Fill(ToPage(world), _style.Colour).IsEmpty()) OnPainted.Raise();
        return;
    }
    // The canvas copies the style here, so SetStyle during a stroke takes effect from the next
    // press.
    _canvas->BeginStroke(_style, ToPage(world));
    OnPainted.Raise();
}

void PaintCanvasView::Drag(glm::vec2 world) {
    if (!_canvas || !_canvas->Stroking()) return;
    _canvas->StrokeTo(ToPage(world));
    OnPainted.Raise();
}

void PaintCanvasView::Release() {
    if (_canvas) _canvas->EndStroke();
}

std::vector<PageLayer> PaintCanvasView::Layers() const {
    if (!_canvas) throw std::logic_error("No page is open");
    std::vector<PageLayer> layers{{.Picture = _canvas->Texture()}};
    if (_linesSprite) layers.push_back({.Picture = _linesSprite->SourceTexture(), .Tint = _linesColour});
    return layers;
}

// Read for the picture alone: the line art's pixels are not kept while the page is painted.
engine::Image PaintCanvasView::LinesPixels() const {
    // Needs a lines sprite: Picture and Icon test for it before they call.
    return LinesPicture(_linesSprite->SourceTexture()->CopyPixels(), _linesColour);
}

engine::Image PaintCanvasView::Picture() const {
    if (!_canvas) throw std::logic_error("No page is open");
    if (!_linesSprite) return _canvas->Export(nullptr);
    const auto lines = LinesPixels();
    return _canvas->Export(&lines);
}

engine::Image PaintCanvasView::Icon(glm::ivec2 size) const {
    if (!_canvas) throw std::logic_error("No page is open");
    if (!_linesSprite) return _canvas->Icon(nullptr, size);
    const auto lines = LinesPixels();
    return _canvas->Icon(&lines, size);
}

}  // namespace games::paint
