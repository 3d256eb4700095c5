#pragma once
// One level of smashing letters: the building of the difficulty, lettered so that each row has
// the asked letter once; the child's taps on blocks become the crane's smashes and head-shakes;
// the progress bar fills with each smashed block; the hints; and the collapse at the end.

#include "core/play_counters/letters_storage.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/smashing_letters/building_blocks.hpp"
#include "games/smashing_letters/building_data.hpp"
#include "games/smashing_letters/wrecking_ball_machine.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::smashing_letters {

class SmashingGamePart final : public engine::Component {
public:
    // The part's hints, offered while a building stands.
    static constexpr std::string_view HintGroup = "smashing";
    static constexpr HintId TutorialHint{"helper_click_on_letter_first_session"};
    static constexpr HintId TapImitationHint{"helper_imitate_click_on_letter"};
    static constexpr HintId PulsationHint{"helper_pulsation_letter"};
    static constexpr HintId ErrorTapImitationHint{"helper_imitate_click_on_letter_after_error"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial"};
    static constexpr HintTrigger MissTap{"miss_tap"};

    static constexpr float CollapseDelay = 2;
    static constexpr float BuildingFallSeconds = 5;
    static constexpr float SmokeIdleSeconds = 4.5f;
    static constexpr float ProgressSeconds = 1;
    static constexpr float PulseSize = 1.35f;
    static constexpr float PulseSeconds = 1;
    static constexpr effects::TapHandMotion TapMotion{0.7f, 0.25f, PulseSize, PulseSeconds, 1};
    static constexpr float ErrorHintDelay = 1.5f;

    struct Settings {
        DifficultyType Difficulty = DifficultyType::Easy;
        bool FirstLevelInSession = false;
        bool FirstVisitEver = false;
        // One letter, UTF-8, lower case.
        std::string AskedLetter;
    };

    static void Fields(engine::FieldTable<SmashingGamePart>& t);

    // Builds and letters the level's building, and letters the ball. Throws std::invalid_argument
    // for a difficulty or shape without a building, and for an asked letter that is not one letter.
    void Initialize(engine::Handle<GamePartHost> host, const core::play_counters::LettersStorage& letters,
                    const Settings& settings);
    // The level, from the crane's arrival to its leaving.
    engine::Task<> PlaySequenceAsync();
    // Before the next level: the bar empties, the smoke and the rubble hide, the events go quiet.
    void ResetData();
    void StopWreckingMachinePhysics();
    // The four hints, which the game registers; they are offered only while the child smashes.
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowTapHelpImitationAsync();
    engine::Task<> ShowPulsationHelpAsync();
    engine::Task<> ShowErrorTapImitationAsync();
    engine::Task<> HideHelpAsync(bool force);

    // For the player and tests.
    WreckingBallMachineController& Crane() const { return _wreckingBallMachineController.Get(); }
    engine::SceneObject* Building() const { return _currentBuilding.TryGet(); }
    const std::string& AskedLetter() const noexcept { return _characterToSmash; }
    // The blocks still standing, in the building's order.
    std::vector<BlockDataHolder*> Blocks() const;
    // The first standing block with the asked letter; null when none is left.
    BlockDataHolder* TargetBlock() const;
    int RightBlocksLeft() const noexcept { return _rightBlocksAmount; }
    // The blocks with the asked letter the level's building was raised with.
    int RightBlocks() const noexcept { return _startBlocksAmount; }
    float ProgressValue() const noexcept { return _progressValue; }
    // True while a tap on a block is taken.
    bool TakesTaps() const;
    bool IsSmokeShown() const;
    bool IsRubbleShown() const;

    engine::Event<RateType> UserMadeAction;

protected:
    void OnDestroyed() override;

private:
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnBallHitBlock();
    void OnWrongBlockChosen();
    engine::EnumKey LetterVoice(const std::string& letter) const;
    void SetProgress(float value);
    engine::Ref<engine::Sequence> NewHintSequence();
    void StopHintVoice();

    // Authored.
    engine::AssetRef<BuildingDataStorage> _buildingDataStorage;
    BuildingPrefabsDataStorage _buildingPrefabsDataStorage;
    engine::Handle<WreckingBallMachineController> _wreckingBallMachineController;
    engine::Handle<engine::ParticleSystem> _hitParticles;
    engine::Handle<engine::SkeletonAnimation> _smokeSkeletonAnimation;
    engine::Handle<engine::SceneObject> _buildingEndTransform;
    std::vector<engine::Handle<engine::SceneObject>> _brokenBuildingParts;
    engine::Handle<engine::SceneObject> _helper;
    // The bar's filling, filled to the smashed share of the level's asked letters.
    engine::Handle<engine::SpriteRenderer> _progressBar;

    engine::Handle<GamePartHost> _host;
    std::optional<core::play_counters::LettersStorage> _letters;
    std::unique_ptr<ICharacterPlacer> _characterPlacer;
    engine::Handle<engine::SceneObject> _currentBuilding;
    std::string _characterToSmash;
    std::vector<engine::Handle<BlockDataHolder>> _dataBlocks;
    engine::Handle<BlockDataHolder> _selectedDataBlocks;
    int _startBlocksAmount = 0;
    int _rightBlocksAmount = 0;
    float _progressValue = 0;
    bool _isFirstLaunch = false;
    bool _isFirstHistoricalLaunch = false;
    HeldSound _helperAudioStream;
    engine::Ref<engine::Sequence> _helperSequence;
    engine::Ref<engine::Tweener> _progressTween;
    engine::ListenerId _fingerDownListener = 0;
    bool _subscribed = false;
};

}  // namespace games::smashing_letters
