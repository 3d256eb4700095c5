#include "games/funny_puzzles/jigsaw_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/texture_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::funny_puzzles {
void JigsawController::Fields(engine::FieldTable<JigsawController>& t) {
    t.Inherit<puzzle::PuzzleController<SimplePuzzlePiece, puzzle::FiguredPuzzleGenerator>>();
    t.Add("sourceImageOverlay", &JigsawController::_sourceImageOverlay).Required();
    t.Add("sourceImageOverlayAlpha", &JigsawController::_sourceImageOverlayAlpha);
    t.Add("minPuzzleRotation", &JigsawController::_minPuzzleRotation);
    t.Add("maxPuzzleRotation", &JigsawController::_maxPuzzleRotation);
    t.Add("puzzlePositions", &JigsawController::_puzzlePositions).Required();
    t.Add("areaOverlapPercentageToPlacePiece", &JigsawController::_areaOverlapPercentageToPlacePiece);
    t.Add("distanceToShowPuzzleHint", &JigsawController::_distanceToShowPuzzleHint);
    t.Add("hintController", &JigsawController::_hintController).Required();
    t.Add("liftedPieces", &JigsawController::_liftedPieces);
    t.Add("rightScreenBoundOffset", &JigsawController::_rightScreenBoundOffset);
    t.Add("verticalScreenBoundsOffset", &JigsawController::_verticalScreenBoundsOffset);
    t.Add("puzzleFieldOffset", &JigsawController::_puzzleFieldOffset);
}

void JigsawController::Initialize() {
    _sourceImageBasePosition = _sourceImage->GetTransform().Position();
    _sourceImageBaseScale = _sourceImage->GetTransform().LocalScale();
}

engine::Task<> JigsawController::CreatePuzzleAsync(engine::Ref<engine::Texture> puzzleTexture,
                                                   DifficultyType difficultyType) {
    co_await CutPuzzleAsync(std::move(puzzleTexture), difficultyType);
    OfferPieces();
}

engine::Task<> JigsawController::CutPuzzleAsync(engine::Ref<engine::Texture> puzzleTexture,
                                                DifficultyType difficultyType) {
    _offered = false;
    SelectDifficulty(difficultyType, "jigsaw");
    _activePuzzles.clear();
    _activePuzzles.reserve(static_cast<size_t>(std::max(0, _currentDifficultySettings.ItemsCountInBar)));
    _puzzlePieces.clear();

    // A square picture is cut and drawn as it is; another by the square from its middle.
    bool isSquare = puzzleTexture->Width() == puzzleTexture->Height();
    auto square = isSquare ? puzzleTexture : foundation::TextureExtensions::TextureToSquareTexture2D(*puzzleTexture);
    // The cutter lays the pieces out over the picture at its full size and only then shrinks it
    // into the board: the picture and its tint stay hidden meanwhile, rather than shown larger
    // than the board for the frames of the cut.
    SetPictureShown(false);
    co_await ShowAndCutAsync(square);
    SetPictureShown(true);
    glm::ivec2 cells = _currentDifficultySettings.Cells();
    // Cut: the square made for it is only drawn from now on.
    if (!isSquare) square->DropPixels();
    _hintController->Initialize(_puzzlePieces);
    for (auto& piece : _puzzlePieces) piece->Owner().SetActive(false);
    for (auto& piece : _puzzlePieces) piece->TargetPosition = piece->GetTransform().Position();

    // The corners first, so that the child builds the frame; the rest in any order.
    int count = static_cast<int>(_puzzlePieces.size());
    std::vector<int> corners{0, cells.x - 1, count - cells.x, count - 1};
    std::vector<engine::Handle<SimplePuzzlePiece>> rest;
    for (int i = 0; i < count; ++i)
        if (std::find(corners.begin(), corners.end(), i) == corners.end())
            rest.push_back(_puzzlePieces[static_cast<size_t>(i)]);
    foundation::ListExtensions::Shuffle(rest);
    _puzzlePiecesQueue.clear();
    for (int corner : corners) {
        const auto& piece = _puzzlePieces.at(static_cast<size_t>(corner));
        if (std::find(_puzzlePiecesQueue.begin(), _puzzlePiecesQueue.end(), piece) == _puzzlePiecesQueue.end())
            _puzzlePiecesQueue.push_back(piece);
    }
    for (auto& piece : rest) _puzzlePiecesQueue.push_back(piece);
}

bool JigsawController::WaitsToOffer() const noexcept { return !_offered && !_puzzlePieces.empty(); }

