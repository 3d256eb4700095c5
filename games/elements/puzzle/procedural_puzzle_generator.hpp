#pragma once
// Cuts a picture into a grid of puzzle pieces: one pooled piece a cell, each with a texture of
// one cell's size, laid out exactly over the picture; a subclass fills each piece's pixels.
// Cells are (column, row), column 0 at the picture's left and row 0 at its top.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace games::puzzle {

// A sprite renderer's place in the world (the picture is not rotated): centre and half-size.
struct RendererBounds {
    glm::vec3 centre{0};
    glm::vec3 extents{0};
    glm::vec3 Min() const { return centre - extents; }
    glm::vec3 Max() const { return centre + extents; }
    static RendererBounds Of(const engine::SpriteRenderer& renderer);
};

class ProceduralPuzzleGenerator : public engine::Component {
public:
    static void Fields(engine::FieldTable<ProceduralPuzzleGenerator>& t);

    // Pieces in row-major order from the top-left cell. Throws std::invalid_argument when the
    // piece template is no puzzle piece, the grid is empty or larger than the picture in pixels,
    // or the picture has no readable sprite; std::bad_cast when a piece is not a T.
    template <class T>
    std::vector<T*> Generate(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) {
        std::vector<T*> typed;
        for (auto* piece : GeneratePieces(sourceRenderer, cellsSize)) {
            auto* cast = dynamic_cast<T*>(piece);
            if (!cast) throw std::bad_cast();
            typed.push_back(cast);
        }
        return typed;
    }

    engine::Handle<BasePuzzlePiece> _puzzlePiece;
    int puzzlesBorder = 2;  // pixels of transparent frame around every piece
    engine::Handle<engine::SceneObject> piecesPoolContainer;

    // The picture's texel where a rectangle lying on it begins.
    static glm::ivec2 TexelOrigin(const RendererBounds& picture, glm::ivec2 textureSize, glm::vec3 rectangleMin);

protected:
    // Lets go of the pool while its pieces, destroyed with the scene, can still be told apart.
    void OnDestroyed() override;
    virtual std::vector<BasePuzzlePiece*> GeneratePieces(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize);
    virtual void FillPiece(engine::SpriteRenderer& sourceRenderer, BasePuzzlePiece& piece, glm::ivec2 cell) = 0;
    virtual void PreparePuzzleGeneration(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) {}

    // The picture's measures for a grid.
    struct Layout {
        RendererBounds picture;
        engine::Ref<engine::Sprite> sprite;
        glm::ivec2 textureSize{0};
        glm::ivec2 pieceSize{0};  // pixels of one cell
        glm::vec2 pieceScale{1};
        float pixelsPerUnit = 100;
    };
    static Layout Measure(const engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize);
    // The source pixels of a block, premultiplied, row-major from its bottom left; outside the
    // picture they are transparent.
    static engine::Image ReadBlock(const engine::Texture& texture, glm::ivec2 origin, glm::ivec2 size);
    bool IsFrame(int x, int y, glm::ivec2 size) const;

private:
    std::unique_ptr<foundation::PoolFactory> _itemsFactory;
};

class SquarePuzzleGenerator final : public ProceduralPuzzleGenerator {
public:
    static void Fields(engine::FieldTable<SquarePuzzleGenerator>& t);

protected:
    void FillPiece(engine::SpriteRenderer& sourceRenderer, BasePuzzlePiece& piece, glm::ivec2 cell) override;
};

}  // namespace games::puzzle
