/*
 * Runs one level of the jigsaw, from cutting the picture to showing it whole. CreatePuzzleAsync
 * cuts the picture, queues the pieces and lays out the first of them. A dropped piece is then
 * tested by IsPieceNearSlot and fixed by InstallPuzzlePiece, which draws a successor from the
 * queue and raises the completion event once the whole picture is installed. The state lies in
 * three collections: the level's pieces, those laid out and those still queued. Initialize has to
 * run first, because ResetState and the completion animation go back to what it records.
 */
#include "games/funny_puzzles/puzzle_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/engine_extensions/texture_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "games/framework/game_cancellation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::funny_puzzles {

void PuzzleController::PuzzleDifficultySettings::Fields(engine::FieldTable<PuzzleDifficultySettings>& t) {
    t.Add("difficulty", &PuzzleDifficultySettings::Difficulty).Required();
    t.Add("size", &PuzzleDifficultySettings::Size).Required();
    t.Add("itemsCountInBar", &PuzzleDifficultySettings::ItemsCountInBar);
}

// The size is held in floats, so it is rounded rather than cut off: 3.9999 gives 4 cells, not 3.
glm::ivec2 PuzzleController::PuzzleDifficultySettings::Cells() const { return glm::ivec2(glm::round(Size)); }

void PuzzleController::Fields(engine::FieldTable<PuzzleController>& t) {
    t.Add("imagePixelPerUnit", &PuzzleController::_imagePixelPerUnit);
    t.Add("sourceImage", &PuzzleController::_sourceImage).Required();
    t.Add("sourceImageOverlay", &PuzzleController::_sourceImageOverlay).Required();
    t.Add("sourceImageOverlayAlpha", &PuzzleController::_sourceImageOverlayAlpha);
    t.Add("puzzleGenerator", &PuzzleController::_puzzleGenerator).Required();
    t.Add("minPuzzleRotation", &PuzzleController::_minPuzzleRotation);
    t.Add("maxPuzzleRotation", &PuzzleController::_maxPuzzleRotation);
    t.Add("puzzlePositions", &PuzzleController::_puzzlePositions).Required();
    t.Add("areaOverlapPercentageToPlacePiece", &PuzzleController::_areaOverlapPercentageToPlacePiece);
    t.Add("difficultySettings", &PuzzleController::_difficultySettings).Required();
    t.Add("distanceToShowPuzzleHint", &PuzzleController::_distanceToShowPuzzleHint);
    t.Add("hintController", &PuzzleController::_hintController).Required();
    t.Add("rightScreenBoundOffset", &PuzzleController::_rightScreenBoundOffset);
    t.Add("verticalScreenBoundsOffset", &PuzzleController::_verticalScreenBoundsOffset);
    t.Add("puzzleFieldOffset", &PuzzleController::_puzzleFieldOffset);
}

// Call it while the picture still has its set-up position and scale, since later levels are put
// back to exactly these values.
void PuzzleController::Initialize() {
    _sourceImageBasePosition = _sourceImage->GetTransform().Position();
    _sourceImageBaseScale = _sourceImage->GetTransform().LocalScale();
    _puzzleSprites.clear();
}

