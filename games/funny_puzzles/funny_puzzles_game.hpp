#pragma once
// The jigsaw game: each level cuts a picture into pieces; a few wait, tilted, beside it and the
// child drags each onto its slot. The whole picture then pops, a win effect and a praise line
// play, and the level completes. Mistakes (a piece sent back) and completed levels feed the
// adaptive difficulty.

#include "core/audio/audio_controller.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/elements/puzzle/base_puzzle_game.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/funny_puzzles/funny_puzzles_enums.hpp"
#include "games/funny_puzzles/jigsaw_controller.hpp"
#include "games/funny_puzzles/simple_puzzle_touch_controllers.hpp"

#include <optional>

namespace games::funny_puzzles {

class FunnyPuzzlesGame final : public puzzle::BasePuzzleGame {
public:
    static constexpr HintId TutorialHint{"helper_move_puzzle"};
    static constexpr HintId HandHint{"helper_move_imitation"};
    static constexpr HintId EarlyReleaseHint{"helper_move_crate_imitation_on_early_release_error"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    static constexpr float StartDelay = 0.4f;
    static constexpr float HandScaleSeconds = 0.5f;
    static constexpr float HandMoveSeconds = 1.6f;
    static constexpr float TutorialDelay = 1;
    static constexpr float TutorialMoveSeconds = 1;
    static constexpr float TutorialPieceScaleSeconds = 0.3f;

    static void Fields(engine::FieldTable<FunnyPuzzlesGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;
    // Under the transition: the last level goes, then the next level's picture is read and cut.
    engine::Task<> PrepareLevelUnderCoverAsync(std::string levelId) override;

    // The hint hand: from the piece to show to its slot; the piece does not move.
    engine::Task<> ShowHelpAsync();
    // On the first launch the hand carries one piece to its slot under the overlay; later the hand.
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> HideHelpAsync(bool force);

    // For players and tests.
    JigsawController& Puzzle() const { return *_puzzleController; }
    SimplePuzzleEasyTouchController* PuzzleTouches() const {
        return dynamic_cast<SimplePuzzleEasyTouchController*>(TouchController.Raw());
    }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    // Cuts the level's picture into its hidden pieces, ready to be offered.
    engine::Task<> CutLevelPictureAsync(std::string levelId);
    void OnItemNotInstalled() { ReportMistake(); }
    void OnInteractionStarted();
    void ProcessFinish();
    engine::Task<> ProcessFinishAsync();
    // Where the hand starts for a piece: on it, closed, shown.
    void PlaceHand(const SimplePuzzlePiece& piece);
    void SetWinEffect(bool on);

    foundation::RandomList<FunnyPuzzlesAudioEnum> _levelCompleteVoiceOvers{
        {FunnyPuzzlesAudioEnum::You_solving_this_puzzles_like_a_pro,
         FunnyPuzzlesAudioEnum::This_must_be_chalanging_can_you_do_it, FunnyPuzzlesAudioEnum::Lets_do_this_one}};

    // Authored.
    engine::Handle<JigsawController> _puzzleController;
    engine::Handle<engine::SceneObject> _particleSystem;
    // Plays the win effect as the app's celebration: its confetti already fallen into view, beneath
    // the finished picture, and Tibo's cheer.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::SceneObject> _helperHand;

    engine::Ref<engine::Sequence> _helperSequence;
    bool _isFirstLaunch = false;
    HeldSound _helperAudioStream;
    engine::ListenerId _completedListener = 0;
    engine::ListenerId _notInstalledListener = 0;
    engine::ListenerId _interactionListener = 0;
};

}  // namespace games::funny_puzzles
