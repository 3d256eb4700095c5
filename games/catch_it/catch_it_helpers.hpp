#pragma once
// The catch-it hints: a hand that carries a character to the basket of its colour while a voice
// asks the child to drag it there, and, on the first level of a session, a tutorial that dims the
// screen, spotlights a character and carries it into its basket. The game's hint settings decide
// when each runs; the child's touches reach them as idle and mis-tap counts, and any touch stops
// a running hint at once.

#include "core/audio/audio_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/catch_it/baskets.hpp"
#include "games/catch_it/catch_it_touch_controller.hpp"
#include "games/catch_it/characters_control.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "services/localization/language.hpp"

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

    struct Parts {
        engine::Handle<GameHints> Hints;
        engine::Handle<engine::SceneObject> HelperHand;
        bool IsFirstLevelInSession = false;
        engine::Handle<BasketsControl> Baskets;
        engine::Handle<CharactersControl> Characters;
        engine::Handle<CatchItTouchCharacterController> Touches;
        engine::Handle<TutorialFader> TutorialFader;
        engine::Handle<engine::SceneCamera> Camera;
        engine::Handle<core::audio::AudioController> Audio;
        services::localization::Language Language = services::localization::Language::English;
    };

    CatchItHelpersManager(engine::Ref<engine::TaskScope> scope, Parts parts);

    void SetEnabled(bool enabled);
    bool IsEnabled() const;
    void ResetAllActions();
    // The configured hints run from now on; UnRegisterHelpers stops them.
    void RegisterHelpers();
    void UnRegisterHelpers();
    // Touch on; on the first level of the session, the introduction.
    engine::Task<> StartHelpersAsync();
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
    engine::Transform& Hand() const { return _parts.HelperHand->GetTransform(); }
    void ShowHand();
    void HideHand();

    Parts _parts;
    engine::CancellationSource _helpersCancellationToken;
    HeldSound _helperVoice;
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace games::catch_it
