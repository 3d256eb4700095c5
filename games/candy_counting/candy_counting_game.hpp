#pragma once
// The candy counting game: a cloud states a number or a short sum, three holders hold different
// numbers of candies, and the child taps the holder whose count is the answer; the candy monster
// eats those candies. One level is one task.
//
// On Easy a new player first meets ten beginner steps of the level (records "ID_1" to "ID_10"),
// one per completed level, kept across runs; a level on another difficulty ends the sequence for
// good. The only guidance is the hint: after 10 s without a touch or at the third tap on nothing,
// the monster asks how many candies it wants and the hand points at the right holder.

#include "engine/particles/particle_system.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/candy_counting/candy_counting_data.hpp"
#include "games/candy_counting/candy_counting_generator.hpp"
#include "games/candy_counting/candy_monster.hpp"
#include "games/candy_counting/task_cloud.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/game/held_sound.hpp"

#include <optional>

namespace games::candy_counting {

// The scene's parts the game plays with.
class CandyCountingDataHolder final : public engine::Component {
public:
    struct CandyPoolTask {
        engine::Handle<engine::SceneObject> Prefab;
        int Capacity = 0;
        static void Fields(engine::FieldTable<CandyPoolTask>& t);
    };

    static void Fields(engine::FieldTable<CandyCountingDataHolder>& t);

    CandyPoolTask candyPoolTask;
    std::vector<engine::AssetRef<engine::Sprite>> candyItemsSprites;
    std::vector<engine::Handle<CandyChoiseItem>> candyHolders;
    engine::Handle<CandyMonsterBehaviour> gameCharacterBehaviour;
    engine::Handle<CloudController> cloudController;
    engine::Handle<engine::SceneObject> poolObjectsHolder;
    engine::Handle<engine::ParticleSystem> candyUniteParticles;
};

// Judges what the child chose.
class IChoiceValidator {
public:
    virtual ~IChoiceValidator() = default;
    virtual void ValidateChoice(IChoiceItem* item) = 0;
};

// Judges a chosen holder by its count.
class CandyCountingChoiceValidator final : public IChoiceValidator {
public:
    void SetRightChoice(int key) { _rightChoiceKey = key; }
    // A holder whose count is the right key raises OnRightItemChosen, any other holder
    // OnWrongItemChosen; anything else is ignored.
    void ValidateChoice(IChoiceItem* item) override;

    engine::Event<CandyChoiseItem*>& OnRightItemChosen() { return _onRightItemChosen; }
    engine::Event<CandyChoiseItem*>& OnWrongItemChosen() { return _onWrongItemChosen; }

private:
    std::optional<int> _rightChoiceKey;
    engine::Event<CandyChoiseItem*> _onRightItemChosen;
    engine::Event<CandyChoiseItem*> _onWrongItemChosen;
};

// A finger down: the idle clock starts again, a touch on nothing is a mis-tap, a clickable that
// takes taps reacts, and a holder is judged.
class CandyCountingTouchController final : public BaseTouchController {
public:
    CandyCountingTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input,
                                 IChoiceValidator& validator);

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(const GameRaycastHit2D& hit2D);

    IChoiceValidator* _choiceValidator;
    IClickable* _clickable = nullptr;
    engine::ListenerId _fingerDown = 0;
};

class CandyCountingGame final : public Game {
public:
    static constexpr const char* FirstLevelNumbersSequenceStatePrefsKey = "CandyCountingFirstLevelNumbersSequenceState";
    static constexpr const char* FirstLevelNumberSequenceStepPrefsKey = "CandyCountingFirstLevelNumbersSequenceStep";
    static constexpr int SequenceSteps = 10;
    static constexpr float StartDelay = 0.5f;
    static constexpr float HelpIdleSeconds = 10;
    static constexpr int HelpMisTaps = 3;
    static constexpr float HelpHandSeconds = 2.5f;

    static constexpr HintId HelpHint{"candy_counting_show_right_holder"};

    static void Fields(engine::FieldTable<CandyCountingGame>& t);
    std::string LevelId() const override { return _currentLevelId; }

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;

    // For players and tests.
    const CandyCountingGameGenerator& Generator() const noexcept { return _gameGenerator; }
    const CandyCountingDataHolder& DataHolder() const { return *_dataHolder; }
    // True while a tap on a holder is judged.
    bool IsChoosing() const;
    int NumbersSequenceStep() const { return _numbersSequenceStep ? _numbersSequenceStep->Value() : 0; }
    bool IsNumbersSequencePassed() const { return _isNumbersSequencePassed && _isNumbersSequencePassed->Value(); }
    const std::string& CurrentRecordKey() const noexcept { return _currentRecordKey; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> SetUpLevelAsync(LevelRef levelData);
    engine::Task<> PlayLevelAsync();
    engine::Task<> ShowItemsAsync();
    engine::Task<> ShowHelpAsync();
    engine::Task<> HideHelpAsync();
    void OnRightItemChosen(CandyChoiseItem* item);
    void OnWrongItemChosen(CandyChoiseItem* item);
    engine::Task<> UnlockAfter(engine::Ref<engine::Sequence> sequence);
    void OnCandyFlyToMouth();
    void OnChewingStart();
    void OnEndAnimationFinished();

    engine::Handle<CandyCountingDataHolder> _dataHolder;
    engine::Handle<effects::HintHand> _helpHand;
    engine::AssetRef<LevelsStorage> _levelsStorage;

    std::optional<foundation::PlayerPrefsBool> _isNumbersSequencePassed;
    std::optional<foundation::PlayerPrefsInt> _numbersSequenceStep;
    foundation::RandomList<CandyCountingAudioEnum> _endSounds{
        {CandyCountingAudioEnum::Candy_counter_delicious_gummy_is_so_happy,
         CandyCountingAudioEnum::Candy_counter_yam_yam_yam_gummy_wants_more}};
    CandyCountingGameGenerator _gameGenerator;
    CandyCountingChoiceValidator _choiceValidator;
    std::optional<CandyFactory> _candyFactory;
    engine::Handle<CandyMonsterBehaviour> _candyMonster;
    // Confetti and Tibo's cheer while the monster's delight is told.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<CloudController> _cloudController;
    HeldSound _currentAudioStream;
    const LevelData* _currentLevelData = nullptr;
    std::string _currentLevelId;
    std::string _currentRecordKey;
    engine::ListenerId _rightListener = 0;
    engine::ListenerId _wrongListener = 0;
    engine::ListenerId _endListener = 0;
    bool _completing = false;
};

}  // namespace games::candy_counting
