#pragma once
// The harvest's hints: the first tutorial, which dims the field and collects the first asked-for
// crop by itself while the child watches, showing how the bar counts it; a pulsing hand over the
// asked-for crop with the prompt to tap it; and a pulsing hand over the combine's button with the
// prompt to press it. The game tables' hint settings decide which runs when; the game offers the
// crops' hints while Tibo walks and the combine's once he stands at it.

#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"

#include <memory>

namespace games::harvest {

class MainGamePart;
class HarvestInputController;

class HarvestHelpersManager final : public engine::ScopedObject {
public:
    static constexpr HintId TutorialHint{"helper_tap_item_tutorial"};
    static constexpr HintId TutorialImitationHint{"helper_tap_item_tutorial_imitation"};
    static constexpr HintId InactiveTimeHint{"helper_tap_item_inactive_time"};
    static constexpr HintId CombineHint{"helper_tap_combine_button"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr HintTrigger TutorialPassed{"harvest-farm_tutorial_passed"};
    static constexpr std::string_view CropsGroup = "harvest_crops";
    static constexpr std::string_view CombineGroup = "harvest_combine";

    static constexpr float HelperAnimationDuration = 0.5f;
    static constexpr int LoopNumber = 8;
    static constexpr int CombineLoopNumber = 4;
    static constexpr float FaderAppearDuration = 0.6f;
    static constexpr float FaderAlpha = 0.7f;
    static constexpr float CircleOpenSeconds = 0.8f;
    static constexpr float TutorialPause = 0.5f;
    static constexpr float TutorialPressSeconds = 1.6f;
    static constexpr int TutorialPresses = 2;
    static constexpr float HandShrinkSeconds = 0.5f;
    static constexpr int TutorialHandOrder = 2000;
    static constexpr int CombineHandOrder = 100;

    HarvestHelpersManager(GamePartHost& host, HarvestInputController& input, MainGamePart& mainGamePart,
                          engine::Handle<engine::SceneObject> hand, engine::Handle<engine::SceneObject> progressStar,
                          engine::Handle<engine::SceneObject> combinePlayPosition,
                          foundation::PlayerPrefsBool& tutorialPassed);
    ~HarvestHelpersManager() override;

    // Registers the four hints and names their groups; once, as the game's hints are set up.
    void RegisterAll(GameHints& hints);
    // The crops' hints, while Tibo walks.
    void RegisterHelpers();
    // The combine's hint alone, every count cleared.
    void PrepareHelpersForCombine();
    // No hint is offered; a pulsing hand goes.
    void UnRegisterAllHelpers();
    void ResetAllActions();
    engine::Task<> InvokeActionAsync(HintTrigger action);
    void Dispose();
    // The hand back in its own drawing order, as a level is reset.
    void ResetHand();

    engine::Task<> ShowTutorialAsync();
    engine::Task<> HideTutorialAsync(bool forced);
    engine::Task<> TapImitationHelperAsync();
    engine::Task<> TapCombineButton();

    bool IsTutorialRunning() const noexcept { return _tutorialRunning; }

private:
    // Pulses the hand over the point `loopNumber` times back and forth; it hides when done.
    void ShowHand(glm::vec3 position, int loopNumber);
    void CompleteHand();
    void SetHandOrder(int order);
    void OnClicked();
    engine::Task<> TrackCircleAsync(engine::Handle<engine::SceneObject> target, std::shared_ptr<bool> tracking);

    engine::Handle<engine::Object> _hostObject;
    GamePartHost* _host;
    HarvestInputController* _input;
    engine::Handle<engine::Object> _mainGamePartObject;
    MainGamePart* _mainGamePart;
    engine::Handle<engine::SceneObject> _hand;
    engine::Handle<engine::SceneObject> _progressStar;
    engine::Handle<engine::SceneObject> _combinePlayPosition;
    foundation::PlayerPrefsBool* _tutorialPassed;
    engine::Ref<engine::Tween> _helperAnimation;
    // Moves on at every tap: a tap hint still looking for its crop gives up.
    uint64_t _tapVersion = 0;
    int _cachedHandOrder = -1;
    bool _tutorialRunning = false;
    std::optional<engine::ListenerId> _clickListener;
};

}  // namespace games::harvest
