#pragma once
// Jigsaw pieces: before the pieces are cut, a randomly turned tab is laid across every inner edge
// between two cells. The tab's shape is cut out of one of the two pieces and the same pixels are
// attached to the other as a protruding tab. A mask is one tab shape stretched over a cell, its
// opaque part touching the mask's right edge (the tab of a cell given to its right-hand
// neighbour); it is turned for the other directions. A tab's texture holds only the rectangle
// around its shape. Tabs line up with the pieces when the picture is drawn at its own scale and
// the cells are square.

#include "engine/core/random.hpp"
#include "engine/data/asset_ref.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

#include <array>
#include <map>
#include <optional>

namespace games::puzzle {

class FiguredPuzzleGenerator final : public ProceduralPuzzleGenerator {
public:
    static void Fields(engine::FieldTable<FiguredPuzzleGenerator>& t);

    // Undoes a generation: the generator's scale back to 1, every joint destroyed, a generation
    // still building given up. Each new generation must follow one.
    void ResetState();
    void ExcludeJoint(glm::ivec2 cell, engine::SpriteRenderer& joint);
    void IncludeJoint(glm::ivec2 cell, engine::SpriteRenderer& joint);
    // Draws the tabs' shapes and directions; the engine's shared generator unless one is set.
    void SetRandom(engine::Random random) { _random = random; }

    const std::map<std::pair<int, int>, std::vector<engine::Handle<engine::SpriteRenderer>>>& JointsToExclude() const {
        return _jointsToExclude;
    }
    const std::map<std::pair<int, int>, std::vector<engine::Handle<engine::SpriteRenderer>>>& JointsToInclude() const {
        return _jointsToInclude;
    }

    float _puzzleInitialScale = 0.65f;
    std::vector<engine::AssetRef<engine::Sprite>> _jointMasks;  // the tab shapes, by picture name
    engine::Handle<engine::SpriteRenderer> _jointRendererOrigin;

protected:
    std::unique_ptr<Cut> PlanCut(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) override;
    size_t ExtraCount(const Cut& cut) const override;
    glm::ivec2 BuildExtra(Cut& cut, size_t index) override;
    void FinishPiece(Cut& cut, BasePuzzlePiece& piece, glm::ivec2 cell) override;
    void FinishCut(Cut& cut) override;
    glm::vec3 ScaleOnceCut() const override { return glm::vec3(_puzzleInitialScale); }

private:
    using JointMap = std::map<std::pair<int, int>, std::vector<engine::Handle<engine::SpriteRenderer>>>;

    // The ways a tab can point, in quarter turns counter-clockwise from the right.
    static constexpr int Turns = 4;

    // The cut with its tabs: the masks, each turned every way and cropped to its shape, and one tab
    // an inner edge.
    struct TabbedCut final : Cut {
        struct Shape {
            engine::Image alpha;   // the turned mask within its rectangle
            glm::ivec2 origin{0};  // the rectangle's corner within the cell
        };
        struct Tab {
            glm::ivec2 losing{0};
            glm::ivec2 gaining{0};
            size_t mask = 0;
            int turn = 0;
            engine::Image pixels;  // the picture under the shape, within the shape's rectangle
            glm::ivec2 origin{0};  // the rectangle's corner within the losing cell
        };

        // The tabs' shapes and pixels, then the pieces, then the outlines.
        int PixelSteps() const override { return 3; }
        void MakePixelsStep(int step) override;
        void ShapePiece(int index, engine::Image& pixels) const override;
        // Darkens a rim along the outline of the piece at `index` with the tabs it gains, on the
        // piece's pixels and on those tabs': one outline, none across a tab's neck.
        void OutlinePiece(int index);

        std::vector<engine::Image> masks;  // as authored
        std::vector<std::array<Shape, Turns>> shapes;
        std::vector<Tab> tabs;
    };

    engine::SpriteRenderer& NewJointObject();
    static void AppendJointDataMap(JointMap& map, glm::ivec2 cell, engine::SpriteRenderer& joint);
    engine::Random& Random();

    JointMap _jointsToExclude;
    JointMap _jointsToInclude;
    std::optional<engine::Random> _random;
};

}  // namespace games::puzzle
