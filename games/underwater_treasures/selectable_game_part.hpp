#pragma once
// The two-tap selection and the figures of the underwater pairs game. BaseSelectItemsLogic turns
// taps on selectable items into a selection of one and then a pair test; SelectableGamePart drops
// the figures into the water, clears right pairs, and drops what follows so that the figures in
// the water get their partners (FiguresDropRules). Neither knows the game's rules: they raise events.

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/elements/fun/spawn_zone.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/underwater_treasures/figures_drop_rules.hpp"
#include "games/underwater_treasures/figures_factory.hpp"

#include <memory>
#include <vector>

namespace games::underwater_treasures {

using ItemList = std::vector<engine::Handle<BaseSelectableItem>>;

class BaseSelectItemsLogic : public engine::Object {
public:
    BaseSelectItemsLogic(std::shared_ptr<IGamePlayInput> gamePlayInput, glm::vec4 rightSelectedColor,
                         glm::vec4 wrongSelectedColor);

    // Taps are ignored while set.
    bool StopSelecting = false;
    BaseSelectableItem* SelectedItem() const { return _selectedItem.TryGet(); }

    // A first item was selected.
    engine::Event<BaseSelectableItem*> ItemSelected;
    // A second one: whether both are of one kind, and the two, the first selected first.
    engine::Event<bool, ItemList> ItemsSelected;

    // Selects as a tap on the item would, without a tap's checks.
    void SelectItem(BaseSelectableItem& item);
    // Stops hearing the taps.
    virtual void Dispose();

protected:
    void HookInput();
    void OnFingerDown(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);

    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    glm::vec4 _rightSelectedColor;
    glm::vec4 _wrongSelectedColor;

private:
    engine::Handle<BaseSelectableItem> _selectedItem;
    engine::ListenerId _fingerDownListener = 0;
};

class SelectableGamePart final : public BaseSelectItemsLogic {
public:
    static constexpr int StartFiguresAmount = FiguresDropRules::StartFiguresAmount;
    static constexpr int StartPairsAmount = FiguresDropRules::StartPairsAmount;
    static constexpr float ShrinkSeconds = 0.5f;
    static constexpr float WrongPairSeconds = 1;

    // What the figures are made of, where they drop and how a selection shows.
    struct FiguresSetup {
        std::shared_ptr<const UnderwaterFiguresData> FiguresData;
        engine::Handle<SelectableFigure> FigureTemplate;
        engine::Handle<engine::SceneObject> Placeholder;
        engine::Handle<fun::SpawnZone> StartSpawnZone;
        engine::Handle<fun::SpawnZone> InstantiateZone;
        engine::Handle<effects::ParticlePlayer> ParticlePlayer;
        glm::vec4 RightColor{1};
        glm::vec4 WrongColor{1};
    };

    // Hears the game's taps for its whole life, plays through it, and processes pairs in its task
    // scope, which ends as the game is left.
    SelectableGamePart(engine::Handle<GamePartHost> game, FiguresSetup figures);
    engine::TaskScope* OwnTaskScope() const noexcept override { return _gameTasks.Raw(); }

    // A first figure was selected.
    engine::Event<> FigureSelected;
    // A second figure was tapped: whether the two are a pair, and the first one's shape.
    engine::Event<bool, FigureType> PairSelected;

    // Starts a level of `pairsAmount` pairs: the tutorial's figures or the first drop sink.
    void Initialize(int pairsAmount, bool isTutorial);
    // Ends a level: every figure back in the pool, the zones' points and the selection hooks gone.
    void ResetData();

    std::vector<SelectableFigure*> GetFiguresByType(FigureType type) const;
    // The partner of the selected figure, or the first figure in the water when it has none; null
    // for empty water. Throws std::logic_error with nothing selected.
    SelectableFigure* GetPairForSelectedFigure() const;
    // The figures of the first shape (in order of first appearance) that the water holds an even
    // number of times; empty when none.
    std::vector<SelectableFigure*> GetFirstPair() const;
    bool CheckIsPairPresent(engine::EnumKey type) const;

    std::vector<SelectableFigure*> FiguresOnScene() const;
    int PairsCollected() const noexcept { return _pairsCollectedAmount; }
    int PairsAmount() const noexcept { return _pairsAmountForTheGame; }

private:
    void OnItemSelected(BaseSelectableItem* item);
    void OnItemsSelected(bool isRight, ItemList items);
    engine::Task<> ProcessPairAsync(bool isRight, ItemList items);
    void GenerateInitialFigures();
    void SpawnNextFigures();
    SelectableFigure& DropFigure(FigureType type, fun::SpawnZone& zone, bool highGravityScale);
    FiguresDropRules::Shapes ShapesInWater() const;

    std::shared_ptr<const UnderwaterFiguresData> _underwaterFiguresData;
    FiguresFactory _figuresFactory;
    engine::Handle<fun::SpawnZone> _startSpawnZone;
    engine::Handle<fun::SpawnZone> _instantiateZone;
    FiguresDropRules::Bag _randomFiguresType = FiguresDropRules::NewBag();
    engine::Handle<effects::ParticlePlayer> _particlePlayer;
    engine::Handle<GamePartHost> _game;
    engine::Ref<engine::TaskScope> _gameTasks;
    std::vector<engine::Handle<SelectableFigure>> _figuresOnScene;
    int _pairsAmountForTheGame = 0;
    int _pairsCollectedAmount = 0;
    bool _isTutorial = false;
    engine::ListenerId _itemSelectedListener = 0;
    engine::ListenerId _itemsSelectedListener = 0;
};

}  // namespace games::underwater_treasures
