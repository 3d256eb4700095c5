#pragma once
// Cuts a picture into a grid of puzzle pieces: one pooled piece a cell, each with a texture of
// one cell's size, laid out exactly over the picture; a subclass shapes each piece's pixels.
// Cells are (column, row), column 0 at the picture's left and row 0 at its top.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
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
        for (auto* piece : GeneratePieces(sourceRenderer, cellsSize)) typed.push_back(&Typed<T>(*piece));
        return typed;
    }
    // The same without holding up a frame: the pixels are cut on worker threads while frames go on,
    // and the pieces' textures are made a few a frame. A new generation or ResetState before it
    // ends cancels it.
    template <class T>
    engine::Task<std::vector<engine::Handle<T>>> GenerateAsync(engine::Handle<engine::SpriteRenderer> sourceRenderer,
                                                               glm::ivec2 cellsSize) {
        auto pieces = co_await GeneratePiecesAsync(std::move(sourceRenderer), cellsSize);
        std::vector<engine::Handle<T>> typed;
        for (auto& piece : pieces) typed.emplace_back(&Typed<T>(piece.Get()));
        co_return typed;
    }

    // Ends a generation that is still building, so that nothing it makes outlives a reset.
    void CancelGeneration() noexcept { ++_generation; }

    engine::Handle<BasePuzzlePiece> _puzzlePiece;
    int puzzlesBorder = 2;  // pixels of transparent frame around every piece
    engine::Handle<engine::SceneObject> piecesPoolContainer;

    // The picture's texel where a rectangle lying on it begins.
    static glm::ivec2 TexelOrigin(const RendererBounds& picture, glm::ivec2 textureSize, glm::vec3 rectangleMin);

protected:
    // The picture's measures for a grid.
    struct Layout {
        RendererBounds picture;
        engine::Ref<engine::Sprite> sprite;
        glm::ivec2 textureSize{0};
        glm::ivec2 pieceSize{0};  // pixels of one cell
        glm::vec2 pieceScale{1};
        float pixelsPerUnit = 100;
    };

    // One cut of a picture. It is planned on the main thread, its pixels are made in steps on the
    // main thread, each shared among worker threads (which touch only the cut's own data and the
    // picture's pixels), and its objects are built on the main thread again.
    struct Cut {
        virtual ~Cut() = default;
        // Main thread: the pixels of every piece, in steps that may be taken a frame apart
        // (MakePixels takes them all in turn). The step that cuts the pieces lets the picture go.
        virtual int PixelSteps() const { return 1; }
        virtual void MakePixelsStep(int step);
        void MakePixels() {
            for (int step = 0; step < PixelSteps(); ++step) MakePixelsStep(step);
        }
        // Any thread: changes a piece's pixels after they are read and framed.
        virtual void ShapePiece(int index, engine::Image& pixels) const {}
        // Main thread: the picture's pixels for a step, read in place where the texture has them
        // in memory (its decoded picture, waiting for its first draw), else from a copy made once:
        // the picture is not held twice for the cut. Asked again at each step, since the texture
        // may be drawn or changed between two.
        const engine::Image& Picture();

        Layout layout;  // read on the main thread only
        glm::ivec2 cells{1};
        int border = 0;
        engine::Ref<engine::Texture> source;  // the picture cut, until its pieces are
        engine::Image copy;                   // its pixels, when it had none in memory to read
        std::vector<glm::ivec2> origins;      // each piece's first texel on the picture, row-major
        std::vector<glm::vec3> centres;       // each piece's place in the world, row-major
        std::vector<engine::Image> pieces;
    };

    // Lets go of the pool while its pieces, destroyed with the scene, can still be told apart.
    void OnDestroyed() override;
    // Main thread: a new cut with the picture's pixels and the pieces' places.
    virtual std::unique_ptr<Cut> PlanCut(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize);
    // What every cut plans: the measures, the picture's pixels and the pieces' places.
    void Plan(Cut& cut, engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) const;
    // Main thread, once the pixels are made: what the cut adds besides its pieces, one at a time so
    // that they can be spread over frames, and what is done with a piece when it is made.
    virtual size_t ExtraCount(const Cut& cut) const { return 0; }
    // Returns the size of the texture it made.
    virtual glm::ivec2 BuildExtra(Cut& cut, size_t index) { return glm::ivec2(0); }
    virtual void FinishPiece(Cut& cut, BasePuzzlePiece& piece, glm::ivec2 cell) {}
    virtual void FinishCut(Cut& cut) {}
    // The generator's local scale once FinishCut has run, at which the picture is shown.
    virtual glm::vec3 ScaleOnceCut() const { return GetTransform().LocalScale(); }

    std::vector<BasePuzzlePiece*> GeneratePieces(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize);
    engine::Task<std::vector<engine::Handle<BasePuzzlePiece>>> GeneratePiecesAsync(
        engine::Handle<engine::SpriteRenderer> sourceRenderer, glm::ivec2 cellsSize);

    static Layout Measure(const engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize);
    // The source pixels of a block, premultiplied, row-major from its bottom left; outside the
    // picture they are transparent.
    static engine::Image ReadBlock(const engine::Image& pixels, glm::ivec2 origin, glm::ivec2 size);

private:
    template <class T>
    static T& Typed(BasePuzzlePiece& piece) {
        auto* cast = dynamic_cast<T*>(&piece);
        if (!cast) throw std::bad_cast();
        return *cast;
    }
    void SendPictureAhead(const engine::SpriteRenderer& sourceRenderer, const Cut& cut);
    BasePuzzlePiece& BuildPiece(Cut& cut, size_t index);
    void EnsurePool();

    std::unique_ptr<foundation::PoolFactory> _itemsFactory;
    uint64_t _generation = 0;
};

// Square pieces: each cell's pixels within a transparent frame.
class SquarePuzzleGenerator final : public ProceduralPuzzleGenerator {
public:
    static void Fields(engine::FieldTable<SquarePuzzleGenerator>& t);
};

}  // namespace games::puzzle
