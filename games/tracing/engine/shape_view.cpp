/*
 * Paints a see-through copy of the shape's picture along the current stroke and uses that copy as
 * the sprite mask that uncovers the fill. InitializePaths has to come before SetPath, which hands
 * the sampled points to the drawer, and InitializeTextures before SetPath and Fill, which do
 * nothing until the drawer exists. A point given to Fill goes to the drawer, and once something is
 * painted the mask and fill renderers are switched on. The marker dots run apart from this, on one
 * tween sequence that is kept so that a reset or a stop can kill it.
 */
#include "games/tracing/engine/shape_view.hpp"

#include "engine/render/draw_batcher.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace games::tracing {

void ShapeMask::Fields(engine::FieldTable<ShapeMask>& t) {
    t.Add("fill", &ShapeMask::_fill).Required();
    t.Add("mask", &ShapeMask::_mask).Required();
}

// The mask goes first because SetFill takes the fill's size from the sprite the mask holds at that
// moment.
void ShapeMask::Initialize(engine::Ref<engine::Sprite> mask, engine::Ref<engine::Sprite> fill) {
    SetMask(std::move(mask));
    SetFill(std::move(fill));
    _mask->alphaCutoff = 0.5f;
}

void ShapeMask::SetMask(engine::Ref<engine::Sprite> mask) {
    // A null sprite clears the mask but leaves its last size in place.
    if (mask) _mask->size = mask->Size();
    _mask->sprite = std::move(mask);
}

void ShapeMask::SetFill(engine::Ref<engine::Sprite> fill) {
    // The fill covers the mask, whatever the fill picture's own size.
    if (_mask->sprite) _fill->style.size = _mask->sprite->Size();
    _fill->sprite = std::move(fill);
    // The fill reads a single stencil bit made from the mask's channel: channel 3 gives the value
    // 8. The channel is read at this moment, so a later change reaches the fill only when SetFill
    // runs again.
    _fill->SetMaskInteraction(engine::MaskInteraction::VisibleInside, static_cast<uint8_t>(1u << _mask->channel));
}

void ShapeMask::SetColor(glm::vec4 color) { _fill->style.tint = color; }

// The fill shows only inside the mask: without it, it would be drawn over the whole shape to show
// nothing.
void ShapeMask::EnableMask(bool enabled) {
    _mask->SetEnabled(enabled);
    _fill->SetEnabled(enabled);
}

void ShapeView::Fields(engine::FieldTable<ShapeView>& t) {
    t.Add("shapePicture", &ShapeView::_shapePicture);
    t.Add("shapeMask", &ShapeView::_shapeMask).Required();
    t.Add("viewContainer", &ShapeView::_viewContainer).Required();
    t.Add("sortingGroup", &ShapeView::_sortingGroup);
    t.Add("pathsData", &ShapeView::PathsData);
}

// A sprite given through SetReference wins over the authored picture. Otherwise the picture is
// fetched on first use and kept in the mutable member, so later calls return the same sprite.
const engine::Ref<engine::Sprite>& ShapeView::Reference() const {
    if (!_shapeTexture2D && _shapePicture) {
        auto& picture = _shapePicture.Get();
        _shapeTexture2D = engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(&picture));
    }
    if (!_shapeTexture2D) throw std::logic_error("A shape view needs its reference picture");
    return _shapeTexture2D;
}

void ShapeView::InitializePaths() {
    for (auto& data : PathsData)
        if (data.Path)
            data.Path->Path().PathPoints = data.Path->Path().CalculatePathPoints(paths::Path::PathDistanceSamples);
}

void ShapeView::InitializeTextures(engine::Ref<engine::Sprite> fill) {
    const auto& reference = Reference();
    auto rect = reference->Rect();
    // A copy: the pack's picture keeps only its GPU copy.
    const auto source = reference->SourceTexture()->CopyPixels();
    // The reference may be one region of a larger texture, so only its rectangle is cut out. With
    // a rectangle of 100 by 80 at (64, 32), pixel (0, 0) comes from (64, 32) and pixel (99, 79)
    // from (163, 111).
    engine::Image pixels(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) pixels.Set(x, y, source.At(rect.x + x, rect.y + y));
    // The painted copy starts transparent: nothing is revealed until it is traced.
    _drawableTexture = engine::Texture::FromImage(engine::Image(rect.width, rect.height), {.mipmaps = false});
    // Pivot and pixels per unit are the reference's own, so the painted copy lies exactly over the
    // picture.
    _drawableSprite = engine::New<engine::Sprite>(_drawableTexture, _drawableTexture->Pixels().Bounds(),
                                                  reference->Pivot(), reference->PixelsPerUnit());
    _drawer.emplace(_drawableSprite, _drawableTexture, std::move(pixels), _viewContainer);
    _shapeMask->Initialize(_drawableSprite, std::move(fill));
    // Nothing to reveal yet: the mask and its fill are drawn from the first traced part on.
    _shapeMask->EnableMask(false);
}

