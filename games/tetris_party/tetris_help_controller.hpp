#pragma once
// The block puzzle's hints. Each shows a move of a whole solution of the board as it stands: a
// loose tile and the cells it must go to, with the hand flying from the tile to them and the cells
// outlined. When the board can no longer be solved, the idle hint points from the tile placed last
// back to where it came from. The first-launch tutorial dims the screen around the tile, flies it
// into its cells along with the hand, and puts it down as a release would.
//
// Every touch stops a running hint at once: its flights are killed where they are and it is
// hidden. A newer hint stops an older one the same way.

#include "engine/core/object.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/ease.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/tetris_party/task_stage.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace games::tetris_party {

class TetrisHelpController final : public engine::ScopedObject {
public:
    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId ImitationHint{"helper_move_item_imitation"};
    static constexpr HintId StartLevelHint{"helper_move_item_start_level"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};

    // The shortest flight of the hand, the tile and the tutorial's circle, in seconds.
    static constexpr float FlyTime = 2.5f;
    static constexpr float FaderAppearDuration = 1.0f;
    static constexpr engine::Ease TutorialScaleEase = engine::Ease::OutElastic;
    static constexpr engine::Ease HandFlyEase = engine::Ease::InOutSine;
    // The tutorial waits this long before it starts, and this long before and after it puts the
    // tile down.
    static constexpr float TutorialDelay = 2;
    static constexpr float PlaceDelay = 0.5f;

    // `scope`: the game's, which the hints run in.
    // Listens to every touch of `touches` until destroyed.
    TetrisHelpController(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> host,
                         engine::Handle<TaskStage> stage, engine::Handle<TetrisTouchController> touches);
    ~TetrisHelpController() override;
    TetrisHelpController(const TetrisHelpController&) = delete;
    TetrisHelpController& operator=(const TetrisHelpController&) = delete;

    // The configured hints, by the game's report of a trigger; true when one ran.
    engine::Task<bool> TryInvokeActionAsync(HintTrigger trigger);
    // A task starts: no hint shows, the configured hints are on and count afresh.
    void Initialize();
    // A level starts: every count starts afresh.
    void ResetHelpers();
    // A task is done: no configured hint runs until the next one starts.
    void Disable();
    // A touch: the running hint stops and the counts start afresh.
    void ResetAllActions();
    // Stops listening to the touches and stops the running hint.
    void Dispose();

    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowImitationHelperAsync();
    engine::Task<> ShowStartLevelAsync();
    // Stops the hint's voice and hides the hand and the outline; `force` changes nothing.
    engine::Task<> HideHelpAsync(bool force);

    // Where a hint about `tile` going to `cell` flies: from the centre of its picture to the
    // centre of the cells it would cover.
    struct AnimationPosition {
        glm::vec3 StartPosition{0};
        glm::vec3 EndPosition{0};
    };
    AnimationPosition CalculateStartAndEndPositions(const AnimalTile& tile, glm::ivec2 cell) const;
    static float DetermineDuration(float duration) { return duration > FlyTime ? duration : FlyTime; }
    // A loose tile, by its index in the task, and its cell in a whole solution; none without one.
    std::optional<std::pair<size_t, glm::ivec2>> TryFindPosForFigure();
    // The hand's object, for the tests and the player, which waits for it to go.
    engine::SceneObject* Hand() const;

private:
    engine::Task<> ShowPlaceHelperWithVoiceOverAsync();
    engine::Task<> ShowPlaceHelperAsync(float duration);
    engine::Task<> WrongPlacedTileHelperAsync();
    engine::Task<> PlayPlaceHelpAsync(size_t tile, glm::ivec2 cell, float duration);
    engine::Task<> PlayRemoveHelpAsync(size_t tile, float duration);
    // Kills the running hint's flights; a hint started before this call stops at its next step.
    void CancelAndCreateNewCancellationToken();
    void StopVoice();
    void HideHandAndOutline();
    // Waits `seconds`, or less when a newer hint or a touch stopped the hint of `running`
    // meanwhile; true when one did.
    static engine::Task<bool> WaitCancellableAsync(float seconds, engine::CancellationToken running);

    engine::Handle<GamePartHost> _host;
    engine::Handle<TaskStage> _stage;
    engine::Handle<TetrisTouchController> _touches;
    HeldSound _voiceAudioStream;
    // Cancelled when the running hint is stopped, and made anew for the next.
    engine::CancellationSource _running;
};

}  // namespace games::tetris_party
