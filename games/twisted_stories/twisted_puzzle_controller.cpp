/*
 * Runs the rotating picture puzzle from cutting to finale. Initialize comes first, then
 * CreatePuzzleAsync cuts a picture into pieces and ShufflePieces turns them away from upright.
 * RotatePiece then turns a piece a quarter at a time and decides whether it is placed, lost or
 * still wrong. ShowAssembledPuzzle fades the whole picture in over the pieces, and ReleasePieces
 * gives pieces and picture back. The shuffle runs outside the controller's own lifetime, so
 * whatever drops the pieces or the controller has to stop it.
 */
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
    // The tween may outlive the renderer, so both closures go through a handle and do nothing once
    // it is gone.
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
    // The start is read when the tween is made, not when it begins to play. A second turn of the
    // same piece must therefore be made after the first has ended, or it would start from a stale
    // rotation.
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

void TwistedPuzzleController::Fields(engine::FieldTable<TwistedPuzzleController>& t) {
    t.Inherit<puzzle::PuzzleController<BasePuzzlePiece>>();
    t.Add("sourceImageAlpha", &TwistedPuzzleController::_sourceImageAlpha);
    t.Add("sourceImageAppearDuration", &TwistedPuzzleController::_sourceImageAppearDuration);
    t.Add("sourceImageScaleCoefficient", &TwistedPuzzleController::_sourceImageScaleCoefficient);
    t.Add("sourceImageScaleDuration", &TwistedPuzzleController::_sourceImageScaleDuration);
}

void TwistedPuzzleController::Initialize(engine::Handle<effects::ParticlePlayer> particlePlayer,
                                         engine::Handle<core::audio::AudioController> audioController,
                                         std::shared_ptr<IVibration> vibration) {
    _particlePlayer = std::move(particlePlayer);
    _audioController = std::move(audioController);
    _vibration = std::move(vibration);
    // Has to be read before any finale grows the picture. CreatePuzzleAsync returns to this scale;
    // otherwise growth would pile up, and a coefficient of 1.2 would give 1.44 after two levels.
    _startSourceImageScale = _sourceImage->GetTransform().LocalScale();
}

engine::Task<> TwistedPuzzleController::CreatePuzzleAsync(engine::Ref<engine::Texture> puzzleTexture,
                                                          DifficultyType difficultyType) {
    // The previous finale grew the picture.
    _sourceImage->GetTransform().SetLocalScale(_startSourceImageScale);
    SelectDifficulty(difficultyType, "rotating picture");

    _puzzlePieces.clear();
    // Drawn as it is: the cutter reads a copy of its pixels.
    co_await ShowAndCutAsync(std::move(puzzleTexture));
    // The picture stays behind the pieces at this alpha until ShowAssembledPuzzle raises it to 1.
    SetPictureAlpha(_sourceImageAlpha);
    // Comes after the cut, since the list was emptied above and has no pieces to save before it.
    SavePuzzlePiecesTarget();
}

void TwistedPuzzleController::SavePuzzlePiecesTarget() {
    for (auto& piece : _puzzlePieces)
        if (piece) piece->SaveDefaultData();
}

void TwistedPuzzleController::ReleasePieces() {
    // Stopped first, so that no shuffle pass goes on turning pieces that are back in the pool.
    StopShuffle();
    _puzzleGenerator->CancelGeneration();
    // The list is emptied before the events are raised, so a listener that asks for the pieces
    // finds none.
    auto pieces = std::move(_puzzlePieces);
    _puzzlePieces.clear();
    // Back in the pool a piece leaves the table, which the next picture, cut into fewer pieces, may
    // not fill again; the cutter shows the pieces it deals out.
    for (auto& piece : pieces)
        if (auto* live = piece.TryGet()) {
            live->OnReturnToPool().Raise(live);
            live->Owner().SetActive(false);
        }
    // The level's picture goes with its pieces.
    ReleasePicture();
}

// Starting a shuffle replaces the running one. The callback comes only after the last pass; a
// shuffle that is stopped never calls it.
void TwistedPuzzleController::ShufflePieces(float delay, std::function<void()> onComplete) {
    StopShuffle();
    _shuffleCancel.emplace();
    // The app's routine runner: the shuffle is not the game's task, it stops with a new shuffle or
    // with the puzzle.
    _shuffleRoutine = foundation::CoroutineRunner::Invoke(ShuffleAsync(
        engine::Handle<TwistedPuzzleController>(this), delay, std::move(onComplete), _shuffleCancel->Token()));
}

// Can be called with no shuffle running, as both members are then empty. The token is cancelled
// before the routine is stopped, so a resumed ShuffleAsync would also leave at its next check.
void TwistedPuzzleController::StopShuffle() {
    if (_shuffleCancel) _shuffleCancel->Cancel();
    _shuffleCancel.reset();
    if (_shuffleRoutine) foundation::CoroutineRunner::StopInvoke(*_shuffleRoutine);
    _shuffleRoutine.reset();
}

