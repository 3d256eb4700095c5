#pragma once
// The space numbers game: UFOs carrying the numbers 1 to N fly up to their places over space, and
// the child taps them in counting order. A right tap says the number and sends that UFO away; a
// wrong one wobbles it and shakes the UFO that was due. A time bar with stars runs down meanwhile;
// when the last UFO is gone the kept stars are shown and the level is won.
//
// Its hints are configured: a guided tutorial on the first intro, a pulsing hand with a voice,
// and a shake of the UFO due.

#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/learning_numbers/learning_numbers_data.hpp"
#include "games/learning_numbers/learning_numbers_enums.hpp"
#include "games/learning_numbers/player_progress_screen.hpp"
#include "games/learning_numbers/space_background.hpp"
#include "games/learning_numbers/ufos.hpp"

#include <optional>

namespace games::learning_numbers {

class LearningNumbersGame;

// The x range the UFOs take off from, beneath the screen whose bottom edge runs from `bottomLeft`
// to `bottomRight` and whose view is `height` world units high: its whole width on a screen as
// narrow as the play area, laid out for 4:3, and that width in its middle on a wider one, where
// the backdrop's planets beside the play area would otherwise stand in the UFOs' way up.
glm::vec2 LaunchSpan(glm::vec2 bottomLeft, glm::vec2 bottomRight, float height);

// The guided first tap: the screen dims around the UFO due and a hand taps it.
class LearningNumbersTutorial final : public engine::ScopedObject {
public:
    static constexpr float FaderDuration = 0.5f;
    static constexpr float FaderAlphaTarget = 0.7f;
    static constexpr float StartWait = 0.5f;
    static constexpr float AfterVoice = 0.3f;
    static constexpr float CircleSeconds = 0.5f;
    static constexpr float Pause = 0.6f;
    static constexpr float HandHide = 0.5f;

    LearningNumbersTutorial(engine::Ref<engine::TaskScope> scope, engine::Handle<TutorialFader> fader,
                            engine::Handle<engine::SceneObject> hand, engine::Handle<LearningNumbersGame> game,
                            engine::Handle<PlayerProgressScreen> progress);

    engine::Task<> StartTutorialAsync();
    engine::Task<> StopTutorialAsync(bool force);

private:
    engine::Handle<TutorialFader> _fader;
    engine::Handle<engine::SceneObject> _helperHandTransform;
    engine::Handle<LearningNumbersGame> _learningNumbers;
    engine::Handle<PlayerProgressScreen> _playerProgressScreen;
    HeldSound _helperAudio;
};

class LearningNumbersGame final : public Game {
public:
    static constexpr float LaunchGap = 0.5f;
    static constexpr float BelowScreen = 1;
    static constexpr float NumberDelay = 0.2f;
    static constexpr glm::vec3 EndPoint{0, 10, 0};
    static constexpr int ImitationPulses = 12;
    static constexpr int TapPulses = 8;
    static constexpr glm::vec2 PulseSize{1.15f, 1.15f};
    static constexpr float PulseCycle = 0.5f;
    static constexpr float HandPress = 0.85f;
    static constexpr float HandPressSeconds = 0.3f;