// The level is ready only when the task ends: the pieces come from an awaited generator and the
// waiting places are filled after it. A difficulty without settings throws before the state of the
// present level is touched.
engine::Task<> PuzzleController::CreatePuzzleAsync(engine::Ref<engine::Texture> puzzleTexture,
                                                   DifficultyType difficultyType) {
    auto settings = std::find_if(_difficultySettings.begin(), _difficultySettings.end(),
                                 [difficultyType](const auto& entry) { return entry.Difficulty == difficultyType; });
    if (settings == _difficultySettings.end())
        throw std::invalid_argument(
            fmt::format("The jigsaw has no settings for the difficulty {}", engine::EnumName(difficultyType)));
    _currentDifficultySettings = *settings;

    // A square picture is cut and drawn as it is; another by the square from its middle.
    bool isSquare = puzzleTexture->Width() == puzzleTexture->Height();
    auto square = isSquare ? puzzleTexture : foundation::TextureExtensions::TextureToSquareTexture2D(*puzzleTexture);
    // The picture's size in the world follows from its pixels: 1024 pixels at 128 a unit are 8
    // units, before the transform's scale.
    auto sprite = engine::Sprite::Whole(square, glm::vec2(0.5f), static_cast<float>(_imagePixelPerUnit));
    _puzzleSprites.push_back(sprite);
    _sourceImage->sprite = sprite;
    _sourceImage->style.size.reset();

    _activePuzzles.clear();
    _activePuzzles.reserve(static_cast<size_t>(std::max(0, _currentDifficultySettings.ItemsCountInBar)));

    glm::ivec2 cells = _currentDifficultySettings.Cells();
    _puzzlePieces.clear();
    _puzzlePieces = co_await _puzzleGenerator->GenerateAsync<SimplePuzzlePiece>(_sourceImage, cells);
    // Cut: the square made for it is only drawn from now on.
    if (!isSquare) square->DropPixels();
    // The silhouettes take their places from the pieces, so they are made while each piece still
    // lies where it was cut.
    _hintController->Initialize(_puzzlePieces);
    for (auto& piece : _puzzlePieces) piece->Owner().SetActive(false);
    // The cut leaves a piece on its slot. The slot has to be noted before PlacePuzzlePiece moves
    // the piece away.
    for (auto& piece : _puzzlePieces) piece->TargetPosition = piece->GetTransform().Position();

    // The corners first, so that the child builds the frame; the rest in any order.
    int count = static_cast<int>(_puzzlePieces.size());
    // Pieces are counted row by row, cells.x to a row: 4 by 3 cells make 12 pieces with corners 0,
    // 3, 8 and 11. Another order from the generator would need other indices here.
    std::vector<int> corners{0, cells.x - 1, count - cells.x, count - 1};
    std::vector<engine::Handle<SimplePuzzlePiece>> rest;
    for (int i = 0; i < count; ++i)
        if (std::find(corners.begin(), corners.end(), i) == corners.end())
            rest.push_back(_puzzlePieces[static_cast<size_t>(i)]);
    foundation::ListExtensions::Shuffle(rest);
    _puzzlePiecesQueue.clear();
    for (int corner : corners) {
        const auto& piece = _puzzlePieces.at(static_cast<size_t>(corner));
        // With a single row or column corners coincide (4 by 1 gives 0, 3, 0, 3), and a piece
        // queued twice would be laid out twice.
        if (std::find(_puzzlePiecesQueue.begin(), _puzzlePiecesQueue.end(), piece) == _puzzlePiecesQueue.end())
            _puzzlePiecesQueue.push_back(piece);
    }
    for (auto& piece : rest) _puzzlePiecesQueue.push_back(piece);

    // A copy is shuffled, so the configured list of waiting places keeps its order from level to
    // level.
    auto positions = _puzzlePositions;
    foundation::ListExtensions::Shuffle(positions);
    for (auto& position : positions) {
        // One piece goes to each waiting place, so a level needs at least as many pieces as
        // places; TakeNextQueued throws otherwise.
        auto& piece = TakeNextQueued();
        PlacePuzzlePiece(piece, position->GetTransform().Position());
        _activePuzzles.emplace_back(&piece);
    }
    SetOverlayAlpha(_sourceImageOverlayAlpha);
}

// Removes the front piece for good: the caller has to place it and add it to the active ones. The
// handle is copied before the pop, which would destroy the queue's own.
SimplePuzzlePiece& PuzzleController::TakeNextQueued() {
    if (_puzzlePiecesQueue.empty())
        throw std::logic_error("The jigsaw has more waiting places than pieces: give its level more pieces");
    auto piece = _puzzlePiecesQueue.front();
    _puzzlePiecesQueue.pop_front();
    return *piece;
}

