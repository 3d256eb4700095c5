#include "games/twisted_stories/twisted_puzzle_controller.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/deferred_calls.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace games::twisted_stories {

using puzzle::BasePuzzlePiece;

namespace {

// The alpha of a sprite's tint, as a tween.
engine::Ref<engine::Tweener> FadeTint(engine::SpriteRenderer& renderer, float alpha, float duration) {
    engine::Handle<engine::SpriteRenderer> handle(&renderer);
    auto tween = engine::Tween::To([handle] { return handle ? handle->style.tint.a : 0.0f; },
                                   [handle](float value) {
                                       if (handle) handle->style.tint.a = value;
                                   },
                                   alpha, duration);
    tween->SetEase(engine::Ease::Linear);
    tween->SetTarget(renderer);
    return tween;
}

// A turn of the piece by `turns` quarter turns about its z axis, counter-clockwise for positive
// ones, along the shorter way.
engine::Ref<engine::Tweener> QuarterTurns(BasePuzzlePiece& piece, int turns, float duration) {
    engine::Handle<BasePuzzlePiece> handle(&piece);
    glm::quat from = piece.GetTransform().LocalRotation();
    glm::quat to = from * glm::angleAxis(glm::radians(90.0f * static_cast<float>(turns)), glm::vec3(0, 0, 1));
    auto tween = engine::Tween::To([] { return 0.0f; },
                                   [handle, from, to](float progress) {
                                       if (handle)
                                           handle->GetTransform().SetLocalRotation(glm::slerp(from, to, progress));
                                   },
                                   1.0f, duration);
    tween->SetEase(engine::Ease::Linear);
    tween->SetTarget(piece.Owner());
    return tween;
}

}  // namespace

void PuzzleController::PuzzleDifficultyToSizeData::Fields(engine::FieldTable<PuzzleDifficultyToSizeData>& t) {
    t.Add("difficulty", &PuzzleDifficultyToSizeData::Difficulty).Required();
    t.Add("size", &PuzzleDifficultyToSizeData::Size).Required();
    t.Add("pieceShuffleDuration", &PuzzleDifficultyToSizeData::PieceShuffleDuration);
}

void PuzzleController::Fields(engine::FieldTable<PuzzleController>& t) {
    t.Add("imagePixelPerUnit", &PuzzleController::_imagePixelPerUnit);
    t.Add("sourceImage", &PuzzleController::_sourceImage).Required();
    t.Add("puzzleGenerator", &PuzzleController::_puzzleGenerator).Required();
    t.Add("sourceImageAlpha", &PuzzleController::_sourceImageAlpha);
    t.Add("sourceImageAppearDuration", &PuzzleController::_sourceImageAppearDuration);
    t.Add("sourceImageScaleCoefficient", &PuzzleController::_sourceImageScaleCoefficient);
    t.Add("sourceImageScaleDuration", &PuzzleController::_sourceImageScaleDuration);
    t.Add("difficultySettings", &PuzzleController::_difficultySettings).Required();
}

void PuzzleController::Initialize(engine::Handle<effects::ParticlePlayer> particlePlayer,
                                  engine::Handle<core::audio::AudioController> audioController,
                                  std::shared_ptr<IVibration> vibration) {
    _particlePlayer = std::move(particlePlayer);
    _audioController = std::move(audioController);
    _vibration = std::move(vibration);
    _startSourceImageScale = _sourceImage->GetTransform().LocalScale();
}

engine::Task<> PuzzleController::CreatePuzzleAsync(engine::Ref<engine::Texture> puzzleTexture,
                                                   DifficultyType difficultyType) {
    // The previous finale grew the picture.
    _sourceImage->GetTransform().SetLocalScale(_startSourceImageScale);
    auto settings = std::find_if(_difficultySettings.begin(), _difficultySettings.end(),
                                 [difficultyType](const auto& entry) { return entry.Difficulty == difficultyType; });
    if (settings == _difficultySettings.end())
        throw std::invalid_argument(fmt::format("The rotating picture has no settings for the difficulty {}",
                                                engine::EnumName(difficultyType)));
    _currentDifficultySettings = *settings;

    // Drawn as it is: the cutter reads a copy of its pixels.
    _pictureSprite = engine::Sprite::Whole(puzzleTexture, glm::vec2(0.5f), static_cast<float>(_imagePixelPerUnit));
    _sourceImage->sprite = _pictureSprite;
    _sourceImage->style.size.reset();

    glm::ivec2 cells(glm::round(_currentDifficultySettings.Size));
    _puzzlePieces.clear();
    _puzzlePieces = co_await _puzzleGenerator->GenerateAsync<BasePuzzlePiece>(_sourceImage, cells);
    SetPictureAlpha(_sourceImageAlpha);
    SavePuzzlePiecesTarget();
}

void PuzzleController::SavePuzzlePiecesTarget() {
    for (auto& piece : _puzzlePieces)
        if (piece) piece->SaveDefaultData();
}

void PuzzleController::ReleasePieces() {
    StopShuffle();
    _puzzleGenerator->CancelGeneration();
    auto pieces = std::move(_puzzlePieces);
    _puzzlePieces.clear();
    for (auto& piece : pieces)
        if (auto* live = piece.TryGet()) live->OnReturnToPool().Raise(live);
    // The level's picture goes with its pieces.
    _sourceImage->sprite = {};
    _pictureSprite = {};
}

