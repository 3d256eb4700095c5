#pragma once
// The worlds of the patterns game. An environment picks a skin for each level (a background with
// its set of shapes, colours and sizes), asks the task kind's factory for the level's task, lays
// the pattern, the holders and the choices out, tells the game which key answers the current
// holder, forwards taps on the choices and plays the answers. The sea lays pooled creatures out in
// two grids and lets a right choice swim to its holder; Christmas fills toy slots on fixed rows
// and lights every toy of the row at the end.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/patterns/pattern_elements.hpp"
#include "games/patterns/patterns_enums.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::patterns {

struct TaskDifficultySettings {
    DifficultyType Difficulty = DifficultyType::Easy;
    TaskElementsCounts ElementsCounts;
    static void Fields(engine::FieldTable<TaskDifficultySettings>& t);
};

// A background with the shapes, colours and sizes of its elements. The background's picture is
// made only while it shows (its renderer's `shownPicture`); `backGroundPicture` names it again so
// that it is read ahead while the last level is cleared under the transition's cover.
struct EnvironmentSkin {
    engine::Handle<engine::SceneObject> BackGround;
    engine::LazyAssetRef<engine::Sprite> BackGroundPicture;
    std::shared_ptr<IEnvironmentElements> Elements;
    static void Fields(engine::FieldTable<EnvironmentSkin>& t);
};

using ElementList = std::vector<engine::Handle<ElementBehaviour>>;

class BaseEnvironment : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseEnvironment>& t);

    // Keeps the settings and deals the skins from now on. Throws std::invalid_argument without a
    // skin.
    virtual void Initialize(std::vector<TaskDifficultySettings> settings);
    // The base part: the next skin shows, the task kind's factory (kept while the kind stays)
    // makes the task with the difficulty's counts. Throws std::out_of_range for a difficulty
    // without settings.
    virtual void StartLevel(PatternType patternType, DifficultyType difficulty);
    // The base part: taps on the choices are judged, taps on the rest only play.
    virtual engine::Task<> StartGameplayAsync();
    virtual engine::Task<> DoWrongChoiceAsync(engine::Handle<ElementBehaviour> choice) = 0;
    virtual engine::Task<> DoRightChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                              engine::CancellationToken level) = 0;
    virtual engine::Task<> DoEndChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                            engine::CancellationToken level) = 0;
    // The base part: taps unwired, every element reset, the skin's background hidden.
    virtual void ClearLevel();
    // Under the cover, after ClearLevel: the next level's background, read ahead there, is made and
    // sent to the GPU in one frame and shown (drawn into its cache) in the next, so that the frame
    // the level starts in does neither. The frames go on while the picture is still being decoded.
    engine::Task<> ShowNextBackgroundAsync();

    // What shows the pattern the child finished, to be seen at the win: its elements and holders.
    virtual std::vector<engine::Handle<engine::SceneObject>> Finished() const;

    // The key of the holder to fill next; empty when none is left.
    std::string RightKey() const;
    // True when the holder to fill next is the last.
    bool LastElement() const { return Holders.size() == static_cast<size_t>(CurrentElementToFind) + 1; }
    glm::vec2 HelperShowPosition() const noexcept { return _helperShowPosition; }
    PatternsGameAudioEnum BackGroundMusicKey() const noexcept { return _backgroundMusicKey; }
    PatternsGameAudioEnum PatternCompletedKey() const noexcept { return _patternCompletedKey; }
    PatternsGameAudioEnum WrongTapKey() const noexcept { return _wrongTapKey; }

    const PatternTask& CurrentPattern() const noexcept { return _currentPattern; }
    // The element counts of each difficulty, as Initialize was given them.
    const std::vector<TaskDifficultySettings>& TaskDifficulties() const noexcept { return _taskDifficultySettings; }
    const ElementList& PatternElementsList() const noexcept { return PatternElements; }
    const ElementList& HoldersList() const noexcept { return Holders; }
    const ElementList& ChoicesList() const noexcept { return Choices; }
    int ElementToFind() const noexcept { return CurrentElementToFind; }
    const EnvironmentSkin* CurrentSkin() const noexcept { return _currentSkin; }

    engine::Event<ElementBehaviour*> OnChoiceClicked;

