#pragma once
// The first half of a numbers order level: the level's numbers fly in as objects to drag, the
// same numbers, sorted, appear as clouds, and the child puts each number on its cloud, smallest
// first. On Easy two clouds show their numbers from the start; on Easy and Medium the empty clouds
// show the silhouettes of theirs. Every pick, drop and placement is answered with sound, voice
// and vibration, and reported to the game as a right or wrong move.

#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/numbers_order/numbers_board.hpp"
#include "games/numbers_order/numbers_order_enums.hpp"
#include "games/numbers_order/numbers_order_helpers.hpp"
#include "games/numbers_order/numbers_order_progress.hpp"
#include "games/numbers_order/numbers_placer.hpp"

#include <optional>
#include <vector>

namespace games::numbers_order {

// The fly-in of one slot, from off the board to where the number rests.
struct NumberPositions {
    engine::Handle<engine::SceneObject> startPosition;
    engine::Handle<engine::SceneObject> endPosition;
    static void Fields(engine::FieldTable<NumberPositions>& t);
};

class NumbersPart final : public engine::Component {
public:
    static constexpr int PreShownOnEasy = 2;
    static constexpr float FlyInDelay = 1;
    static constexpr float FlyInSeconds = 1;
    static constexpr float NextNumberMinDelay = 0.1f;
    static constexpr float NextNumberMaxDelay = 0.5f;
    static constexpr float CloudGrowSeconds = 0.5f;

    static void Fields(engine::FieldTable<NumbersPart>& t);

    // Once, when the game is set up: the placer and the hints' routines.
    void Setup(engine::Handle<GamePartHost> host);
    // Registers the board's hints, off until a numbers phase runs.
    void RegisterHelpers(GameHints& hints);
    // At each level start: the difficulty, the stored progress read afresh and the sequence.
    void Initialize(DifficultyType difficulty);
    // The numbers phase: complete when every number is on its cloud.
    engine::Task<> StartSequenceAsync();
    std::vector<int> GenerateNumbers(DifficultyType difficulty);
    void SaveResults();
    // Between levels: the numbers off the board, the clouds where the scene made them.
    void Reset();

    const std::vector<engine::Handle<NumberBehaviour>>& NumberBehaviours() const noexcept { return _numberBehaviours; }
    const std::vector<engine::Handle<CloudBehaviour>>& CloudBehaviours() const noexcept { return _cloudBehaviours; }
    glm::vec3 NumberDefaultScale() const noexcept { return _numberDefaultScale; }
    // The number object and the cloud of the placer's next number, among this level's slots.
    NumberBehaviour* TryToGetCorrectNumberBehaviour() const;
    CloudBehaviour* TryToGetCorrectCloudBehaviour() const;

    NumbersPlacer& Placer() const { return *_numbersPlacer; }
    // True once the numbers have flown in and the placer takes touches.
    bool TakesNumbers() const;
    const std::vector<int>& LevelNumbers() const noexcept { return _levelNumbers; }
    const NumbersOrderProgress& Progress() const { return *_progress; }

    engine::Event<>& CollectedRightNumber() noexcept { return _collectedRightNumber; }
    engine::Event<>& CollectedWrongNumber() noexcept { return _collectedWrongNumber; }

protected:
    void OnDestroyed() override;

private:
    void Layout(const std::vector<int>& numbers, DifficultyType difficulty);
    engine::Task<> FlyInAsync(int count);
    engine::Task<> FlyNumberAsync(engine::Handle<NumberBehaviour> number, glm::vec3 from, glm::vec3 to);
    engine::Task<> GrowCloudsAsync();
    void Subscribe();
    void Unsubscribe();
    void OnNumberPicked();
    void OnNumberPlaced(int number);
    void OnWrongPlacement();
    void OnFingerDown();
    void OnAllNumbersPlaced();

    foundation::RandomList<NumbersOrderAudioEnum> _itemAppearSounds{
        {NumbersOrderAudioEnum::Tap_5, NumbersOrderAudioEnum::Tap_8, NumbersOrderAudioEnum::Tap_9}};
    foundation::RandomList<NumbersOrderAudioEnum> _wrongAnswerSounds{
        {NumbersOrderAudioEnum::Mistake_2, NumbersOrderAudioEnum::Mistake_6, NumbersOrderAudioEnum::Mistake_7}};
    std::vector<int> _numbersLayers;
    std::vector<engine::Handle<NumberBehaviour>> _numberBehaviours;
    std::vector<engine::Handle<CloudBehaviour>> _cloudBehaviours;
    engine::AssetRef<NumberSpritesStorage> _numberSpritesStorage;
    engine::AssetRef<NumberSpritesStorage> _numberSilhouettesStorage;
    engine::AssetRef<NumbersSequenceStorage> _numbersSequenceStorage;
    std::vector<NumberPositions> _numberPositions;
    int _numbersInteractableLayer = 0;
    int _cloudsLayer = 0;
    engine::Handle<engine::SceneObject> _helper;

    engine::Handle<GamePartHost> _host;
    engine::Ref<NumbersPlacer> _numbersPlacer;
    engine::Ref<NumbersOrderHelpersManager> _helpersManager;
    std::optional<NumbersOrderProgress> _progress;
    DifficultyType _currentDifficulty = DifficultyType::Easy;
    std::vector<int> _levelNumbers;
    bool _allNumbersCollected = false;
    bool _firstLevelInSession = true;
    bool _subscribed = false;
    glm::vec3 _numberDefaultScale{1};
    std::vector<engine::ListenerId> _listeners;
    engine::Event<> _collectedRightNumber;
    engine::Event<> _collectedWrongNumber;
};

}  // namespace games::numbers_order
