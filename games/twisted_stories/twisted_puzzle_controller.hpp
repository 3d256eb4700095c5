#pragma once
// The rotating picture of one level, on the puzzles' shared board: the picture cut into square pieces that lie on it,
// turned away in quarter turns by a shuffle, turned back a quarter clockwise by each tap, placed when upright again,
// and the finale that shows the whole picture.

#include "core/audio/audio_controller.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"
#include "games/elements/puzzle/puzzle_controller.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/scene/game_services.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace games::twisted_stories {

class TwistedPuzzleController final : public puzzle::PuzzleController<puzzle::BasePuzzlePiece> {
public:
    static constexpr int ShufflePasses = 3;
    static constexpr float ShuffleStagger = 0.01f;
    // Degrees from upright within which a turned piece counts as placed.
    static constexpr float PlacedTolerance = 0.1f;
    static constexpr float PlacedScaleSeconds = 0.5f;

    static void Fields(engine::FieldTable<TwistedPuzzleController>& t);

    // The effects' parts; remembers the picture's scale, which every level starts from.
    void Initialize(engine::Handle<effects::ParticlePlayer> particlePlayer,
                    engine::Handle<core::audio::AudioController> audioController,
                    std::shared_ptr<IVibration> vibration);
    // Cuts the picture over a few frames (on worker threads). Throws std::invalid_argument when no
    // settings are for the difficulty.
    engine::Task<> CreatePuzzleAsync(engine::Ref<engine::Texture> puzzleTexture, DifficultyType difficultyType);
    void SavePuzzlePiecesTarget();
    // Every piece back to its pool, opaque again, and the picture let go.
    void ReleasePieces();
    // After `delay` seconds, three passes of quarter turns that leave no piece upright; then
    // `onComplete`. A running shuffle stops first.
    void ShufflePieces(float delay, std::function<void()> onComplete);
    // The whole picture fades in over the pieces, then grows.
    engine::Ref<engine::Sequence> ShowAssembledPuzzle();
    // A quarter turn clockwise; placed when upright again.
    void RotatePiece(puzzle::BasePuzzlePiece& piece);
    // The first piece in reading order that is not placed, else null.
    puzzle::BasePuzzlePiece* GetHelpedPuzzlePiece() const;
    // Degrees a piece lies turned away from upright, counter-clockwise, in [0, 360).
    static float TurnOf(const puzzle::BasePuzzlePiece& piece);

    engine::Event<>& MistakeMade() noexcept { return _mistakeMade; }

    // Authored.
    float _sourceImageAlpha = 0.3f;
    float _sourceImageAppearDuration = 0.3f;
    float _sourceImageScaleCoefficient = 1.2f;
    float _sourceImageScaleDuration = 1;

protected:
    void OnDestroyed() override;

private:
    static engine::Task<> ShuffleAsync(engine::Handle<TwistedPuzzleController> self, float delay,
                                       std::function<void()> onComplete, engine::CancellationToken token);
    void StopShuffle();
    void SetPictureAlpha(float alpha);

    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    engine::Handle<core::audio::AudioController> _audioController;
    std::shared_ptr<IVibration> _vibration;
    std::optional<engine::CancellationSource> _shuffleCancel;
    std::optional<engine::Task<>> _shuffleRoutine;
    glm::vec3 _startSourceImageScale{1};
    engine::Event<> _mistakeMade;
};

}  // namespace games::twisted_stories
