#pragma once
// The underwater pairs game: shapes sink through the water, the child taps two of one shape to clear
// them and the bar by the boat fills; when the level's pairs are cleared, the boat sails on to a
// chest that opens and shows a prize. The first level ever is a tutorial of three pairs whose
// first pair the game shows by itself.

#include "core/audio/audio_controller.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/elements/fun/spawn_zone.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/underwater_treasures/selectable_game_part.hpp"

#include <optional>

namespace games::underwater_treasures {

class UnderwaterTreasuresGame final : public Game {
public:
    struct LevelPairsAmount {
        std::string LevelName;
        int PairsAmount = 0;
        static void Fields(engine::FieldTable<LevelPairsAmount>& t);
    };

    static constexpr const char* TiboSwim = "Tibo_diver";
    static constexpr const char* TiboIdle = "Tibo_diver_idle";
    static constexpr const char* TiboYes = "Tibo_diver_yes";
    static constexpr const char* TiboNo = "Tibo_diver_no";
    static constexpr const char* ChestIdle = "chest_idle";
    static constexpr const char* ChestOpen = "chest_open";
    static constexpr float SwimToBoatSeconds = 1.5f;
    static constexpr float TransitionSettleSeconds = 0.1f;
    static constexpr float ResetDelaySeconds = 0.2f;
    static constexpr float ProgressFillSeconds = 0.5f;
    static constexpr int MinimalBubblesPause = 3;  // seconds, inclusive
    static constexpr int MaximalBubblesPause = 8;  // seconds, exclusive
    static constexpr float FirstSessionHelpDelay = 5;
    static constexpr float HelpDelay = 10;
    // The idle hint, shown by the game's own rule rather than by the hint settings.
    static constexpr HintId IdleHelpHint{"underwater_idle_help"};
    static constexpr glm::vec2 HelpPulseSize{1.15f, 1.15f};
    static constexpr float HelpPulseSeconds = 1.5f;
    static constexpr float TutorialPulseSeconds = 1;
    static constexpr float TutorialFaderAlpha = 0.8f;
    static constexpr float BoatFaderAlpha = 0.9f;

    static void Fields(engine::FieldTable<UnderwaterTreasuresGame>& t);
    // Throws std::invalid_argument, naming the level, for no records or a record whose pairs the
    // drops cannot finish.
    static void CheckLevelPairsAmounts(const std::vector<LevelPairsAmount>& levels);

    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    void ShowHelp();
    void HideHelp();
    void TutorialSequence();
    void PlayBoatSequence();
    void ChestIdleSequence();
    void OpenChest();

