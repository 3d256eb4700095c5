/*
 * Keeps one tinted copy of each jigsaw piece lying on its slot and shows it on demand. Initialize
 * builds the copies hidden, ActivateHint shows the one belonging to a piece, and HideAllHints
 * hides them again. The list serves for going through the copies and the map for finding one by
 * its piece; both are filled and emptied together.
 */
#include "games/funny_puzzles/puzzle_hint_controller.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"

namespace games::funny_puzzles {

void PuzzleHintController::Fields(engine::FieldTable<PuzzleHintController>& t) {
    t.Add("container", &PuzzleHintController::_container).Required();
    t.Add("color", &PuzzleHintController::_color).AsColor();
    t.Add("material", &PuzzleHintController::_material);
}

// The map is keyed by the pieces' addresses. It has to be emptied with the level, or a new piece
// at a reused address could find an old silhouette.
void PuzzleHintController::Clear() {
    for (auto& hint : _puzzleHintPieces)
        if (hint) hint->Owner().Destroy();
    _puzzleHintPieces.clear();
    _puzzleToHintMap.clear();
}

// The pieces must still lie on their slots, because their present positions become those of the
// silhouettes.
void PuzzleHintController::Initialize(const std::vector<engine::Handle<SimplePuzzlePiece>>& puzzlePieces) {
    Clear();
    for (const auto& piece : puzzlePieces) {
        if (!piece) continue;
        auto& copy = engine::CloneSceneObject(piece->Owner(), _container.TryGet());
        auto& hint = copy.RequireComponent<SimplePuzzlePiece>();
        // A silhouette is only shown: it never takes a touch meant for the pieces.
        for (auto* collider : copy.GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(false);
        hint.SetColor(_color);
        hint.SetMaterial(_material);
        copy.GetTransform().SetPosition(piece->GetTransform().Position());
        // The silhouette shows the slot, so it is straight and at full scale whatever the piece's
        // own rotation and scale are.
        copy.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        copy.GetTransform().SetLocalScale(glm::vec3(1));
        copy.SetActive(false);
        _puzzleHintPieces.emplace_back(&hint);
        _puzzleToHintMap[piece.TryGet()] = &hint;
    }
}

void PuzzleHintController::HideAllHints() {
    for (auto& hint : _puzzleHintPieces)
        if (hint) hint->Owner().SetActive(false);
}

// Other silhouettes stay as they are; whoever changes to another piece calls HideAllHints first.
void PuzzleHintController::ActivateHint(const SimplePuzzlePiece& piece) {
    if (auto* hint = HintOf(piece)) hint->Owner().SetActive(true);
}

SimplePuzzlePiece* PuzzleHintController::HintOf(const SimplePuzzlePiece& piece) const {
    auto found = _puzzleToHintMap.find(&piece);
    return found == _puzzleToHintMap.end() ? nullptr : found->second.TryGet();
}

}  // namespace games::funny_puzzles