void JigsawController::OfferPieces() {
    if (!WaitsToOffer()) throw std::logic_error("The jigsaw has no cut picture to offer the pieces of");
    _offered = true;
    auto positions = _puzzlePositions;
    foundation::ListExtensions::Shuffle(positions);
    for (auto& position : positions) {
        auto& piece = TakeNextQueued();
        PlacePuzzlePiece(piece, position->GetTransform().Position());
        _activePuzzles.emplace_back(&piece);
    }
    SetOverlayAlpha(_sourceImageOverlayAlpha);
}

SimplePuzzlePiece& JigsawController::TakeNextQueued() {
    if (_puzzlePiecesQueue.empty())
        throw std::logic_error("The jigsaw has more waiting places than pieces: give its level more pieces");
    auto piece = _puzzlePiecesQueue.front();
    _puzzlePiecesQueue.pop_front();
    return *piece;
}

void JigsawController::PlacePuzzlePiece(SimplePuzzlePiece& piece, glm::vec3 position) {
    piece.Owner().SetActive(true);
    piece.GetTransform().SetPosition(position);
    float tilt = foundation::PelloRandom::Range(_minPuzzleRotation, _maxPuzzleRotation);
    if (foundation::PelloRandom::Range01() <= 0.5f) tilt = -tilt;
    piece.GetTransform().SetRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1)));
    piece.PrepareToGame();
    // It shrinks into its place apart from the board's kept picture, which would otherwise be
    // drawn again every frame of it, and is laid among the pieces once it has, unless a child took
    // it meanwhile: then it rests with the child's piece.
    Lift(piece);
    engine::Handle<JigsawController> self(this);
    engine::Handle<SimplePuzzlePiece> placed(&piece);
    piece.ScaleToTargetSizeInField([self, placed] {
        if (self && placed && self->_carried != placed) self->LayPiece(*placed.TryGet());
    });
}

float JigsawController::GetOverlapPuzzlePieceAreaWithPlaceTarget(const SimplePuzzlePiece& piece) const {
    glm::vec2 size = piece.Size();
    glm::vec2 at(piece.GetTransform().Position());
    glm::vec2 slot(piece.TargetPosition);
    glm::vec2 overlap = size - glm::abs(at - slot);
    return std::max(0.0f, overlap.x) * std::max(0.0f, overlap.y);
}

bool JigsawController::IsPieceNearSlot(SimplePuzzlePiece* piece) {
    if (!piece) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "You are trying to check null puzzle piece");
        return false;
    }
    if (piece->IsPieceInstalled) return false;
    _lastTouchedPuzzle = piece;
    glm::vec2 size = piece->Size();
    // Measured against the square of the diagonal, so a threshold above one half never snaps.
    return GetOverlapPuzzlePieceAreaWithPlaceTarget(*piece) >=
           _areaOverlapPercentageToPlacePiece * (size.x * size.x + size.y * size.y);
}

void JigsawController::InstallPuzzlePiece(SimplePuzzlePiece* piece) {
    if (!piece) return;
    LayPiece(*piece);
    engine::Handle<SimplePuzzlePiece> installed(piece);
    piece->InstallPieceCompletely();
    HideAllHints();
    std::erase(_activePuzzles, installed);
    if (_lastTouchedPuzzle == installed) _lastTouchedPuzzle = {};
    if (!_puzzlePiecesQueue.empty()) {
        auto& next = TakeNextQueued();
        PlacePuzzlePiece(next, piece->StartPosition);
        _activePuzzles.emplace_back(&next);
    }
    CompleteWhenAllInstalled();
}

void JigsawController::LiftPiece(SimplePuzzlePiece& piece) {
    _carried = &piece;
    Lift(piece);
}

void JigsawController::Lift(SimplePuzzlePiece& piece) {
    auto* pieces = _puzzleGenerator ? _puzzleGenerator->piecesPoolContainer.TryGet() : nullptr;
    if (!_liftedPieces || !pieces || piece.Owner().Parent() != pieces) return;
    // Where the pieces stand, so that the piece's local pose, which its tweens move, stays the same.
    const auto& from = pieces->GetTransform();
    auto& lifted = _liftedPieces->GetTransform();
    lifted.SetPosition(from.Position());
    lifted.SetRotation(from.Rotation());
    lifted.SetLocalScale(from.LossyScale());
    piece.Owner().SetParent(_liftedPieces.TryGet(), true);
}

void JigsawController::LayPiece(SimplePuzzlePiece& piece) {
    if (_carried.TryGet() == &piece) _carried = {};
    auto* pieces = _puzzleGenerator ? _puzzleGenerator->piecesPoolContainer.TryGet() : nullptr;
    if (!_liftedPieces || !pieces || piece.Owner().Parent() != _liftedPieces.TryGet()) return;
    piece.Owner().SetParent(pieces, true);
}

