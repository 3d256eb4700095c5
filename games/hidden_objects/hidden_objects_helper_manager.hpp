#pragma once
// The hidden objects game's hints: a pulsing hand over a target, a target that shakes (and shines,
// for a picture), a spoken imitation of a tap, and the first launch's tap tutorial, which dims the
// scene, uncovers one target and finds it for the child. Which hint shows when is the game table's
// hint settings'; every touch silences the hint voice, hides the hand and restarts the idle time.

#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/hidden_objects/fake_objects_number.hpp"
#include "games/hidden_objects/hidden_objects_enums.hpp"

#include <functional>

namespace games::hidden_objects {

class BaseGameItemView;
class GameField;
class HiddenObjectsTouchController;
class ItemsPanel;

class HiddenObjectsHelperManager final : public engine::ScopedObject {
public:
    static constexpr HintId TapTutorialHint{"helper_tap_item_tutorial"};
    static constexpr HintId ImitationTutorialHint{"helper_tap_imitation_item_tutorial"};
    static constexpr HintId HandTapHint{"helper_hand_tap"};
    static constexpr HintId ShakeObjectHint{"helper_shake_object"};
    static constexpr HintTrigger TapCount{"tap_count"};

    static constexpr float HandPulseScale = 1.2f;
    static constexpr float HandPulseHalfSeconds = 0.5f;
    static constexpr float LeastShakeSeconds = 2;
    static constexpr float TutorialPanelSeconds = 1;
    static constexpr float TutorialStartDelay = 2;
    static constexpr float TutorialFadeSeconds = 0.5f;
    static constexpr float TutorialFadeAlpha = 0.7f;
    static constexpr float TutorialPause = 0.5f;
    static constexpr float TutorialCircleSeconds = 0.5f;
    static constexpr float TutorialFollowSeconds = 2;
    static constexpr float TutorialFaderHideSeconds = 1;

    // What the hints read of the game: its field, the task's own hint voice, and the panel.
    struct Game {
        std::function<GameField*()> Field;
        std::function<HiddenObjectsAudioEnum()> HelperSound;
        std::function<ItemsPanel*()> Panel;
    };

    // `host`: the hints run in its scope and play through it; `hand`: the hint hand.
    HiddenObjectsHelperManager(GamePartHost& host, Game game, engine::Handle<engine::SceneObject> hand,
                               HiddenObjectsTouchController& touches, FakeObjectsNumberController& fakeObjects);
    ~HiddenObjectsHelperManager() override;

    void SetEnabled(bool enabled);
    // At every level build: the hints on, and the four registered.
    void RegisterHelpers();
    // At the level's end: the hints off.
    void UnregisterHelpers();
    engine::Task<> InvokeActionAsync(HintTrigger trigger);

    // The task's instruction when it has one, else one of the general hint voices.
    HiddenObjectsAudioEnum GetHelperSound();

    engine::Task<> ShowHelperHand();
    engine::Task<> ShakeObjectAsync();
    engine::Task<> ImitationTutorialAsync();
    engine::Task<> ShowTutorialAsync();
    // Silences the hint voice and hides the hand; the hint's animation goes on.
    engine::Task<> HideHelpAsync(bool force);
    // Pulses the hand over the hint's target once a second for `seconds`, at least twice.
    engine::Task<> PlayTapAnimationAsync(float seconds);

private:
    void OnTap();
    // The hint's target: a target still on the field; false when none is.
    bool PrepareForHelper();
    void KillSequence();
    void PlaceHand();
    engine::Task<> FollowWithCircleAsync(float seconds);

    engine::Handle<GamePartHost> _host;
    Game _game;
    engine::Handle<engine::SceneObject> _helperHand;
    engine::Handle<HiddenObjectsTouchController> _inputController;
    FakeObjectsNumberController* _fakeObjectsNumberController;
    foundation::RandomList<HiddenObjectsAudioEnum> _randomHelperSounds{
        {HiddenObjectsAudioEnum::Halloween__voice_helper_5, HiddenObjectsAudioEnum::Halloween__voice_helper_6}};
    engine::Handle<BaseGameItemView> _helperItemView;
    engine::Ref<engine::Tween> _helperSequence;
    HeldSound _helperStream;
    float _lastVoiceSeconds = 0;
    bool _registered = false;
};

}  // namespace games::hidden_objects