void PuzzleController::ShufflePieces(float delay, std::function<void()> onComplete) {
    StopShuffle();
    _shuffleCancel.emplace();
    _isShuffling = true;
    // The app's routine runner: the shuffle is not the game's task, it stops with a new shuffle or
    // with the puzzle.
    _shuffleRoutine = foundation::CoroutineRunner::Invoke(
        ShuffleAsync(engine::Handle<PuzzleController>(this), delay, std::move(onComplete), _shuffleCancel->Token()));
}

bool PuzzleController::IsShuffling() const { return _isShuffling; }

void PuzzleController::StopShuffle() {
    if (_shuffleCancel) _shuffleCancel->Cancel();
    _shuffleCancel.reset();
    if (_shuffleRoutine) foundation::CoroutineRunner::StopInvoke(*_shuffleRoutine);
    _shuffleRoutine.reset();
    _isShuffling = false;
}

engine::Task<> PuzzleController::ShuffleAsync(engine::Handle<PuzzleController> self, float delay,
                                              std::function<void()> onComplete, engine::CancellationToken token) {
    co_await engine::Delay(delay);
    if (!self || token.IsCancelled()) co_return;
    std::vector<int> counters(self->_puzzlePieces.size(), 0);
    float duration = self->_currentDifficultySettings.PieceShuffleDuration;
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        auto sequence = engine::New<engine::Sequence>();
        int turned = 0;
        for (size_t i = 0; i < counters.size(); ++i) {
            auto* piece = self->_puzzlePieces[i].TryGet();
            if (!piece) continue;
            int turn = 0;
            // Every piece leaves upright on the first pass and never comes back to it.
            if (counters[i] == 0)
                turn = foundation::PelloRandom::Range01() > 0.5f ? 1 : -1;
            else if (counters[i] == 1)
                turn = foundation::PelloRandom::Range01() <= 0.5f ? 1 : 0;
            else if (counters[i] == -1)
                turn = foundation::PelloRandom::Range01() <= 0.5f ? -1 : 0;
            if (turn == 0) continue;
            counters[i] += turn;
            auto rotate = QuarterTurns(*piece, turn, duration);
            rotate->SetDelay(ShuffleStagger * static_cast<float>(turned++));
            sequence->Join(rotate);
        }
        sequence->SetTarget(self->Owner());
        co_await sequence->AwaitCompletion(token);
        if (!self || token.IsCancelled()) co_return;
    }
    self->_isShuffling = false;
    if (onComplete) onComplete();
}

engine::Ref<engine::Sequence> PuzzleController::ShowAssembledPuzzle() {
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(FadeTint(*_sourceImage, 1, _sourceImageAppearDuration));
    for (auto& piece : _puzzlePieces)
        if (piece) sequence->Join(FadeTint(piece->MainSprite(), 0, _sourceImageAppearDuration));
    auto& picture = _sourceImage->GetTransform();
    auto grow =
        engine::DoScale(picture, picture.LocalScale() * _sourceImageScaleCoefficient, _sourceImageScaleDuration);
    grow->SetEase(engine::Ease::OutBack);
    sequence->Append(grow);
    sequence->SetTarget(_sourceImage->Owner());
    return sequence;
}

float PuzzleController::TurnOf(const BasePuzzlePiece& piece) {
    glm::vec3 right = piece.GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
    float degrees = glm::degrees(std::atan2(right.y, right.x));
    return degrees < 0 ? degrees + 360.0f : degrees;
}

void PuzzleController::RotatePiece(BasePuzzlePiece& piece) {
    bool wasInstalled = piece.IsPieceInstalled;
    auto& transform = piece.GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    // Upright within the tolerance on either side of zero: a turn that ends at 359.99 degrees is
    // upright too.
    float turn = TurnOf(piece);
    bool placed = std::min(turn, 360.0f - turn) <= PlacedTolerance;
    piece.InstallPiece(placed);
    if (placed) {
        bool all = std::all_of(_puzzlePieces.begin(), _puzzlePieces.end(),
                               [](const auto& each) { return each && each->IsPieceInstalled; });
        if (all) _completed.Raise();
        if (_vibration) _vibration->VibrateInteraction();
        if (_particlePlayer) _particlePlayer->PlayInstallationParticle(transform);
        if (_audioController)
            _audioController->PlaySound(core::audio::CommonAudioEnum::Correct_0,
                                        services::audio::AudioGroupType::Effects, false);
        piece.SetDefaultScale(PlacedScaleSeconds);
    } else if (wasInstalled) {
        _mistakeMade.Raise();
    }
}

BasePuzzlePiece* PuzzleController::GetHelpedPuzzlePiece() const {
    for (const auto& piece : _puzzlePieces)
        if (piece && !piece->IsPieceInstalled) return piece.TryGet();
    return nullptr;
}

float PuzzleController::GetCellSize() const {
    if (_puzzlePieces.empty() || !_puzzlePieces.front()) return 0;
    return _puzzlePieces.front()->Size().x * _sourceImage->GetTransform().LocalScale().x;
}

void PuzzleController::SetPictureAlpha(float alpha) { _sourceImage->style.tint.a = alpha; }

void PuzzleController::OnDestroyed() {
    StopShuffle();
    engine::Component::OnDestroyed();
}

}  // namespace games::twisted_stories