void ShapeView::SetPath(int index) {
    // Without a drawer, or with an index outside the strokes, the call changes nothing.
    if (!_drawer || index < 0 || index >= static_cast<int>(PathsData.size())) return;
    const auto& data = PathsData[static_cast<size_t>(index)];
    _drawer->ChangePath(data.LineWidth, data.Path->Path().PathPoints);
}

void ShapeView::Fill(glm::vec2 point) {
    if (!_drawer) return;
    _drawer->Paint(point);
    if (_drawer->Painted()) _shapeMask->EnableMask(true);
}

void ShapeView::ResetItem() {
    Owner().SetActive(false);
    if (_shapeMask) _shapeMask->EnableMask(false);
    ResetTexture();
}

void ShapeView::ResetTexture() {
    if (_drawer) _drawer->ResetTexture();
}

ShapeBounds ShapeView::SpriteBounds() {
    if (!_spriteRenderer) _spriteRenderer = Owner().GetComponentInChildren<engine::SpriteRenderer>(true);
    auto* renderer = _spriteRenderer.TryGet();
    // With nothing to measure, the result is an empty rectangle at the shape's own position.
    if (!renderer || !renderer->sprite) return {glm::vec2(GetTransform().Position()), glm::vec2(0)};
    auto& transform = renderer->GetTransform();
    // A size set on the renderer overrides the sprite's natural size.
    glm::vec2 size = renderer->style.size.value_or(renderer->sprite->Size());
    glm::vec2 scale = glm::abs(glm::vec2(transform.LossyScale()));
    // Moves from the pivot to the centre: a 2 by 4 sprite at scale 1 with its pivot at (0, 0) has
    // its centre at an offset of (1, 2), and a centred pivot gives no offset.
    glm::vec2 pivotOffset = (glm::vec2(0.5f) - renderer->sprite->Pivot()) * size * scale;
    return {glm::vec2(transform.Position()) + pivotOffset, size * scale};
}

void ShapeView::SetMaskChannel(int channel) {
    // SetFill turns the channel into a bit of an eight-bit value, so channel 8 would be cut to 0
    // there.
    if (channel < 0 || channel >= engine::MaskChannelCount)
        throw std::out_of_range(fmt::format("mask channel {} (there are {})", channel, engine::MaskChannelCount));
    _shapeMask->_mask->channel = channel;
}

void ShapeView::SetDrawingOrder(int order) {
    if (auto* group = _sortingGroup.TryGet()) group->sort.order = order;
}

void ShapeView::SetColor(glm::vec4 color) {
    if (_shapeMask) _shapeMask->SetColor(color);
}

void ShapeViewWithPointsPath::Fields(engine::FieldTable<ShapeViewWithPointsPath>& t) {
    t.Inherit<ShapeView>();
    t.Add("pathPoints", &ShapeViewWithPointsPath::_pathPoints);
    t.Add("maxSize", &ShapeViewWithPointsPath::_maxSize);
    t.Add("pulsationTime", &ShapeViewWithPointsPath::_pulsationTime);
}

void ShapeViewWithPointsPath::ResetItem() {
    ShapeView::ResetItem();
    foundation::TweenExtensions::KillIfPlaying(_pathSequence, false);
    _pathSequence = {};
}

engine::Task<> ShapeViewWithPointsPath::PlayPathAsync() {
    // An earlier pulse is killed first, or two sequences would scale the same dots at once.
    foundation::TweenExtensions::KillIfPlaying(_pathSequence, false);
    auto sequence = engine::New<engine::Sequence>();
    for (auto& dot : _pathPoints) {
        auto* object = dot.TryGet();
        if (!object) continue;
        // The peak is relative to each dot's own scale: a dot at 0.5 with a maximum of 1.3 grows
        // to 0.65.
        glm::vec3 scale = object->GetTransform().LocalScale();
        sequence->Append(foundation::TweenExtensions::DoPulsation(
            object->GetTransform(), glm::vec2(scale.x * _maxSize, scale.y * _maxSize), _pulsationTime, 1));
    }
    // Each dot grows a few pixels and back: slow enough to look the same at an idle loop's steps.
    sequence->SetStepRate(engine::TweenSystem::IdleLoopSteps);
    sequence->SetTarget(Owner());
    // Stored before the wait, so that ResetItem and StopPathAsync can reach the sequence while
    // this coroutine is suspended.
    _pathSequence = sequence;
    co_await *sequence;
}

engine::Task<> ShapeViewWithPointsPath::StopPathAsync() {
    foundation::TweenExtensions::KillIfPlaying(_pathSequence, false);
    _pathSequence = {};
    co_return;
}

}  // namespace games::tracing
