#pragma once
// The jigsaw of one level, on the puzzles' shared board: the picture squared and cut into pieces
// that sit exactly on their slots, the order in which the pieces are offered (the four corners first), the tilted
// pieces waiting in their places, the drop test, installing, refilling the freed place, and the completion.

#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/puzzle/figured_puzzle_generator.hpp"
#include "games/elements/puzzle/puzzle_controller.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/funny_puzzles/puzzle_hint_controller.hpp"
#include "games/funny_puzzles/simple_puzzle_piece.hpp"

#include <deque>
#include <vector>

namespace games::funny_puzzles {

class JigsawController final : public puzzle::PuzzleController<SimplePuzzlePiece, puzzle::FiguredPuzzleGenerator> {
public:
    // Seconds of the completed picture's move to the middle, and of its growth.
    static constexpr float CompleteMoveSeconds = 0.5f;
    static constexpr float CompleteScaleSeconds = 1.0f;

    static void Fields(engine::FieldTable<JigsawController>& t);

    // Records where the picture lies; once a scene.
    void Initialize();
    // Builds a level over a few frames (the picture is cut on worker threads): throws
    // std::invalid_argument when no settings are for the difficulty, and std::logic_error when
    // there are more waiting places than pieces.
    engine::Task<> CreatePuzzleAsync(engine::Ref<engine::Texture> puzzleTexture, DifficultyType difficultyType);
    // The two halves of it: the cut, which leaves every piece hidden on its slot (it may run under
    // a transition's cover), and the offer of the first pieces in the waiting places, which
    // throws std::logic_error when no cut waits for it.
    engine::Task<> CutPuzzleAsync(engine::Ref<engine::Texture> puzzleTexture, DifficultyType difficultyType);
    void OfferPieces();
    // Whether a cut waits for its pieces to be offered.
    bool WaitsToOffer() const noexcept;
    // Whether a dropped piece overlaps its slot enough to snap; remembers it as the last touched.
    bool IsPieceNearSlot(SimplePuzzlePiece* piece);
    // The area shared by the piece's rectangle where it is and the same rectangle on its slot.
    float GetOverlapPuzzlePieceAreaWithPlaceTarget(const SimplePuzzlePiece& piece) const;
    void InstallPuzzlePiece(SimplePuzzlePiece* piece);
    // Puts a piece, tilted and shrunk, into a waiting place: lifted while it shrinks (LiftPiece).
    void PlacePuzzlePiece(SimplePuzzlePiece& piece, glm::vec3 position);
    // The piece's silhouette when it is near its slot, else none.
    void TryToShowPuzzleHint(const SimplePuzzlePiece& piece);
    void HideAllHints();
    // The last touched piece unless installed, else the first waiting one, else null.
    SimplePuzzlePiece* GetHelpedPuzzlePiece() const;
    // The pieces join the picture, which moves to the middle and grows.
    engine::Task<> ShowCompletedPuzzleAsync();
    // A piece in the child's hands, or flying back, stands under `liftedPieces` where it was, so
    // that the still board's kept picture is not drawn again every frame it moves; laid back among
    // the pieces once it rests. Without `liftedPieces` both leave it where it is. LiftPiece is the
    // child's grab: the piece stays lifted until it is laid again.
    void LiftPiece(SimplePuzzlePiece& piece);
    void LayPiece(SimplePuzzlePiece& piece);
    // Undoes the level: pieces and their tabs gone, the picture back where and as large as it was.
    void ResetState();
    void Dispose();

    // For players and tests.
    const PieceList& ActivePuzzles() const noexcept { return _activePuzzles; }
    size_t QueuedCount() const noexcept { return _puzzlePiecesQueue.size(); }

    // Authored.
    float _sourceImageScaleFactor = 1.05f;
    engine::Handle<engine::SpriteRenderer> _sourceImageOverlay;
    float _sourceImageOverlayAlpha = 0.4f;
    float _minPuzzleRotation = 10;
    float _maxPuzzleRotation = 20;
    std::vector<engine::Handle<engine::SceneObject>> _puzzlePositions;
    float _areaOverlapPercentageToPlacePiece = 0.2f;
    float _distanceToShowPuzzleHint = 5;
    engine::Handle<PuzzleHintController> _hintController;
    // Outside the kept picture, drawn over it.
    engine::Handle<engine::SceneObject> _liftedPieces;
    // Kept for the layout of the field; nothing reads them.
    float _rightScreenBoundOffset = 1;
    float _verticalScreenBoundsOffset = 1.5f;
    float _puzzleFieldOffset = 1;

protected:
    void OnDestroyed() override;

private:
    SimplePuzzlePiece& TakeNextQueued();
    void Lift(SimplePuzzlePiece& piece);
    void SetOverlayAlpha(float alpha);
    void SetPictureShown(bool shown);
    // The finished puzzle stands under `liftedPieces` while it moves and grows, as a carried piece does.
    void LiftPicture();
    void LayPicture();

    engine::Handle<SimplePuzzlePiece> _lastTouchedPuzzle;
    // Grabbed by the child and not laid back yet.
    engine::Handle<SimplePuzzlePiece> _carried;
    std::deque<engine::Handle<SimplePuzzlePiece>> _puzzlePiecesQueue;
    PieceList _activePuzzles;
    glm::vec3 _sourceImageBasePosition{0};
    glm::vec3 _sourceImageBaseScale{1};
    engine::Ref<engine::Tween> _sourceImageCompleteTween;
    bool _offered = false;
    engine::Handle<engine::SceneObject> _pictureParent;  // the picture's own while it is lifted
};

}  // namespace games::funny_puzzles
