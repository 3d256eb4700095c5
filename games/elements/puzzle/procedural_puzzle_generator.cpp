#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

#include "engine/data/rounding.hpp"
#include "engine/scene/scene_object.hpp"

namespace games::puzzle {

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

engine::Image ProceduralPuzzleGenerator::ReadBlock(const engine::Texture& texture, glm::ivec2 origin, glm::ivec2 size) {
    const auto& pixels = texture.Pixels();
    engine::Image block(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            int sx = origin.x + x, sy = origin.y + y;
            if (sx < pixels.Width() && sy < pixels.Height()) block.Set(x, y, pixels.At(sx, sy));
        }
    return block;
}

void ProceduralPuzzleGenerator::OnDestroyed() {
    _itemsFactory.reset();
    engine::Component::OnDestroyed();
}

bool ProceduralPuzzleGenerator::IsFrame(int x, int y, glm::ivec2 size) const {
    int b = puzzlesBorder;
    return x < b || y < b || x + b >= size.x || y + b >= size.y;
}

std::vector<BasePuzzlePiece*> ProceduralPuzzleGenerator::GeneratePieces(engine::SpriteRenderer& sourceRenderer,
                                                                        glm::ivec2 cellsSize) {
    if (!_itemsFactory) {
        if (!_puzzlePiece) throw std::invalid_argument("the puzzle piece template is wrong: none is set");
        _itemsFactory = std::make_unique<foundation::PoolFactory>(_puzzlePiece->Owner(), 0, *piecesPoolContainer);
    }
    PreparePuzzleGeneration(sourceRenderer, cellsSize);
    auto layout = Measure(sourceRenderer, cellsSize);
    glm::vec3 left = layout.picture.Min();
    glm::vec3 top = layout.picture.Max();

    std::vector<BasePuzzlePiece*> pieces;
    for (int row = 0; row < cellsSize.y; ++row) {
        for (int column = 0; column < cellsSize.x; ++column) {
            auto* piece = dynamic_cast<BasePuzzlePiece*>(&_itemsFactory->GetFreeObject());
            if (!piece) throw std::invalid_argument("the puzzle piece template is wrong: its item is no puzzle piece");
            auto& transform = piece->GetTransform();
            transform.SetRotation(glm::quat(1, 0, 0, 0));
            auto& renderer = piece->MainSprite();
            if (!renderer.sprite || renderer.sprite->SourceTexture()->Size() != layout.pieceSize) {
                auto texture = engine::Texture::FromImage(engine::Image(layout.pieceSize.x, layout.pieceSize.y));
                renderer.sprite = engine::Sprite::Whole(texture, glm::vec2(0.5f), layout.pixelsPerUnit);
            }
            renderer.style.size.reset();
            piece->PrepareToGame();
            transform.SetLocalScale(glm::vec3(layout.pieceScale, 0));
            glm::vec3 half = RendererBounds::Of(renderer).extents;
            transform.SetPosition({left.x + half.x + 2 * half.x * static_cast<float>(column),
                                   top.y - half.y - 2 * half.y * static_cast<float>(row), 0});
            FillPiece(sourceRenderer, *piece, {column, row});
            // Cut once and then only drawn: the GPU's copy is enough.
            renderer.sprite->SourceTexture()->DropPixels();
            pieces.push_back(piece);
        }
    }
    return pieces;
}

void SquarePuzzleGenerator::FillPiece(engine::SpriteRenderer& sourceRenderer, BasePuzzlePiece& piece, glm::ivec2 cell) {
    auto layout = Measure(sourceRenderer, glm::ivec2(1));
    auto& texture = *piece.MainSprite().sprite->SourceTexture();
    auto origin = TexelOrigin(layout.picture, layout.textureSize, RendererBounds::Of(piece.MainSprite()).Min());
    auto block = ReadBlock(*layout.sprite->SourceTexture(), origin, texture.Size());
    for (int y = 0; y < block.Height(); ++y)
        for (int x = 0; x < block.Width(); ++x)
            if (IsFrame(x, y, block.Size())) block.Set(x, y, glm::u8vec4(0));
    texture.Replace(std::move(block));
}

}  // namespace games::puzzle
