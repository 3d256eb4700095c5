#pragma once
// The rotating picture: each level cuts a picture into square pieces that turn away in quarter
// turns; the child taps a piece to turn it a quarter clockwise until it is upright, and when every
// piece is, the whole picture shows, grows, and the level completes. A placed piece turned away
// again and a completed level feed the adaptive difficulty.

#include "core/audio/audio_controller.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task_scope.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/elements/puzzle/base_puzzle_game.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/twisted_stories/twisted_puzzle_controller.hpp"
#include "games/twisted_stories/twisted_stories_enums.hpp"

#include <optional>

namespace games::twisted_stories {

class TwistedStoriesGame final : public puzzle::BasePuzzleGame {
public:
    // Seconds without a touch before the help marker shows, on the first launch and later.
    static constexpr float FirstSessionHelpSeconds = 5;
    static constexpr float HelpSeconds = 10;
    static constexpr float HelpPulseScale = 1.2f;
    static constexpr float HelpPulseSeconds = 0.5f;
    static constexpr int HelpPulses = 4;
    static constexpr float FinaleWaitSeconds = 1;
    static constexpr float MusicFadeInSeconds = 1;

    static void Fields(engine::FieldTable<TwistedStoriesGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;
    void ShowHelp(bool forceCall) override;
    void HideHelp() override;

    // For players and tests.
    TwistedPuzzleController& Puzzle() const { return *_puzzleController; }
    engine::SceneObject* HelpMarker() const { return _helper.TryGet(); }

    // Authored.
    engine::Handle<TwistedPuzzleController> _puzzleController;
    float _taskPharaseDelay = 1.25f;
    float _puzzleShuffleDelay = 2;
    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<engine::SceneObject> _winParticles;
    // Plays the win particles as the app's celebration: the confetti already fallen into view,
    // beneath the finished picture, and Tibo's cheer.
    engine::Handle<effects::WinCelebration> _winCelebration;

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    // The help returns after every idle stretch, sooner on the first launch; mis-taps bring none.
    void InitializeHelpRules() override;
    // The marker pulses on the piece to turn; the hint shows while it does.
    engine::Task<> ShowHelpHintAsync() override;
    engine::Task<> HideHelpHintAsync(bool force) override;
    void OnDestroyed() override;

private:
    void OnCompleted();
    void OnMistakeMade() { ReportMistake(); }
    void OnShuffled(engine::CancellationToken token);
    // The task line, a moment after the shuffle, unless the level was left by then.
    static engine::Task<> SayTaskAsync(engine::Handle<TwistedStoriesGame> game, float delay,
                                       engine::CancellationToken token);
    void HideMarker();

    foundation::RandomList<TwistedStoriesAudioEnum> _doingGreatAudios{
        {TwistedStoriesAudioEnum::Amazing_lets_do_another_one,
         TwistedStoriesAudioEnum::Fantastic_i_got_another_one_for_you,
         TwistedStoriesAudioEnum::Fantastik_you_are_doing_greate}};
    engine::Ref<engine::Tween> _helpTween;
    bool _isFirstSession = false;
    engine::ListenerId _completedListener = 0;
    engine::ListenerId _mistakeListener = 0;
};

// Turns the tapped piece, which hides the help; a tap beside the pieces is a mis-tap.
class TwistedStoriesTouchController final : public BaseTouchController {
public:
    TwistedStoriesTouchController(engine::Handle<TwistedPuzzleController> puzzle,
                                  engine::Handle<TwistedStoriesGame> game, engine::Handle<GameHints> hints,
                                  std::shared_ptr<IGamePlayInput> input);

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(const GameRaycastHit2D& hit2D);

    engine::Handle<TwistedPuzzleController> _puzzle;
    engine::Handle<TwistedStoriesGame> _game;
    engine::ListenerId _fingerDown = 0;
};

}  // namespace games::twisted_stories
