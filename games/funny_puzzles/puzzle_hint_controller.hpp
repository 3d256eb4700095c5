#pragma once
// The slot silhouettes of the jigsaw: a tinted copy of each piece on its slot, shown while the
// piece is carried near it.

#include "engine/data/field_table.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"
#include "games/funny_puzzles/simple_puzzle_piece.hpp"

#include <map>
#include <vector>

namespace games::funny_puzzles {

class PuzzleHintController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PuzzleHintController>& t);

    // Makes one hidden silhouette a piece, on the piece's slot (where it lies now), under the
    // container; the silhouettes of an earlier level go.
    void Initialize(const std::vector<engine::Handle<SimplePuzzlePiece>>& puzzlePieces);
    // The silhouettes go, and with them their share of the pieces' pictures: a level's pieces are
    // let go with it rather than kept until the next level is cut.
    void Clear();
    void HideAllHints();
    // Shows the piece's silhouette; nothing for a piece it has none of.
    void ActivateHint(const SimplePuzzlePiece& piece);

    // For tests: the silhouette of a piece, or null.
    SimplePuzzlePiece* HintOf(const SimplePuzzlePiece& piece) const;

    engine::Handle<engine::SceneObject> _container;
    glm::vec4 _color{1};
    engine::Material _material;

private:
    std::vector<engine::Handle<SimplePuzzlePiece>> _puzzleHintPieces;
    std::map<const SimplePuzzlePiece*, engine::Handle<SimplePuzzlePiece>> _puzzleToHintMap;
};

}  // namespace games::funny_puzzles
