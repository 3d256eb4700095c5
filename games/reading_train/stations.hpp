#pragma once
// The reading train's stations. Both stand in the scrolling landscape as scenery chunks and share
// the game's drag controller, the train of the level and a hint hand. At the waypoint station the
// child drags the crane until its crate hangs over a free place of the train, then the word's first
// letter into the crate; at the final station the child drags the word carriages into the gaps of
// the level's sentence, which is then read under its picture.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/framework/drag_controller.hpp"
#include "games/framework/game_part_host.hpp"
#include "games/framework/hints.hpp"
#include "games/reading_train/train_pieces.hpp"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace games::reading_train {

class BaseStation : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseStation>& t);

    // Set by the game each time it makes a train.
    engine::Handle<TrainBehaviour> Train;

    // Once, at the game's set-up: what the station works with, and whether the scene began with the
    // first level of a session (kept for every level of the scene).
    void Initialize(engine::Handle<DragController> dragController, engine::Handle<GamePartHost> host,
                    bool firstLevelInSession);
    float HorizontalSize() const;

    virtual engine::Task<> ShowTutorialHelpAsync(bool firstLaunch) = 0;
    // Stops the hint's voice and animation (letting them complete) and puts the hand away.
    engine::Task<> HideHelpAsync();

    bool IsInputEnabled() const noexcept { return _inputEnabled; }
    engine::SceneObject& HelpHand() const { return *_helpHand; }

protected:
    virtual glm::vec2 HelpStartPos() const = 0;
    virtual glm::vec2 HelpEndPos() const = 0;
    virtual void OnObjectDragged(engine::Collider& collider) {}
    virtual void OnObjectDragReset() = 0;
    virtual void OnObjectReleased() = 0;
    virtual void OnObjectPicked(engine::Collider& collider) = 0;
    virtual void OnClicked(glm::vec2 point) = 0;

    void EnableInput();
    void DisableInput();
    void ResetFunItems();
    void OnDestroyed() override;

    // A new hint animation in place of the one before.
    engine::Sequence& NewHelpSequence();
    void PlaceHand(glm::vec2 position);
    engine::Ref<services::audio::IAudioStream> PlayHelpVoice(ReadingTrainAudioEnum voice);
    // Hides the running hint without waiting (an input handler's response).
    void HideHelpNow();
    GameHints& Helpers() const { return Host->Hints(); }
    // Hand over hand: the sequence moves what follows the hand to `to` at once with it.
    // Set `released` when what moved is handed over, so that it moves no more.
    engine::Ref<engine::Tweener> MoveWithHand(std::vector<engine::Handle<engine::SceneObject>> objects, glm::vec3 to,
                                              float duration, bool circle, std::shared_ptr<bool> released = nullptr);

    engine::Handle<DragController> DragControllerRef;
    engine::Handle<GamePartHost> Host;
    // While a tutorial runs it owns the input; once it ends, in any way, the waiting step takes it.
    bool TutorialRunning = false;
    bool FirstLevelInSession = false;
    engine::Ref<engine::Sequence> HelpSequence;
    engine::Ref<services::audio::IAudioStream> HelpAudioStream;

private:
    void OnDraggedEvent(engine::Collider& collider) { OnObjectDragged(collider); }
    void OnPickedEvent(engine::Collider& collider) { OnObjectPicked(collider); }
    void OnReleasedEvent() { OnObjectReleased(); }
    void OnResetEvent() { OnObjectDragReset(); }
    void OnClickedEvent(glm::vec2 point) { OnClicked(point); }

    engine::Handle<engine::SceneObject> _helpHand;
    engine::Handle<effects::SpriteChunk> _chunk;
    std::vector<engine::Handle<fun::BaseFunItem>> _funItems;
    bool _inputEnabled = false;
};

class WaypointStationBehaviour final : public BaseStation {
public:
    static constexpr int ActiveDrawingOrder = 100;
    static constexpr float LetterReturnSpeed = 20;
    static constexpr HintTrigger IntroTutorial{"intro_tutorial_first_scene"};
    static constexpr HintTrigger MissTapCrate{"miss_tap_crate"};
    static constexpr HintTrigger MissTapLetter{"miss_tap_letter"};

    static void Fields(engine::FieldTable<WaypointStationBehaviour>& t);

    // Lays out the next word: its carriage under the crane with the ending's letters unlit, the first
    // letter hidden on its stand. Throws std::invalid_argument for an ending without a WordPart or a
    // letter without a template.
    void PrepareWayPointStation(ReadingTrainWord word);
    // One word: the crane step, then the letter step.
    engine::Task<> WaypointStationAsync();
    // Takes back every letter and carriage for the next level.
    void ResetStation();
    float EndLocationPos() const;