    // For players and tests.
    SelectableGamePart* Figures() const { return _selectableGamePart.Raw(); }
    bool IsInTutorialMode() const noexcept { return _inTutorialMode; }
    bool IsChestReadyToOpen() const noexcept { return _chestReadyToOpen; }
    bool IsHelpShown() const;
    int PairsToCollect() const noexcept { return _pairsToCollect; }
    int PairsCollected() const noexcept { return _pairsCollected; }
    float Progress() const;
    // True while taps reach the figures.
    bool TakesTaps() const;
    engine::SceneObject& Chest() const { return _chest->Owner(); }
    engine::SceneObject& Hand() const { return _helper.Get(); }
    int ErrorsInRow() const noexcept { return _errorsInRowAmount; }
    const std::vector<LevelPairsAmount>& LevelPairsAmounts() const noexcept { return _levelPairsAmounts; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    // Refuses a level record whose pairs the drops cannot finish, and figures data without every
    // shape.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartProcessAsync(LevelRef levelData);
    engine::Task<> StartSequenceAsync();
    engine::Task<> BubblesLoopAsync();
    engine::Task<> TiboAnimationAsync(std::string animation);
    engine::Task<> BoatSequenceAsync();
    engine::Task<> ChestIdleAsync();
    // The hand shows while its pulses play.
    engine::Task<> ShowHelpAsync();
    // The camera's object; none without the template's camera.
    engine::SceneObject* CameraObject() const;
    void OnPairSelected(bool isPairRight, FigureType figureType);
    void OnFigureSelected();
    void OnColliderClicked(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void PlayTiboAnimation(const std::string& animation);
    void StopBubbles();
    void SetInputLock(bool locked);
    // The idle hint's rule: off at each level's start until the intro or the tutorial ends.
    void SetHelpEnabled(bool enabled);
    static engine::Ref<engine::Tweener> FadeSprite(engine::SpriteRenderer& sprite, float alpha, float seconds);
    static void SetAlpha(engine::SpriteRenderer& sprite, float alpha);
    void SetProgress(float value);

    // Authored.
    std::vector<LevelPairsAmount> _levelPairsAmounts;
    engine::AssetRef<UnderwaterFiguresData> _underwaterFiguresData;
    glm::vec4 _rightSelectableColor{1};
    glm::vec4 _wrongSelectableColor{1};
    engine::Handle<SelectableFigure> _figureTemplate;
    engine::Handle<engine::SceneObject> _selectablesPlaceholder;
    engine::Handle<fun::SpawnZone> _startSpawnZone;
    engine::Handle<fun::SpawnZone> _instantiateZone;
    engine::Handle<engine::SkeletonAnimation> _tibo;
    engine::Handle<engine::SceneObject> _tiboNearBoatPosition;
    engine::Handle<engine::ParticleSystem> _tiboBubblesParticles;
    engine::Handle<engine::SceneObject> _boat;
    engine::Handle<engine::SceneObject> _endCameraPosition;
    engine::Handle<engine::SceneObject> _endBoatPosition;
    std::vector<engine::Handle<engine::SceneObject>> _sideBoatParticles;
    engine::Handle<engine::SkeletonAnimation> _chest;
    std::vector<engine::Handle<engine::SpriteRenderer>> _chainSprites;
    std::vector<engine::Handle<engine::SceneObject>> _prizes;
    engine::Handle<engine::SceneObject> _prizesSpawnPoint;
    engine::Handle<engine::SceneObject> _screenCenter;
    engine::Handle<engine::ParticleSystem> _prizeParticles;
    // The bar's filling; the bar is its parent, which moves.
    engine::Handle<engine::SpriteRenderer> _progressSlider;
    engine::Handle<engine::SceneObject> _progressSliderNearBoatPosition;
    engine::Handle<engine::SceneObject> _tutorialCircle;
    engine::Handle<engine::SceneObject> _tutorialProgressSlider;
    engine::Handle<engine::SpriteRenderer> _tutorialFader;
    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    engine::Handle<foundation::PoolController> _particlesPool;
    engine::Handle<engine::SpriteRenderer> _boatFader;
    engine::Handle<engine::SceneObject> _helper;
    std::vector<engine::Handle<engine::SceneObject>> _endConfettis;

    foundation::RandomList<UnderwaterTreasuresAudioEnum> _randomErrorSounds{{UnderwaterTreasuresAudioEnum::Mistake_4,
                                                                             UnderwaterTreasuresAudioEnum::Mistake_5,
                                                                             UnderwaterTreasuresAudioEnum::Mistake_6}};
    foundation::RandomList<UnderwaterTreasuresAudioEnum> _randomHelpVoiceOvers{
        {UnderwaterTreasuresAudioEnum::Helper_find_shapes_to_clear_ship,
         UnderwaterTreasuresAudioEnum::Helper_tap_two_idenical_shapes}};
    std::optional<foundation::PlayerPrefsBool> _isTutorialPassed;
    engine::Ref<SelectableGamePart> _selectableGamePart;
    int _pairsToCollect = 0;
    glm::vec2 _startTiboPosition{0};
    glm::vec2 _startProgressSliderPosition{0};
    glm::vec2 _startBoatPosition{0};
    glm::vec3 _startCameraPosition{0};
    // The chest flies into the middle and shrinks away as it opens; the next level puts it back
    // where and as large as it was authored (its rig is drawn in drawing units, so its scale is
    // small).
    glm::vec3 _chestStartPosition{0};
    glm::vec3 _chestStartScale{1};
    int _pairsCollected = 0;
    int _errorsInRowAmount = 0;
    std::optional<engine::RoutineId> _tiboBubblesRoutine;
    std::optional<engine::RoutineId> _tiboAnimationRoutine;
    std::optional<engine::RoutineId> _chestRoutine;
    bool _chestReadyToOpen = false;
    std::optional<foundation::RandomList<engine::Handle<engine::SceneObject>>> _randomPrizes;
    engine::Ref<engine::Sequence> _progressSliderSequence;
    engine::Ref<engine::Sequence> _helperSequence;
    engine::Ref<engine::Sequence> _tutorialSequence;
    HeldSound _helperAudioStream;
    HeldSound _errorAudioStream;
    bool _inTutorialMode = false;
    bool _isFigureSelected = false;
    bool _isFirstSession = false;
    engine::ListenerId _fingerDownListener = 0;
};

}  // namespace games::underwater_treasures