void JigsawController::TryToShowPuzzleHint(const SimplePuzzlePiece& piece) {
    glm::vec3 offset = piece.GetTransform().Position() - piece.TargetPosition;
    if (glm::dot(offset, offset) > _distanceToShowPuzzleHint)
        HideAllHints();
    else
        _hintController->ActivateHint(piece);
}

void JigsawController::HideAllHints() {
    if (_hintController) _hintController->HideAllHints();
}

SimplePuzzlePiece* JigsawController::GetHelpedPuzzlePiece() const {
    if (_lastTouchedPuzzle && !_lastTouchedPuzzle->IsPieceInstalled) return _lastTouchedPuzzle.TryGet();
    for (const auto& piece : _activePuzzles)
        if (piece && !piece->IsPieceInstalled) return piece.TryGet();
    return nullptr;
}

engine::Task<> JigsawController::ShowCompletedPuzzleAsync() {
    auto& picture = _sourceImage->Owner();
    for (auto& piece : _puzzlePieces)
        if (piece) piece->Owner().SetParent(&picture, true);
    if (_sourceImageCompleteTween) _sourceImageCompleteTween->Kill();
    SetOverlayAlpha(0);
    // It moves and grows apart from the board's kept picture, which would otherwise be drawn again
    // every frame of it, and is laid back once it rests.
    LiftPicture();
    auto& transform = picture.GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    // Back to the middle of its frame, wherever the pieces were carried.
    sequence->Append(engine::DoMove(transform, _sourceImageBasePosition, CompleteMoveSeconds));
    auto grow = engine::DoScale(transform, transform.LocalScale() * _sourceImageScaleFactor, CompleteScaleSeconds);
    grow->SetEase(engine::Ease::OutBack);
    sequence->Join(grow);
    sequence->SetTarget(picture);
    _sourceImageCompleteTween = sequence;
    co_await *sequence;
    LayPicture();
}

void JigsawController::LiftPicture() {
    auto& picture = _sourceImage->Owner();
    auto* puzzle = picture.Parent();
    if (!_liftedPieces || !puzzle || puzzle == _liftedPieces.TryGet()) return;
    _pictureParent = puzzle;
    // Where the puzzle stands, so that the picture's local pose, which its tweens move, stays the same.
    const auto& from = puzzle->GetTransform();
    auto& lifted = _liftedPieces->GetTransform();
    lifted.SetPosition(from.Position());
    lifted.SetRotation(from.Rotation());
    lifted.SetLocalScale(from.LossyScale());
    picture.SetParent(_liftedPieces.TryGet(), true);
}

void JigsawController::LayPicture() {
    auto& picture = _sourceImage->Owner();
    if (!_pictureParent || picture.Parent() != _liftedPieces.TryGet()) return;
    picture.SetParent(_pictureParent.TryGet(), true);
    _pictureParent = {};
}

void JigsawController::ResetState() {
    for (auto& piece : _puzzlePieces)
        if (piece) piece->Owner().Destroy();
    _puzzlePieces.clear();
    _offered = false;
    if (_hintController) _hintController->Clear();
    _activePuzzles.clear();
    _puzzlePiecesQueue.clear();
    _lastTouchedPuzzle = {};
    _carried = {};
    _puzzleGenerator->ResetState();
    if (_sourceImageCompleteTween) _sourceImageCompleteTween->Kill();
    _sourceImageCompleteTween = {};
    LayPicture();
    // Back to the scale of the set-up rather than divided by the growth: a level restarted before
    // its completion (a change of difficulty) never grew.
    auto& transform = _sourceImage->GetTransform();
    transform.SetLocalScale(_sourceImageBaseScale);
    transform.SetPosition(_sourceImageBasePosition);
    _sourceImageOverlay->GetTransform().SetPosition(_sourceImageBasePosition);
    SetPictureShown(true);
    ReleasePicture();
}

void JigsawController::Dispose() {
    if (_sourceImageCompleteTween) _sourceImageCompleteTween->Kill();
    _sourceImageCompleteTween = {};
}

void JigsawController::OnDestroyed() {
    Dispose();
    engine::Component::OnDestroyed();
}

void JigsawController::SetPictureShown(bool shown) {
    _sourceImage->SetEnabled(shown);
    if (_sourceImageOverlay) _sourceImageOverlay->SetEnabled(shown);
}

void JigsawController::SetOverlayAlpha(float alpha) {
    if (_sourceImageOverlay) _sourceImageOverlay->style.tint.a = alpha;
}

}  // namespace games::funny_puzzles
