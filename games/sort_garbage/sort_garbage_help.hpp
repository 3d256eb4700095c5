#pragma once
// The garbage sorting game's tutorial and hints: on the first launch the scene darkens and one
// matching piece is carried into its box; later a hand moves from a matching piece to its box, and
// at the end a hand pulses on a closed gift box.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "services/audio/audio_stream.hpp"

namespace games::sort_garbage {

class SortGarbageGamePart;

class SortGarbageHelperController final : public engine::Component {
public:
    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId ImitationHint{"conveyor_helper_move_item_imitation"};
    static constexpr HintId PresentHint{"present_helper_pulsation"};
    static constexpr HintTrigger IntroTrigger{"intro_tutorial"};

    static constexpr float LaunchDelay = 1.5f;
    static constexpr float LockPause = 0.6f;
    static constexpr float DemonstrationDelay = 1;
    static constexpr float TargetRaise = 4;
    static constexpr float HandGrowSeconds = 0.7f;
    static constexpr float HandPause = 0.25f;
    static constexpr float CarrySeconds = 1;
    static constexpr float AfterDropPause = 0.5f;
    static constexpr float HandMaxX = 12;
    static constexpr float ImitationGrowSeconds = 0.25f;
    static constexpr float ImitationMoveSeconds = 1;
    static constexpr float ImitationShrinkSeconds = 0.5f;
    static constexpr float PulseGrowSeconds = 0.5f;
    static constexpr float PulseScale = 1.2f;
    static constexpr float PulseSeconds = 0.25f;
    static constexpr float PulsePause = 0.3f;

    static void Fields(engine::FieldTable<SortGarbageHelperController>& t);

    // `game`: the hints play, lock the input and darken the scene through it.
    void Initialize(engine::Handle<GamePartHost> game);
    // Registers the three hints, none offered until a level offers them.
    void RegisterHelpers(GameHints& hints);
    // Offers the belt's hints and switches the configured hints on.
    void RegisterConveyorHelpers();
    void RegisterPresentHelper();
    void UnregisterAllHelpers();
    void ResetAllActions();
    // After a moment, on a session's first level, asks for the intro hint. A belt that stands still
    // once that is over (no tutorial ran, or it was cut short) starts.
    engine::Task<> LaunchTutorialAsync(bool firstLaunch, bool firstLaunchInSession);

    engine::Task<> HideHelpAsync(bool force);
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowItemMoveImitationAsync();
    engine::Task<> ShowPresentHelperAsync();
    engine::Task<> ItemMoveImitationAnimationAsync();

    engine::SceneObject& Hand() const { return _helper.Get(); }
    bool IsDemonstrating() const noexcept { return _demonstrating; }

private:
    void StopVoice();

    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<SortGarbageGamePart> _sortGarbageGamePart;
    engine::Handle<GamePartHost> _game;
    bool _isFirstLaunch = false;
    bool _isFirstLaunchInSession = false;
    bool _demonstrating = false;
    engine::Ref<engine::Tween> _helperSequence;
    HeldSound _audioStream;
};

}  // namespace games::sort_garbage