// The order matters: PrepareToGame records the waiting place, so the position is set before it,
// and it works out the waiting scale that ScaleToTargetSizeInField then uses.
void PuzzleController::PlacePuzzlePiece(SimplePuzzlePiece& piece, glm::vec3 position) {
    piece.Owner().SetActive(true);
    piece.GetTransform().SetPosition(position);
    // The range holds sizes of tilt and the toss picks the side: 5 to 15 gives a turn of 5 to 15
    // degrees either way.
    float tilt = foundation::PelloRandom::Range(_minPuzzleRotation, _maxPuzzleRotation);
    if (foundation::PelloRandom::Range01() <= 0.5f) tilt = -tilt;
    piece.GetTransform().SetRotation(glm::angleAxis(glm::radians(tilt), glm::vec3(0, 0, 1)));
    piece.PrepareToGame();
    piece.ScaleToTargetSizeInField();
}

// Treats piece and slot as upright boxes of the same size, ignoring the tilt. A 2 by 2 piece lying
// (0.5, 1) off its slot overlaps by 1.5 times 1, so 1.5. Each side is held at zero on its own,
// since two negative sides would multiply to a positive area.
float PuzzleController::GetOverlapPuzzlePieceAreaWithPlaceTarget(const SimplePuzzlePiece& piece) const {
    glm::vec2 size = piece.Size();
    glm::vec2 at(piece.GetTransform().Position());
    glm::vec2 slot(piece.TargetPosition);
    glm::vec2 overlap = size - glm::abs(at - slot);
    return std::max(0.0f, overlap.x) * std::max(0.0f, overlap.y);
}

// Besides answering, it remembers the piece as the last one touched, which GetHelpedPuzzlePiece
// prefers; this happens for a miss as well.
bool PuzzleController::IsPieceNearSlot(SimplePuzzlePiece* piece) {
    if (!piece) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "You are trying to check null puzzle piece");
        return false;
    }
    if (piece->IsPieceInstalled) return false;
    _lastTouchedPuzzle = piece;
    // For a 2 by 2 piece the squared diagonal is 8, so a threshold of 0.25 asks for an overlap of
    // 2: the piece may lie 1 unit off along one axis.
    glm::vec2 size = piece->Size();
    // Measured against the square of the diagonal, so a threshold above one half never snaps.
    return GetOverlapPuzzlePieceAreaWithPlaceTarget(*piece) >=
           _areaOverlapPercentageToPlacePiece * (size.x * size.x + size.y * size.y);
}

// Call it once for a piece, because each call draws a successor from the queue. It doesn't test
// the distance; that is left to the caller.
void PuzzleController::InstallPuzzlePiece(SimplePuzzlePiece* piece) {
    if (!piece) return;
    engine::Handle<SimplePuzzlePiece> installed(piece);
    piece->InstallPieceCompletely();
    HideAllHints();
    std::erase(_activePuzzles, installed);
    if (_lastTouchedPuzzle == installed) _lastTouchedPuzzle = {};
    if (!_puzzlePiecesQueue.empty()) {
        auto& next = TakeNextQueued();
        // The successor takes over the waiting place of the piece just installed, so the tray
        // stays full until the queue runs dry.
        PlacePuzzlePiece(next, piece->StartPosition);
        _activePuzzles.emplace_back(&next);
    }
    // A piece that no longer exists counts as not installed. The event comes last, when the lists
    // are up to date, and its handlers run before this call returns to the touch controller.
    bool all = std::all_of(_puzzlePieces.begin(), _puzzlePieces.end(),
                           [](const auto& each) { return each && each->IsPieceInstalled; });
    if (all) _completed.Raise();
}

void PuzzleController::TryToShowPuzzleHint(const SimplePuzzlePiece& piece) {
    glm::vec3 offset = piece.GetTransform().Position() - piece.TargetPosition;
    // The setting is compared with the squared distance, which saves a root: a value of 4 shows
    // the silhouette within 2 units of the slot.
    if (glm::dot(offset, offset) > _distanceToShowPuzzleHint)
        HideAllHints();
    else
        _hintController->ActivateHint(piece);
}

