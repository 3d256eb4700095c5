#pragma once
// A jigsaw piece: it waits shrunk in a place beside the picture, is carried at its full size, and
// is installed on its slot, straight and untouchable.

#include "engine/render/material.hpp"
#include "games/elements/puzzle/base_puzzle_piece.hpp"

#include <functional>

namespace games::funny_puzzles {

class SimplePuzzlePiece final : public puzzle::DraggablePuzzlePiece {
public:
    // Seconds of the shrink into a waiting place.
    static constexpr float WaitingScaleSeconds = 0.1f;

    static void Fields(engine::FieldTable<SimplePuzzlePiece>& t);

    // White, touchable, not installed; records where it waits and the scale that gives it its
    // waiting size.
    void PrepareToGame() override;
    // Back to its waiting place and drawing orders at the scale it has.
    void ResetObject() override;
    // On its slot, straight, untouchable, at its drawing orders; nothing when already installed.
    void InstallPieceCompletely();
    void SetColor(glm::vec4 color);
    void SetMaterial(const engine::Material& material);
    // Shrinks to the waiting size, then calls `onComplete`; not while another scale animation runs.
    void ScaleToTargetSizeInField(std::function<void()> onComplete = {});

    // The piece's slot on the picture, in world units.
    glm::vec3 TargetPosition{0};
    // The size (x, y) of a waiting piece, in the units of its parent.
    glm::vec3 _targetSizeInField{1};
    glm::vec2 ObjectsScaleInField() const noexcept { return _objectsScaleInField; }

private:
    glm::vec2 _objectsScaleInField{1};
};

}  // namespace games::funny_puzzles