// Works through a handle because the runner can resume it after the controller is gone; self and
// token are checked again after each wait, before any member is touched.
engine::Task<> TwistedPuzzleController::ShuffleAsync(engine::Handle<TwistedPuzzleController> self, float delay,
                                                     std::function<void()> onComplete,
                                                     engine::CancellationToken token) {
    co_await engine::Delay(delay);
    if (!self || token.IsCancelled()) co_return;
    // Net quarter turns of each piece, counter-clockwise positive. Draws of 0.8 and then 0.3 take
    // a piece to 1 and then 2, where no branch below matches and it rests. Pieces end at 1, 2, -1
    // or -2, which is 1, 2, 3 or 2 clockwise taps from upright. The piece list must not shrink
    // meanwhile, as the passes index it by this size.
    std::vector<int> counters(self->_puzzlePieces.size(), 0);
    float duration = self->_currentDifficultySettings.PieceShuffleDuration;
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        // A new sequence for each pass, filled only after the previous one was awaited, so
        // QuarterTurns reads the rotations that pass left.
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
            // Counts only the pieces that turn in this pass: if just the first and the fourth do,
            // they start at 0 and at one stagger, with no gap for those between.
            rotate->SetDelay(ShuffleStagger * static_cast<float>(turned++));
            sequence->Join(rotate);
        }
        sequence->SetTarget(self->Owner());
        co_await sequence->AwaitCompletion(token);
        if (!self || token.IsCancelled()) co_return;
    }
    if (onComplete) onComplete();
}

// The picture fades in while the pieces fade out over the same duration, so one replaces the
// other; the growth is appended and waits for both. The caller gets the sequence and can wait for
// its end.
engine::Ref<engine::Sequence> TwistedPuzzleController::ShowAssembledPuzzle() {
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(FadeTint(*_sourceImage, 1, _sourceImageAppearDuration));
    for (auto& piece : _puzzlePieces)
        if (piece) sequence->Join(FadeTint(piece->MainSprite(), 0, _sourceImageAppearDuration));
    auto& picture = _sourceImage->GetTransform();
    // The target is worked out now from the current scale: a scale of 2 with a coefficient of 1.1
    // grows to 2.2.
    auto grow =
        engine::DoScale(picture, picture.LocalScale() * _sourceImageScaleCoefficient, _sourceImageScaleDuration);
    grow->SetEase(engine::Ease::OutBack);
    sequence->Append(grow);
    sequence->SetTarget(_sourceImage->Owner());
    return sequence;
}

// Measures where the piece's local x axis points, in degrees counter-clockwise. After one
// clockwise quarter the axis is (0, -1), atan2 gives -90 and the result is 270. A tiny negative
// angle can round to 360 itself, so callers must treat both ends of the range as upright.
float TwistedPuzzleController::TurnOf(const BasePuzzlePiece& piece) {
    glm::vec3 right = piece.GetTransform().LocalRotation() * glm::vec3(1, 0, 0);
    float degrees = glm::degrees(std::atan2(right.y, right.x));
    return degrees < 0 ? degrees + 360.0f : degrees;
}

void TwistedPuzzleController::RotatePiece(BasePuzzlePiece& piece) {
    // Read before InstallPiece overwrites the flag, or turning a placed piece away could not be
    // told from turning one that was never placed.
    bool wasInstalled = piece.IsPieceInstalled;
    auto& transform = piece.GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    // Upright within the tolerance on either side of zero: a turn that ends at 359.99 degrees is
    // upright too.
    float turn = TurnOf(piece);
    // From 90 a tap leads to 0 and the piece is placed. Another tap leads to 270, which is 90 from
    // upright, so it is lost again and counts as a mistake.
    bool placed = std::min(turn, 360.0f - turn) <= PlacedTolerance;
    piece.InstallPiece(placed);
    if (placed) {
        CompleteWhenAllInstalled();
        // Each of these helpers may be missing; placing the piece does not depend on them.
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

// Goes by list order, not by place on the board, and gives null when every piece is placed or
// there are none.
BasePuzzlePiece* TwistedPuzzleController::GetHelpedPuzzlePiece() const {
    for (const auto& piece : _puzzlePieces)
        if (piece && !piece->IsPieceInstalled) return piece.TryGet();
    return nullptr;
}

void TwistedPuzzleController::SetPictureAlpha(float alpha) { _sourceImage->style.tint.a = alpha; }

void TwistedPuzzleController::OnDestroyed() {
    // The app's runner would keep the shuffle going after the controller is destroyed, so it is
    // ended here.
    StopShuffle();
    engine::Component::OnDestroyed();
}

}  // namespace games::twisted_stories
