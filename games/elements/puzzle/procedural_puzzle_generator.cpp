#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

#include "engine/data/rounding.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "games/elements/puzzle/helper_methods.hpp"

namespace games::puzzle {
namespace {

// Texture pixels a frame of a generation makes: about two of the largest pieces.
constexpr int64_t BuildPixelsPerFrame = 2 * 384 * 384;

}  // namespace

RendererBounds RendererBounds::Of(const engine::SpriteRenderer& renderer) {
    auto sprite = renderer.sprite;
    glm::vec2 size = renderer.style.size.value_or(
        sprite ? glm::vec2(sprite->Rect().width, sprite->Rect().height) / sprite->PixelsPerUnit() : glm::vec2(0));
    glm::vec2 pivot = sprite ? sprite->Pivot() : glm::vec2(0.5f);
    const auto& transform = renderer.GetTransform();
    glm::vec3 scale = transform.LossyScale();
    glm::vec2 world = size * glm::abs(glm::vec2(scale));
    glm::vec3 centre = transform.Position() + glm::vec3((glm::vec2(0.5f) - pivot) * world, 0);
    return {centre, glm::vec3(world / 2.0f, 0)};
}

void ProceduralPuzzleGenerator::Fields(engine::FieldTable<ProceduralPuzzleGenerator>& t) {
    t.Add("puzzlePiece", &ProceduralPuzzleGenerator::_puzzlePiece).Required();
    t.Add("puzzlesBorder", &ProceduralPuzzleGenerator::puzzlesBorder);
    t.Add("piecesPoolContainer", &ProceduralPuzzleGenerator::piecesPoolContainer).Required();
}

void SquarePuzzleGenerator::Fields(engine::FieldTable<SquarePuzzleGenerator>& t) {
    t.Inherit<ProceduralPuzzleGenerator>();
}

glm::ivec2 ProceduralPuzzleGenerator::TexelOrigin(const RendererBounds& picture, glm::ivec2 textureSize,
                                                  glm::vec3 rectangleMin) {
    glm::ivec2 origin;
    for (int axis = 0; axis < 2; ++axis) {
        float low = picture.Min()[axis], high = picture.Max()[axis];
        float t = high > low ? std::clamp((rectangleMin[axis] - low) / (high - low), 0.0f, 1.0f) : 0.0f;
        int texel = static_cast<int>(engine::RoundHalfEven(t * static_cast<float>(textureSize[axis])));
        origin[axis] = std::clamp(texel, 0, textureSize[axis]);
    }
    return origin;
}

ProceduralPuzzleGenerator::Layout ProceduralPuzzleGenerator::Measure(const engine::SpriteRenderer& sourceRenderer,
                                                                     glm::ivec2 cellsSize) {
    Layout layout;
    layout.sprite = sourceRenderer.sprite;
    if (!layout.sprite) throw std::invalid_argument("the picture to cut has no sprite");
    if (cellsSize.x < 1 || cellsSize.y < 1) throw std::invalid_argument("a puzzle needs a column and a row");
    layout.picture = RendererBounds::Of(sourceRenderer);
    layout.textureSize = layout.sprite->SourceTexture()->Size();
    if (layout.textureSize.x < cellsSize.x || layout.textureSize.y < cellsSize.y)
        throw std::invalid_argument("the picture has fewer pixels than the puzzle has cells");
    layout.pixelsPerUnit = layout.sprite->PixelsPerUnit();
    layout.pieceSize = layout.textureSize / cellsSize;
    glm::vec2 world = glm::vec2(layout.picture.extents) * 2.0f;
    layout.pieceScale = (world / glm::vec2(cellsSize)) / (glm::vec2(layout.pieceSize) / layout.pixelsPerUnit);
    return layout;
}

engine::Image ProceduralPuzzleGenerator::ReadBlock(const engine::Image& pixels, glm::ivec2 origin, glm::ivec2 size) {
    engine::Image block(size.x, size.y);
    glm::ivec2 inside = glm::clamp(pixels.Size() - origin, glm::ivec2(0), size);
    if (inside.x > 0 && inside.y > 0) block = HelperMethods::Crop(pixels, {origin.x, origin.y, inside.x, inside.y});
    if (inside == size) return block;
    // Beyond the picture's right or top edge: transparent.
    engine::Image padded(size.x, size.y);
    for (int y = 0; y < inside.y; ++y)
        for (int x = 0; x < inside.x; ++x) padded.Set(x, y, block.At(x, y));
    return padded;
}

void ProceduralPuzzleGenerator::OnDestroyed() {
    CancelGeneration();
    _itemsFactory.reset();
    engine::Component::OnDestroyed();
}

const engine::Image& ProceduralPuzzleGenerator::Cut::Picture() {
    if (copy.Width() > 0) return copy;
    if (!source) throw std::logic_error("the cut let its picture go before it was cut");
    if (const auto* pixels = source->PixelsInPlace()) return *pixels;
    copy = source->CopyPixels();
    return copy;
}

void ProceduralPuzzleGenerator::Cut::MakePixelsStep(int) {
    pieces.resize(origins.size());
    glm::ivec2 size = layout.pieceSize;
    const engine::Image& picture = Picture();
    HelperMethods::ForEachInParallel(static_cast<int>(origins.size()), [&](int index) {
        auto block = ReadBlock(picture, origins[static_cast<size_t>(index)], size);
        // The frame, premultiplied: alpha 0 is clear.
        int side = std::min({border, size.x, size.y});
        if (side > 0)
            for (engine::PixelRect strip :
                 {engine::PixelRect{0, 0, size.x, side}, engine::PixelRect{0, size.y - side, size.x, side},
                  engine::PixelRect{0, 0, side, size.y}, engine::PixelRect{size.x - side, 0, side, size.y}})
                block.Fill(strip, glm::u8vec4(0));
        ShapePiece(index, block);
        pieces[static_cast<size_t>(index)] = std::move(block);
    });
    // The pieces are cut: the picture is done with.
    source = {};
    copy = engine::Image();
}

void ProceduralPuzzleGenerator::EnsurePool() {
    if (_itemsFactory) return;
    if (!_puzzlePiece) throw std::invalid_argument("the puzzle piece template is wrong: none is set");
    _itemsFactory = std::make_unique<foundation::PoolFactory>(_puzzlePiece->Owner(), 0, *piecesPoolContainer);
}

std::unique_ptr<ProceduralPuzzleGenerator::Cut> ProceduralPuzzleGenerator::PlanCut(
    engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) {
    auto cut = std::make_unique<Cut>();
    Plan(*cut, sourceRenderer, cellsSize);
    return cut;
}

void ProceduralPuzzleGenerator::Plan(Cut& cut, engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) const {
    cut.layout = Measure(sourceRenderer, cellsSize);
    cut.cells = cellsSize;
    cut.border = puzzlesBorder;
    const auto& layout = cut.layout;
    cut.source = layout.sprite->SourceTexture();
    // A piece's world half-size: one cell at the piece's scale under the pool's.
    glm::vec2 scale =
        glm::abs(glm::vec2(layout.pieceScale) * glm::vec2(piecesPoolContainer->GetTransform().LossyScale()));
    glm::vec2 half = glm::vec2(layout.pieceSize) / layout.pixelsPerUnit * scale / 2.0f;
    glm::vec3 left = layout.picture.Min();
    glm::vec3 top = layout.picture.Max();
    for (int row = 0; row < cellsSize.y; ++row)
        for (int column = 0; column < cellsSize.x; ++column) {
            glm::vec3 centre{left.x + half.x + 2 * half.x * static_cast<float>(column),
                             top.y - half.y - 2 * half.y * static_cast<float>(row), 0};
            cut.centres.push_back(centre);
            cut.origins.push_back(TexelOrigin(layout.picture, layout.textureSize, centre - glm::vec3(half, 0)));
        }
}

void ProceduralPuzzleGenerator::SendPictureAhead(const engine::SpriteRenderer& sourceRenderer, const Cut& cut) {
    // Once its pixels are cut, a picture still waiting for its first draw with its decoded pixels
    // (hidden while it is cut) is sent to the GPU as it will be shown once cut, so that it stores
    // what that draw needs: its decoded pixels go before the pieces' textures are made, rather than
    // stand beside them in the frame that first shows it. One drawn already has nothing to send.
    auto& transform = GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale(ScaleOnceCut());
    sourceRenderer.SendAhead(*cut.layout.sprite);
    transform.SetLocalScale(scale);
}

BasePuzzlePiece& ProceduralPuzzleGenerator::BuildPiece(Cut& cut, size_t index) {
    auto* piece = dynamic_cast<BasePuzzlePiece*>(&_itemsFactory->GetFreeObject());
    if (!piece) throw std::invalid_argument("the puzzle piece template is wrong: its item is no puzzle piece");
    const auto& layout = cut.layout;
    auto& transform = piece->GetTransform();
    transform.SetRotation(glm::quat(1, 0, 0, 0));
    auto& renderer = piece->MainSprite();
    auto texture = engine::Texture::FromImage(std::move(cut.pieces[index]));
    // Cut once and then only drawn: the GPU's copy is enough.
    texture->DropPixels();
    renderer.sprite = engine::Sprite::Whole(texture, glm::vec2(0.5f), layout.pixelsPerUnit);
    renderer.style.size.reset();
    piece->PrepareToGame();
    transform.SetLocalScale(glm::vec3(layout.pieceScale, 0));
    transform.SetPosition(cut.centres[index]);
    int columns = cut.cells.x;
    FinishPiece(cut, *piece, {static_cast<int>(index) % columns, static_cast<int>(index) / columns});
    return *piece;
}

std::vector<BasePuzzlePiece*> ProceduralPuzzleGenerator::GeneratePieces(engine::SpriteRenderer& sourceRenderer,
                                                                        glm::ivec2 cellsSize) {
    CancelGeneration();
    EnsurePool();
    auto cut = PlanCut(sourceRenderer, cellsSize);
    cut->MakePixels();
    SendPictureAhead(sourceRenderer, *cut);
    for (size_t i = 0; i < ExtraCount(*cut); ++i) BuildExtra(*cut, i);
    std::vector<BasePuzzlePiece*> pieces;
    for (size_t i = 0; i < cut->pieces.size(); ++i) pieces.push_back(&BuildPiece(*cut, i));
    FinishCut(*cut);
    return pieces;
}

engine::Task<std::vector<engine::Handle<BasePuzzlePiece>>> ProceduralPuzzleGenerator::GeneratePiecesAsync(
    engine::Handle<engine::SpriteRenderer> sourceRenderer, glm::ivec2 cellsSize) {
    CancelGeneration();
    uint64_t generation = _generation;
    EnsurePool();
    auto cut = PlanCut(sourceRenderer.Get(), cellsSize);
    // The pixels a step a frame, each shared among worker threads; then the textures a few a
    // frame, since each costs its upload and mip levels. Counted in steps and pixels rather than
    // timed, so that a level takes the same frames however fast the device is.
    for (int step = 0; step <= cut->PixelSteps(); ++step) {
        if (step > 0) {
            co_await engine::NextFrame();
            // Given up before any piece was made.
            if (_generation != generation) throw engine::TaskCancelledError();
        }
        if (step < cut->PixelSteps()) cut->MakePixelsStep(step);
    }
    if (auto* renderer = sourceRenderer.TryGet()) SendPictureAhead(*renderer, *cut);
    int64_t budget = BuildPixelsPerFrame;
    size_t extras = ExtraCount(*cut);
    std::vector<engine::Handle<BasePuzzlePiece>> pieces;
    for (size_t step = 0; step < extras + cut->pieces.size(); ++step) {
        if (budget <= 0) {
            co_await engine::NextFrame();
            if (_generation != generation) {
                // Given up: the pieces made so far go with it.
                for (auto& piece : pieces)
                    if (piece) piece->Owner().Destroy();
                throw engine::TaskCancelledError();
            }
            budget = BuildPixelsPerFrame;
        }
        glm::ivec2 made = cut->layout.pieceSize;
        if (step < extras) {
            made = BuildExtra(*cut, step);
        } else {
            auto& piece = BuildPiece(*cut, step - extras);
            // Shown all at once when the last is made, not a few a frame over the picture.
            piece.Owner().SetActive(false);
            pieces.emplace_back(&piece);
        }
        budget -= int64_t(made.x) * int64_t(made.y);
    }
    for (auto& piece : pieces) piece->Owner().SetActive(true);
    FinishCut(*cut);
    co_return pieces;
}

}  // namespace games::puzzle
