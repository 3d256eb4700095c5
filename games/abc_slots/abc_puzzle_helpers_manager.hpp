#pragma once
// The letter slots game's hints: the hand that drags from the right letter to the slot, the right
// letter pulsing, and the tutorials of a session's first level: the imitation (the hand, with the
// touches switched on) and, on the first launch, the intro that dims the scene and carries the
// letter into the slot for the child. The hint settings decide which runs when; every touch stops
// the hand or the pulse at once.

#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/sequence.hpp"
#include "games/abc_slots/abc_puzzle_touch_controller.hpp"
#include "games/abc_slots/lesson_controller.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

namespace games::abc_slots {

class AbcPuzzleHelpersManager final : public engine::ScopedObject {
public:
    static constexpr HintId IntroTutorialHint{"helper_tutorial"};
    static constexpr HintId ImitationTutorialHint{"helper_imitation_tutorial"};
    static constexpr HintId IdleHandHint{"helper_show_hand_inactive_time"};
    static constexpr HintId IncorrectHandHint{"helper_show_hand_incorrect_actions"};
    static constexpr HintId PulsateHint{"helper_pulsate"};

    static constexpr float HandGrowSeconds = 0.5f;
    static constexpr float HandPulseScale = 1.2f;
    static constexpr float HandPulseSeconds = 0.7f;
    static constexpr int HandPulses = 2;
    static constexpr float HandPause = 0.1f;
    static constexpr float HandMoveSeconds = 1;
    static constexpr effects::DragHandMotion HandMotion{.scaleSeconds = HandGrowSeconds,
                                                        .pulseSize = HandPulseScale,
                                                        .pulseSeconds = HandPulseSeconds,
                                                        .pulses = HandPulses,
                                                        .pause = HandPause,
                                                        .moveSeconds = HandMoveSeconds};
    static constexpr float PieceCyclePulseSeconds = 1;
    static constexpr float TutorialHoleSeconds = 1;
    // The intro tutorial dims the scene more lightly than most, over as long as its hole takes to
    // open: the word and its slot stay readable while the hole is on the letter.
    static constexpr float TutorialDimAlpha = 0.6f;
    static constexpr float TutorialPause = 0.3f;

    // Its waits belong to the game's scope, which the host gives.
    AbcPuzzleHelpersManager(engine::Handle<GamePartHost> host, engine::Handle<LessonController> lesson,
                            engine::Handle<AbcPuzzleTouchController> touches);
    ~AbcPuzzleHelpersManager() override;
    void Dispose();

    engine::Task<> IntroTutorialAsync();
    engine::Task<> TutorialImitationAsync();
    engine::Task<> ShowHelperHandAsync();
    engine::Task<> ShowPulsationAsync();
    // The hand and the pulse stop where they are, the hand goes.
    engine::Task<> HideHelpAsync();

    bool IsHandShowing() const;

private:
    // On every touch: the running hint ends at its end state.
    void StopHelper();
    engine::Task<> HelperHandAnimationAsync();
    void PlaceHand(glm::vec3 at, float scale);
    void KillSequence(bool complete);
    void StopVoice();

    engine::Handle<GamePartHost> _host;
    engine::Handle<LessonController> _lesson;
    engine::Handle<AbcPuzzleTouchController> _touches;
    engine::Ref<engine::Sequence> _helperSequence;
    HeldSound _helperStream;
    engine::ListenerId _fingerDownListener = 0;
};

}  // namespace games::abc_slots
