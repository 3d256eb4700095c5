/*
 * Gives a jigsaw piece its two states beyond plain dragging: waiting, shrunk to a set size, and
 * installed, fixed on its slot. PrepareToGame works out the waiting scale and has to run before
 * ScaleToTargetSizeInField, which would otherwise use a scale of 1. InstallPieceCompletely ends
 * the piece's play.
 */
#include "games/funny_puzzles/simple_puzzle_piece.hpp"

#include "engine/scene/scene_object.hpp"

#include <utility>

namespace games::funny_puzzles {

void SimplePuzzlePiece::Fields(engine::FieldTable<SimplePuzzlePiece>& t) {
    t.Inherit<puzzle::DraggablePuzzlePiece>();
    t.Add("targetSizeInField", &SimplePuzzlePiece::_targetSizeInField);
}

void SimplePuzzlePiece::PrepareToGame() {
    MainSprite().style.tint = glm::vec4(1);
    DraggablePuzzlePiece::PrepareToGame();
    // The scale is the wanted size over the real one: a piece 2 wide that is to wait 1 wide gets
    // 0.5. A side of zero length keeps 1 rather than being divided by.
    glm::vec2 size = Collider ? Collider->Size() : Size();
    _objectsScaleInField =
        glm::vec2(size.x > 0 ? _targetSizeInField.x / size.x : 1, size.y > 0 ? _targetSizeInField.y / size.y : 1);
}

void SimplePuzzlePiece::ResetObject() {
    // The scale is kept across the base's reset, so a piece that is shrunk or still shrinking
    // doesn't jump to another size.
    glm::vec3 scale = GetTransform().LocalScale();
    DraggablePuzzlePiece::ResetObject();
    GetTransform().SetLocalScale(scale);
}

void SimplePuzzlePiece::InstallPieceCompletely() {
    if (IsPieceInstalled) return;
    IsPieceInstalled = true;
    GetTransform().SetPosition(TargetPosition);
    GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    SetInteractive(false);
    // Calls the base's reset by name, passing over the dragging one and the override above, whose
    // work is to send a piece back to its waiting place.
    BasePuzzlePiece::ResetObject();
}

void SimplePuzzlePiece::SetColor(glm::vec4 color) {
    for (auto* renderer : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) renderer->style.tint = color;
}

void SimplePuzzlePiece::SetMaterial(const engine::Material& material) {
    for (auto* renderer : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) renderer->material = material;
}

void SimplePuzzlePiece::ScaleToTargetSizeInField(std::function<void()> onComplete) {
    Scale(GetTransform().LocalScale(), glm::vec3(_objectsScaleInField, 0), WaitingScaleSeconds, std::move(onComplete));
}

}  // namespace games::funny_puzzles