    engine::Task<> ShowTutorialHelpAsync(bool firstLaunch) override;
    engine::Task<> ShowImitationHelpAsync();
    engine::Task<> ShowHelpForCrateAsync();
    // After a hint was taken away, perhaps before its end (a tutorial whose own move reset the
    // hints): the overlay lifts, the hints run again and the child's input is back where the word
    // waits for it.
    void ResumeAfterHint();
    engine::Task<> ShowHelpForLetterAsync();

    // For the player and tests.
    CraneBehaviour& Crane() const { return *_crane; }
    CarriageBehaviour* CurrentCarriage() const { return _currentCarriage.TryGet(); }
    LetterBehaviour* LetterToPlace() const { return _letterToPlace.second.TryGet(); }
    bool IsCarriageFound() const noexcept { return _isCarriageFound; }
    bool IsLetterPlaced() const noexcept { return _letterPlaced; }
    bool IsCraneWaiting() const noexcept { return _craneWaiting; }
    bool IsLetterWaiting() const noexcept { return _taskStarted && !_letterPlaced; }
    glm::vec3 LetterStand() const;
    bool IsTapVoicePlaying() const noexcept { return bool(_clickAudioStream); }
    const std::vector<engine::Handle<CarriageBehaviour>>& Carriages() const noexcept { return _carriages; }

protected:
    glm::vec2 HelpStartPos() const override;
    glm::vec2 HelpEndPos() const override;
    void OnObjectDragged(engine::Collider& collider) override;
    void OnObjectDragReset() override;
    void OnObjectReleased() override;
    void OnObjectPicked(engine::Collider& collider) override;
    void OnClicked(glm::vec2 point) override;
    void OnDestroyed() override;

private:
    engine::Task<> CraneRoutineAsync();
    // Gives the input back while the step waits and no tutorial runs; returns `done`.
    bool KeepInputWhileWaiting(bool done);
    engine::Task<> PlaceLetterAsync();
    void PlaceLetter();
    void ShowLetter();
    LetterBehaviour& GetLetter(char letter);
    engine::EnumKey LetterSound(char letter) const;
    engine::Task<> PulseAsync(std::vector<engine::Transform*> targets, float factor, float cycle, int cycles);
    void PlayTapVoice(engine::EnumKey key);
    engine::Task<> CraneHelpAsync(bool bound);

    std::map<char, std::vector<engine::Handle<LetterBehaviour>>> _usedLetters;
    float _letterScale = 1.3f;
    LettersStorage _lettersStorage;
    std::vector<engine::Handle<CarriageBehaviour>> _carriages;
    engine::Handle<engine::SceneObject> _letterPlaceHolder;
    engine::Handle<engine::SkeletonAnimation> _animator;
    std::string _holdClip;
    std::string _openingClip;
    engine::Handle<CraneBehaviour> _crane;
    engine::Handle<engine::SceneObject> _carriageCranePlace;
    engine::Handle<engine::SceneObject> _startOffscreenPoint;
    engine::Handle<engine::SceneObject> _centerScreenPoint;
    float _craneWithCarriageMoveSpeed = 6;

    engine::Handle<CarriageBehaviour> _currentCarriage;
    std::pair<char, engine::Handle<LetterBehaviour>> _letterToPlace;
    // In word order; after the first letter is placed, the whole word.
    std::vector<std::pair<char, engine::Handle<LetterBehaviour>>> _stationLetters;
    engine::Ref<services::audio::IAudioStream> _clickAudioStream;
    WordPart _currentWordPart = WordPart::None;
    ReadingTrainWord _currentReadingTrainWord = ReadingTrainWord::None;
    glm::vec3 _letterInCarriagePos{0};
    bool _letterPlaced = false;
    bool _taskStarted = false;
    bool _craneWaiting = false;
    // A pick since the last release or reset: a tap alone is no drag.
    bool _dragged = false;
    size_t _currentCarriageIndex = 0;
    engine::Ref<engine::Sequence> _letterSequence;
    engine::Ref<engine::Tween> _craneSequence;
    bool _isCarriageFound = false;
    CarriagePlaceholder* _nearestCarriagePlaceholder = nullptr;
    bool _firstCarriagePlaced = false;
};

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
    std::vector<engine::Handle<engine::SceneObject>> _winParticles;
    engine::Handle<engine::ParticleSystem> _smokeParticles;
    engine::Handle<engine::SpriteRenderer> _illustration;
    engine::Handle<engine::SceneObject> _gridOutOfScreenPoint;
    engine::Handle<engine::SceneObject> _endPoint;

    glm::vec2 _carriageStartPos{0};
    engine::Handle<CarriageBehaviour> _currentCarriage;
    const LevelData* _currentLevelData = nullptr;
    size_t _usedHolders = 0;
    engine::Ref<services::audio::IAudioStream> _clickAudioStream;
    engine::Ref<engine::Tween> _carriageSequence;
    bool _placing = false;
};

}  // namespace games::reading_train