void PuzzleController::HideAllHints() {
    if (_hintController) _hintController->HideAllHints();
}

// Picks the piece for a hint to help with: the last one dropped if it is still loose, else the
// first loose one laid out. Null means that nothing laid out is left to install.
SimplePuzzlePiece* PuzzleController::GetHelpedPuzzlePiece() const {
    if (_lastTouchedPuzzle && !_lastTouchedPuzzle->IsPieceInstalled) return _lastTouchedPuzzle.TryGet();
    for (const auto& piece : _activePuzzles)
        if (piece && !piece->IsPieceInstalled) return piece.TryGet();
    return nullptr;
}

// The width of a cell in world units, taken from the first piece, or 0 while no level is cut.
float PuzzleController::GetCellSize() const {
    if (_puzzlePieces.empty() || !_puzzlePieces.front()) return 0;
    return _puzzlePieces.front()->Size().x * _sourceImage->GetTransform().LossyScale().x;
}

engine::Task<> PuzzleController::ShowCompletedPuzzleAsync() {
    auto& picture = _sourceImage->Owner();
    // The pieces become children of the picture so that they move and grow with it as one.
    for (auto& piece : _puzzlePieces)
        if (piece) piece->Owner().SetParent(&picture, true);
    if (_sourceImageCompleteTween) _sourceImageCompleteTween->Kill();
    SetOverlayAlpha(0);
    auto& transform = picture.GetTransform();
    auto sequence = engine::New<engine::Sequence>();
    // Back to the middle of its frame, wherever the pieces were carried.
    sequence->Append(engine::DoMove(transform, _sourceImageBasePosition, CompleteMoveSeconds));
    // The goal is worked out from the present scale, so a second run without ResetState between
    // would grow the picture further.
    auto grow = engine::DoScale(transform, transform.LocalScale() * _sourceImageScaleFactor, CompleteScaleSeconds);
    grow->SetEase(engine::Ease::OutBack);
    sequence->Join(grow);
    sequence->SetTarget(picture);
    _sourceImageCompleteTween = sequence;
    co_await sequence->AwaitCompletion(GameCancellationTokenSource::Token());
}

// Undoes a level at whatever stage it is, so that CreatePuzzleAsync can start afresh. The pieces'
// objects are destroyed before the handles to them are dropped.
void PuzzleController::ResetState() {
    for (auto& piece : _puzzlePieces)
        if (piece) piece->Owner().Destroy();
    _puzzlePieces.clear();
    _activePuzzles.clear();
    _puzzlePiecesQueue.clear();
    _lastTouchedPuzzle = {};
    _puzzleGenerator->ResetState();
    // The animation is stopped before the transform is put back; still running, it would go on
    // moving the picture.
    if (_sourceImageCompleteTween) _sourceImageCompleteTween->Kill();
    _sourceImageCompleteTween = {};
    // Back to the scale of the set-up rather than divided by the growth: a level restarted before
    // its completion (a change of difficulty) never grew.
    auto& transform = _sourceImage->GetTransform();
    transform.SetLocalScale(_sourceImageBaseScale);
    transform.SetPosition(_sourceImageBasePosition);
    _sourceImageOverlay->GetTransform().SetPosition(_sourceImageBasePosition);
    _sourceImage->sprite = {};
    _puzzleSprites.clear();
}

// Can be called more than once: the tween is forgotten after the first time.
void PuzzleController::Dispose() {
    if (_sourceImageCompleteTween) _sourceImageCompleteTween->Kill();
    _sourceImageCompleteTween = {};
}

void PuzzleController::OnDestroyed() {
    Dispose();
    engine::Component::OnDestroyed();
}

void PuzzleController::SetOverlayAlpha(float alpha) {
    if (_sourceImageOverlay) _sourceImageOverlay->style.tint.a = alpha;
}

}  // namespace games::funny_puzzles
