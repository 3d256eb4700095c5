#pragma once
// Jigsaw pieces: before the pieces are cut, a randomly turned tab is laid across every inner edge
// between two cells. The tab's shape is cut out of one of the two pieces and the same pixels are
// attached to the other as a protruding tab. A mask is one tab shape stretched over a cell, its
// opaque part touching the mask's right edge (the tab of a cell given to its right-hand
// neighbour); it is turned for the other directions. Tabs line up with the pieces when the picture
// is drawn at its own scale and the cells are square.

#include "engine/core/random.hpp"
#include "engine/data/asset_ref.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

#include <map>
#include <optional>

namespace games::puzzle {

class FiguredPuzzleGenerator final : public ProceduralPuzzleGenerator {
public:
    static void Fields(engine::FieldTable<FiguredPuzzleGenerator>& t);

    // Undoes a generation: the generator's scale back to 1, every pattern and joint destroyed.
    // Each new generation must follow one.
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
    std::vector<BasePuzzlePiece*> GeneratePieces(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) override;
    void FillPiece(engine::SpriteRenderer& sourceRenderer, BasePuzzlePiece& piece, glm::ivec2 cell) override;
    void PreparePuzzleGeneration(engine::SpriteRenderer& sourceRenderer, glm::ivec2 cellsSize) override;

private:
    using JointMap = std::map<std::pair<int, int>, std::vector<engine::Handle<engine::SpriteRenderer>>>;
    engine::SpriteRenderer& NewJointObject();
    void LayJoint(engine::SpriteRenderer& sourceRenderer, const Layout& layout, glm::ivec2 losing, glm::ivec2 gaining,
                  float angle);
    void FillJoint(engine::SpriteRenderer& sourceRenderer, engine::SpriteRenderer& joint,
                   engine::SpriteRenderer& pattern);
    static void AppendJointDataMap(JointMap& map, glm::ivec2 cell, engine::SpriteRenderer& joint);
    engine::Random& Random();

    std::vector<engine::Handle<engine::SpriteRenderer>> _jointPatterns;
    JointMap _jointsToExclude;
    JointMap _jointsToInclude;
    std::optional<engine::Random> _random;
};

}  // namespace games::puzzle