protected:
    // The first choice answering the current holder, or null.
    ElementBehaviour* RightChoice() const;
    // The next holder is the one to fill, and the hand points at the choice's root that answers it.
    void AdvanceToNextHolder();
    void SetHelperShowPosition(glm::vec2 position) noexcept { _helperShowPosition = position; }

    float StartAnimationTime = 0.3f;
    float MoveAnimationSpeed = 6;
    ElementList PatternElements;
    ElementList Holders;
    ElementList Choices;
    int CurrentElementToFind = 0;

private:
    void ChoiceClicked(ElementBehaviour* element);
    void ElementClicked(ElementBehaviour* element);

    PatternsGameAudioEnum _backgroundMusicKey = PatternsGameAudioEnum::None;
    PatternsGameAudioEnum _patternCompletedKey = PatternsGameAudioEnum::None;
    PatternsGameAudioEnum _wrongTapKey = PatternsGameAudioEnum::None;
    std::vector<EnvironmentSkin> _patternsBackgroundElements;
    std::vector<TaskDifficultySettings> _taskDifficultySettings;
    std::optional<foundation::RandomList<EnvironmentSkin*>> _availableElements;
    EnvironmentSkin* _currentSkin = nullptr;
    // Dealt when the last level is cleared, so that its background is read ahead of the level.
    EnvironmentSkin* _nextSkin = nullptr;
    PatternTask _currentPattern;
    std::unique_ptr<ITaskFactory> _taskFactory;
    PatternType _currentPatternType = PatternType::None;
    glm::vec2 _helperShowPosition{0};
};

struct SeaElementsPoolTask final : foundation::IPoolTask {
    SeaElementShape ElementShape = SeaElementShape::None;
    engine::Handle<SeaCreatureBehaviour> Creature;
    int PoolCapacity = 6;
    static void Fields(engine::FieldTable<SeaElementsPoolTask>& t);
    foundation::PoolKey ItemKey() const override { return engine::EnumKey(ElementShape); }
    engine::SceneObject* ItemPrefab() const override { return Creature ? &Creature->Owner() : nullptr; }
    int DefaultPoolCapacity() const override { return PoolCapacity; }
};

// Hands out the sea's creatures by shape, each shape's pool made on its first request.
class SeaElementsFactory final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SeaElementsFactory>& t);
    // Throws std::invalid_argument "There is no matching pool task for element with shape {0}".
    SeaCreatureBehaviour* GetPatternElement(SeaElementShape shape);

private:
    engine::Handle<foundation::PoolController> _poolController;
    std::vector<SeaElementsPoolTask> _elementsPoolTasks;
};

// Fish that swim to and fro for ever, turning a tenth of the screen beyond each edge.
class BackGroundFishesBehaviour final : public engine::Component {
public:
    static constexpr float BeyondTheEdge = 1.1f;
    static void Fields(engine::FieldTable<BackGroundFishesBehaviour>& t);
    // Starts every child fish between the borders around the camera.
    void Initialize(const engine::Transform& camera, float halfHeight, float aspect);
    float LeftBorder() const noexcept { return _leftBorder.x; }
    float RightBorder() const noexcept { return _rightBorder.x; }

private:
    void DoMove(engine::Handle<engine::SceneObject> fish);

    float _moveSpeed = 0.5f;
    glm::vec3 _leftBorder{0};
    glm::vec3 _rightBorder{0};
    std::vector<engine::Handle<engine::SceneObject>> _backgroundFishes;
};

class SeaEnvironment final : public BaseEnvironment {
public:
    static constexpr int ElementsOrder = 3;
    static constexpr int ChoicesOrder = 5;
    static void Fields(engine::FieldTable<SeaEnvironment>& t);

    void Initialize(std::vector<TaskDifficultySettings> settings) override;
    void StartLevel(PatternType patternType, DifficultyType difficulty) override;
    engine::Task<> StartGameplayAsync() override;
    engine::Task<> DoWrongChoiceAsync(engine::Handle<ElementBehaviour> choice) override;
    engine::Task<> DoRightChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                      engine::CancellationToken level) override;
    engine::Task<> DoEndChoiceAsync(engine::Handle<ElementBehaviour> choice, engine::CancellationToken level) override;
    void ClearLevel() override;

    BackGroundFishesBehaviour* Fishes() const { return _backgroundFishes.TryGet(); }
    layout::WorldSpaceGrid& ElementsGrid() const { return *_elementsGrid; }