    static constexpr HintId TutorialHint{"helper_tap_item_tutorial"};
    static constexpr HintId ImitationHint{"helper_tap_item_imitation_tutorial"};
    static constexpr HintId TapHint{"helper_tap_item"};
    static constexpr HintId ShakeHint{"helper_ufo_shake"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr HintTrigger TapCount{"tap_count"};

    static void Fields(engine::FieldTable<LearningNumbersGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The UFO due, or empty once all are sent away.
    engine::Handle<UfoBehaviour> CurrentUfo() const;
    void CheckChoice(UfoBehaviour* ufo);
    engine::Task<> TapItemAsync();

    // For players and tests.
    int NumberToChose() const noexcept { return _numberToChose; }
    // The UFOs the running level counts up to; 0 before its group is chosen.
    int UfosToCount() const noexcept { return _currentConfig ? _currentConfig->Count : 0; }
    const std::vector<engine::Handle<UfoBehaviour>>& ActiveUfos() const noexcept { return _activeUfos; }
    bool IsInputOpen() const;
    PlayerProgressScreen& ProgressScreen() const { return *_playerProgressScreen; }
    engine::SceneObject& HelperHand() const { return *_helperHand; }
    UniverseBehaviour& Universe() const { return *_universe; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    AnalyticsParameters GetLevelCompletedEventData(double levelTime) const override;
    void OnDestroyed() override;

private:
    friend class LearningNumbersTutorial;

    engine::Task<> StartFirstGameAsync();
    engine::Task<> StartNonFirstGameAsync();
    engine::Task<> BaseLevelSetUpAsync();
    engine::Task<> FlyIn(engine::Ref<engine::Tween> group, engine::Handle<UfoBehaviour> ufo);
    void CheckClick(const GameRaycastHit2D& hit2D);
    engine::Task<> CheckChoiceProcessAsync(engine::Handle<UfoBehaviour> ufo);
    engine::Task<> ProcessCorrectChoiceAsync(engine::Handle<UfoBehaviour> ufo, int number);
    void ProcessWrongChoice(UfoBehaviour& ufo);
    engine::Task<> DoEndGameSequenceAsync();
    void RegisterHelpers();
    void CancelUfoHelperToken();
    void StopAudio();
    engine::Task<> StartTutorialAsync();
    engine::Task<> StopTutorialAsync(bool force);
    engine::Task<> ShowTapImitationItemAsync();
    engine::Task<> ShowTapItemAsync();
    engine::Task<> HideTapItemAsync(bool force);
    engine::Task<> TapHelperAnimationAsync(int pulses);
    engine::Task<> TapTutorialHelperAnimationAsync();
    engine::Task<> ShakeUfoAsync();
    engine::Task<> PlayHandAsync(engine::Ref<engine::Sequence> steps);

    foundation::RandomList<LearningNumbersAudioEnum> _startVoiceOvers{
        {LearningNumbersAudioEnum::Learn_numbers_lets_send_these_ufos_into_space,
         LearningNumbersAudioEnum::Learn_numbers_whats_that_I_can_see_some_ufos_lets_count_them,
         LearningNumbersAudioEnum::Learn_numbers_oh_how_many_ufos_are_there_lets_count}};
    engine::Handle<UfosFactory> _ufosFactory;
    engine::AssetRef<UfosGroupsConfigsStorage> _ufosGroupsConfigsStorage;
    std::vector<engine::Ease> _animationCurves;
    float _flyTimeBeforeRotate = 0.6f;
    engine::Handle<engine::SceneObject> _helperHand;
    engine::Handle<PlayerProgressScreen> _playerProgressScreen;
    // Confetti and Tibo's cheer from the kept stars' end screen to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;
    // The backdrop, made anew for each level in a colour of its own.
    engine::Handle<UniverseBehaviour> _universe;
    std::optional<foundation::RandomList<ElementColor>> _universeColors;

    glm::vec2 _leftBottomCorner{0};
    glm::vec2 _rightBottomCorner{0};
    // The least and greatest x of a take-off (LaunchSpan).
    glm::vec2 _launchSpan{0};
    foundation::RandomList<LearningNumbersAudioEnum> _mistakeSounds{{LearningNumbersAudioEnum::Mistake_1,
                                                                     LearningNumbersAudioEnum::Mistake_2,
                                                                     LearningNumbersAudioEnum::Mistake_3}};
    foundation::RandomList<LearningNumbersAudioEnum> _encouragementSounds{
        {LearningNumbersAudioEnum::Amazing_thanks_for_helping,
         LearningNumbersAudioEnum::Fantastik_you_are_doing_greate_v2, LearningNumbersAudioEnum::Good_job_one_more_level,
         LearningNumbersAudioEnum::Learn_numbers_off_they_go}};
    std::vector<engine::Handle<UfoBehaviour>> _activeUfos;
    const UfosGroupConfig* _currentConfig = nullptr;
    int _numberToChose = 1;
    HeldSound _audioStream;
    engine::Ref<engine::Tween> _helperSequence;
    engine::Ref<LearningNumbersTutorial> _learningNumbersTutorial;
    engine::CancellationSource _ufoCancellationToken;
    engine::ListenerId _clickListener = 0;
};

}  // namespace games::learning_numbers
