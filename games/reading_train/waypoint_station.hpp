#pragma once
// The waypoint station: the child drags the crane until its crate hangs over a free place of the
// train, then the word's first letter into the crate.

#include "games/reading_train/station_base.hpp"

#include <map>
#include <utility>
#include <vector>

namespace games::reading_train {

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
    HeldSound _clickAudioStream;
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

}  // namespace games::reading_train
