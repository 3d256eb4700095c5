#pragma once
// The healthy habits game: Tibo's bedtime routine. A level is one pass through the routine's
// steps (soaping, the shower, brushing teeth, a glass of water, drying his hair, his pyjamas), run
// one after the other by a state machine, with a bath toy of the level floating beside him that
// acts when tapped. The last step done, the routine is celebrated and the level won.

#include "engine/scene/component.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/healthy_habits/bath_toys.hpp"
#include "games/healthy_habits/healthy_habits_help_controller.hpp"
#include "games/healthy_habits/routine_machine.hpp"
#include "games/healthy_habits/routine_parts.hpp"
#include "games/healthy_habits/tibo_routine.hpp"

#include <optional>
#include <vector>

namespace games::healthy_habits {

class HealthyHabitsGame final : public Game {
public:
    static constexpr float WinSeconds = 5;

    static void Fields(engine::FieldTable<HealthyHabitsGame>& t);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> PrepareNextLevelAsync() override;

    GameState* CurrentState() const;
    // For the player and tests.
    const std::vector<engine::Handle<GameState>>& States() const noexcept { return _states; }
    const SequencedStateMachine* StateMachine() const { return _stateMachine.Raw(); }
    HealthyHabitsBaseFunItem* CurrentFunItem() const { return _currentFunItem.TryGet(); }
    TiboControllerHealthyHabits& Tibo() const { return *_tiboController; }
    HealthyHabitsHelperController& Help() const { return *_helpController; }
    HealthyHabitsTouchController& Touches() const { return *_touchController; }
    bool IsCelebrating() const noexcept { return _celebrating; }
    // The steps done in this level's routine.
    int StatesFinished() const noexcept { return _statesFinished; }
    bool TakesTouches() const { return TouchController && TouchController->Enabled() && !Input().IsLock(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    void OnDestroyed() override;

private:
    engine::Task<> StartGameFlowAsync();
    void DestroyCurrentFunItem();
    void InitializeStates();
    void OnFunObjectInteracted();
    void OnStateActivated();
    void OnStateDeActivated();
    void OnStatesFinished();
    engine::Task<> ProcessFinishAsync();

    engine::Handle<TiboControllerHealthyHabits> _tiboController;
    std::vector<engine::Handle<HealthyHabitsBaseFunItem>> _funObjectTemplates;
    engine::Handle<FunItemPlaceholder> _funObjectPlaceholder;
    std::vector<engine::Handle<GameState>> _states;
    engine::Handle<engine::SceneObject> _winParticles;
    engine::Handle<engine::SceneObject> _handHelper;  // the scene's own; else the template's

    std::optional<foundation::RandomList<engine::Handle<HealthyHabitsBaseFunItem>>> _funItemTemplatesRandomList;
    engine::Handle<HealthyHabitsBaseFunItem> _currentFunItem;
    engine::Ref<SequencedStateMachine> _stateMachine;
    engine::Ref<HealthyHabitsHelperController> _helpController;
    engine::Ref<HealthyHabitsTouchController> _touchController;
    bool _celebrating = false;
    int _statesFinished = 0;
};

}  // namespace games::healthy_habits
