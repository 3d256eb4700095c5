#pragma once
// The final station: the child drags the word carriages into the gaps of the level's sentence,
// which is then read under its picture.

#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/reading_train/station_base.hpp"

#include <map>
#include <vector>

namespace games::reading_train {

class FinalStationBehaviour final : public BaseStation {
public:
    static constexpr float CarriageReturnSpeed = 20;
    static constexpr float FinaleSmokeSeconds = 5;
    static constexpr float IllustrationSeconds = 0.6f;
    static constexpr float RowLeavesSeconds = 2;
    static constexpr HintTrigger IntroTutorial{"intro_tutorial_second_scene"};
    static constexpr HintTrigger MissTapWord{"miss_tap_word"};

    static void Fields(engine::FieldTable<FinalStationBehaviour>& t);

    // Builds the sentence's row: a gap in its carriage's colour for each word that came by train, a
    // fixed holder for every other word. Throws std::invalid_argument for a fixed word without a
    // holder, std::out_of_range for a gap whose word is not among the level's.
    void PrepareFinalStation(const LevelData& levelData);
    // Until every carriage stands in the sentence.
    engine::Task<> PlaceCarriagesAsync();
    // The sentence read under its picture, the row leaving, the win and a praise.
    engine::Task<> EndLevelAsync();
    void ResetStation();
    glm::vec3 EndPoint() const;

    engine::Task<> ShowTutorialHelpAsync(bool firstLaunch) override;
    engine::Task<> ShowImitationMoveWordHelpAsync();
    // After a hint was taken away, perhaps before its end: the overlay lifts and, while carriages
    // wait, the child's input is back.
    void ResumeAfterHint();

    // For the player and tests.
    const std::vector<engine::Handle<WordHolderBehaviour>>& ActiveHolders() const noexcept { return _activeHolders; }
    const LevelData* CurrentLevel() const noexcept { return _currentLevelData; }
    CarriageBehaviour* CurrentCarriage() const { return _currentCarriage.TryGet(); }
    bool IsPlacing() const noexcept { return _placing; }
    size_t PlacedCount() const noexcept { return _placedCarriages.size(); }
    bool IsTapVoicePlaying() const noexcept { return bool(_clickAudioStream); }

protected:
    glm::vec2 HelpStartPos() const override;
    glm::vec2 HelpEndPos() const override;
    void OnObjectDragReset() override;
    void OnObjectReleased() override;
    void OnObjectPicked(engine::Collider& collider) override;
    void OnClicked(glm::vec2 point) override;
    void OnDestroyed() override;

private:
    void EnableHolders(bool enable);
    // The level's picture, once nothing draws it.
    void LetIllustrationGo();
    void SendBack(CarriageBehaviour& carriage, bool clearCurrent);
    void PlayTapVoice(ReadingTrainWord word);

    std::vector<engine::Handle<WordHolderBehaviour>> _activeHolders;
    std::vector<engine::Handle<CarriageBehaviour>> _placedCarriages;
    // Made on first use and kept; a word used twice in one sentence has two.
    std::map<std::string, std::vector<engine::Handle<WordHolderBehaviour>>> _irregularWordsHolders;
    foundation::RandomList<ReadingTrainAudioEnum> _winAudio{{ReadingTrainAudioEnum::Fantastik_you_are_doing_greate,
                                                             ReadingTrainAudioEnum::Good_job_let_s_continue,
                                                             ReadingTrainAudioEnum::You_are_learn_so_fast_move_on}};
    engine::Handle<layout::HorizontalSpaceGrid> _grid;
    WordsHoldersData _wordsHoldersData;
    std::vector<engine::Handle<WordHolderBehaviour>> _regularHolders;
    uint32_t _interactables = 0;
    // Confetti and Tibo's cheer from the sentence's picture to the next level.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::ParticleSystem> _smokeParticles;
    engine::Handle<engine::SpriteRenderer> _illustration;
    engine::Handle<engine::SceneObject> _gridOutOfScreenPoint;
    engine::Handle<engine::SceneObject> _endPoint;

    glm::vec2 _carriageStartPos{0};
    engine::Handle<CarriageBehaviour> _currentCarriage;
    const LevelData* _currentLevelData = nullptr;
    size_t _usedHolders = 0;
    HeldSound _clickAudioStream;
    engine::Ref<engine::Tween> _carriageSequence;
    bool _placing = false;
};

}  // namespace games::reading_train
