#pragma once
// The catch-it hints: a hand that carries a character to the basket of its colour while a voice
// asks the child to drag it there, and, on the first level of a session, a tutorial that dims the
// screen, spotlights a character and carries it into its basket. The game's hint settings decide
// when each runs; the child's touches reach them as idle and mis-tap counts, and any touch stops
// a running hint at once.

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/catch_it/baskets.hpp"
#include "games/catch_it/catch_it_touch_controller.hpp"
#include "games/catch_it/characters_control.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <optional>

namespace games::catch_it {

struct HelpData {
    engine::Handle<BasketBehaviour> Basket;
    engine::Handle<BaseCharacterBehaviour> Character;
};

class CatchItHelpersManager final : public engine::ScopedObject {
public:
    static constexpr float FaderAppearDuration = 0.7f;
    static constexpr float FaderAlpha = 0.7f;
    static constexpr float CircleOpenSeconds = 0.5f;
    static constexpr float DragCharacterDuration = 2.0f;
    static constexpr float ImitationDelay = 1.5f;
    static constexpr float TutorialEndPause = 0.5f;

    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId TutorialImitationHint{"helper_move_item_tutorial_imitation"};
    static constexpr HintId InactiveTimeHint{"helper_move_item_inactive_time"};
    static constexpr HintId OnErrorHint{"helper_move_item_on_error"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr HintTrigger MissTap{"miss_tap"};

    // `game`: the hints' registry, voices, overlay and camera. `hand`: the pointing hand. The
    // baskets and characters are what the hints point at; `touches` is the child's dragging, which
    // the hints listen to and lock while the tutorial plays.
    CatchItHelpersManager(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> game,
                          engine::Handle<engine::SceneObject> hand, engine::Handle<BasketsControl> baskets,
                          engine::Handle<CharactersControl> characters,
                          engine::Handle<CatchItTouchCharacterController> touches);

    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void ResetAllActions();
    // The configured hints run from now on; UnRegisterHelpers stops them.
    void RegisterHelpers();
    void UnRegisterHelpers();
    // Touch on, and the introduction: for the session's first level.
    engine::Task<> StartHelpersAsync();
    // Lets go of the touches' events as the game goes (its hints go with it).
    void Dispose();

    engine::Task<> TutorialDragHelpAsync();
    engine::Task<> TutorialDragImitationHelpAsync();
    engine::Task<> InactiveTimeHelperDragAsync();
    engine::Task<> DragHelpAsync();

    // The voice's length, never below the shortest hand move.
    static float GetDuration(float voiceLength);
    void StopHelpersWithoutDragRelease();
    void StopHelpersWithDragRelease();

private:
    void Subscribe();
    void UnSubscribe();
    void ResetTimeAction();
    void ResetTapAction();
    void InvokeTapAction();
    void ResetCancellationToken();
    engine::Ref<services::audio::IAudioStream> PlayVoice(CatchItAudioEnum key);
    // A random open basket and the running character of its colour, which stops; none without an
    // open basket.
    engine::Task<std::optional<HelpData>> GetHelpDataAsync();
    // `stoppable`: a touch's stop of the hints ends the move.
    engine::Task<> ShowDragHelpAsync(HelpData data, float duration, bool stoppable);
    engine::Task<> DragHintAsync(float duration);
    engine::Task<> MoveFaderCircleAsync(glm::vec3 to, float seconds);
    engine::Transform& Hand() const { return _hand->GetTransform(); }
    void ShowHand();
    void HideHand();

    engine::Handle<GamePartHost> _game;
    engine::Handle<engine::SceneObject> _hand;
    engine::Handle<BasketsControl> _baskets;
    engine::Handle<CharactersControl> _characters;
    engine::Handle<CatchItTouchCharacterController> _touches;
    engine::CancellationSource _helpersCancellationToken;
    HeldSound _helperVoice;
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace games::catch_it