private:
    SeaCreatureBehaviour& SetupElement(const ElementDescriptor& descriptor);
    // Each descriptor's creature into the grid's next free cell, drawn at `order`; an empty holder
    // shows only its place.
    void Lay(const std::vector<Element>& descriptors, layout::WorldSpaceGrid& grid, int order, bool emptyHolders,
             ElementList& into);
    engine::Task<> MoveChoiceAsync(engine::Handle<ElementBehaviour> choice, engine::CancellationToken level);

    engine::Handle<layout::WorldSpaceGrid> _elementsGrid;
    engine::Handle<layout::WorldSpaceGrid> _choicesGrid;
    engine::Handle<SeaElementsFactory> _seaElementsFactory;
    engine::Handle<BackGroundFishesBehaviour> _backgroundFishes;
    glm::vec2 _authoredMargins{0};  // the elements grid's top and bottom
};

class ChristmasEnvironment final : public BaseEnvironment {
public:
    static void Fields(engine::FieldTable<ChristmasEnvironment>& t);

    void Initialize(std::vector<TaskDifficultySettings> settings) override;
    void StartLevel(PatternType patternType, DifficultyType difficulty) override;
    engine::Task<> StartGameplayAsync() override;
    engine::Task<> DoWrongChoiceAsync(engine::Handle<ElementBehaviour> choice) override;
    engine::Task<> DoRightChoiceAsync(engine::Handle<ElementBehaviour> choice,
                                      engine::CancellationToken level) override;
    engine::Task<> DoEndChoiceAsync(engine::Handle<ElementBehaviour> choice, engine::CancellationToken level) override;
    void ClearLevel() override;
    // The garlands of the rows shown and the toys hung on them (their pictures: a glow, seen
    // through, is no part of the pattern).
    std::vector<engine::Handle<engine::SceneObject>> Finished() const override;

    const std::vector<engine::Handle<ToyBehaviour>>& ActiveElements() const noexcept { return _activeElements; }

private:
    // Shows the kind's rows and takes the slots in use: on Easy the outermost slot at each end of
    // a row stays hidden. Throws std::out_of_range when the rows or choices do not fit the task.
    void SetObjectsState(PatternType patternType, DifficultyType difficulty);
    void Setup(ToyBehaviour& slot, const ElementDescriptor& descriptor) const;
    engine::Task<> MoveChoiceAsync(engine::Handle<ElementBehaviour> choice);

    engine::Handle<engine::SceneObject> _oneLineView;
    engine::Handle<engine::SceneObject> _twoLineView;
    engine::Handle<engine::SceneObject> _choicesContainer;
    std::vector<engine::Handle<ToyBehaviour>> _topLine;
    std::vector<engine::Handle<ToyBehaviour>> _middleLine;
    std::vector<engine::Handle<ToyBehaviour>> _bottomLine;
    std::vector<engine::Handle<ToyBehaviour>> _choices;
    engine::Handle<layout::WorldSpaceGrid> _choicesGrid;
    engine::AssetRef<ToysStorage> _toysStorage;
    float _endGameGlow = 0.25f;
    std::vector<engine::Handle<ToyBehaviour>> _activeElements;
    engine::Ref<engine::Sequence> _glowSequence;
};

// The environment template of each type that level ids name.
struct EnvironmentData {
    engine::Handle<BaseEnvironment> Environment;
    EnvironmentType Type = EnvironmentType::None;
    static void Fields(engine::FieldTable<EnvironmentData>& t);
};

struct PatternsEnvironmentStorage {
    std::vector<EnvironmentData> Environments;
    static void Fields(engine::FieldTable<PatternsEnvironmentStorage>& t);
    // The template of the first record of the type; null when none has it.
    BaseEnvironment* GetEnvironment(EnvironmentType type) const;
};

}  // namespace games::patterns
